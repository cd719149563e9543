# e2e: cups
"""The data-table window's 文件 → 页面设置 keeps a page set-up for each table: on a table made with
新增表 it opens with a new row's 10 mm margins, and 横向 with a typed left margin, confirmed, is
stored under the window's caption and the table's name ("资料表 - 收款单位")."""
import re

import data_table_e2e as data_table
import vd_e2e as e2e

KEY = "资料表 - 收款单位"


def main(desk):
    program, window = data_table.new_table(desk, "收款单位")
    desk.find(program, "page tab", "收款单位", within=window, what="the new table's tab")

    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=window, what="the menu 文件"))
    desk.click(desk.find(program, "menu item", "页面设置", what="the menu item 页面设置"))
    dialog = desk.find(program, "dialog", "页面设置", what="the page set-up dialog")
    left = desk.find(program, "spin button", "左边距", within=dialog)
    e2e.check(desk.text_of(left) == "10.00mm", f"a new set-up shows 10 mm margins, not {desk.text_of(left)!r}")
    desk.click(desk.find(program, "radio button", "横向", within=dialog))
    desk.click(left)
    desk.key("ctrl+a")
    desk.type_text("18")
    desk.click(desk.find(program, "push button", re.compile(r"^(确定|OK)"), within=dialog))
    desk.wait_gone(program, "dialog", "页面设置")
    rows = desk.query("SELECT 横向, 上, 下, 左, 右, 纸张 FROM 页面设置 WHERE 所属窗体 = ?", (KEY,))
    e2e.check(len(rows) == 1 and rows[0][0] != 0 and rows[0][1:] == (10, 10, 18, 10, 9),
              f"the table's row holds landscape, the typed left margin and A4: {rows}")


e2e.run(main)
