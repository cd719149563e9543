# e2e: cups
"""A clerk who may open and change stored cheques but not 票据打印 opens a stored cheque from 票据查询 and
presses 打印, then 保存: each is refused naming 票据打印, the queue receives no job and the stored
cheques stay as they were, no row added."""
import glob
import os
import pwd
import subprocess

import vd_e2e as e2e
from cheque_e2e import TABLE, program_printing_on_queue
from rights_e2e import add_clerk, log_in, refusal

PAYEE = "Alpha Co"


def prepare(account):
    e2e.execute_account_set(account, f"INSERT INTO {TABLE} (收款人, 金额) VALUES (?, 100)", (PAYEE,))
    add_clerk(account, ["票据打印"])


def jobs_of_queue():
    """Every job the private cupsd has had, done or not (lpstat on CUPS_SERVER)."""
    done = subprocess.run(["lpstat", "-W", "all", "-o"], capture_output=True, text=True, timeout=20, check=False)
    e2e.check(done.returncode == 0, f"the private cupsd answers lpstat: {done.stderr.strip()}")
    return done.stdout.strip()


def main(desk):
    program, job = program_printing_on_queue(desk, prepare)
    frame = log_in(desk, program)
    stored = desk.query(f"SELECT ID, 收款人, 金额 FROM {TABLE}", program=program)
    _records, grid = desk.open_stored_bills(program, frame)
    desk.double_click(desk.find(program, "table cell", PAYEE, within=grid, what="the stored cheque's cell"))
    bill = desk.find(program, "frame", "票据打印 - 银行支票", what="bill entry on the stored cheque")
    desk.find(program, "text", "收款人", within=bill)

    for command in ("打印", "保存"):
        desk.click(desk.find(program, "push button", command, within=bill))
        desk.answer(program, refusal("票据打印"))
        e2e.check(desk.showing(bill), f"bill entry stays after the refused {command}")
    desk.screenshot("clerk-print-refused")

    e2e.check(jobs_of_queue() == "", f"the queue received no job: {jobs_of_queue()!r}")
    home = pwd.getpwuid(os.getuid()).pw_dir
    pdfs = glob.glob(os.path.join(home, "PDF", "**", f"*job_{job}.pdf"), recursive=True)
    e2e.check(not pdfs, f"cups-pdf wrote no file: {pdfs}")
    after = desk.query(f"SELECT ID, 收款人, 金额 FROM {TABLE}", program=program)
    e2e.check(after == stored, f"the stored cheques stay as they were, not {after}")


e2e.run(main)
