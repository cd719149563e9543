"""Accounts and closed months through the real windows, with January and February 2016 closed: in
账户管理, 新增 of a cash account started on 2016-01-15 is refused in a real box naming the closed
months, the account dialog staying open with what was typed; started on 2016-03-01 it is saved and
enabled. 停用 of the January account is refused naming the months. 现金日报表 of 2016-02-10 then lists
the January account alone, and from 2016-03-01 on the new account too, at its opening balance."""
import cashier_e2e as cash
import vd_e2e as e2e


def accounts(desk, program):
    return desk.query("SELECT 账户代码,启用日期,启用 FROM 账户管理 ORDER BY 账户代码", program=program)


def main(desk):
    folder, path = e2e.cashier_program_folder(desk)
    cash.add_account(path, "现金", "1001", "库存现金", journal_opening=1000)
    e2e.execute_account_set(path, "UPDATE 账套设置 SET 当前期间='2016年03月'")
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)

    ledger, grid = cash.open_account_list(desk, program, frame)
    desk.click(desk.find(program, "push button", "新增", within=ledger))
    dialog = desk.find(program, "dialog", "新增账户", what="the account dialog")
    for name, text in (("AccNo", "1010"), ("AccName", "备用金"), ("R1", "500")):
        cash.type_into_field(desk, program, dialog, name, text)
    picker = desk.find(program, None, "DateTimePicker1", within=dialog)
    cash.set_date(desk, picker, "2016-01-15")
    desk.click(desk.find(program, "push button", cash.OK, within=dialog))
    desk.answer(program, "期间2016年01月至2016年02月已结账，启用日期为2016-01-15的新账户会列入这些期间的报表，不能新增！")
    e2e.check(accounts(desk, program) == [("1001", "2016-01-01", "√")], "nothing saved after the refusal")
    e2e.check(desk.text_of(cash.field(desk, program, dialog, "AccNo")) == "1010", "the dialog keeps what was typed")
    desk.screenshot("closed_month_new_account")

    cash.set_date(desk, picker, "2016-03-01")
    desk.click(desk.find(program, "push button", cash.OK, within=dialog))
    desk.wait_gone(program, "dialog", "新增账户")
    e2e.check(accounts(desk, program) == [("1001", "2016-01-01", "√"), ("1010", "2016-03-01", "")],
              f"the March account saved, not enabled: {accounts(desk, program)}")
    desk.click(e2e.wait_until(lambda: desk.find(program, "table cell", "备用金", within=grid), 10, "the new account listed"))
    desk.click(desk.find(program, "push button", "启用", within=ledger))
    desk.answer(program, "启用成功！")

    desk.click(desk.find(program, "table cell", "库存现金", within=grid))
    desk.click(desk.find(program, "push button", "停用", within=ledger))
    desk.answer(program, "期间2016年01月至2016年02月已结账，账户1001列在这些期间的报表中，不能停用！")
    e2e.check([row[2] for row in accounts(desk, program)] == ["√", "√"], "both accounts enabled")

    # The account list left, the main page is in front again with its tasks.
    desk.click(desk.find(program, "push button", "退出", within=ledger))
    desk.wait_gone(program, "frame", "出纳初始数据")
    dialog = cash.open_task(desk, program, frame, "现金日报表", "现金日报表")
    cash.set_date(desk, desk.find(program, None, "DateTimePicker1", within=dialog), "2016-02-10")
    report = cash.confirm(desk, program, dialog, "现金日报表")
    report_grid = desk.find(program, None, "fpSpread1", within=report, what="the report's grid")
    january = ["1001", "库存现金", "借", "1,000.00", "", "", "借", "1,000.00", "", ""]
    e2e.wait_for_value(lambda: cash.grid_rows(desk, program, report_grid)[1], [january], 10,
                       "the January account alone on 2016-02-10")
    desk.click(desk.find(program, "push button", "过滤", within=report))
    dialog = desk.find(program, "dialog", "现金日报表", what="the filter again")
    cash.set_date(desk, desk.find(program, None, "DateTimePicker1", within=dialog), "2016-03-01")
    desk.click(desk.find(program, "push button", cash.OK, within=dialog))
    desk.wait_gone(program, "dialog", "现金日报表")
    e2e.wait_for_value(lambda: cash.grid_rows(desk, program, report_grid)[1],
                       [january, ["1010", "备用金", "借", "500.00", "", "", "借", "500.00", "", ""]], 10,
                       "both accounts from 2016-03-01 on")
    desk.screenshot("closed_month_daily_report")


e2e.run(main)
