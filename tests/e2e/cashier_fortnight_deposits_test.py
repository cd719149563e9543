"""A fortnight's receipts banked in deposits, ticked in one 手工: bank account 100201 starts on 1 March 2023
at 10,000.00 in both books; 14 receipts of 100.00 every other day from 03-02 to 03-28, which the bank
credits as 300.00 on 03-07, 400.00 on 03-15 and 03-23 and 300.00 on 04-03. 银行对账 of March to April,
the 18 lines marked by double-clicks and ticked by one 手工: each receipt clears on the day of the
deposit that banked it. 出纳结账 closes March, and the 银行存款余额调节表 of 03-31 reads 11,400.00 on both
sides with the receipts of 03-24 to 03-28 its only outstanding items."""
import cashier_e2e as cash
import vd_e2e as e2e

RECEIPTS = ["2023-03-%02d" % day for day in range(2, 29, 2)]
DEPOSITS = [("2023-03-07", 300.0), ("2023-03-15", 400.0), ("2023-03-23", 400.0), ("2023-04-03", 300.0)]
LINES = ([("银行日记账", "100201", day, "货款收入", 100.0, None) for day in RECEIPTS] +
         [("银行对账单", "100201", day, "存入货款", None, amount) for day, amount in DEPOSITS])
row, bank_item = cash.statement_row, cash.statement_bank_item

# What an accountant reads on 31 March: the journal holds 10,000.00 + 14 x 100.00, the bank 10,000.00 +
# 300.00 + 400.00 + 400.00; the three receipts banked on 04-03 are still on their way.
MARCH = [row("银行日记账余额", 11400, "银行对账单余额", 11100),
         bank_item("货款收入", "2023-03-24", 100),
         bank_item("货款收入", "2023-03-26", 100),
         bank_item("货款收入", "2023-03-28", 100),
         row("加：银行已收企业未收", 0, "加：企业已收银行未收", 300),
         row("减：银行已付企业未付", 0, "减：企业已付银行未付", 0),
         row("日记账调整后余额", 11400, "对账单调整后余额", 11400)]

# The day each line cleared: a receipt on its deposit's day, a deposit on its own.
BANKED_ON = ["2023-03-07"] * 3 + ["2023-03-15"] * 4 + ["2023-03-23"] * 4 + ["2023-04-03"] * 3
CLEARED = [(day, "√", banked) for day, banked in zip(RECEIPTS, BANKED_ON)] + [(day, "√", day) for day, _ in DEPOSITS]


def main(desk):
    program, frame = cash.start_on_cashier_page(desk, lambda path: cash.march_bank_account(path, LINES))

    # Every line marked by its date and ticked by one 手工; March closed and its statement read.
    report = cash.march_closed_by_hand(desk, program, frame, LINES, lambda: cash.tick_days(desk, program), CLEARED,
                                       "each receipt cleared on its deposit's day", MARCH,
                                       "March's statement with the last three receipts outstanding")
    e2e.check(cash.tick_days(desk, program) == CLEARED, "the ticks as the 手工 left them")
    desk.click(desk.find(program, "push button", "退出", within=report))
    desk.wait_gone(program, "frame", "银行存款余额调节表")


e2e.run(main)
