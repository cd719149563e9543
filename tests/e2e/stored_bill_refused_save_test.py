"""保存, 退出 and a click on a column header in the stored-bill window while a 金额 cell's editor holds
an amount the column refuses: each shows the refusal once and stops there (no "保存成功", no closing,
no sorting or selecting), the editor keeping the typing; the amount mended, 保存 stores it. A figure of four places imported into the two-place
column, opened with F2 and left with Enter, is kept as it was with no message."""
import re

import records_e2e
import summary_e2e
import vd_e2e as e2e

CHEQUES = (("Alpha Co", 100, "2026-03-02"), ("Beta Co", 12.3456, "2026-03-05"))
TABLE = "[票据查询_银行支票]"
REFUSAL = "“金额第1行”须在"


def main(desk):
    program, frame = summary_e2e.start_with_cheques(desk, CHEQUES)
    records, grid = desk.open_stored_bills(program, frame)

    def stored():
        return desk.query(f"SELECT 收款人, 金额 FROM {TABLE} ORDER BY ID", program=program)

    def cell(name):
        return desk.find(program, "table cell", name, within=grid, what=f"the cell {name}")

    def editor_keeps_typing(what):
        """Enter in the editor meets the refusal again: the typing is still there."""
        desk.key("Return")
        desk.answer(program, REFUSAL)
        e2e.check(program.running(), f"{what}: the program keeps running")

    # The refused amount typed and left open; 保存 clicked with the mouse, no Enter.
    records_e2e.open_cell(desk, cell("100.00"))
    desk.key("ctrl+a")
    desk.type_text("99999999999999999")
    desk.click(desk.find(program, "push button", "保存", within=records))
    desk.answer(program, REFUSAL)
    e2e.check(records_e2e.no_box(desk, program, "保存成功"), "no 保存成功 after the refusal")
    e2e.check(stored() == [("Alpha Co", 100), ("Beta Co", 12.3456)], f"nothing stored, not {stored()}")
    editor_keeps_typing("after 保存")

    # 退出 from the menu in the same state: the refusal again, and the window stays.
    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=records))
    desk.click(desk.find(program, "menu item", "退出"))
    desk.answer(program, REFUSAL)
    e2e.check(records_e2e.no_box(desk, program, "是否保存"), "no save question after the refusal")
    e2e.check(desk.showing(records), "the window stays open")
    editor_keeps_typing("after 退出")

    # A click on the 收款人 column's header in the same state: the refusal once, the editor stays.
    desk.click(desk.find(program, re.compile(r"header"), "收款人", within=grid, what="the 收款人 column header"))
    desk.answer(program, REFUSAL)
    e2e.check(records_e2e.no_box(desk, program, REFUSAL), "the refusal shown once")
    editor_keeps_typing("after a click on a column header")
    desk.screenshot("refused_and_kept")

    # Mended in the same editor and saved.
    desk.key("ctrl+a")
    desk.type_text("1280.5")
    desk.click(desk.find(program, "push button", "保存", within=records))
    desk.answer(program, "保存成功")
    e2e.wait_until(lambda: stored() == [("Alpha Co", 1280.5), ("Beta Co", 12.3456)], 10,
                   lambda: f"the mended amount stored, not {stored()}")

    # Four places from an import, shown with two: F2 and Enter leave it as it was, with no message,
    # and 保存 finds nothing to store.
    records_e2e.open_cell(desk, cell("12.35"))
    desk.key("Return")
    e2e.check(records_e2e.no_box(desk, program, "金额"), "no refusal of a figure nobody typed")
    desk.click(desk.find(program, "push button", "保存", within=records))
    desk.answer(program, "没有需要保存的修改！")
    e2e.check(stored() == [("Alpha Co", 1280.5), ("Beta Co", 12.3456)], f"the imported figure kept whole, not {stored()}")


e2e.run(main)
