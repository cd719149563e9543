"""现金盘点's 截止日期 stepped with the arrow keys: with the caret in the day, Up shows the next day's
balances at once and Down the day before's, without Enter, each equal to the sums over 出纳凭证."""
import cashier_e2e as cash
import vd_e2e as e2e

ROWS = [
    ("现金日记账", "1003", "2016-01-09", "备用金", 300.0, None),
    ("现金日记账", "1003", "2016-01-10", "零星收入", 50.0, None),
    ("现金日记账", "1003", "2016-01-11", "邮费", None, 20.5),
]


def book(path):
    cash.add_account(path, "现金", "1003", "零用金", 200)
    cash.add_rows(path, ROWS)


def main(desk):
    program, frame = cash.start_on_cashier_page(desk, book)

    desk.click(desk.find(program, None, "现金盘点", within=frame, what="the item 现金盘点"))
    dialog = desk.find(program, "dialog", "现金盘点", what="the cash count")
    picker = desk.find(program, None, "DateTimePicker1", within=dialog)
    grid = desk.find(program, None, "fpSpread1", within=dialog)
    cash.set_date(desk, picker, "2016-01-10")
    desk.key("Return")
    # 上日余额, 本日借方, 本日贷方, 本日余额 of 1003 (200.00 opening).
    by_day = {"2016-01-10": ["500.00", "50.00", "0.00", "550.00"],
              "2016-01-11": ["550.00", "0.00", "20.50", "529.50"],
              "2016-01-09": ["200.00", "300.00", "0.00", "500.00"]}
    e2e.wait_until(lambda: cash.grid_rows(desk, program, grid)[1][1] == by_day["2016-01-10"], 10, "the book on 2016-01-10")

    desk.key("End")  # the caret in the day
    desk.key("Up")
    e2e.wait_until(lambda: desk.text_of(picker) == "2016-01-11", 5, "the day stepped up")
    e2e.wait_until(lambda: cash.grid_rows(desk, program, grid)[1][1] == by_day["2016-01-11"], 10,
                   "the book on 2016-01-11 without Enter")
    desk.key("Down")
    desk.key("Down")
    e2e.wait_until(lambda: desk.text_of(picker) == "2016-01-09", 5, "the day stepped down twice")
    e2e.wait_until(lambda: cash.grid_rows(desk, program, grid)[1][1] == by_day["2016-01-09"], 10,
                   "the book on 2016-01-09 without Enter")
    desk.screenshot("cash_count_stepped")


e2e.run(main)
