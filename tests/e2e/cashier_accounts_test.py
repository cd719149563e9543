"""The cashier's accounts through the main window: with no account the reconciliation statement says
so; 账户管理 opens the account list 出纳初始数据, the category 银行存款 is chosen in its tool bar,
新增 opens 新增账户 where a bank account is typed with its opening balances (the dialog adds the
opening outstanding items already entered and shows the adjusted balances), 确  定 stores it and
the list shows it; 启用 refuses it while the two adjusted balances differ, a double-click edits its
statement balance, and 启用 then enables it (停用 asks and takes the mark off again). 企业未达 and
银行未达 open the account's opening outstanding items."""
import re

import cashier_e2e as cash
import vd_e2e as e2e

OUTSTANDING = [
    # book, account, date, summary, debit, credit: items before the book's start in 2016年01月
    ("银行对账单", "1002", "2015-12-20", "托收货款", None, 3000.0),
    ("银行对账单", "1002", "2015-12-22", "银行手续费", 1000.0, None),
    ("银行日记账", "1002", "2015-12-28", "存入支票", 500.0, None),
]


def stored(desk, program):
    return desk.query("SELECT 账户类别,账户代码,账户名称,开户银行,银行账号,日记账启用期初余额,对账单启用期初余额,"
                      "日记账调整后余额,对账单调整后余额,启用日期,启用 FROM 账户管理", program=program)


def main(desk):
    folder, path = e2e.cashier_program_folder(desk)
    cash.add_rows(path, OUTSTANDING)
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)
    # Before any account is enabled the reconciliation statement says so and shows nothing.
    desk.click(desk.find(program, None, "银行存款余额调节表", within=frame, what="the task 银行存款余额调节表"))
    desk.answer(program, "账户为空,请在账户管理中添加账户后再操作！")
    e2e.check(not desk.exists(program, re.compile("frame|dialog"), "银行存款余额调节表"), "no statement shown")
    ledger, grid = cash.open_account_list(desk, program, frame)
    cash.choose(desk, program, desk.find(program, "combo box", None, within=ledger), "银行存款")
    desk.find(program, "push button", "企业未达", within=ledger, what="the bank commands shown for 银行存款")

    desk.click(desk.find(program, "push button", "新增", within=ledger))
    dialog = desk.find(program, "dialog", "新增账户", what="the account dialog")
    e2e.check(desk.text_of(cash.field(desk, program, dialog, "AccItem")) == "银行存款", "the category from the list")
    for name, text in (("AccNo", "1002"), ("AccName", "工行"), ("K1", "工商银行城南支行"), ("K2", "6222020200112233"),
                       ("R1", "10000"), ("D1", "11000")):
        cash.type_into_field(desk, program, dialog, name, text)
    desk.click(cash.field(desk, program, dialog, "AccName"))  # leaving 对账单's opening balance computes its side
    e2e.wait_for_value(lambda: {name: desk.text_of(cash.field(desk, program, dialog, name))
                                for name in ("R1", "R2", "R3", "R4", "D2", "D3", "D4")},
                       {"R1": "10,000.00", "R2": "3,000.00", "R3": "1,000.00", "R4": "12,000.00", "D2": "500.00",
                        "D3": "0.00", "D4": "11,500.00"}, 10, "the opening items added on both sides")
    desk.screenshot("new_account")
    desk.click(desk.find(program, "push button", cash.OK, within=dialog))
    desk.wait_gone(program, "dialog", "新增账户")
    rows = stored(desk, program)
    e2e.check([row[:-1] for row in rows] == [("银行存款", "1002", "工行", "工商银行城南支行", "6222020200112233", 10000,
                                              11000, 12000, 11500, "2016-01-01")] and not rows[0][-1],
              f"the stored account, not enabled, not {rows}")

    e2e.wait_until(lambda: (lambda cells: len(cells) == 1 and cells[0][:3] == ["1002", "工行", "人民币"]
                            and "12,000.00" in cells[0] and "11,500.00" in cells[0])(cash.grid_rows(desk, program, grid)[1]),
                   10, lambda: f"the account in the list, not {cash.grid_rows(desk, program, grid)[1]}")
    desk.click(desk.find(program, "table cell", "工行", within=grid))
    desk.click(desk.find(program, "push button", "启用", within=ledger))
    desk.answer(program, "日记账和对账单调整后余额不平衡，不能启用！")
    e2e.check(not stored(desk, program)[0][-1], "the unbalanced account left disabled")

    # The statement's opening balance mended through 修改 (a double-click on the row).
    desk.double_click(desk.find(program, "table cell", "工行", within=grid))
    dialog = desk.find(program, "dialog", "修改账户", what="the account dialog on the row")
    e2e.wait_for_value(lambda: desk.text_of(cash.field(desk, program, dialog, "D4")), "11,500.00", 10,
                       "the stored account loaded")
    cash.type_into_field(desk, program, dialog, "D1", "11500")
    desk.click(cash.field(desk, program, dialog, "AccName"))
    e2e.wait_for_value(lambda: desk.text_of(cash.field(desk, program, dialog, "D4")), "12,000.00", 10,
                       "the statement side balanced")
    desk.click(desk.find(program, "push button", cash.OK, within=dialog))
    desk.wait_gone(program, "dialog", "修改账户")
    e2e.wait_until(lambda: stored(desk, program)[0][6:9] == (11500, 12000, 12000), 10, "the edited balances stored")
    desk.click(desk.find(program, "table cell", "工行", within=grid))
    desk.click(desk.find(program, "push button", "启用", within=ledger))
    desk.answer(program, "启用成功！")
    e2e.check(stored(desk, program)[0][-1] == "√", "the account enabled")
    e2e.wait_for_value(lambda: cash.grid_rows(desk, program, grid)[1][0][-1], "√", 10, "the mark in the list")
    # 停用 asks first, then takes the mark off again; 启用 gives it back.
    desk.click(desk.find(program, "push button", "停用", within=ledger))
    desk.answer(program, '确定停用账户代码"1002"吗？')
    desk.answer(program, "停用成功！")
    e2e.check(not stored(desk, program)[0][-1], "the account disabled")
    desk.click(desk.find(program, "push button", "启用", within=ledger))
    desk.answer(program, "启用成功！")
    e2e.check(stored(desk, program)[0][-1] == "√", "the account enabled again")

    # The account's opening outstanding items, each side in a window of its own.
    desk.click(desk.find(program, "push button", "企业未达", within=ledger))
    statement = desk.find(program, "frame", "企业期初未达账", what="the statement's opening items")
    items = desk.find(program, None, "fpSpread1", within=statement)
    e2e.wait_for_value(lambda: sorted((r[0], r[1], r[4], r[5]) for r in cash.grid_rows(desk, program, items)[1]),
                       [("2015-12-20", "托收货款", "", "3,000.00"), ("2015-12-22", "银行手续费", "1,000.00", "")], 10,
                       "the two statement items")
    desk.click(desk.find(program, "push button", "退出", within=statement))
    desk.wait_gone(program, "frame", "企业期初未达账")
    # The main page is in front again: its task brings the account list back.
    ledger, grid = cash.open_account_list(desk, program, frame)
    desk.click(desk.find(program, "table cell", "工行", within=grid))
    desk.click(desk.find(program, "push button", "银行未达", within=ledger))
    journal = desk.find(program, "frame", "银行期初未达账", what="the journal's opening items")
    desk.find(program, "table cell", "存入支票", within=journal, what="the journal item")
    desk.find(program, "table cell", "500.00", within=journal, what="its amount")


e2e.run(main)
