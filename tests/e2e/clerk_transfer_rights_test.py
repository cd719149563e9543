"""A clerk who may work the batch list but not store bills (票据打印 withheld) chooses 操作 → 数据转入查询表
in 批量套打: she is told she lacks 票据打印, no success is reported and no bill is stored; the batch
rows stay as they were."""
import re

import vd_e2e as e2e
from rights_e2e import add_clerk, log_in, refusal

PAYEES = ("Alpha Co", "Beta Co")


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    for payee in PAYEES:
        e2e.execute_account_set(account, "INSERT INTO [批量套打_银行支票] (收款人, 金额) VALUES (?, 100)", (payee,))
    add_clerk(account, ["票据打印"])
    program = desk.start_program(folder)
    frame = log_in(desk, program)
    batch, grid = desk.open_stored_bills(program, frame, task="批量套打")
    desk.find(program, "table cell", "Beta Co", within=grid, what="the batch rows")

    desk.click(desk.find(program, "menu item", re.compile(r"^操作"), within=batch))
    desk.click(desk.find(program, "menu item", "数据转入查询表", what="the menu item 数据转入查询表"))
    desk.answer(program, refusal("票据打印"))
    desk.screenshot("clerk-transfer-refused")
    e2e.check(not desk.find_all(program, None, re.compile("数据转入查询表成功")), "no success is reported")
    e2e.check(desk.showing(batch), "the batch list stays after the refusal")
    e2e.check(desk.query("SELECT COUNT(*) FROM [票据查询_银行支票]", program=program) == [(0,)], "no bill stored")
    batch_rows = desk.query("SELECT 收款人 FROM [批量套打_银行支票] ORDER BY ID", program=program)
    e2e.check(batch_rows == [(p,) for p in PAYEES], f"the batch rows stay as they were, not {batch_rows}")


e2e.run(main)
