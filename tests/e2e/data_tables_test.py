"""The data-table window's main road: the main window's task 资料表 opens it on an empty account set,
新增表 and 新增列 make 收款单位 with 名称 and 账号 through the input boxes, 新增行 adds a row whose
cells are typed into after a double-click, 保存 stores it, and the window closes without a question."""
import re

import data_table_e2e as data_table
import vd_e2e as e2e


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    desk.click(desk.find(program, None, "资料表", within=frame, what="the task 资料表"))
    window = desk.find(program, "dialog", "资料表", what="the data-table window")
    desk.screenshot("data_tables_empty")

    desk.click(desk.find(program, "push button", "新增表", within=window))
    desk.answer_input_box(program, "新增表名称：", "收款单位")
    desk.find(program, "page tab", "收款单位", within=window, what="the new table's tab")
    for column in ("名称", "账号"):
        desk.click(desk.find(program, "push button", "新增列", within=window))
        desk.answer_input_box(program, "新增列名称：", column)
    grid = desk.find(program, None, "fpSpread1", within=window, what="the grid")
    desk.find(program, None, "账号", within=grid, what="the column 账号")

    desk.click(desk.find(program, "push button", "新增行", within=window))
    cells = lambda: [c for c in desk.find_all(program, "table cell", None, within=grid)]
    e2e.wait_until(lambda: len(cells()) >= 2, 10, "the new row's cells")
    first = sorted(cells(), key=lambda c: desk.extents(c)[0])
    name_cell, account_cell = first[0], first[1]
    desk.double_click(name_cell)  # row editing
    desk.key("F2")
    desk.type_text("Alpha Co")
    desk.click(account_cell)
    desk.key("F2")
    desk.type_text("6222001")
    desk.click(name_cell)  # the account edit is committed as the focus leaves it
    desk.screenshot("data_tables_row")
    rows = data_table.saved_payees(desk, program, window)
    e2e.check(rows == [("Alpha Co", "6222001")], f"the typed row stored by 保存, not {rows}")
    columns = desk.query("SELECT 列名 FROM 资料总表 WHERE 表名='收款单位' ORDER BY 排序", program=program)
    e2e.check(columns == [("ID",), ("名称",), ("账号",)], f"the catalogue of the new table, not {columns}")

    # 退出 from the menu 文件 (the tool bar's 退出 lies beyond its right edge at this screen size).
    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=window))
    desk.click(desk.find(program, "menu item", "退出", within=window))
    desk.wait_gone(program, "dialog", "资料表")


e2e.run(main)
