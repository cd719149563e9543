"""Bill management's main road: the main window's task 新建票据账户 puts the cheque under bill
management, its account row opens the ledger, 号码登记 registers five numbers from NO0098, the
first is marked 出票 and 保存 writes the mark."""
import vd_e2e as e2e
from bill_account_e2e import new_bill_account, register_numbers


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    # 新建票据账户: the cheque chosen from the templates without an account.
    new_bill_account(desk, program, frame, "银行支票", screenshot="bill_account_dialog")
    rows = desk.query("SELECT 票据模板名称, 提醒日期 FROM 票据账户", program=program)
    e2e.check(rows == [("银行支票", 10)], f"the account of the cheque, not {rows}")

    # Its row in the main window's overview opens the ledger.
    desk.double_click(desk.find(program, "table cell", "银行支票", within=frame, what="the account row"))
    ledger = desk.find(program, "frame", "票据管理 - 银行支票", what="the bill-management window")

    # 号码登记: five forms from NO0098.
    register_numbers(desk, program, ledger, "银行支票", "NO0098", 5, screenshot="bill_registration_dialog")
    rows = desk.query("SELECT 票据号码 FROM [票据查询_银行支票] ORDER BY ID", program=program)
    e2e.check(rows == [(f"NO{n:04d}",) for n in range(98, 103)], f"NO0098 to NO0102 registered, not {rows}")
    grid = desk.find(program, None, "fpSpread1", within=ledger, what="the ledger grid")
    first = desk.find(program, "table cell", "NO0098", within=grid, what="NO0098 in the grid")
    desk.find(program, "table cell", "NO0102", within=grid, what="NO0102 in the grid")

    # NO0098 marked 出票, then saved.
    desk.click(first)
    issue = desk.find(program, "push button", "出票", within=ledger, what="the button 出票")
    e2e.wait_until(lambda: "enabled" in desk.states(issue), 10, "出票 enabled for an unmarked bill")
    desk.click(issue)
    desk.find(program, "table cell", "√", within=grid, what="the mark in the grid")
    desk.screenshot("bill_management_marked")
    desk.click(desk.find(program, "push button", "保存", within=ledger))
    desk.answer(program, "保存成功")
    rows = desk.query("SELECT 票据号码 FROM [票据查询_银行支票] WHERE 出票='√'", program=program)
    e2e.check(rows == [("NO0098",)], f"NO0098 stored as issued, not {rows}")


e2e.run(main)
