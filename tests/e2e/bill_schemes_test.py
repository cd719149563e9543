"""The bill-management dialogs behind the cheque: 设置状态属性 puts the default colours back over a
changed one and 确  定 stores them; bill entry's 设置关联 pairs the cheque's payee with the payee of
another template, chosen from the floating element lists, and 确  定 stores the pair."""
import re
import time

import vd_e2e as e2e

ITEM = re.compile(r"list item|menu item|table cell")


def pick(desk, program, combo, item):
    desk.click(combo)
    desk.click(desk.find(program, ITEM, item, what=f"{item} in the open list"))


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    e2e.execute_account_set(account, "UPDATE 状态属性 SET 状态颜色='255' WHERE 状态名称='报销'")
    e2e.execute_account_set(account, "INSERT INTO 票据模板表 (票据种类,票据模板名称,空白背景,页宽,页高) "
                                     "VALUES ('常用票据','进账单',-1,200,100)")
    e2e.execute_account_set(account, "INSERT INTO 模板明细表 (票据模板名称,控件名称,M控件类型) VALUES ('进账单','收款人','编辑框')")
    program = desk.start_program(folder)
    frame = desk.login(program)

    # 设置状态属性: 恢复默认值, then 确  定.
    e2e.show_management_page(desk, program, frame)
    desk.click(desk.find(program, None, "设置状态属性", within=frame, what="the task 设置状态属性"))
    colours = desk.find(program, "dialog", "状态属性", what="the status colour dialog")
    desk.find(program, "table cell", "作废", within=colours, what="the row 作废")
    desk.click(desk.find(program, "push button", "恢复默认值", within=colours))
    desk.screenshot("status_colours")
    desk.click(desk.find(program, "push button", "确  定", within=colours))
    desk.wait_gone(program, "dialog", "状态属性")
    rows = desk.query("SELECT 状态颜色 FROM 状态属性", program=program)
    e2e.check(rows == [("16777215",), ("16445930",), ("14352383",), ("13103070",), ("13752282",), ("12307451",)],
              f"the default colours stored in slot order, not {rows}")

    # Bill entry's 设置关联: 收款人 to 收款人 of 进账单.
    show_bills = [image for image in desk.find_all(program, "image", None, within=frame)
                  if desk.extents(image)[2:] == (161, 356)]
    desk.move(show_bills[0], 60, 20)
    desk.click(show_bills[0], 80, 44)
    bill = desk.open_template(program, "银行支票")
    desk.click(desk.find(program, "push button", "设置关联", within=bill))
    dialog = desk.find(program, "dialog", "关联方案 - 银行支票", what="the linked scheme dialog")
    pick(desk, program, desk.find(program, "combo box", "关联票据", within=dialog), "进账单")
    desk.click(desk.find(program, "push button", "增加一行", within=dialog))
    grid = desk.find(program, None, "关联控件", within=dialog, what="the pair grid")

    def empty_cells():
        return [c for c in desk.find_all(program, "table cell", None, within=grid)
                if desk.text_of(c) == "" and desk.extents(c)[3] > 0]

    e2e.wait_for_value(lambda: len(empty_cells()), 2, 10, "the two empty cells of the new pair")
    cells = sorted(empty_cells(), key=lambda c: desk.extents(c)[0])
    boxes = [desk.steady_extents(cell) for cell in cells]
    for x, y, w, h in boxes:
        first = time.monotonic()
        desk.click((x + w // 2, y + h // 2))  # the cell: the element list floats over it
        desk.past_double_click(first)
        desk.click((x + w // 2, y + h // 2))  # the list opens; 收款人 comes last by name
        desk.key("End")
        desk.key("Return")
    desk.screenshot("linked_scheme")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", "关联方案 - 银行支票")
    rows = desk.query("SELECT 原票据, 关联票据, (SELECT 控件名称 FROM 模板明细表 WHERE 模板明细ID=原票据控件ID), "
                      "(SELECT 控件名称 FROM 模板明细表 WHERE 模板明细ID=关联目的控件ID) FROM 关联方案", program=program)
    e2e.check(rows == [("银行支票", "进账单", "收款人", "收款人")], f"the pair stored, not {rows}")


e2e.run(main)
