"""Accounts with lines in closed months through the real windows, with January and February 2016
closed: cash account 1020, started 2016-03-01 but holding a line of February, is not disabled (a
real box names February); in 账户管理 → 修改 of disabled cash account 1021, likewise holding a line of
February, a new code and then a later start are each refused in a box naming February, the dialog
keeping what was typed; nothing of the account set changes, and February's 现金日记账 of 1020 still
lists its line."""
import re

import cashier_e2e as cash
import vd_e2e as e2e


def state(desk, program):
    return (desk.query("SELECT 账户代码,启用日期,启用 FROM 账户管理 ORDER BY 账户代码", program=program),
            desk.query("SELECT 账户代码,日期,借方金额 FROM 出纳凭证 ORDER BY ID", program=program))


def book(path):
    cash.add_account(path, "现金", "1020", "备用金", 500, start="2016-03-01")
    cash.add_account(path, "现金", "1021", "零用金", 300, start="2016-03-01", enabled=False)
    cash.add_rows(path, [("现金日记账", "1020", "2016-02-10", "早记收入", 100.0, None),
                         ("现金日记账", "1021", "2016-02-12", "早记零用", 20.0, None)])
    e2e.execute_account_set(path, "UPDATE 账套设置 SET 当前期间='2016年03月'")


def main(desk):
    program, frame = cash.start_on_cashier_page(desk, book)
    before = state(desk, program)

    ledger, grid = cash.open_account_list(desk, program, frame)
    desk.click(desk.find(program, "table cell", "备用金", within=grid, what="the row of 1020"))
    desk.click(desk.find(program, "push button", "停用", within=ledger))
    desk.answer(program, "期间2016年02月已结账，账户1020在这些期间有凭证，不能停用！")

    desk.click(desk.find(program, "table cell", "零用金", within=grid, what="the row of 1021"))
    desk.click(desk.find(program, "push button", "修改", within=ledger))
    dialog = desk.find(program, "dialog", "修改账户", what="the account dialog")
    cash.type_into_field(desk, program, dialog, "AccNo", "1029")
    desk.click(desk.find(program, "push button", cash.OK, within=dialog))
    desk.answer(program, "期间2016年02月已结账，账户1021在这些期间有凭证，修改账户代码会改变已结账期间的数字，不能修改！")
    e2e.check(desk.text_of(cash.field(desk, program, dialog, "AccNo")) == "1029", "the dialog keeps the typed code")
    e2e.check(state(desk, program) == before, "nothing changed after the refused code")

    cash.type_into_field(desk, program, dialog, "AccNo", "1021")
    picker = desk.find(program, None, "DateTimePicker1", within=dialog)
    cash.set_date(desk, picker, "2016-04-01")
    desk.click(desk.find(program, "push button", cash.OK, within=dialog))
    desk.answer(program, "期间2016年02月已结账，账户1021在这些期间有凭证，修改启用日期会改变已结账期间的数字，不能修改！")
    e2e.check(desk.text_of(picker) == "2016-04-01", "the dialog keeps the typed start")
    desk.screenshot("closed_month_rows_refused")
    desk.click(desk.find(program, "push button", re.compile(r"^取\s*消$"), within=dialog))
    desk.wait_gone(program, "dialog", "修改账户")
    e2e.check(state(desk, program) == before, f"the account set unchanged: {state(desk, program)}")

    desk.click(desk.find(program, "push button", "退出", within=ledger))
    desk.wait_gone(program, "frame", "出纳初始数据")
    _, rows = cash.open_ledger(desk, program, frame, "现金日记账", re.compile(r"^1020"), "2016-02-01", "2016-02-29")
    e2e.wait_until(lambda: any("早记收入" in row for row in cash.grid_rows(desk, program, rows)[1]), 10,
                   "February's line still in the journal of 1020")

e2e.run(main)
