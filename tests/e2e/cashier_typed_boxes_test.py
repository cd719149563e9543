"""The cashier's dialogs typed as a clerk types (a click, Ctrl+A, the keys): 新增账户 keeps an
opening balance as typed, refusing 1.999 and 0.005 by the field's name instead of rounding them,
and shows a sound one grouped; its 启用日期 takes 2016/2/21 and refuses 2016-02-30 and an emptied
box with one message naming it; the 现金日记账 filter opens the ledger on the days typed as
2016/1/5 and 20160120, and the cash count shows the book of the day typed as 2016年1月10日."""
import re

import cashier_e2e as cash
import vd_e2e as e2e

ROWS = [
    ("现金日记账", "1001", "2016-01-03", "三号备用金", 100.0, None),
    ("现金日记账", "1001", "2016-01-05", "五号收入", 50.0, None),
    ("现金日记账", "1001", "2016-01-10", "十号邮费", None, 20.5),
    ("现金日记账", "1001", "2016-01-20", "二十号收入", 30.0, None),
    ("现金日记账", "1001", "2016-01-25", "二十五号支出", None, 10.0),
]


def type_into(desk, program, dialog, name, text):
    """Types `text` over the box `name` and waits for the box to show it as typed."""
    box = cash.field(desk, program, dialog, name)
    cash.type_over(desk, box, text)
    e2e.wait_for_value(lambda: desk.text_of(box) or "", text, 5, f"{name} showing {text!r}")


def stored(desk, program):
    return desk.query("SELECT 账户代码,日记账启用期初余额,对账单启用期初余额,启用日期 FROM 账户管理 WHERE 账户类别='银行存款'",
                      program=program)


def new_account(desk, program, frame):
    ledger, _ = cash.open_account_list(desk, program, frame)
    cash.choose(desk, program, desk.find(program, "combo box", None, within=ledger), "银行存款")
    desk.find(program, "push button", "企业未达", within=ledger, what="the bank commands shown for 银行存款")
    desk.click(desk.find(program, "push button", "新增", within=ledger))
    dialog = desk.find(program, "dialog", "新增账户", what="the account dialog")
    for name, text in (("AccNo", "1002"), ("AccName", "工行")):
        type_into(desk, program, dialog, name, text)
    return ledger, dialog


def refused(desk, program, dialog, message):
    """确  定 shows one box saying `message`; after it the dialog is still there and nothing is stored."""
    desk.click(desk.find(program, "push button", cash.OK, within=dialog))
    desk.answer(program, message)
    e2e.check(desk.showing(dialog), "the dialog stays open")
    e2e.check(stored(desk, program) == [], f"nothing stored, not {stored(desk, program)}")
    e2e.check(not desk.exists(program, re.compile("dialog|alert"), re.compile("成功")), "no word of success")


def main(desk):
    folder, path = e2e.cashier_program_folder(desk)
    cash.add_account(path, "现金", "1001", "库存现金", 1000)
    cash.add_rows(path, ROWS)
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)

    # 新增账户: an opening balance of more than two places stays as typed and is refused by name.
    ledger, dialog = new_account(desk, program, frame)
    type_into(desk, program, dialog, "R1", "1.999")
    type_into(desk, program, dialog, "D1", "0.005")
    desk.click(cash.field(desk, program, dialog, "AccName"))  # leaving a balance shows a sound one grouped
    e2e.check(desk.text_of(cash.field(desk, program, dialog, "R1")) == "1.999", "1.999 not rounded to 2.00")
    e2e.check(desk.text_of(cash.field(desk, program, dialog, "D1")) == "0.005", "0.005 not rounded to 0.01")
    refused(desk, program, dialog, "日记账启用期初余额最多两位小数！")
    type_into(desk, program, dialog, "R1", "1234.5")
    desk.click(cash.field(desk, program, dialog, "AccName"))
    e2e.wait_for_value(lambda: desk.text_of(cash.field(desk, program, dialog, "R1")), "1,234.50", 10, "a sound amount grouped")
    refused(desk, program, dialog, "对账单启用期初余额最多两位小数！")
    type_into(desk, program, dialog, "D1", "0.001")
    refused(desk, program, dialog, "对账单启用期初余额最多两位小数！")
    type_into(desk, program, dialog, "D1", "99999999999999999999")
    refused(desk, program, dialog, "对账单启用期初余额太大，绝对值不超过9,999,999,999,999.99！")
    type_into(desk, program, dialog, "D1", "1,234.50")

    # 启用日期: no day, and an emptied box, are refused naming the box; the slashes' form is the day.
    type_into(desk, program, dialog, "DateTimePicker1", "2016-02-30")
    refused(desk, program, dialog, re.compile(r"“启用日期”.*“2016-02-30”不是日期"))
    type_into(desk, program, dialog, "DateTimePicker1", "")
    refused(desk, program, dialog, re.compile(r"“启用日期”.*不能空着"))
    type_into(desk, program, dialog, "DateTimePicker1", "2016/2/21")
    desk.screenshot("account_typed")
    desk.click(desk.find(program, "push button", cash.OK, within=dialog))
    desk.wait_gone(program, "dialog", "新增账户")
    rows = stored(desk, program)
    e2e.check(rows == [("1002", 1234.5, 1234.5, "2016-02-21")], f"the account as typed, not {rows}")
    desk.click(desk.find(program, "push button", "退出", within=ledger))
    desk.wait_gone(program, "frame", "出纳初始数据")

    # The 现金日记账 filter: the days typed as 2016/1/5 and 20160120 are the days of the ledger.
    dialog = cash.open_task(desk, program, frame, "现金日记账", "现金日记账")
    cash.set_date(desk, desk.find(program, None, "DateTimePicker2", within=dialog), "")
    desk.click(desk.find(program, "push button", cash.OK, within=dialog))
    desk.answer(program, re.compile(r"“终止日期”.*不能空着"))
    cash.set_date(desk, desk.find(program, None, "DateTimePicker1", within=dialog), "2016/1/5")
    cash.set_date(desk, desk.find(program, None, "DateTimePicker2", within=dialog), "20160120")
    report = cash.confirm(desk, program, dialog, "现金日记账")
    grid = desk.find(program, None, "fpSpread1", within=report, what="the ledger's grid")
    summaries = lambda: {cell for row in cash.grid_rows(desk, program, grid)[1] for cell in row if "号" in cell}
    e2e.wait_for_value(summaries, {"五号收入", "十号邮费", "二十号收入"}, 10, "the rows from 5 to 20 January only")
    desk.screenshot("journal_typed_days")
    desk.click(desk.find(program, "push button", "退出", within=report))
    desk.wait_gone(program, "frame", "现金日记账")

    # The cash count: the day typed in Chinese and Enter show that day's book.
    desk.click(desk.find(program, None, "现金盘点", within=frame, what="the item 现金盘点"))
    dialog = desk.find(program, "dialog", "现金盘点", what="the cash count")
    picker = desk.find(program, None, "DateTimePicker1", within=dialog)
    cash.set_date(desk, picker, "2016年1月10日")
    desk.key("Return")
    grid = desk.find(program, None, "fpSpread1", within=dialog)
    e2e.wait_for_value(lambda: cash.grid_rows(desk, program, grid)[1][1], ["1,150.00", "0.00", "20.50", "1,129.50"], 10,
                       "the book of 10 January")
    cash.set_date(desk, picker, "2016-1-32")
    desk.key("Return")
    desk.answer(program, re.compile(r"“截止日期”.*“2016-1-32”不是日期"))
    e2e.wait_for_value(lambda: cash.grid_rows(desk, program, grid)[1][1], ["", "", "", ""], 10,
                       "no book beside a day refused")
    e2e.check(desk.showing(dialog), "Enter leaves the cash count open")
    desk.click(desk.find(program, "push button", "退出", within=dialog))
    desk.wait_gone(program, "dialog", "现金盘点")


e2e.run(main)
