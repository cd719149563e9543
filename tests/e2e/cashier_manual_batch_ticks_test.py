# e2e: cups
"""A bookkeeper's month end in one 手工: bank account 100201 starts on 1 March 2023 at 10,000.00 in both
books; 100.00 received on 03-02 that the bank credits 03-03, 250.00 paid on 03-10 that it debits 03-11,
and a cheque of 1,000.00 written 03-28 that the bank pays 04-02. 银行对账 of March to April, the six
lines marked by double-clicks and ticked by one 手工: each pair clears on its own later day, the cheque
on 04-02. 出纳结账 closes March, and the 银行存款余额调节表 of 03-31 reads 8,850.00 on both sides with the
cheque its only outstanding item, and prints from its preview."""
import os

import cashier_e2e as cash
import vd_e2e as e2e

LINES = [
    # book, account, date, summary, debit, credit
    ("银行日记账", "100201", "2023-03-02", "货款收入", 100.0, None),
    ("银行对账单", "100201", "2023-03-03", "货款收入", None, 100.0),
    ("银行日记账", "100201", "2023-03-10", "支付运费", None, 250.0),
    ("银行对账单", "100201", "2023-03-11", "支付运费", 250.0, None),
    ("银行日记账", "100201", "2023-03-28", "支票付款", None, 1000.0),
    ("银行对账单", "100201", "2023-04-02", "支票付款", 1000.0, None),
]
row, bank_item = cash.statement_row, cash.statement_bank_item

# What an accountant reads on 31 March: the journal holds 10,000.00 + 100.00 - 250.00 - 1,000.00, the
# bank 10,000.00 + 100.00 - 250.00; both March pairs have cleared, only the cheque is still unpaid.
MARCH = [row("银行日记账余额", 8850, "银行对账单余额", 9850),
         row("加：银行已收企业未收", 0, "加：企业已收银行未收", 0),
         bank_item("支票付款", "2023-03-28", 1000),
         row("减：银行已付企业未付", 0, "减：企业已付银行未付", 1000),
         row("日记账调整后余额", 8850, "对账单调整后余额", 8850)]

# Each line cleared on its own partner's day.
CLEARED = [("货款收入", "√", "2023-03-03")] * 2 + [("支付运费", "√", "2023-03-11")] * 2 + [("支票付款", "√", "2023-04-02")] * 2


def ticks(desk, program):
    return desk.query("SELECT 摘要, 勾对, 勾对日期 FROM 出纳凭证 ORDER BY ID", program=program)


def main(desk):
    queue = os.environ["VD_CUPS_QUEUE"]
    folder, path = e2e.cashier_program_folder(desk)
    cash.march_bank_account(path, LINES)
    cash.print_setup(path, "银行存款余额调节表", queue)
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)

    # Every line marked by its date and ticked by one 手工; March closed and its statement read.
    report = cash.march_closed_by_hand(desk, program, frame, LINES, lambda: ticks(desk, program), CLEARED,
                                       "each line cleared on its own partner's day", MARCH,
                                       "March's statement with the cheque alone outstanding")

    cash.print_from_preview(desk, program, report, "银行存款余额调节表")
    e2e.check(ticks(desk, program) == CLEARED, "the ticks as they were after printing")
    desk.click(desk.find(program, "push button", "退出", within=report))
    desk.wait_gone(program, "frame", "银行存款余额调节表")


e2e.run(main)
