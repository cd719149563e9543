"""The save-kind choice box's main road: a cheque of the batch list (批量套打) shown in bill entry,
opened from the library while the list is open, its payee changed and 保存 asks "选择票据数据保存类型？"; 覆盖 rewrites that batch
row and no other, 新增 adds one more batch row; the stored bills are left alone."""
import records_e2e
import vd_e2e as e2e

BATCH = "SELECT ID, 收款人, 金额 FROM [批量套打_银行支票] ORDER BY ID"
STORED = "SELECT ID, 收款人, 金额 FROM [票据查询_银行支票] ORDER BY ID"


def save_as(desk, program, bill, choice):
    """保存, then `choice` (新增 or 覆盖) in the choice box."""
    desk.click(desk.find(program, "push button", "保存", within=bill))
    # The box's question is drawn; it carries the question as its accessible name.
    box = desk.find(program, "dialog", lambda d: desk.exists(program, None, "选择票据数据保存类型？", within=d),
                    what="the choice box asking 选择票据数据保存类型？")
    for caption in ("新增", "覆盖", "退出"):
        desk.find(program, "push button", caption, within=box, what=f"the choice {caption}")
    desk.screenshot(f"choice_{choice}")
    desk.click(desk.find(program, "push button", choice, within=box))
    desk.answer(program, "保存成功")


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    e2e.execute_account_set(account, "INSERT INTO [批量套打_银行支票] (收款人, 金额) VALUES ('Delta Co', 400)")
    # A stored bill whose ID is the batch row's: an overwrite aimed at the wrong table lands on it.
    e2e.execute_account_set(account, "INSERT INTO [票据查询_银行支票] (收款人, 金额) VALUES ('Stored Co', 75)")
    program = desk.start_program(folder)
    frame = desk.login(program)
    records, grid = desk.open_stored_bills(program, frame, "批量套打")
    desk.click(desk.find(program, "table cell", "Delta Co", within=grid, what="the batch row"))
    # A double-click in the batch list edits the row in place: bill entry opens from the library,
    # behind the list, and shows the list's current row while the list is open.
    x, y, w, _h = desk.extents(records)
    desk.click((x + w - 52, y + 12))  # the minimise button of the maximised list
    desk.screenshot("batch_minimised")
    bill = desk.open_template(program, "银行支票")
    e2e.wait_until(lambda: desk.text_of(desk.find(program, "text", "收款人", within=bill)) == "Delta Co", 10,
                   "bill entry showing Delta Co")

    records_e2e.retype_payee(desk, program, bill, "Delta Ltd")
    save_as(desk, program, bill, "覆盖")
    e2e.wait_until(lambda: desk.query(BATCH, program=program) == [(1, "Delta Ltd", 400)], 10,
                   f"覆盖 rewriting the batch row, not {desk.query(BATCH, program=program)}")
    stored = desk.query(STORED, program=program)
    e2e.check(stored == [(1, "Stored Co", 75)], f"the stored bills left alone by 覆盖, not {stored}")

    records_e2e.retype_payee(desk, program, bill, "Echo Co")
    save_as(desk, program, bill, "新增")
    e2e.wait_until(lambda: desk.query(BATCH, program=program) == [(1, "Delta Ltd", 400), (2, "Echo Co", 400)], 10,
                   f"新增 adding a batch row, not {desk.query(BATCH, program=program)}")
    stored = desk.query(STORED, program=program)
    e2e.check(stored == [(1, "Stored Co", 75)], f"the stored bills left alone by 新增, not {stored}")
    desk.screenshot("choice_done")


e2e.run(main)
