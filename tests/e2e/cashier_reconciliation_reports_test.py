"""The bank's reconciliation reports through the main window: 银行存款余额调节表 for the account and the
day chosen in its filter shows the journal and statement balances, the unticked items of both sides
each in its half above its group's total, and the adjusted balances, all equal to sums over 出纳凭证
computed here; 长期未达账 refuses a days text that is no number, then lists the statement's unticked
lines older than the days typed and stepped by its spinner, and its 过滤 switched to 银行未达账
lists the journal's."""
import cashier_e2e as cash
import vd_e2e as e2e

DAY = "2016-01-20"
ROWS = [
    # book, account, date, summary, debit, credit, tick
    ("银行日记账", "1002", "2015-12-28", "期初存入", 500.0, None),
    ("银行日记账", "1002", "2016-01-05", "货款", 2000.0, None, "√"),
    ("银行对账单", "1002", "2016-01-06", "货款", None, 2000.0, "√"),
    ("银行日记账", "1002", "2016-01-08", "付运费", None, 300.0),
    ("银行对账单", "1002", "2016-01-09", "托收", None, 800.0),
    ("银行对账单", "1002", "2016-01-12", "手续费", 45.0, None),
    ("银行日记账", "1002", "2016-01-14", "存入现金", 600.0, None),
    ("银行对账单", "1002", "2016-01-15", "利息", None, 12.0),  # 16 days before the 31st: not older than 16 days
    ("银行日记账", "1002", "2016-01-25", "月末存入", 999.0, None),
    ("银行对账单", "1002", "2016-01-26", "月末收款", None, 111.0),
    ("银行日记账", "1004", "2016-01-07", "建行存入", 5.0, None),
]


def total(desk, program, column, book, condition):
    return desk.query(f"SELECT TOTAL({column}) FROM 出纳凭证 WHERE 账户代码='1002' AND 所属窗体=? AND {condition}",
                      (book,), program=program)[0][0]


def items(desk, program, column, book):
    """The unticked lines of one side up to the day, as a half of the statement shows them."""
    rows = desk.query(f"SELECT 摘要,日期,{column} FROM 出纳凭证 WHERE 账户代码='1002' AND 所属窗体=? AND 勾对 IS NULL "
                      f"AND 日期<=? AND {column}<>0 ORDER BY 日期,ID", (book, DAY), program=program)
    bank = book == "银行日记账"
    return [[summary, day, ""] + ([""] if bank else []) + ["", cash.amount(value)] for summary, day, value in rows]


def expected_statement(desk, program):
    opening = {"journal": 10000, "statement": 9500}
    window = f"日期>='2016-01-01' AND 日期<='{DAY}'"
    journal = opening["journal"] + total(desk, program, "IFNULL(借方金额,0)-IFNULL(贷方金额,0)", "银行日记账", window)
    statement = abs(-opening["statement"] + total(desk, program, "IFNULL(借方金额,0)-IFNULL(贷方金额,0)", "银行对账单", window))
    open_ = f"勾对 IS NULL AND 日期<='{DAY}'"
    p1, p2 = (total(desk, program, c, "银行对账单", open_) for c in ("贷方金额", "借方金额"))
    q1, q2 = (total(desk, program, c, "银行日记账", open_) for c in ("借方金额", "贷方金额"))
    e2e.check(journal + p1 - p2 == statement + q1 - q2, "the example's books reconcile")

    def row(left, left_amount, right, right_amount):
        return [left, "", "", "", cash.amount(left_amount), right, "", "", "", "", cash.amount(right_amount)]

    def pair_up(enterprise, bank):
        return [(enterprise[i] if i < len(enterprise) else [""] * 5) + (bank[i] if i < len(bank) else [""] * 6)
                for i in range(max(len(enterprise), len(bank)))]

    return ([row("银行日记账余额", journal, "银行对账单余额", statement)] +
            pair_up(items(desk, program, "贷方金额", "银行对账单"), items(desk, program, "借方金额", "银行日记账")) +
            [row("加：银行已收企业未收", p1, "加：企业已收银行未收", q1)] +
            pair_up(items(desk, program, "借方金额", "银行对账单"), items(desk, program, "贷方金额", "银行日记账")) +
            [row("减：银行已付企业未付", p2, "减：企业已付银行未付", q2),
             row("日记账调整后余额", journal + p1 - p2, "对账单调整后余额", statement + q1 - q2)])


def outstanding(desk, program, book, limit):
    rows = desk.query("SELECT 日期,摘要,借方金额,贷方金额 FROM 出纳凭证 WHERE 账户代码='1002' AND 所属窗体=? AND 勾对 IS NULL "
                      "AND 日期<? ORDER BY 日期", (book, limit), program=program)
    return [[day, summary, "", "", cash.amount(debit), cash.amount(credit), "张会计"] for day, summary, debit, credit in rows]


def shown_rows(desk, program, window):
    grid = desk.find(program, None, "fpSpread1", within=window, what="the report's grid")
    return cash.grid_rows(desk, program, grid)[1]


def set_days(desk, program, dialog, text):
    desk.click(desk.find(program, "text", "EndDate", within=dialog, what="the days field"))
    desk.key("ctrl+a")
    desk.type_text(text)


def main(desk):
    folder, path = e2e.cashier_program_folder(desk)
    cash.add_account(path, "银行存款", "1004", "建行", 3000, 3000)
    cash.add_account(path, "银行存款", "1002", "工行", 10000, 9500)
    cash.add_rows(path, ROWS)
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)

    dialog = cash.open_task(desk, program, frame, "银行存款余额调节表", "银行存款余额调节表")
    cash.choose(desk, program, desk.find(program, "combo box", None, within=dialog), "1002 - 工行")
    cash.set_date(desk, desk.find(program, None, "DateTimePicker1", within=dialog), DAY)
    report = cash.confirm(desk, program, dialog, "银行存款余额调节表")
    expected = expected_statement(desk, program)
    e2e.wait_for_value(lambda: shown_rows(desk, program, report), expected, 10, f"the statement of {DAY}")
    desk.screenshot("reconciliation_statement")
    desk.click(desk.find(program, "push button", "退出", within=report))
    desk.wait_gone(program, "frame", "银行存款余额调节表")

    dialog = cash.open_task(desk, program, frame, "长期未达账", "长期未达账")
    cash.choose(desk, program, desk.find(program, "combo box", None, within=dialog), "1002 - 工行")
    desk.click(desk.find(program, "radio button", "企业未达账", within=dialog))
    set_days(desk, program, dialog, "十五")
    desk.click(desk.find(program, "push button", cash.OK, within=dialog))
    desk.answer(program, "未达天数必须为数字！")
    set_days(desk, program, dialog, "15")
    # The spinner's upper arrow adds a day to the days typed.
    spinner = desk.find(program, "scroll bar", "VUpDown", within=dialog, what="the days' spinner")
    desk.click(spinner, dy=4)
    e2e.wait_until(lambda: desk.text_of(desk.find(program, "text", "EndDate", within=dialog)) == "16", 5, "16 days")
    report = cash.confirm(desk, program, dialog, "长期未达账")
    expected = outstanding(desk, program, "银行对账单", "2016-01-15")  # 31 January less 16 days
    e2e.wait_for_value(lambda: shown_rows(desk, program, report), expected, 10,
                       "the statement's lines before 16 January")

    desk.click(desk.find(program, "push button", "过滤", within=report))
    dialog = desk.find(program, "dialog", "长期未达账", what="the filter again")
    e2e.check(desk.text_of(desk.find(program, "text", "EndDate", within=dialog)) == "0", "the days start at 0 again")
    e2e.check("checked" in desk.states(desk.find(program, "radio button", "银行未达账", within=dialog)),
              "银行未达账 chosen at the start")
    cash.choose(desk, program, desk.find(program, "combo box", None, within=dialog), "1002 - 工行")
    desk.click(desk.find(program, "push button", cash.OK, within=dialog))
    desk.wait_gone(program, "dialog", "长期未达账")
    expected = outstanding(desk, program, "银行日记账", "2016-01-31")
    e2e.wait_until(lambda: shown_rows(desk, program, report) == expected, 10, f"the journal's lines {expected}")


e2e.run(main)
