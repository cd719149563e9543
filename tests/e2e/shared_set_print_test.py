# e2e: cups
"""An office keeps its account set in the home folder. 票据查询 - 银行支票 → 文件 → 打印 shows Qt's print
dialog, whose file-name completer lists the home folder even with printing to a file off, and Esc
leaves it. Another program then saves a bill, we save an edited payee, the other program saves two
more and we save again: the program holds its locks on the set and its -shm all the while, and the
set keeps every bill, the other program's and ours."""
import re
import time

import shared_set_e2e as shared
import vd_e2e as e2e


def main(desk):
    program, frame, records, grid = shared.stored_bills_menu(desk, "打印")
    with open(f"/proc/{program.pid}/environ", "rb") as f:
        home = dict(v.split(b"=", 1) for v in f.read().split(b"\0") if b"=" in v).get(b"HOME", b"").decode()
    e2e.check(home == program.folder and program.account_set().startswith(home + "/"),
              f"the set lies in the program's home folder ({home})")
    dialog = desk.find(program, "dialog", None, what="the print dialog")
    title = dialog.name
    desk.screenshot("print_dialog")
    # Qt types what the completer lists as the dialog's events run: a moment, then the locks are
    # checked while it is still open.
    time.sleep(1)
    desk.check_locks(program)
    desk.key("Escape")
    desk.wait_gone(program, "dialog", title)
    others = shared.other_program_saves(program, "打印之后", rounds=(1,))
    shared.edit_payee(desk, program, records, grid, shared.PAYEE, shared.SAVED)
    others += shared.other_program_saves(program, "打印之后", rounds=(2, 3))
    ours = shared.SAVED + " 2"
    shared.edit_payee(desk, program, records, grid, shared.SAVED, ours)
    window = records.name
    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=records, what="the menu 文件"))
    desk.click(desk.find(program, "menu item", "退出", what="the menu item 退出"))
    desk.wait_gone(program, "frame", window)
    shared.quit_and_check(desk, program, frame, others, ours=ours)


e2e.run(main)
