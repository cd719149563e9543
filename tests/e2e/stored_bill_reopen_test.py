"""A stored bill double-clicked while bill entry is open: the cheque window, a payee typed into it,
opens 票据查询 on its stored bills, a double-click on Beta Co asks before it replaces the typing the
cheque window holds, and on 是 the same cheque window comes to the front on Beta Co's bill; never a
window left where the user cannot find it."""
import re

import records_e2e
import vd_e2e as e2e

BILLS = (("Alpha Co", 100), ("Beta Co", 200))


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    for payee, amount in BILLS:
        e2e.execute_account_set(account, "INSERT INTO [票据查询_银行支票] (收款人, 金额) VALUES (?, ?)", (payee, amount))
    program = desk.start_program(folder)
    desk.login(program)
    bill = desk.open_template(program, "银行支票")
    records_e2e.retype_payee(desk, program, bill, "Draft Co")

    # The cheque window's own 票据查询 opens the stored bills.
    desk.click(desk.find(program, re.compile(r"push button|menu item"), "票据查询", within=bill, what="the command 票据查询"))
    records = desk.find(program, "frame", "票据查询 - 银行支票", what="the stored-bill window")
    grid = desk.find(program, None, "fpSpread1", within=records, what="the grid")
    cell = desk.find(program, "table cell", "Beta Co", within=grid, what="Beta Co's row")
    desk.screenshot("reopen_stored_bills")

    # The double-click asks first, over the typing; 是 brings the cheque window to the front on
    # Beta Co's bill.
    desk.double_click(cell)
    desk.answer(program, "票据打印窗口已打开", button=re.compile(r"^是"))
    opened = desk.find(program, "frame", "票据打印 - 银行支票", what="the cheque window")
    payee = desk.find(program, "text", "收款人", within=opened, what="the payee box")
    e2e.wait_until(lambda: desk.text_of(payee) == "Beta Co", 10, f"the cheque window on Beta Co, not {desk.text_of(payee)!r}")
    # In front and whole: the payee box is on the screen where a click reaches it.
    x, y, w, h = desk.extents(payee)
    e2e.check(w > 20 and h > 10 and "showing" in desk.states(payee), f"the payee box shown, not {(x, y, w, h)}")
    _ox, _oy, ow, oh = desk.extents(opened)
    e2e.check(ow > 400 and oh > 300, f"the cheque window at a usable size, not {ow} × {oh}")
    desk.screenshot("reopen_on_beta")


e2e.run(main)
