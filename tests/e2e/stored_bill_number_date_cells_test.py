"""Amounts and dates typed into the stored-bill window's cells with real keys are stored as typed or
refused with one message: a 金额 past the column's range, then `1,5` and `1e3` (no amount, refused as
bill entry refuses them, naming the column and row), are each refused by one box closed with 确定, the editor keeping the typing; a sound amount then is saved. A date typed after
F2 without selecting anything, or with slashes, is saved as that day, and F2 and Tab on an empty
出票日期 leave it empty, and a double-click on it (opening bill entry) leaves no edit to be asked about."""
import re

import records_e2e
import summary_e2e
import vd_e2e as e2e

CHEQUES = (("Alpha Co", 100, "2026-03-02"), ("Beta Co", 200, None), ("Gamma Co", 300, "2026-03-05"))
TABLE = "[票据查询_银行支票]"


def main(desk):
    program, frame = summary_e2e.start_with_cheques(desk, CHEQUES)
    records, grid = desk.open_stored_bills(program, frame)

    def stored():
        rows = desk.query(f"SELECT 收款人, 金额, 出票日期 FROM {TABLE} ORDER BY ID", program=program)
        return [(payee, amount, date[:10] if date else date) for payee, amount, date in rows]

    def cell(name):
        return desk.find(program, "table cell", name, within=grid, what=f"the cell {name}")

    def boxes_saying(text):
        app = program.app()
        found = []
        for i in range(app.childCount):
            box = app.getChildAtIndex(i)
            if box is None or box.getRoleName() not in ("dialog", "alert") or "showing" not in desk.states(box):
                continue
            if desk.exists(program, "label", lambda a: text in (a.name or ""), within=box):
                found.append(box)
        return found

    def refused(typed, key, message, again):
        """The text typed over the open editor's whole text is refused by one box; the editor then
        waits with the typing: Enter meets the refusal `again` (a message naming the typing where
        there is one)."""
        desk.key("ctrl+a")
        desk.type_text(typed)
        desk.key(key)
        desk.message_box(program, message)
        e2e.check(len(boxes_saying(message)) == 1, f"{typed}: one box, not {len(boxes_saying(message))}")
        desk.answer(program, message)
        e2e.check(not boxes_saying(message), f"{typed}: no second box after 确定")
        e2e.check(program.running(), f"{typed}: the program keeps running")
        desk.key("Return")
        desk.answer(program, again)
        e2e.check(program.running(), f"{typed}: the program keeps running")

    def save(expected, what):
        desk.click(desk.find(program, "push button", "保存", within=records))
        desk.answer(program, "保存成功")
        e2e.wait_until(lambda: stored() == expected, 10, lambda: f"{what}: {expected} stored, not {stored()}")

    # An amount past the column's range, then a sound one in the same editor, saved.
    records_e2e.open_cell(desk, cell("100.00"))
    refused("99999999999999999", "Return", "“金额第1行”须在", "“金额第1行”须在")
    desk.key("ctrl+a")
    desk.type_text("1234.5")
    desk.key("Return")
    cell("1,234.50")
    save([("Alpha Co", 1234.5, "2026-03-02"), ("Beta Co", 200, None), ("Gamma Co", 300, "2026-03-05")],
         "the sound amount after the refusal")

    # A decimal comma and an exponent are refused, not stored as other numbers.
    records_e2e.open_cell(desk, cell("200.00"))
    refused("1,5", "Return", "“金额第2行”是金额", "“1,5”不行")
    refused("1e3", "Tab", "“金额第2行”是金额", "“1e3”不行")
    desk.key("Escape")
    cell("200.00")

    # Dates: typed after F2 over the date shown, with dashes and with slashes; an empty date left so.
    records_e2e.open_cell(desk, cell("2026-03-02"))
    desk.type_text("2026-05-20")
    desk.key("Return")
    cell("2026-05-20")
    records_e2e.open_cell(desk, cell("2026-03-05"))
    desk.type_text("2026/4/15")
    desk.key("Tab")
    cell("2026-04-15")
    date_x = desk.steady_extents(cell("2026-05-20"))
    payee = desk.steady_extents(cell("Beta Co"))
    empty_date = (date_x[0] + date_x[2] // 2, payee[1] + payee[3] // 2)
    records_e2e.open_cell(desk, empty_date)
    desk.key("Tab")
    desk.screenshot("dates_typed")
    save([("Alpha Co", 1234.5, "2026-05-20"), ("Beta Co", 200, None), ("Gamma Co", 300, "2026-04-15")],
         "the typed dates, the empty one left empty, the refused amounts not stored")

    # A double-click on the empty date opens bill entry on the row and leaves no edit behind: the
    # task 票据查询 clicked again shows the window with no question about saving.
    desk.double_click(empty_date)
    bill = desk.find(program, "frame", "票据打印 - 银行支票", what="bill entry on Beta Co's cheque")
    desk.click(desk.find(program, "menu item", re.compile(r"^编辑"), within=bill))
    desk.click(desk.find(program, "menu item", "退出", within=bill))
    desk.wait_gone(program, "frame", "票据打印 - 银行支票")
    desk.click(desk.find(program, None, "票据查询", within=frame, what="the task 票据查询"))
    records = desk.find(program, "frame", "票据查询 - 银行支票", what="the stored-bill window again")
    # 保存 reaches the window only when no question waits in front of it.
    desk.click(desk.find(program, "push button", "保存", within=records))
    e2e.wait_until(lambda: boxes_saying("是否保存") or boxes_saying("没有需要保存的修改"), 10, "a message box")
    e2e.check(not boxes_saying("是否保存"), "no question about an edit nobody made")
    desk.answer(program, "没有需要保存的修改！")
    e2e.check(stored()[1] == ("Beta Co", 200, None), f"Beta Co's date still empty, not {stored()[1]}")

e2e.run(main)
