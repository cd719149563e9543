"""The stored-bill window's grid dialogs through a real window system: 排序 by payee stores the order
and the grid follows it, 过滤 on one payee (its column typed, not picked) leaves its row and 清除条件
brings the rest back, 替换 rewrites the payees and 保存 stores them, 列属性 hides a column."""

import records_e2e
import system_e2e as system
import vd_e2e as e2e

CHEQUES = (("Gamma Co", 300), ("Alpha Co", 1234.5), ("Beta Co", 56.25))


def payees_on_screen(desk, program, grid):
    """The payees' cells of the grid from top to bottom."""
    names = {p for p, _ in CHEQUES} | {p.replace(" Co", " Ltd") for p, _ in CHEQUES}
    return records_e2e.cells_top_down(desk, program, grid, names)


def header_shown(desk, program, grid, name):
    """Whether the grid shows the column `name`: a hidden column keeps its header, without a place
    on the screen."""
    def placed(header):
        try:
            return desk.extents(header)[2] > 0
        except NotImplementedError:
            return False

    return any(placed(h) for h in desk.find_all(program, "table column header", name, within=grid))


def first_condition_row(desk, program, dialog):
    """The editors of the first condition row under the captions 内容, 比较关系 and 比较值."""
    panel = desk.find(program, "panel", "过滤条件", within=dialog)
    editors = desk.find_all(program, "text", None, within=panel)
    top = min(desk.extents(e)[1] for e in editors)
    row = [e for e in editors if abs(desk.extents(e)[1] - top) < 4]
    found = []
    for caption in ("内容：", "比较关系：", "比较值："):
        x = desk.extents(desk.find(program, "label", caption, within=panel))[0]
        found.append(min(row, key=lambda e: abs(desk.extents(e)[0] - x)))
    return found


def reopen_list(desk, program, box):
    """Opens the drop-down list of `box` once more and closes it with a click on its arrow."""
    listing = system.open_drop_down(desk, program, box)
    x, y, w, h = desk.extents(box.parent)
    desk.click((x + w - 9, y + h // 2))
    e2e.wait_until(lambda: "showing" not in desk.states(listing), 5, "the list closed")


def main(desk):
    program = records_e2e.program_with_cheques(desk, CHEQUES)
    frame = desk.login(program)
    records, grid = desk.open_stored_bills(program, frame)
    desk.find(program, "table cell", "Gamma Co", within=grid, what="Gamma Co's row")
    e2e.check(payees_on_screen(desk, program, grid) == [c[0] for c in CHEQUES], "the cheques in the order they were stored")

    # 排序: a double-click moves 收款人 into the chosen order (ascending); 确  定 stores it and the
    # grid comes back in that order.
    records_e2e.sort_by(desk, program, records, "收款人")
    rows = desk.query("SELECT (SELECT 控件名称 FROM 模板明细表 WHERE 模板明细ID=控件名称ID), 排序 FROM 查询排序 "
                      "WHERE 票据模板名称='银行支票'", program=program)
    e2e.check(rows == [("收款人", "ASC")], f"the order stored, not {rows}")
    e2e.wait_until(lambda: payees_on_screen(desk, program, grid) == ["Alpha Co", "Beta Co", "Gamma Co"], 10,
                   "the grid sorted by payee")
    desk.screenshot("sorted")

    # 过滤: 收款人 = Beta Co leaves Beta Co's row; 清除条件 brings every row back.
    records_e2e.edit_command(desk, program, records, "过滤")
    dialog = desk.find(program, "dialog", "票据查询 - 银行支票", what="the filter dialog")
    column, relation, value = first_condition_row(desk, program, dialog)
    # The column typed rather than picked: once it names a column the relation box is usable. A
    # click on the caption 比较关系 closes the list the typing opened.
    e2e.check("enabled" not in desk.states(relation), "the relation box unusable before a column")
    desk.click(column)
    desk.type_text("收款人")
    desk.click(desk.find(program, "label", "比较关系：", within=dialog))
    e2e.wait_until(lambda: "enabled" in desk.states(relation), 5, "the relation box usable once 收款人 is typed")
    system.pick_from_drop_down(desk, program, relation, ["=", ">", "<", ">=", "<=", "<>", "包含"], "=")
    reopen_list(desk, program, relation)
    desk.click(value)
    desk.type_text("Beta Co")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", "票据查询 - 银行支票")
    e2e.wait_until(lambda: payees_on_screen(desk, program, grid) == ["Beta Co"], 10, "only Beta Co's row")
    desk.screenshot("filtered")
    records_e2e.edit_command(desk, program, records, "过滤")
    dialog = desk.find(program, "dialog", "票据查询 - 银行支票", what="the filter dialog")
    desk.click(desk.find(program, "push button", "清除条件", within=dialog))
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", "票据查询 - 银行支票")
    e2e.wait_until(lambda: payees_on_screen(desk, program, grid) == ["Alpha Co", "Beta Co", "Gamma Co"], 10,
                   "every row back, still sorted")
    # 替换: " Co" becomes " Ltd" in every payee; 保存 stores it.
    records_e2e.edit_command(desk, program, records, "替换")
    dialog = desk.find(program, "dialog", "替换", what="the replace dialog")
    find_box, replace_box = desk.find_all(program, "text", None, within=dialog)[:2]
    desk.click(find_box)
    desk.type_text(" Co")
    desk.click(replace_box)
    desk.type_text(" Ltd")
    desk.click(desk.find(program, "push button", "全部替换", within=dialog))
    desk.wait_gone(program, "dialog", "替换")
    desk.find(program, "table cell", "Alpha Ltd", within=grid, what="the replaced payee in the grid")
    desk.click(desk.find(program, "push button", "保存", within=records))
    desk.answer(program, "保存成功")
    rows = desk.query("SELECT 收款人 FROM [票据查询_银行支票] ORDER BY ID", program=program)
    e2e.check(rows == [("Gamma Ltd",), ("Alpha Ltd",), ("Beta Ltd",)], f"the replaced payees stored, not {rows}")

    # 列属性: a double-click takes the shown mark off 大写金额; 确  定 stores it and the column leaves
    # the grid's headers.
    e2e.check(header_shown(desk, program, grid, "大写金额"), "the column 大写金额 shown at first")
    e2e.check(not header_shown(desk, program, grid, "ID"), "the hidden column ID not shown")
    records_e2e.edit_command(desk, program, records, "列属性")
    dialog = desk.find(program, "dialog", "票据查询 - 银行支票", what="the column dialog")
    # The cell of the column 显示 in the row of 大写金额, found by its place.
    cells = desk.find_all(program, "table cell", None, within=dialog)
    column_x = next(desk.extents(c)[0] for c in cells if c.name == "显示")
    row_y = next(desk.extents(c)[1] for c in cells if c.name == "大写金额")
    shown = next(c for c in cells if desk.extents(c)[:2] == (column_x, row_y))
    e2e.check(shown.name == "√", f"大写金额 marked shown, not {shown.name!r}")
    desk.double_click(shown)
    e2e.wait_until(lambda: desk.text_of(shown) == "" or shown.name == "", 5, "the shown mark taken off")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", "票据查询 - 银行支票")
    rows = desk.query("SELECT 显示 FROM 模板明细表 WHERE 票据模板名称='银行支票' AND 控件名称='大写金额'", program=program)
    e2e.check(rows == [(0,)], f"大写金额 stored as hidden, not {rows}")
    e2e.wait_until(lambda: not header_shown(desk, program, grid, "大写金额"), 10,
                   "the header 大写金额 gone from the grid")
    e2e.check(payees_on_screen(desk, program, grid) == ["Alpha Ltd", "Beta Ltd", "Gamma Ltd"],
              "the rows still in the stored order")
    desk.screenshot("columns")


e2e.run(main)
