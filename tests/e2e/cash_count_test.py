"""The cash count through the main window: 现金盘点 offers the enabled cash accounts only; the account
and the day chosen show the balance brought forward, the day's debits and credits and the closing
balance equal to the sums over 出纳凭证 computed here; the count typed into the one open cell shows
its difference from the book; a day before the account's start brings nothing forward; and nothing of
the account set is changed."""
import cashier_e2e as cash
import vd_e2e as e2e

DAY = "2016-01-10"
ROWS = [
    ("现金日记账", "1003", "2016-01-05", "备用金", 300.0, None),
    ("现金日记账", "1003", "2016-01-10", "零星收入", 50.0, None),
    ("现金日记账", "1003", "2016-01-10", "邮费", None, 20.5),
    ("现金日记账", "1003", "2016-01-12", "办公用品", None, 10.0),
    ("现金日记账", "1001", "2016-01-10", "差旅费", None, 99.0),
]


def everything(desk, program):
    """Every row of every table of the account set."""
    tables = [name for (name,) in desk.query("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name",
                                             program=program)]
    return {name: sorted(map(repr, desk.query(f'SELECT * FROM "{name}"', program=program))) for name in tables}


def book(desk, program, code, day, opening):
    before, debit, credit = desk.query(
        "SELECT TOTAL(CASE WHEN 日期<? THEN IFNULL(借方金额,0)-IFNULL(贷方金额,0) END),"
        "TOTAL(CASE WHEN 日期=? THEN 借方金额 END),TOTAL(CASE WHEN 日期=? THEN 贷方金额 END) "
        "FROM 出纳凭证 WHERE 账户代码=?", (day, day, day, code), program=program)[0]
    return opening + before, debit, credit, opening + before + debit - credit


def main(desk):
    folder, path = e2e.cashier_program_folder(desk)
    cash.add_account(path, "现金", "1001", "库存现金", 1000)
    cash.add_account(path, "现金", "1003", "零用金", 200, start="2016-01-05")
    cash.add_account(path, "现金", "1009", "旧备用金", 50, enabled=False)
    cash.add_account(path, "银行存款", "1002", "工行", 8000)
    cash.add_rows(path, ROWS)
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)
    before = everything(desk, program)

    desk.click(desk.find(program, None, "现金盘点", within=frame, what="the item 现金盘点"))
    dialog = desk.find(program, "dialog", "现金盘点", what="the cash count")
    accounts = desk.find(program, "combo box", None, within=dialog)
    offered = sorted(item.name for item in desk.find_all(program, "list item", None, within=accounts, showing=False))
    e2e.check(offered == ["1001 - 库存现金", "1003 - 零用金"], f"the enabled cash accounts only, not {offered}")
    cash.choose(desk, program, accounts, "1003 - 零用金")
    cash.set_date(desk, desk.find(program, None, "DateTimePicker1", within=dialog), DAY)
    desk.key("Return")  # Enter reads the day

    grid = desk.find(program, None, "fpSpread1", within=dialog)
    expected = [cash.amount(v) for v in book(desk, program, "1003", DAY, 200)]
    e2e.wait_until(lambda: cash.grid_rows(desk, program, grid)[1][1] == expected, 10,
                   f"the book of 1003 on {DAY}: {expected}")
    header, rows = cash.grid_rows(desk, program, grid)
    e2e.check(header == ["上日余额", "本日借方", "本日贷方", "本日余额"], f"the sheet's titles, not {header}")

    # The one open cell: a click opens it to the keys; the difference follows the count as it is
    # typed, and stays when Enter puts the count into its cell.
    table = desk.find(program, "table", None, within=grid).queryTable()
    count_cell = table.getAccessibleAt(0, 3)
    desk.click(count_cell)
    desk.double_click(count_cell)
    desk.type_text("600")
    closing = book(desk, program, "1003", DAY, 200)[3]
    e2e.wait_until(lambda: cash.grid_rows(desk, program, grid)[1][2][3] == cash.amount(600 - closing), 10,
                   f"the difference {600 - closing:.2f}")
    desk.key("Return")
    e2e.wait_until(lambda: cash.grid_rows(desk, program, grid)[1][0][3] == "600.00", 10,
                   "the count shown as 600.00 once Enter put it into its cell")
    desk.screenshot("cash_count")
    rows = cash.grid_rows(desk, program, grid)[1]
    e2e.check(rows[0][3] == "600.00" and rows[2][3] == cash.amount(600 - closing), f"the count and difference, not {rows}")

    # The day before 1003 was opened: nothing brought forward, as 现金日报表 of that day leaves it out.
    cash.set_date(desk, desk.find(program, None, "DateTimePicker1", within=dialog), "2016-01-04")
    desk.key("Return")
    e2e.wait_until(lambda: cash.grid_rows(desk, program, grid)[1][1] == ["0.00"] * 4, 10,
                   lambda: f"nothing in the book before the account's start, not {cash.grid_rows(desk, program, grid)[1]}")

    desk.click(desk.find(program, "push button", "退出", within=dialog))
    desk.wait_gone(program, "dialog", "现金盘点")
    e2e.check(everything(desk, program) == before, "the account set unchanged")


e2e.run(main)
