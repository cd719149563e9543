# e2e: cups
"""The cash journal through the main window: 现金日记账 of the cashier page asks for the account and
dates in its filter, the ledger shows the rows with their running balance and totals, 审核 and 过账
of the toolbar mark the chosen row in the account set and 反审核 of the 操作 menu clears its mark,
导出 writes an Excel 97-2003 file that xlrd reads back, and the preview's 打印 sends the journal on A4 to
the cups-pdf queue of its page set-up."""
import os
import re
import subprocess

import cashier_e2e as cash
import vd_e2e as e2e

ROWS = [
    # date, summary, debit, credit
    ("2016-01-04", "备用金", 500.0, None),
    ("2016-01-04", "办公用品", None, 120.5),
    ("2016-01-20", "差旅费", None, 300.25),
]


def marks(desk, program):
    return desk.query("SELECT 摘要, 审核, 过账 FROM 出纳凭证 ORDER BY ID", program=program)


def main(desk):
    queue = os.environ["VD_CUPS_QUEUE"]
    folder, path = e2e.cashier_program_folder(desk)
    e2e.execute_account_set(path, "INSERT INTO 账户管理 (账户类别,账户代码,账户名称,日记账启用期初余额,启用日期,启用) "
                                  "VALUES ('现金','1001','库存现金',1000,'2016-01-01','√')")
    for day, summary, debit, credit in ROWS:
        e2e.execute_account_set(path, "INSERT INTO 出纳凭证 (所属窗体,账户代码,会计期间,日期,摘要,借方金额,贷方金额,制单人) "
                                      "VALUES ('现金日记账','1001',2016.01,?,?,?,?,'张会计')", (day, summary, debit, credit))
    e2e.execute_account_set(path, "INSERT INTO 页面设置 (所属窗体,打印机,上,下,左,右,纸张,横向) "
                                  "VALUES ('现金日记账',?,10,10,10,10,'9',0)", (queue,))
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)

    desk.click(desk.find(program, None, "现金日记账", within=frame, what="the item 现金日记账"))
    dialog = desk.find(program, "dialog", "现金日记账", what="the journal filter")
    desk.find(program, None, re.compile(r"^1001 - 库存现金"), within=dialog, what="the cash account in the list")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", "现金日记账")

    ledger = desk.find(program, "frame", "现金日记账", what="the ledger window")
    grid = desk.find(program, None, "fpSpread1", within=ledger, what="the grid")
    desk.find(program, "table cell", "1,379.50", within=grid, what="the balance after 办公用品 and 备用金")
    desk.find(program, "table cell", "本年累计", within=grid, what="the year total")
    desk.screenshot("cashier_ledger")

    desk.click(desk.find(program, "table cell", "差旅费", within=grid, what="the row 差旅费"))
    desk.click(desk.find(program, "push button", "审核", within=ledger))
    desk.click(desk.find(program, "push button", "过账", within=ledger))
    e2e.wait_until(lambda: marks(desk, program)[2][1:] == ("√", "√"), 10, "差旅费 audited and posted")
    e2e.check([m[1:] for m in marks(desk, program)[:2]] == [("", ""), ("", "")], "the other rows unmarked")
    desk.click(desk.find(program, "menu item", re.compile(r"^操作"), within=ledger))
    desk.click(desk.find(program, "menu item", "反审核", what="the menu item 反审核"))
    e2e.wait_until(lambda: marks(desk, program)[2][1:] == ("", "√"), 10, "差旅费 no longer audited, still posted")

    target = os.path.join(e2e.output_dir(), "现金日记账.xls")
    if os.path.exists(target):
        os.remove(target)
    desk.click(desk.find(program, "push button", "导出", within=ledger))
    save = desk.find(program, "dialog", "保存", what="the save dialog")
    desk.focused_text(program, save, what="the save dialog's name box to take the keys")
    desk.type_text(target)
    desk.key("Return")
    desk.answer(program, re.compile(r"成功"))
    read = subprocess.run(["/usr/bin/python3", "-c",
                           "import sys, xlrd\n"
                           "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                           "print('|'.join(str(c.value) for c in s.row(s.nrows - 1)))", target],
                          capture_output=True, text=True, timeout=30)
    last = read.stdout.strip().split("|")
    e2e.check(read.returncode == 0 and "本年累计" in last and "500.0" in last,
              f"the year total row read back, its amount a number, not {read.stdout} {read.stderr}")
    del save

    cash.print_from_preview(desk, program, ledger, "现金日记账")


e2e.run(main)
