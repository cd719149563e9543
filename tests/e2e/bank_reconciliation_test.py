"""The cashier's month end through the main window: 银行对账 asks for the account and range in its
filter, the reconciliation window shows the statement and journal lines, 自动 ticks the pairs whose
lines are each other's one counterpart into the account set (a line with two counterparts, and both of
them, stay unticked: none clears without its partner), 全消 takes every tick off,
double-clicks mark a debit of 70.00 against credits of 40.00 and 30.00 and 手工 ticks them; then 出纳结账 closes January and the status bar shows February."""
import re

import cashier_e2e as cash
import vd_e2e as e2e

LINES = [
    # book, date, debit, credit
    ("银行日记账", "2016-01-05", 100.0, None),
    ("银行对账单", "2016-01-06", None, 100.0),
    ("银行日记账", "2016-01-08", None, 35.5),
    ("银行对账单", "2016-01-09", 35.5, None),
    ("银行日记账", "2016-01-10", 70.0, None),
    ("银行对账单", "2016-01-11", None, 40.0),
    ("银行对账单", "2016-01-12", None, 30.0),
    ("银行对账单", "2016-01-13", None, 100.0),  # a second counterpart of the first line
]


def ticks(desk, program):
    return desk.query("SELECT ID, 勾对 FROM 出纳凭证 ORDER BY ID", program=program)


def main(desk):
    folder, path = e2e.cashier_program_folder(desk)
    e2e.execute_account_set(path, "INSERT INTO 账户管理 (账户类别,账户代码,账户名称,启用日期,启用) "
                                  "VALUES ('银行存款','1002','工行','2016-01-01','√')")
    for book, day, debit, credit in LINES:
        e2e.execute_account_set(path, "INSERT INTO 出纳凭证 (所属窗体,账户代码,会计期间,日期,摘要,借方金额,贷方金额,制单人,过账) "
                                      "VALUES (?,'1002',2016.01,?,'货款',?,?,'张会计','√')", (book, day, debit, credit))
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)

    desk.click(desk.find(program, None, "银行对账", within=frame, what="the item 银行对账"))
    dialog = desk.find(program, "dialog", "银行存款对账", what="the reconciliation filter")
    desk.click(desk.find(program, "push button", re.compile(r"^确\s*定$"), within=dialog))
    window = desk.find(program, None, "Frm出纳管理_银行对账", within=frame, what="the reconciliation window")
    desk.find(program, None, "fpSpread1", within=window, what="the statement grid")
    desk.click(desk.find(program, "push button", "自动", within=window, what="the button 自动"))
    e2e.wait_until(lambda: [tick for _, tick in ticks(desk, program)] == [None, None, "√", "√", None, None, None, None],
                   10, "the one pair of lines that are each other's one counterpart ticked")
    desk.screenshot("after_automatic_match")

    # 全消 then 手工 on the marked lines: the ticks go and come back through the grid.
    desk.click(desk.find(program, "push button", "全消", within=window))
    desk.answer(program, "确定取消当前所有已勾对的记录")
    e2e.wait_until(lambda: all(tick is None for _, tick in ticks(desk, program)), 10, "every tick taken off")
    statement = desk.find(program, None, "fpSpread1", within=window)
    journal = desk.find(program, None, "fpSpread2", within=window)
    # The lines by their dates (the amount columns lie beyond the grids' right edges).
    for grid, day in ((statement, "2016-01-11"), (statement, "2016-01-12"), (journal, "2016-01-10")):
        desk.double_click(desk.find(program, "table cell", day, within=grid, what=f"the line of {day}"))
    desk.click(desk.find(program, "push button", "手工", within=window))
    desk.answer(program, "确定进行手工对账吗")
    e2e.wait_until(lambda: [tick for _, tick in ticks(desk, program)] == [None, None, None, None, "√", "√", "√", None],
                   10,
                   "the three marked lines ticked")
    desk.click(desk.find(program, "push button", "退出", within=window))

    cash.close_month(desk, program, frame, "2016年02月")
    desk.find(program, None, "2016年02月", within=frame, what="the new month in the status bar")


e2e.run(main)
