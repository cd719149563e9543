# e2e: cups
"""The print system stops while the clerk works: a numbered cheque prints, then the print server is
stopped, and the next cheque's 打印 says that the printer could not be reached (not that it takes no
A4 paper). Nothing more is stored, the typing stays on screen, and the number of the withdrawn bill
is the next bill's."""
import os
import re
import signal

import records_e2e
import vd_e2e as e2e
from cheque_e2e import TABLE, numbered_cheque_typed

NUMBER = re.compile(r"^0\d{3}$")  # the bill numbers, not the year of the date


def stop_print_server():
    """Stops the private cupsd this test's script started (it listens on CUPS_SERVER, beside its
    cupsd.conf); waits until it is gone."""
    conf = os.path.join(os.path.dirname(os.environ["CUPS_SERVER"]), "cupsd.conf").encode()
    daemons = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                args = f.read().split(b"\0")
        except OSError:
            continue
        if args and os.path.basename(args[0]) == b"cupsd" and conf in args:
            daemons.append(int(pid))
    e2e.check(len(daemons) == 1, f"this test's one print server: {daemons}")
    os.kill(daemons[0], signal.SIGTERM)
    e2e.wait_until(lambda: not os.path.exists(f"/proc/{daemons[0]}"), 30, "the print server to stop")


def main(desk):
    program, job, bill = numbered_cheque_typed(desk, "First Co")
    queue = os.environ["VD_CUPS_QUEUE"]
    desk.click(desk.find(program, "push button", "打印", within=bill))
    words = [word for word, *_box in e2e.pdf_words(e2e.cups_pdf(job))]
    e2e.check([w for w in words if NUMBER.match(w)] == ["0003"], f"the first cheque printed as 0003: {words}")

    stop_print_server()
    records_e2e.retype_payee(desk, program, bill, "Second Co")
    desk.click(desk.find(program, "push button", "打印", within=bill))
    box = desk.message_box(program, f"无法连接打印机“{queue}”")
    desk.screenshot("printer-unreachable")
    desk.answer(program, f"无法连接打印机“{queue}”")
    e2e.check(box is not None and not desk.exists(program, None, re.compile("不能使用纸张")), "no word of paper")
    payee = desk.find(program, "text", "收款人", within=bill)
    e2e.check(desk.text_of(payee) == "Second Co", f"the typing stays on screen: {desk.text_of(payee)!r}")
    number = desk.find(program, "text", "票号", within=bill)
    e2e.check(desk.text_of(number) == "0004", f"the withdrawn bill's number is the next bill's: {desk.text_of(number)!r}")
    stored = desk.query(f"SELECT 收款人, 票号 FROM {TABLE} ORDER BY ID", program=program)
    e2e.check(stored == [("Gamma Co", "0001"), ("Alpha Co", "0002"), ("First Co", "0003")],
              f"nothing stored for the cheque not printed: {stored}")


e2e.run(main)
