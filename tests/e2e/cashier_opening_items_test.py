"""A bank account's opening outstanding items through the account list: 企业未达 on the account's row
opens 企业期初未达账 with the statement's lines from before the account's start, its 新增 opens the
entry window where a line is typed, 保存 files it under the account as a statement line dated the
day before the start; the account list then counts it in its adjusted balance and 企业未达 lists
it beside the earlier line."""
import cashier_e2e as cash
import vd_e2e as e2e


def main(desk):
    folder, path = e2e.cashier_program_folder(desk)
    cash.add_account(path, "银行存款", "1002", "工行", 10000, 10000)
    cash.add_rows(path, [("银行对账单", "1002", "2015-12-20", "托收货款", None, 3000.0)])
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)
    ledger, _ = cash.open_account_list(desk, program, frame)
    cash.choose(desk, program, desk.find(program, "combo box", None, within=ledger), "银行存款")
    desk.click(desk.find(program, "table cell", "工行", within=ledger, what="the account's row"))
    desk.click(desk.find(program, "push button", "企业未达", within=ledger))
    items = desk.find(program, "frame", "企业期初未达账", what="the statement's opening items")
    desk.find(program, "table cell", "托收货款", within=items, what="the line entered before")

    cash.enter_statement_item(desk, program, items, "银行代收电费", "260")
    rows = desk.query("SELECT 所属窗体, 账户代码, 日期, 贷方金额, 制单人 FROM 出纳凭证 WHERE 摘要='银行代收电费'", program=program)
    e2e.check(rows == [("银行对账单", "1002", "2015-12-31", 260, "系统管理员")],
              f"the line filed under the account the day before its start, not {rows}")

    # Each window closes back to the one it was opened from: 退出 in the opening items gives back
    # the account list, and Ctrl+Tab the main page. The account list opened again adds the
    # statement's credits to the journal's opening balance, and 企业未达 lists both lines.
    ledger, grid, first_account = cash.account_list_again(desk, program, frame, items)
    e2e.wait_for_value(lambda: first_account("银收企未收", "日记账调整后余额"), ("3,260.00", "13,260.00"), 10,
                       "the two credits in the adjusted balance")
    desk.click(desk.find(program, "table cell", "工行", within=grid))
    desk.click(desk.find(program, "push button", "企业未达", within=ledger))
    items = desk.find(program, "frame", "企业期初未达账", what="the opening items again")
    listed = desk.find(program, None, "fpSpread1", within=items)
    e2e.wait_for_value(lambda: sorted((r[1], r[5]) for r in cash.grid_rows(desk, program, listed)[1]),
                       [("托收货款", "3,000.00"), ("银行代收电费", "260.00")], 10, "both lines listed")


e2e.run(main)
