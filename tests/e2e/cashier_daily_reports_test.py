"""The cashier's daily and monthly reports through the main window: 现金日报表, 银行存款日报表 and
银行对账日报表 ask for a day in their filter (typed over the last day of the month it offers),
资金月报表 for a range of accounts and months chosen in its lists and month pickers (a range that
ends before it starts refused); each report then shows one row per enabled account whose balances,
movements and line counts equal the sums over 出纳凭证 computed here, and 过滤 of the report window
asks again and shows the new day."""
import cashier_e2e as cash
import vd_e2e as e2e

ACCOUNTS = [
    # kind, code, name, journal opening, bank, enabled
    ("现金", "1001", "库存现金", 1000, None, True),
    ("现金", "1003", "零用金", 200, None, True),
    ("现金", "1009", "旧备用金", 50, None, False),
    ("银行存款", "1002", "工行", 50000, "工商银行城南支行", True),
    ("银行存款", "1004", "建行", 8000, "建设银行东门支行", True),
]
ROWS = [
    ("现金日记账", "1001", "2016-01-04", "备用金", 500.0, None),
    ("现金日记账", "1001", "2016-01-10", "零星收入", 80.0, None),
    ("现金日记账", "1001", "2016-01-10", "办公用品", None, 120.5),
    ("现金日记账", "1001", "2016-01-15", "差旅费", None, 300.25),
    ("现金日记账", "1001", "2016-02-03", "提现", 1000.0, None),
    ("现金日记账", "1003", "2016-01-10", "邮费", None, 20.0),
    ("现金日记账", "1003", "2016-02-29", "补足", 400.0, None),
    ("现金日记账", "1003", "2016-03-01", "下月", 7.0, None),
    ("现金日记账", "1009", "2016-01-10", "旧账", 5.0, None),
    ("银行日记账", "1002", "2015-12-28", "期初未达", 500.0, None),
    ("银行日记账", "1002", "2016-01-05", "货款", 2000.0, None),
    ("银行日记账", "1002", "2016-01-10", "付材料款", None, 750.0),
    ("银行对账单", "1002", "2016-01-10", "付材料款", None, 750.0),
    ("银行日记账", "1004", "2016-01-20", "电费", None, 300.0),
]


def direction(value):
    return "借" if value > 0.005 else "贷" if value < -0.005 else "平"


def balance(value):
    return "" if abs(value) < 0.005 else cash.amount(abs(value))


def count(value):
    return str(value) if value else ""


def figures(desk, program, code, before_rows, day_rows, opening):
    """(direction, balance before, debits, credits, direction, balance after, debit lines, credit
    lines) of one account from the rows of 出纳凭证 that two conditions select."""
    def one(sql, condition):
        return desk.query(sql + " FROM 出纳凭证 WHERE 账户代码=? AND " + condition, (code,), program=program)[0]
    moved = one("SELECT TOTAL(借方金额)-TOTAL(贷方金额)", before_rows)[0]
    debit, credit, debits, credits = one("SELECT TOTAL(借方金额),TOTAL(贷方金额),SUM(借方金额<>0),SUM(贷方金额<>0)", day_rows)
    before = opening + moved
    after = before + debit - credit
    return [direction(before), balance(before), balance(debit), balance(credit), direction(after), balance(after),
            count(debits), count(credits)]


def enabled(kinds):
    return [a for a in ACCOUNTS if a[0] in kinds and a[5]]


def report_rows(desk, program, window):
    grid = desk.find(program, None, "fpSpread1", within=window, what="the report's grid")
    return e2e.wait_until(lambda: cash.grid_rows(desk, program, grid)[1], 10, "the report's rows")


def leave(desk, program, window):
    desk.click(desk.find(program, "push button", "退出", within=window))
    desk.wait_gone(program, "frame", window.name)


def main(desk):
    folder, path = e2e.cashier_program_folder(desk)
    for kind, code, name, opening, bank, on in ACCOUNTS:
        cash.add_account(path, kind, code, name, opening, opening, enabled=on, bank=bank)
    cash.add_rows(path, ROWS)
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)

    # 现金日报表 of 10 January: every row before the day counts, whatever its book.
    dialog = cash.open_task(desk, program, frame, "现金日报表", "现金日报表")
    picker = desk.find(program, None, "DateTimePicker1", within=dialog)
    e2e.check(desk.text_of(picker) == "2016-01-31", f"the last day offered, not {desk.text_of(picker)}")
    cash.set_date(desk, picker, "2016-01-10")
    report = cash.confirm(desk, program, dialog, "现金日报表")
    expected = [[code, name] + figures(desk, program, code, "日期<'2016-01-10'", "日期='2016-01-10'", opening)
                for _, code, name, opening, _, _ in enabled({"现金"})]
    e2e.wait_for_value(lambda: report_rows(desk, program, report), expected, 10, "the cash accounts of 10 January")
    desk.screenshot("cash_daily")

    # 过滤 asks again: the day after shows 10 January's closing balance brought forward.
    desk.click(desk.find(program, "push button", "过滤", within=report))
    dialog = desk.find(program, "dialog", "现金日报表", what="the filter again")
    cash.set_date(desk, desk.find(program, None, "DateTimePicker1", within=dialog), "2016-01-11")
    desk.click(desk.find(program, "push button", cash.OK, within=dialog))
    desk.wait_gone(program, "dialog", "现金日报表")
    expected = [[code, name] + figures(desk, program, code, "日期<'2016-01-11'", "日期='2016-01-11'", opening)
                for _, code, name, opening, _, _ in enabled({"现金"})]
    e2e.wait_until(lambda: report_rows(desk, program, report) == expected, 10, f"the rows of 11 January {expected}")
    leave(desk, program, report)

    # 银行存款日报表 of 10 January: only bank journal rows from the book's first day; 银行对账日报表
    # the statements, whose money held reads 贷.
    for caption, book, sign, direction in (("银行存款日报表", "银行日记账", 1, "借"), ("银行对账日报表", "银行对账单", -1, "贷")):
        dialog = cash.open_task(desk, program, frame, caption, caption)
        cash.set_date(desk, desk.find(program, None, "DateTimePicker1", within=dialog), "2016-01-10")
        report = cash.confirm(desk, program, dialog, caption)
        rows = f"所属窗体='{book}' AND "
        expected = [[code, name, bank, ""] + figures(desk, program, code, rows + "日期>='2016-01-01' AND 日期<'2016-01-10'",
                                                     rows + "日期='2016-01-10'", sign * opening)
                    for _, code, name, opening, bank, _ in enabled({"银行存款"})]
        shown = e2e.wait_for_value(lambda: report_rows(desk, program, report), expected, 10, f"{caption} of 10 January")
        e2e.check(shown[0][4] == direction, f"{caption}'s money held reads {direction}, not {shown[0][4]}")
        leave(desk, program, report)

    # 资金月报表 of 1002 to 1003 over January and February: both journals, the statement left out.
    dialog = cash.open_task(desk, program, frame, "资金月报表", "资金月报表")
    # A list is named by its entry: the first offers the first account, the second the last.
    lists = desk.find_all(program, "combo box", None, within=dialog)
    e2e.check([c.name for c in lists] == ["1001 - 库存现金", "1004 - 建行"], f"the account range offered, not {lists}")
    # A range that ends before it starts is refused; the dialog stays with the lists as chosen.
    cash.choose(desk, program, lists[0], "1003 - 零用金")
    cash.choose(desk, program, lists[1], "1002 - 工行")
    desk.click(desk.find(program, "push button", cash.OK, within=dialog))
    desk.answer(program, "终止账户代码不能小于起始账户代码！")
    cash.choose(desk, program, lists[0], "1002 - 工行")
    cash.choose(desk, program, lists[1], "1003 - 零用金")
    to_month = desk.find(program, None, "DateTimePicker2", within=dialog)
    cash.set_month(desk, to_month, "2016年02月")
    desk.screenshot("monthly_filter")
    report = cash.confirm(desk, program, dialog, "资金月报表")
    books = "所属窗体<>'银行对账单' AND "
    # The opening a bank journal shows: its rows from the account's start on, so an opening
    # outstanding item dated before the start is not in it.
    counted = ("(所属窗体='现金日记账' OR 日期>=(SELECT 启用日期 FROM 账户管理 WHERE 账户管理.账户代码=出纳凭证.账户代码)) AND ")
    expected = [[code, name] + figures(desk, program, code, books + counted + "日期<'2016-01-01'",
                                       books + "日期 BETWEEN '2016-01-01' AND '2016-02-29'", opening)
                for _, code, name, opening, _, _ in sorted(enabled({"现金", "银行存款"}), key=lambda a: a[1])
                if "1002" <= code <= "1003"]
    e2e.wait_for_value(lambda: report_rows(desk, program, report), expected, 10,
                       "the accounts 1002 to 1003 over two months")
    desk.screenshot("monthly_report")


e2e.run(main)
