# e2e: cups
"""Month end without a restart: 银行日记账 printed (its 打印, the print dialog's 打印(P)) and closed
with its 退出, then 账套整理 of the system page says "账套整理成功！": the program holds the set by
the main window's descriptors alone once the book is closed, the set keeps every row, and nothing
blames another program."""
import os
import re

import cashier_e2e as cash
import vd_e2e as e2e

ROWS = [
    # date, summary, debit, credit
    ("2016-01-05", "收销售款", 2000.0, None),
    ("2016-01-12", "付办公用品", None, 320.5),
]


def descriptors_on(program, path):
    """How many connections the program has open on the set: each keeps a descriptor of its own on
    the -wal until it closes (SQLite keeps a closed connection's descriptor of the set itself while
    others hold locks on it)."""
    names = {path + "-wal"}
    count = 0
    for pid in program.pids():
        try:
            fds = os.listdir(f"/proc/{pid}/fd")
        except OSError:
            continue
        for fd in fds:
            try:
                if os.readlink(f"/proc/{pid}/fd/{fd}") in names:
                    count += 1
            except OSError:
                pass
    return count


def main(desk):
    queue = os.environ["VD_CUPS_QUEUE"]
    folder, path = e2e.cashier_program_folder(desk)
    cash.add_account(path, "银行存款", "1002", "工行", 5000, 5000)
    for day, summary, debit, credit in ROWS:
        e2e.execute_account_set(path, "INSERT INTO 出纳凭证 (所属窗体,账户代码,会计期间,日期,摘要,借方金额,贷方金额,制单人) "
                                      "VALUES ('银行日记账','1002',2016.01,?,?,?,?,'张会计')", (day, summary, debit, credit))
    cash.print_setup(path, "银行日记账", queue)
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)
    e2e.wait_until(lambda: descriptors_on(program, path) > 0, 10, "the main window holds the set")
    held = descriptors_on(program, path)

    dialog = cash.open_task(desk, program, frame, "银行日记账", "银行日记账")
    ledger = cash.confirm(desk, program, dialog, "银行日记账")
    grid = desk.find(program, None, "fpSpread1", within=ledger, what="the grid")
    desk.find(program, "table cell", "付办公用品", within=grid, what="the journal's rows")
    desk.click(desk.find(program, "push button", "打印", within=ledger, what="the ledger's 打印"))
    printer = desk.find(program, "dialog", "打印", what="the print dialog")
    desk.click(desk.find(program, "push button", "打印(P)", within=printer))
    e2e.cups_pdf(os.environ["VD_CUPS_JOB"])
    desk.wait_gone(program, "dialog", "打印")
    desk.click(desk.find(program, "push button", "退出", within=ledger, what="the ledger's 退出"))
    desk.wait_gone(program, "frame", "银行日记账")
    e2e.wait_until(lambda: descriptors_on(program, path) == held, 10,
                   "once the book is closed the set is held by the main window alone")

    before = desk.query("SELECT 摘要, 借方金额, 贷方金额 FROM 出纳凭证 ORDER BY ID", program=program)
    e2e.show_system_page(desk, program, frame)
    desk.click(desk.find(program, "label", "账套整理", within=frame, what="the system page's 账套整理"))
    desk.answer(program, "账套整理成功！", timeout=30)
    e2e.check(not desk.exists(program, "label", re.compile("其他程序|失败")), "nothing blames another program")
    after = desk.query("SELECT 摘要, 借方金额, 贷方金额 FROM 出纳凭证 ORDER BY ID", program=program)
    e2e.check(after == before and len(after) == len(ROWS), f"the set keeps every row: {after}")
    e2e.check(program.running(), "the program goes on")


e2e.run(main)
