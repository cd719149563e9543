"""银行支票 under bill management (新建票据账户, two numbers registered, the first marked 出票), then
导出模板 and 导入模板 of the same file over it: after 是 and "导入模板成功！" the 票据管理 overview
still lists 银行支票 and its ledger shows both numbers with the mark."""
import os
import re

import vd_e2e as e2e
from bill_account_e2e import new_bill_account, register_numbers
from template_file_e2e import reimport_own_export

TEMPLATE = "银行支票"
MANAGED = f"SELECT 票据号码, 出票 FROM [票据查询_{TEMPLATE}] ORDER BY ID"


def open_ledger(desk, program, frame):
    e2e.show_management_page(desk, program, frame)
    desk.double_click(desk.find(program, "table cell", TEMPLATE, within=frame, what="the account row in the overview"))
    return desk.find(program, "frame", f"票据管理 - {TEMPLATE}", what="the ledger")


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    new_bill_account(desk, program, frame, TEMPLATE)
    ledger = open_ledger(desk, program, frame)
    register_numbers(desk, program, ledger, TEMPLATE, "ZP0001", 2)
    grid = desk.find(program, None, "fpSpread1", within=ledger, what="the ledger grid")
    desk.click(desk.find(program, "table cell", "ZP0001", within=grid, what="ZP0001 in the grid"))
    issue = desk.find(program, "push button", "出票", within=ledger, what="the button 出票")
    e2e.wait_until(lambda: "enabled" in desk.states(issue), 10, "出票 enabled for an unmarked bill")
    desk.click(issue)
    desk.click(desk.find(program, "push button", "保存", within=ledger))
    desk.answer(program, "保存成功")
    before = desk.query(MANAGED, program=program)
    e2e.check(before == [("ZP0001", "√"), ("ZP0002", None)], f"two numbers, the first issued, not {before}")
    desk.close_window(ledger)
    desk.wait_gone(program, "frame", f"票据管理 - {TEMPLATE}")

    e2e.show_library_page(desk, program, frame)
    reimport_own_export(desk, program, frame, TEMPLATE, os.path.join(desk.root, "支票.T16"),
                        re.compile(f"模板\"{TEMPLATE}\"已存在，是否覆盖？\\s*已保存的2张票据将保留。$"))

    accounts = desk.query("SELECT 票据模板名称, 提醒日期 FROM 票据账户", program=program)
    e2e.check(accounts == [(TEMPLATE, 10)], f"the bill account stays, not {accounts}")
    after = desk.query(MANAGED, program=program)
    e2e.check(after == before, f"the numbers and marks stay, not {after}")
    ledger = open_ledger(desk, program, frame)
    grid = desk.find(program, None, "fpSpread1", within=ledger, what="the ledger grid")
    for number in ("ZP0001", "ZP0002"):
        desk.find(program, "table cell", number, within=grid, what=f"{number} in the ledger after the import")
    desk.find(program, "table cell", "√", within=grid, what="the mark 出票 after the import")
    desk.screenshot("reimported_ledger")


e2e.run(main)
