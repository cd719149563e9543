"""A closed month through the real ledger window: with 当前期间 at 2016年03月, 删除 of a posted
January line of the cash journal is refused with a message naming its date and the line stays in
the account set, while 删除 of a March line, after the question, removes it."""
import re

import cashier_e2e as cashier
import vd_e2e as e2e


def lines(desk, program):
    return desk.query("SELECT 摘要 FROM 出纳凭证 ORDER BY ID", program=program)


def main(desk):
    folder, path = e2e.cashier_program_folder(desk)
    cashier.add_account(path, "现金", "1001", "库存现金", journal_opening=1000)
    cashier.add_rows(path, [
        ("现金日记账", "1001", "2016-01-12", "一月备用金", 500.0, None),
        ("现金日记账", "1001", "2016-03-08", "三月办公费", None, 80.0),
    ])
    # Everything posted, January and February closed.
    e2e.execute_account_set(path, "UPDATE 出纳凭证 SET 过账='√'")
    e2e.execute_account_set(path, "UPDATE 账套设置 SET 当前期间='2016年03月'")
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)

    dialog = cashier.open_task(desk, program, frame, "现金日记账", "现金日记账")
    cashier.set_date(desk, desk.find(program, None, "DateTimePicker1", within=dialog), "2016-01-01")
    ledger = cashier.confirm(desk, program, dialog, "现金日记账")
    grid = desk.find(program, None, "fpSpread1", within=ledger, what="the grid")

    desk.click(desk.find(program, "table cell", "一月备用金", within=grid, what="the January line"))
    desk.click(desk.find(program, "push button", "删除", within=ledger))
    desk.answer(program, re.compile(r"凭证日期2016-01-12在已结账的期间内.*不能删除"))
    e2e.check(lines(desk, program) == [("一月备用金",), ("三月办公费",)], "the closed line is still in the account set")
    desk.find(program, "table cell", "一月备用金", within=grid, what="the January line still shown")

    desk.click(desk.find(program, "table cell", "三月办公费", within=grid, what="the March line"))
    desk.click(desk.find(program, "push button", "删除", within=ledger))
    desk.answer(program, "确定删除该记录吗？")
    e2e.wait_until(lambda: lines(desk, program) == [("一月备用金",)], 10, "the March line deleted")
    desk.screenshot("cashier_closed_month")


e2e.run(main)
