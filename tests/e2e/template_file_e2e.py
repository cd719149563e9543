"""Steps of the library's template files: a task of a template chosen by its thumbnail, and the
template exported to a .T16 file through 导出模板's file dialog."""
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
