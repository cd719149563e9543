"""The shared stored-bill window follows its mode, and marks follow a bill's life. 票据查询 of the
cheque is opened first; the cheque is then put under bill management and its ledger opens in the
same window: it shows 号码登记 and the five marks. Four forms are registered; the second is voided,
then the first two are selected with the blank one active and 出票 clicked: one message names the
voided bill, and 保存 stores 出票 on the blank bill only."""
import re

import vd_e2e as e2e

ITEM = re.compile(r"list item|menu item|table cell")
COMMAND = re.compile(r"push button|menu item")


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    records, _grid = desk.open_stored_bills(program, frame)
    desk.screenshot("modes_stored_bills")
    # Back to the library with the window left open: a double-click on its title bar restores it to
    # its own size, and a click on the part of the library it leaves bare brings the library up.
    x, y, w, _h = desk.extents(records)
    desk.double_click((x + w // 2, y + 8))
    e2e.wait_until(lambda: desk.extents(records)[2] < w - 50, 10, "the stored-bill window at its own size")
    # The library's title bar shows beside it.
    rx, ry, rw, _rh = desk.extents(records)
    desk.click((rx + rw + 40, ry + 10))
    e2e.wait_until(lambda: desk.exists(program, None, "新建票据账户", within=frame) or desk.extents(frame)[2] > rw + 60, 10,
                   "the library in front")

    # The cheque put under bill management from the main window's task.
    e2e.show_management_page(desk, program, frame)
    desk.click(desk.find(program, None, "新建票据账户", within=frame, what="the task 新建票据账户"))
    dialog = desk.find(program, "dialog", "新建票据账户", what="the bill account dialog")
    desk.click(desk.find(program, "combo box", "票据模板名称", within=dialog, what="the template list"))
    desk.click(desk.find(program, ITEM, "银行支票", what="银行支票 in the template list"))
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", "新建票据账户")

    # Its account row opens the ledger in the same shared window: its own commands are there.
    desk.double_click(desk.find(program, "table cell", "银行支票", within=frame, what="the account row"))
    ledger = desk.find(program, "frame", "票据管理 - 银行支票", what="the ledger")
    for caption in ("号码登记", "出票", "报销", "核销", "作废"):
        desk.find(program, "push button", caption, within=ledger, what=f"the button {caption} of the ledger")
    desk.find(program, "menu item", re.compile(r"^管理"), within=ledger, what="the menu 管理")
    desk.screenshot("modes_ledger")

    # 号码登记: four forms from A001.
    desk.click(desk.find(program, "push button", "号码登记", within=ledger))
    registration = desk.find(program, "dialog", "票据登记 - 银行支票", what="the registration dialog")
    desk.click(desk.find(program, "text", "起始号码", within=registration))
    desk.type_text("A001")
    count = desk.find(program, "text", "票据张数", within=registration)
    desk.click(count)
    desk.key("ctrl+a")
    desk.type_text("4")
    e2e.wait_until(lambda: desk.text_of(count) == "4", 10, f"4 forms, not {desk.text_of(count)!r}")
    desk.click(desk.find(program, "push button", "确  定", within=registration))
    desk.wait_gone(program, "dialog", "票据登记 - 银行支票")
    grid = desk.find(program, None, "fpSpread1", within=ledger, what="the ledger grid")
    first = desk.find(program, "table cell", "A001", within=grid, what="A001 in the grid")
    second = desk.find(program, "table cell", "A002", within=grid, what="A002 in the grid")

    # A002 voided.
    desk.click(second)
    void = desk.find(program, "push button", "作废", within=ledger)
    e2e.wait_until(lambda: "enabled" in desk.states(void), 10, "作废 enabled for a blank bill")
    desk.click(void)

    # A002 then, with shift, A001: both selected, the blank A001 active; 出票 for both.
    desk.click(second)
    desk.xdotool("keydown", "shift")
    try:
        desk.click(first)
    finally:
        desk.xdotool("keyup", "shift")
    issue = desk.find(program, "push button", "出票", within=ledger)
    e2e.wait_until(lambda: "enabled" in desk.states(issue), 10, "出票 enabled for the active blank bill")
    desk.click(issue)
    desk.screenshot("modes_mixed_marks")
    desk.answer(program, re.compile(r"不能“出票”.*A002"))
    desk.click(desk.find(program, "push button", "保存", within=ledger))
    desk.answer(program, "保存成功")
    rows = desk.query("SELECT 票据号码, 出票, 作废 FROM [票据查询_银行支票] WHERE 出票='√' OR 作废='√' ORDER BY ID",
                      program=program)
    marks = [tuple(value or "" for value in row) for row in rows]
    e2e.check(marks == [("A001", "√", ""), ("A002", "", "√")], f"A001 issued and A002 still voided, not {rows}")


e2e.run(main)
