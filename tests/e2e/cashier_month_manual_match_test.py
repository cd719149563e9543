"""A month's bank lines ticked in one 手工, one receipt entered late: bank account 100201 starts on 1 March
2023 at 10,000.00 in both books. Receipts of 03-01 and 03-02 and one of 03-03 that the clerk entered on
03-07 are banked on 03-06; receipts of 03-08 to 03-10 are banked on 03-13; a cheque of 03-20 is paid by
the bank on 03-27; receipts of 30.00, 20.00 and 50.00 (03-15 to 03-17) meet two deposits of 50.00
(03-18, 03-24), which either of them may be. 银行对账 of March, every line marked by a double-click and
ticked by one 手工: the first deposit clears with its receipts on 03-07, the day of the late entry, the
second on 03-13, the cheque on 03-27; the two deposits of 50.00 and their receipts stay unticked, the
notice names both deposits with the three receipts under each, and the five lines left stay marked. The
accountant unmarks the second deposit and the receipt of 50.00, and 手工 ticks the first deposit with 30.00
and 20.00 on 03-18; marking those two again, 手工 ticks the rest on 03-24."""
import re
import time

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
# Where the lines left clear once the accountant has marked each deposit with its receipts.
SETTLED = {"2023-03-15": "2023-03-18", "2023-03-16": "2023-03-18", "2023-03-18": "2023-03-18",
           "2023-03-17": "2023-03-24", "2023-03-24": "2023-03-24"}
EXPECTED_AT_END = [(day, "√", CLEARED[day] or SETTLED[day]) for _, _, day, *_ in LINES]

# Each deposit of 50.00 on a line of its own with the receipts that could make it up beneath it.
DEPOSITS = ["2023-03-18的银行对账单凭证（贷方50.00），可能与之对应的银行日记账记录：",
            "2023-03-24的银行对账单凭证（贷方50.00），可能与之对应的银行日记账记录："]
RECEIPTS = ["2023-03-15的银行日记账凭证（借方30.00）", "2023-03-16的银行日记账凭证（借方20.00）",
            "2023-03-17的银行日记账凭证（借方50.00）"]
SCREEN = (1280, 1024)


def marks(desk, program, grid):
    """The 勾对 column of a grid as the screen shows it: "√" ticked, "*" marked, "" neither."""
    header, rows = cash.grid_rows(desk, program, grid)
    column = header.index("勾对")
    return [row[column] for row in rows]


def toggle(desk, program, grid, days):
    """Marks or unmarks the lines of `days` by a double-click on each date, as the accountant does."""
    for day in days:
        desk.double_click(desk.find(program, "table cell", day, within=grid, what=f"the line of {day}"))
        desk.past_double_click(time.monotonic())


def manual_match(desk, program, window):
    desk.click(desk.find(program, "push button", "手工", within=window, what="the button 手工"))
    desk.answer(program, "确定进行手工对账吗")


def read_notice(desk, program):
    """The notice's text, read from its box on the screen, once the box shows it whole: box and text
    within the screen, the text within the box."""
    box = desk.message_box(program, DEPOSITS[0])
    label = desk.find(program, "label", re.compile(re.escape(DEPOSITS[0])), within=box, what="the notice's text")
    bx, by, bw, bh = desk.steady_extents(box)
    lx, ly, lw, lh = desk.extents(label)
    e2e.check(0 <= bx and 0 <= by and bx + bw <= SCREEN[0] and by + bh <= SCREEN[1],
              f"the notice within the screen, not at {(bx, by, bw, bh)}")
    e2e.check(bx <= lx and by <= ly and lx + lw <= bx + bw and ly + lh <= by + bh,
              f"the notice's text {(lx, ly, lw, lh)} within its box {(bx, by, bw, bh)}")
    return label.name


def main(desk):
    program, frame = cash.start_on_cashier_page(desk, lambda path: cash.march_bank_account(path, LINES))
    window, statement, journal = cash.open_reconciliation(desk, program, frame)

    # Every line marked by a double-click on its date, 手工 confirmed; the notice names the two deposits
    # of 50.00 it left, each with the three receipts that could make it up.
    cash.tick_by_hand(desk, program, window, statement, journal, LINES)
    notice = read_notice(desk, program).split("\n")
    desk.screenshot("notice")
    for deposit in DEPOSITS:
        e2e.check(deposit in notice, f"{deposit} on a line of its own in {notice}")
        under = [line.strip() for line in notice[notice.index(deposit) + 1:][:3]]
        e2e.check(under == RECEIPTS, f"the three receipts under {deposit}, not {under}")
    e2e.check(not any("可能的组合太多" in line for line in notice), f"no search said to have run out in {notice}")
    desk.answer(program, DEPOSITS[0])
    e2e.wait_until(lambda: cash.tick_days(desk, program) == EXPECTED, 10,
                   lambda: f"each line cleared on its banking day, the five 50.00 lines open, not {cash.tick_days(desk, program)}")

    # The lines left stay marked: statement 03-06, 03-13, 03-18, 03-24, 03-27; journal by date.
    e2e.wait_for_value(lambda: (marks(desk, program, statement), marks(desk, program, journal)),
                       (["√", "√", "*", "*", "√"], ["√", "√", "√", "√", "√", "√", "*", "*", "*", "√"]), 10,
                       "the ticked lines ticked and the five left still marked")
    desk.screenshot("after_manual_match")

    # The second deposit and the receipt of 50.00 unmarked, 手工 ticks the first deposit with 30.00 + 20.00;
    # the two marked again, 手工 ticks them.
    toggle(desk, program, statement, ["2023-03-24"])
    toggle(desk, program, journal, ["2023-03-17"])
    manual_match(desk, program, window)
    e2e.wait_for_value(lambda: marks(desk, program, statement), ["√", "√", "√", "", "√"], 10,
                       "the first deposit ticked, the second unmarked")
    toggle(desk, program, statement, ["2023-03-24"])
    toggle(desk, program, journal, ["2023-03-17"])
    manual_match(desk, program, window)
    e2e.wait_until(lambda: cash.tick_days(desk, program) == EXPECTED_AT_END, 10,
                   lambda: f"every line cleared on its banking day, not {cash.tick_days(desk, program)}")
    desk.click(desk.find(program, "push button", "退出", within=window))
    desk.wait_gone(program, None, "Frm出纳管理_银行对账")


e2e.run(main)
