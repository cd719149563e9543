"""The journal entry window through the cash journal: the ledger's 新增 opens 现金日记账录入 with every
title of its grid whole over its shaded cell, a new line gets its summary and debit typed into the
grid's editors, 保存 writes it into the account set under the ledger's account with the user as its
maker, and a double-click on a row of the ledger reopens that row in the entry window."""
import re

import cashier_e2e as cash
import vd_e2e as e2e


def main(desk):
    folder, path = e2e.cashier_program_folder(desk)
    e2e.execute_account_set(path, "INSERT INTO 账户管理 (账户类别,账户代码,账户名称,日记账启用期初余额,启用日期,启用) "
                                  "VALUES ('现金','1001','库存现金',1000,'2016-01-01','√')")
    e2e.execute_account_set(path, "INSERT INTO 出纳凭证 (所属窗体,账户代码,会计期间,日期,摘要,借方金额,制单人) "
                                  "VALUES ('现金日记账','1001',2016.01,'2016-01-04','备用金',500,'张会计')")
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)
    desk.click(desk.find(program, None, "现金日记账", within=frame, what="the item 现金日记账"))
    dialog = desk.find(program, "dialog", "现金日记账", what="the journal filter")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    ledger = desk.find(program, "frame", "现金日记账", what="the ledger window")

    desk.click(desk.find(program, "push button", "新增", within=ledger))
    entry = desk.find(program, "frame", "现金日记账录入", what="the entry window")
    titles = desk.find(program, None, "MSHFlexGrid1", within=entry, what="the entry grid")
    e2e.wait_for_no_problems(lambda: cash.header_problems(desk, program, titles), 10,
                             "every title of the entry grid whole, in the middle of its evenly shaded cell")
    type_into, cell_of = cash.new_entry_line(desk, program, entry, ("摘要", "借方金额", "备注"))
    type_into("摘要", "零星收入")
    type_into("借方金额", "88.80")
    desk.click(cell_of("备注"))  # leaving 借方金额 commits it
    desk.screenshot("cashier_entry")
    desk.click(desk.find(program, "push button", "保存", within=entry))
    desk.answer(program, re.compile(r"保存成功"))
    rows = desk.query("SELECT 账户代码, 摘要, 借方金额, 制单人, 所属窗体 FROM 出纳凭证 WHERE 摘要='零星收入'", program=program)
    e2e.check(rows == [("1001", "零星收入", 88.8, "系统管理员", "现金日记账")], f"the saved line, not {rows}")

    desk.click(desk.find(program, "push button", "退出", within=entry))
    desk.wait_gone(program, "frame", "现金日记账录入")
    # The entry closes back to the ledger it was opened from; Ctrl+Tab brings the main window, and
    # the journal opens again through its filter.
    desk.key("ctrl+Tab")
    desk.click(desk.find(program, None, "现金日记账", within=frame, what="the item 现金日记账"))
    desk.click(desk.find(program, "push button", "确  定", within=desk.find(program, "dialog", "现金日记账")))
    ledger = desk.find(program, "frame", "现金日记账", what="the ledger window again")
    ledger_grid = desk.find(program, None, "fpSpread1", within=ledger, what="the ledger's grid")
    desk.double_click(desk.find(program, "table cell", "备用金", within=ledger_grid, what="the row 备用金"))
    reopened = desk.find(program, "frame", "现金日记账录入", what="the entry window on the row")
    desk.find(program, "table cell", "备用金", within=reopened, what="the row's summary in the entry grid")


e2e.run(main)
