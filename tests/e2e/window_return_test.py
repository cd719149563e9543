"""Windows give the clerk back the window they were opened from. Bill entry's 票据查询 opens the
stored bills over it: bill entry waits behind as a whole window, never a bare title bar, and 退出 in
the stored bills brings it back in front, maximised, where the clerk types on."""
import vd_e2e as e2e

TABLE = "[票据查询_银行支票]"


def check_whole(desk, window, what):
    """The window as a window, not a title bar of some 120 × 28 pixels."""
    _x, _y, w, h = desk.extents(window)
    e2e.check(w >= 400 and h >= 200, f"{what} is a window, not a {w} × {h} title bar")


def main(desk):
    folder = desk.make_program_folder()
    e2e.execute_account_set(e2e.account_set_of(folder), f"INSERT INTO {TABLE} (收款人, 金额) VALUES ('甲公司', 5)")
    program = desk.start_program(folder)
    frame = desk.login(program)
    bill = desk.open_template(program, "银行支票")
    _x, _y, full_width, _h = desk.steady_extents(bill)

    desk.click(desk.find(program, "push button", "票据查询", within=bill, what="bill entry's 票据查询"))
    records = desk.find(program, "frame", "票据查询 - 银行支票", what="the stored bills")
    sheet = desk.find(program, None, "fpSpread1", within=records, what="the stored bills' grid")
    desk.find(program, "table cell", "甲公司", within=sheet, what="the stored cheque")
    check_whole(desk, bill, "bill entry behind the stored bills")
    desk.screenshot("stored_bills_over_bill_entry")

    desk.click(desk.find(program, "push button", "退出", within=records, what="the stored bills' 退出"))
    desk.wait_gone(program, "frame", "票据查询 - 银行支票")
    check_whole(desk, bill, "bill entry after 退出")
    _x, _y, width, _h = desk.steady_extents(bill)
    e2e.check(width >= full_width - 4, f"bill entry maximised again, {width} pixels wide, not {full_width}")
    # In front: a click into the payee reaches it and the keys land there.
    payee = desk.find(program, "text", "收款人", within=bill)
    desk.click(payee)
    desk.type_text("Back Co")
    e2e.wait_until(lambda: desk.text_of(payee) == "Back Co", 5, "the payee typed in bill entry")
    desk.screenshot("bill_entry_back")
    del frame


e2e.run(main)
