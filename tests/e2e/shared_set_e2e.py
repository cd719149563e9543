"""Steps of the roads where another program saves on the account set after a file dialog of the
program was opened on the set's folder: the other program's rounds (a bill inserted, a TRUNCATE
checkpoint, a close: a second VantrelDesk that saves and quits), the program's own save afterwards,
and what the set holds once the program has ended.

A dialog that read a listed file to guess its kind closed a descriptor of the set and dropped the
program's locks: the other program then took itself for the last user and deleted the -wal and
-shm from under the program, whose own save at its end wrote over what the other had committed."""
import os
import re
import subprocess

import system_e2e as system
import vd_e2e as e2e
from account_e2e import COMPANY

TABLE = "[票据查询_银行支票]"
PAYEE = "Alpha Co"
SAVED = "Alpha Co Ltd"
HERE = os.path.dirname(os.path.abspath(__file__))

# One round of the other program: its own SQLite, the program's order of texts (an index over 收款人
# must stay in order), a bill committed, the -wal checkpointed into the set and cut, the set closed.
OTHER = """
import sqlite3, sys
sys.path.insert(0, sys.argv[2])
import vd_e2e
c = sqlite3.connect(sys.argv[1], timeout=10)
c.create_collation("JETTEXT", vd_e2e.compare_jet_text)
c.execute("INSERT INTO [票据查询_银行支票] (收款人, 金额) VALUES (?, 1)", (sys.argv[3],))
c.commit()
c.execute("PRAGMA wal_checkpoint(TRUNCATE)").fetchall()
c.close()
"""


def start(desk):
    """The program on a fresh set holding one stored cheque to Alpha Co, logged in; gives the
    program and its main window."""
    folder = desk.make_program_folder()
    e2e.execute_account_set(e2e.account_set_of(folder), f"INSERT INTO {TABLE} (收款人, 金额) VALUES (?, 100)", (PAYEE,))
    program = desk.start_program(folder)
    return program, desk.login(program)


def other_program_saves(program, what, rounds=(1, 2, 3)):
    """Rounds of the other program on the program's set (three unless told); gives the payees it
    stored."""
    payees = [f"{what} {round}" for round in rounds]
    for payee in payees:
        done = subprocess.run(["/usr/bin/python3", "-c", OTHER, program.account_set(), HERE, payee],
                              capture_output=True, text=True, timeout=30)
        e2e.check(done.returncode == 0, f"the other program saves {payee}: {done.stderr}")
    return payees


def cancel_file_dialog(desk, program, title):
    """Esc in the file dialog `title` (open on the program folder, where the set lives), once it
    shows; the program's locks are checked while it still lists the folder."""
    dialog = desk.find(program, "dialog", title, what=f"the file dialog {title}")
    desk.find(program, "text", re.compile("^文件名"), within=dialog, what=f"the name box of {title}")
    desk.check_locks(program)
    desk.key("Escape")
    desk.wait_gone(program, "dialog", title)


def edit_payee(desk, program, records, grid, old, new):
    """In the stored-bill window: the payee `old` becomes `new`, which begins with it (F2, End, the
    rest typed, Enter), and 保存."""
    cell = desk.find(program, "table cell", old, within=grid, what=f"the cell {old}")
    desk.click(cell)
    desk.key("F2")
    desk.key("End")
    desk.type_text(new[len(old):])
    desk.key("Return")
    desk.find(program, "table cell", new, within=grid, what=f"the cell {new}")
    desk.click(desk.find(program, "push button", "保存", within=records))
    desk.answer(program, "保存成功")


def save_payee(desk, program, records, grid):
    """In the stored-bill window: the payee Alpha Co becomes Alpha Co Ltd and is saved, and 文件 →
    退出 closes the window."""
    edit_payee(desk, program, records, grid, PAYEE, SAVED)
    title = records.name
    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=records, what="the menu 文件"))
    desk.click(desk.find(program, "menu item", "退出", what="the menu item 退出"))
    desk.wait_gone(program, "frame", title)


def save_company(desk, program, frame, name):
    """On the system page: 账套设置's 单位名称 typed over and confirmed."""
    system.set_company(desk, program, frame, name)


def quit_and_check(desk, program, frame, others, ours=SAVED):
    """The program keeps its locks, ends through 文件 → 退出, and the set holds the other program's
    bills and the program's own (its payee `ours`), sound; gives the set's path."""
    desk.check_locks(program)
    path = program.account_set()
    system.quit_program(desk, program, frame)
    payees = sorted(p for (p,) in e2e.query_account_set(path, f"SELECT 收款人 FROM {TABLE}"))
    e2e.check(payees == sorted([ours] + others), f"every saved bill kept, the other program's and ours: {payees}")
    e2e.check(e2e.query_account_set(path, "PRAGMA integrity_check") == [("ok",)], "the set is sound")
    return path


def system_dialog_road(desk, caption, title, what, company):
    """The whole road of a system-page item whose file dialog `title` lists the set's folder: Esc
    leaves it, the other program saves its bills (`what`), the program saves the 单位名称 `company`
    and ends, and the set keeps the other program's bills and our 单位名称."""
    program, frame = start(desk)
    e2e.show_system_page(desk, program, frame)
    system.system_item(desk, program, frame, caption, title)
    cancel_file_dialog(desk, program, title)
    others = other_program_saves(program, what)
    save_company(desk, program, frame, company)
    path = quit_and_check(desk, program, frame, others, ours=PAYEE)
    e2e.check(e2e.query_account_set(path, COMPANY) == [(company,)], "our 单位名称 kept")


def stored_bills_menu(desk, item):
    """The program started, 票据查询 - 银行支票 open on the stored cheque, and 文件 → `item` clicked;
    gives the program, its main window, the stored-bill window and its grid."""
    program, frame = start(desk)
    records, grid = desk.open_stored_bills(program, frame)
    desk.find(program, "table cell", PAYEE, within=grid, what="the stored cheque")
    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=records, what="the menu 文件"))
    desk.click(desk.find(program, "menu item", item, what=f"the menu item {item}"))
    return program, frame, records, grid


def payee_after_others(desk, program, frame, records, grid, what):
    """The other program saves its bills (`what`), the program saves an edited payee and ends, and
    the set keeps every bill, the other program's and ours."""
    others = other_program_saves(program, what)
    save_payee(desk, program, records, grid)
    quit_and_check(desk, program, frame, others)
