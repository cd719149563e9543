"""A designer left open on 银行支票 while head office's update is imported over it: 导出模板, the file's
收款人 renamed 收款单位 and 出票日期 dropped; 票据设计 opened and minimised, 导入模板 of the file (是);
back in the designer, 保存 is refused with the reason and writes nothing: the template keeps the
imported elements and its stored-bill table their columns (收款单位, no 收款人 or 出票日期). The
designer closed without saving, a cheque of the imported template then stores (its formula trusted
as it opens, 是)."""
import os
import re

import vd_e2e as e2e
from account_e2e import file_dialog
from designer_e2e import Designer
from template_file_e2e import export_template, library_task

TEMPLATE = "银行支票"
COLUMNS = f"SELECT name FROM pragma_table_info('票据查询_{TEMPLATE}') ORDER BY name"
ELEMENTS = f"SELECT 控件名称 FROM 模板明细表 WHERE 票据模板名称='{TEMPLATE}' ORDER BY 控件名称"


def imported_definition(desk):
    return desk.query(ELEMENTS), desk.query(COLUMNS)


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    path = os.path.join(desk.root, "总部下发.T16")
    export_template(desk, program, frame, TEMPLATE, path)
    e2e.execute_account_set(path, "UPDATE 模板明细表 SET 控件名称='收款单位' WHERE 控件名称='收款人'")
    e2e.execute_account_set(path, "DELETE FROM 模板明细表 WHERE 控件名称='出票日期'")

    designer = Designer(desk, program, frame)
    window = designer.open()
    # The minimise button of the maximised designer, left of its restore and close buttons.
    x, y, w, _h = desk.steady_extents(window)
    desk.click((x + w - 52, y + 12))
    e2e.show_library_page(desk, program, frame)
    library_task(desk, program, frame, TEMPLATE, "导入模板")
    file_dialog(desk, program, "选择模板文件", "打开", path)
    desk.answer(program, re.compile(f"^模板\"{TEMPLATE}\"已存在，是否覆盖？"), button=re.compile(r"^是"))
    desk.answer(program, "导入模板成功！")
    after_import = imported_definition(desk)
    elements, columns = after_import
    e2e.check(sorted(e for (e,) in elements) == sorted(["收款单位", "大写金额", "金额"]), f"the imported elements: {elements}")
    e2e.check("收款单位" in [c for (c,) in columns] and "收款人" not in [c for (c,) in columns],
              f"the stored-bill table has the imported columns: {columns}")

    # Back in the designer, still showing the elements it loaded: 保存 is refused.
    window = designer.open()
    desk.click(desk.find(program, "push button", "保存", within=window, what="the designer's 保存"))
    box = desk.message_box(program, "在此窗口打开后已被改动")
    desk.screenshot("save-refused")
    e2e.check(not desk.exists(program, "label", re.compile("保存成功")), "no success is reported")
    desk.answer(program, "在此窗口打开后已被改动")
    e2e.check(imported_definition(desk) == after_import, f"nothing written: {imported_definition(desk)}")
    designer.close_by_keys()
    designer.wait_closed()
    e2e.check(imported_definition(desk) == after_import, "closing writes nothing either")

    # A cheque of the imported template stores: asked as it opens, its formula is trusted (是).
    desk.double_click(desk.find(program, None, TEMPLATE, what=f"the thumbnail {TEMPLATE}"))
    box = desk.message_box(program, "来自其他单位", timeout=20)
    desk.click(desk.find(program, "push button", re.compile("^(是|Yes)"), within=box))
    desk.wait_gone(program, "label", re.compile("来自其他单位"))
    bill = desk.find(program, "frame", "票据打印 - " + TEMPLATE, timeout=20)
    desk.click(desk.find(program, "text", "收款单位", within=bill))
    desk.type_text("ABC Trading")
    desk.click(desk.find(program, None, "金额", within=bill))
    desk.type_text("1200.50")
    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    rows = desk.query(f"SELECT 收款单位, 金额 FROM [票据查询_{TEMPLATE}]")
    e2e.check(rows == [("ABC Trading", 1200.5)], f"the cheque is stored under the imported columns: {rows}")


e2e.run(main)
