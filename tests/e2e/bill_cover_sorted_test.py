"""覆盖 writes the bill on screen after the stored-bill list was sorted: Gamma Co's cheque is shown
from the list, the list is sorted by payee (Gamma Co moves from the first row to the last), " Ltd"
is added to the payee in bill entry and 保存 → 覆盖 rewrites Gamma Co's cheque by its ID; Alpha Co's
and Beta Co's cheques are left as they were. A double-click on a row asks before replacing the bill
in bill entry only when it holds typing not saved."""
import re
import time

import records_e2e
import vd_e2e as e2e

CHEQUES = (("Gamma Co", 300), ("Alpha Co", 1234.5), ("Beta Co", 56.25))
STORED = "SELECT ID, 收款人, 金额 FROM [票据查询_银行支票] ORDER BY ID"
QUESTION = "其中未保存的内容将被所选票据替换"


def payees_on_screen(desk, program, grid):
    """The payees' cells of the grid from top to bottom."""
    return records_e2e.cells_top_down(desk, program, grid, {p for p, _ in CHEQUES})


def main(desk):
    program = records_e2e.program_with_cheques(desk, CHEQUES)
    desk.login(program)

    # Bill entry's own 票据查询 opens the stored cheques over it; a double-click on Gamma Co's row
    # shows that cheque in bill entry, without a question: the new bill there holds no typing.
    bill = desk.open_template(program, "银行支票")
    _x, _y, full_width, _h = desk.steady_extents(bill)
    desk.click(desk.find(program, "push button", "票据查询", within=bill, what="bill entry's 票据查询"))
    records = desk.find(program, "frame", "票据查询 - 银行支票", what="the stored cheques")
    grid = desk.find(program, None, "fpSpread1", within=records, what="the grid")
    e2e.wait_until(lambda: payees_on_screen(desk, program, grid) == ["Gamma Co", "Alpha Co", "Beta Co"], 10,
                   "the cheques in the order they were stored")
    desk.double_click(desk.find(program, "table cell", "Gamma Co", within=grid, what="Gamma Co's row"))
    e2e.check(records_e2e.no_box(desk, program, QUESTION), "no question over a bill holding no typing")
    payee = desk.find(program, "text", "收款人", within=bill, what="the payee box")
    e2e.wait_until(lambda: desk.text_of(payee) == "Gamma Co", 10, f"bill entry on Gamma Co, not {desk.text_of(payee)!r}")

    # Back in the list (bill entry's 票据查询 again): 编辑 → 排序 by 收款人, 确  定.
    desk.click(desk.find(program, "push button", "票据查询", within=bill, what="bill entry's 票据查询"))
    records = desk.find(program, "frame", "票据查询 - 银行支票", what="the stored cheques in front")
    records_e2e.sort_by(desk, program, records, "收款人")
    e2e.wait_until(lambda: payees_on_screen(desk, program, grid) == ["Alpha Co", "Beta Co", "Gamma Co"], 10,
                   "the list sorted by payee: Gamma Co last")
    desk.screenshot("sorted")

    # Back in bill entry (the list minimised, bill entry maximised again), still on Gamma Co:
    # " Ltd" added, 保存 → 覆盖.
    x, y, w, _h = desk.steady_extents(records)
    desk.click((x + w - 52, y + 12))  # the minimise button of the maximised list
    x, y, w, _h = desk.steady_extents(bill)
    if w < full_width - 4:
        desk.click((x + w - 32, y + 12))  # the maximise button of bill entry
        e2e.wait_until(lambda: desk.steady_extents(bill)[2] >= full_width - 4, 10, "bill entry maximised")
    e2e.check(desk.text_of(payee) == "Gamma Co", f"bill entry still on Gamma Co, not {desk.text_of(payee)!r}")
    records_e2e.cover_with_ltd(desk, program, bill, payee, "Gamma Co")
    stored = desk.query(STORED, program=program)
    e2e.check(stored == [(1, "Gamma Co Ltd", 300), (2, "Alpha Co", 1234.5), (3, "Beta Co", 56.25)],
              f"覆盖 rewrote Gamma Co's cheque alone, not {stored}")
    desk.screenshot("covered")

    # The stored bill typed over, not saved: a double-click on Alpha Co's row asks first; 否 keeps
    # the typing, 是 shows Alpha Co's cheque.
    records_e2e.retype_payee(desk, program, bill, "Gamma Typed")
    desk.click(desk.find(program, "push button", "票据查询", within=bill, what="bill entry's 票据查询"))
    desk.find(program, "frame", "票据查询 - 银行支票", what="the stored cheques in front")
    # 否 leaves the list in front. Each double-click is on a cell of Alpha Co's row that is not the
    # current cell (a click on the current cell starts typing into it).
    for answer, shown, cell in (("否", "Gamma Typed", "1,234.50"), ("是", "Alpha Co", "Alpha Co")):
        first = time.monotonic()
        desk.double_click(desk.find(program, "table cell", cell, within=grid, what=f"Alpha Co's row, its cell {cell}"))
        desk.answer(program, QUESTION, button=re.compile("^" + answer))
        e2e.wait_until(lambda: desk.text_of(payee) == shown, 10, f"bill entry on {shown} after {answer}, not {desk.text_of(payee)!r}")
        desk.past_double_click(first)
    stored = desk.query(STORED, program=program)
    e2e.check(stored == [(1, "Gamma Co Ltd", 300), (2, "Alpha Co", 1234.5), (3, "Beta Co", 56.25)],
              f"nothing stored by the question, not {stored}")


e2e.run(main)
