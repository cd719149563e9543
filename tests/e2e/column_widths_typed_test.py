"""资料表 → 编辑 → 列属性, the width of a column as a user types it: a double-click on its 列宽 cell
opens the width box with the keys in it (Ctrl+A and the number go straight in, no second click).
Seventeen digits are refused as too wide, saying what a width takes, and 1e3 as no number, each by
确  定 with one message naming the row, the dialog staying open and nothing stored; 150 is stored."""
import re

import data_table_e2e as data_table
import vd_e2e as e2e

TABLE = "收款单位"
TITLE = "资料表 - " + TABLE
WIDTH = "SELECT 列宽 FROM 资料总表 WHERE 表名=? AND 列名='名称'"


def main(desk):
    program, window = data_table.new_table(desk, TABLE, ("名称",))
    grid = data_table.grid_showing(desk, program, window, "名称")
    stored = desk.query(WIDTH, (TABLE,), program=program)

    desk.click(desk.find(program, "menu item", re.compile(r"^编辑"), within=window, what="the menu 编辑"))
    desk.click(desk.find(program, "menu item", "列属性", what="the menu item 列属性"))
    dialog = desk.find(program, "dialog", TITLE, what="the column dialog")
    cells = desk.find_all(program, "table cell", None, within=dialog)
    column_x = next(desk.extents(c)[0] for c in cells if c.name == "列宽")
    row_y = next(desk.extents(c)[1] for c in cells if c.name == "名称")
    width_cell = next(c for c in cells if desk.extents(c)[:2] == (column_x, row_y))
    ok = desk.find(program, "push button", "确  定", within=dialog)

    desk.double_click(width_cell)
    box = desk.focused_text(program, dialog)  # the width box holds the keys after the double-click alone
    for typed, message in (("12345678901234567", "“第1行的列宽”须在 0 到 2000 之间。"),
                           ("1e3", "第1行的列宽不是有效的数字！")):
        if typed != "12345678901234567":
            desk.click(box)
        desk.key("ctrl+a")
        desk.type_text(typed)
        e2e.wait_until(lambda: desk.text_of(box) == typed, 5, f"the width box showing {typed}")
        desk.click(ok)
        desk.answer(program, message)
        e2e.check(desk.exists(program, "dialog", TITLE), f"the dialog stays after {typed}")
        e2e.check(desk.query(WIDTH, (TABLE,), program=program) == stored, f"nothing stored after {typed}")
    desk.click(box)
    desk.key("ctrl+a")
    desk.type_text("150")
    desk.click(ok)
    desk.wait_gone(program, "dialog", TITLE)
    e2e.check(desk.query(WIDTH, (TABLE,), program=program) == [(150,)],
              f"the typed width stored, not {desk.query(WIDTH, (TABLE,), program=program)}")


e2e.run(main)
