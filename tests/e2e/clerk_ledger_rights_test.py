"""A clerk without 票据查询 double-clicks the managed cheque's row of the main window's 票据管理 overview:
he is told which right he lacks, and no window shows the stored cheques, their payees or amounts."""
import vd_e2e as e2e
from rights_e2e import add_clerk, log_in, refusal

PAYEES = ("Alpha Co", "Beta Co")


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    # The cheque under bill management, with two stored cheques.
    for column in ("票据号码", "出票", "报销", "核销", "作废"):
        e2e.execute_account_set(account, f"ALTER TABLE [票据查询_银行支票] ADD COLUMN [{column}] TEXT(255)")
    for number, payee in enumerate(PAYEES, 1):
        e2e.execute_account_set(account, "INSERT INTO [票据查询_银行支票] (票据号码, 收款人, 金额, 出票) VALUES (?, ?, 100, '√')",
                                (f"NO{number:04d}", payee))
    e2e.execute_account_set(account, "INSERT INTO 票据账户 (票据模板名称, 提醒日期) VALUES ('银行支票', 10)")
    add_clerk(account, ["票据查询"])
    program = desk.start_program(folder)
    frame = log_in(desk, program)

    e2e.show_management_page(desk, program, frame)
    row = desk.find(program, "table cell", "银行支票", within=frame, what="the cheque's row of the overview")
    desk.double_click(row)
    desk.answer(program, refusal("票据查询"))
    desk.screenshot("clerk-ledger-refused")
    e2e.check(not desk.find_all(program, "frame", "票据管理 - 银行支票"), "no ledger window opened")
    for payee in PAYEES:
        e2e.check(not desk.find_all(program, "table cell", payee), f"no cell shows the payee {payee}")
    # The main window is still there to work in: the overview row is where it was.
    desk.find(program, "table cell", "银行支票", within=frame, what="the overview row after the refusal")


e2e.run(main)
