# e2e: cups
"""A tick made after a close leaves the closed month's statement as it was: 出纳结账 closes January,
自动 of 银行对账 in February ticks January's cheque of 1,000.00 against the bank's line of 3 February,
and January's 银行存款余额调节表 still lists the cheque as paid by the enterprise and not yet by the bank,
both sides adjusted to 4,300.00, and prints from its preview; once February is closed too, 取消 of the
cheque's tick is refused naming February."""
import os
import time

import cashier_e2e as cash
import vd_e2e as e2e

ROWS = [
    # book, account, date, summary, debit, credit
    ("银行日记账", "1002", "2015-12-28", "期初存入", 300.0, None),
    ("银行日记账", "1002", "2016-01-25", "支付货款", None, 1000.0),
    ("银行对账单", "1002", "2016-02-03", "支付货款", 1000.0, None),
]
row, bank_item = cash.statement_row, cash.statement_bank_item

# What an accountant reads on 31 January: the journal holds 5,300.00 less the cheque, the bank still
# 5,000.00; the bank has not yet the 300.00 banked in December nor paid the cheque.
JANUARY = [row("银行日记账余额", 4300, "银行对账单余额", 5000),
           bank_item("期初存入", "2015-12-28", 300),
           row("加：银行已收企业未收", 0, "加：企业已收银行未收", 300),
           bank_item("支付货款", "2016-01-25", 1000),
           row("减：银行已付企业未付", 0, "减：企业已付银行未付", 1000),
           row("日记账调整后余额", 4300, "对账单调整后余额", 4300)]


def ticks(desk, program):
    return desk.query("SELECT 摘要, 勾对, 勾对日期 FROM 出纳凭证 ORDER BY ID", program=program)


def reconciliation_from_january(desk, program, frame):
    """银行对账 with its range from 1 January to the end of the open month; gives the window and its
    journal grid."""
    window, _, journal = cash.open_reconciliation(desk, program, frame, begin="2016-01-01")
    return window, journal


def main(desk):
    queue = os.environ["VD_CUPS_QUEUE"]
    folder, path = e2e.cashier_program_folder(desk)
    cash.add_account(path, "银行存款", "1002", "工行", 5300, 5000)
    cash.add_rows(path, ROWS, posted=True)
    cash.print_setup(path, "银行存款余额调节表", queue)
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)

    cash.close_month(desk, program, frame, "2016年02月")
    desk.wait_gone(program, "dialog", "出纳结账")

    # 银行对账 from 1 January to the end of February, in February.
    window, journal = reconciliation_from_january(desk, program, frame)
    desk.find(program, "table cell", "2016-01-25", within=journal, what="January's cheque in the journal grid")
    desk.click(desk.find(program, "push button", "自动", within=window, what="the button 自动"))
    e2e.wait_until(lambda: ticks(desk, program) == [("期初存入", None, None), ("支付货款", "√", "2016-02-03"),
                                                   ("支付货款", "√", "2016-02-03")],
                   10, lambda: f"the cheque and the bank's line ticked as cleared on 3 February, not {ticks(desk, program)}")
    desk.click(desk.find(program, "push button", "退出", within=window))

    report = cash.statement_reads(desk, program, frame, "1002 - 工行", "2016-01-31", JANUARY, "January's statement as it was closed")
    desk.screenshot("january_statement")

    cash.print_from_preview(desk, program, report, "银行存款余额调节表")
    # Printing changed nothing: the ticks keep their day.
    e2e.check(ticks(desk, program)[1:] == [("支付货款", "√", "2016-02-03")] * 2, "the ticks as they were")
    desk.click(desk.find(program, "push button", "退出", within=report))
    desk.wait_gone(program, "frame", "银行存款余额调节表")

    # With February closed too, the cheque's tick, which cleared it in February, is not taken off:
    # 取消 names the month, and no question comes before.
    cash.close_month(desk, program, frame, "2016年03月")
    window, journal = reconciliation_from_january(desk, program, frame)
    cheque = desk.find(program, "table cell", "2016-01-25", within=journal, what="the cheque's line")
    desk.double_click(cheque)  # a ticked line: the first double-click clears its mark, the second marks it
    desk.past_double_click(time.monotonic())
    desk.double_click(cheque)
    desk.click(desk.find(program, "push button", "取消", within=window))
    desk.answer(program, "期间2016年02月已结账，2016-01-25的银行日记账凭证的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！")
    e2e.check(not desk.exists(program, None, "确定取消所选已勾对的记录？"), "no question after the refusal")
    e2e.check(ticks(desk, program)[1:] == [("支付货款", "√", "2016-02-03")] * 2, "the ticks as they were")

e2e.run(main)
