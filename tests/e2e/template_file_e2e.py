"""Steps of the library's template files: a task of a template chosen by its thumbnail, the
template exported to a .T16 file through 导出模板's file dialog, and that file imported over it."""
import re

from account_e2e import file_dialog


def library_task(desk, program, frame, template, caption):
    """Selects the thumbnail `template` and clicks the task `caption` (导出模板, 导入模板 …)."""
    desk.click(desk.find(program, None, template, within=frame, what="the thumbnail " + template))
    desk.click(desk.find(program, None, caption, within=frame, what="the task " + caption))


def export_template(desk, program, frame, template, path):
    """导出模板 of `template` into `path`; gives once the program has said the file is written."""
    library_task(desk, program, frame, template, "导出模板")
    file_dialog(desk, program, "导出模板文件", "保存", path)
    desk.answer(program, "导出模板成功！")


def reimport_own_export(desk, program, frame, template, path, question):
    """导出模板 of `template` into `path`, then 导入模板 of that file over it: the overwrite question
    must match `question` (a pattern), 是 answers it and the program says the import succeeded."""
    export_template(desk, program, frame, template, path)
    library_task(desk, program, frame, template, "导入模板")
    file_dialog(desk, program, "选择模板文件", "打开", path)
    desk.answer(program, question, button=re.compile(r"^是"))
    desk.answer(program, "导入模板成功！")
