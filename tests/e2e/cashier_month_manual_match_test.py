"""A month's bank lines ticked in one 手工, one receipt entered late: bank account 100201 starts on 1 March
2023 at 10,000.00 in both books. Receipts of 03-01 and 03-02 and one of 03-03 that the clerk entered on
03-07 are banked on 03-06; receipts of 03-08 to 03-10 are banked on 03-13; a cheque of 03-20 is paid by
the bank on 03-27; receipts of 30.00, 20.00 and 50.00 (03-15 to 03-17) meet two deposits of 50.00
(03-18, 03-24), which either of them may be. 银行对账 of March, every line marked by a double-click and
ticked by one 手工: the first deposit clears with its receipts on 03-07, the day of the late entry, the
second on 03-13, the cheque on 03-27; the two deposits of 50.00 and their receipts stay unticked and the
notice names both deposits."""
import cashier_e2e as cash
import vd_e2e as e2e

LINES = [
    # book, account, date, summary, debit, credit
    ("银行日记账", "100201", "2023-03-01", "货款收入", 1234.56, None),
    ("银行日记账", "100201", "2023-03-02", "货款收入", 2345.67, None),
    ("银行日记账", "100201", "2023-03-07", "货款收入", 456.78, None),  # received 03-03, entered late
    ("银行对账单", "100201", "2023-03-06", "存入现金", None, 4037.01),
    ("银行日记账", "100201", "2023-03-08", "货款收入", 789.01, None),
    ("银行日记账", "100201", "2023-03-09", "货款收入", 1111.11, None),
    ("银行日记账", "100201", "2023-03-10", "货款收入", 2020.20, None),
    ("银行对账单", "100201", "2023-03-13", "存入现金", None, 3920.32),
    ("银行日记账", "100201", "2023-03-15", "货款收入", 30.0, None),
    ("银行日记账", "100201", "2023-03-16", "货款收入", 20.0, None),
    ("银行日记账", "100201", "2023-03-17", "货款收入", 50.0, None),
    ("银行对账单", "100201", "2023-03-18", "存入现金", None, 50.0),
    ("银行对账单", "100201", "2023-03-24", "存入现金", None, 50.0),
    ("银行日记账", "100201", "2023-03-20", "支票付款", None, 1500.0),
    ("银行对账单", "100201", "2023-03-27", "支票付款", 1500.0, None),
]

# The day each line clears, by its date: a deposit and its receipts on the latest date among them,
# the cheque on the bank's day; the lines the amounts cannot place stay open.
CLEARED = {"2023-03-01": "2023-03-07", "2023-03-02": "2023-03-07", "2023-03-07": "2023-03-07", "2023-03-06": "2023-03-07",
           "2023-03-08": "2023-03-13", "2023-03-09": "2023-03-13", "2023-03-10": "2023-03-13", "2023-03-13": "2023-03-13",
           "2023-03-15": None, "2023-03-16": None, "2023-03-17": None, "2023-03-18": None, "2023-03-24": None,
           "2023-03-20": "2023-03-27", "2023-03-27": "2023-03-27"}
EXPECTED = [(day, "√" if CLEARED[day] else None, CLEARED[day]) for _, _, day, *_ in LINES]
NOTICE = ("2023-03-18的银行对账单凭证（贷方50.00）、2023-03-24的银行对账单凭证（贷方50.00）"
          "不能确定对应哪些银行日记账记录")


def main(desk):
    program, frame = cash.start_on_cashier_page(desk, lambda path: cash.march_bank_account(path, LINES))
    window, statement, journal = cash.open_reconciliation(desk, program, frame)

    # Every line marked by a double-click on its date, 手工 confirmed; the notice names the two deposits
    # of 50.00 it left.
    cash.tick_by_hand(desk, program, window, statement, journal, LINES)
    desk.screenshot("notice")
    desk.answer(program, NOTICE)
    e2e.wait_until(lambda: cash.tick_days(desk, program) == EXPECTED, 10,
                   lambda: f"each line cleared on its banking day, the five 50.00 lines open, not {cash.tick_days(desk, program)}")
    desk.screenshot("after_manual_match")
    desk.click(desk.find(program, "push button", "退出", within=window))
    desk.wait_gone(program, None, "Frm出纳管理_银行对账")


e2e.run(main)
