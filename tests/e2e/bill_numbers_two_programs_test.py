# e2e: cups
"""Two programs on one account set (a shop's two counters) print five numbered cheques each, their
打印 clicks within a second of each other. Every paper carries the number its stored cheque holds,
no number is on two papers or two cheques; a number the other counter took meanwhile moves on and is
said before the paper comes out."""
import os
import re
import subprocess
import time

import records_e2e
import vd_e2e as e2e
from cheque_e2e import TABLE, numbered_cheques, program_printing_on_queue

NUMBER = re.compile(r"^0\d{3}$")  # the bill numbers, not the year of the date
PAYEE = re.compile(r"^[AB]\d$")
MOVED = re.compile("已被另一张票据使用")
ROUNDS = 5


def to_front(desk, program):
    """Activates the program's largest visible window (its main frame), as a click on its title bar
    would: the two programs' windows lie over each other."""
    shapes = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid), "", "getwindowgeometry",
                             "--shell", "%@"], capture_output=True, text=True, timeout=10).stdout
    sizes, shape = [], {}
    for line in shapes.split() + ["WINDOW=end"]:
        key, _, value = line.partition("=")
        if key == "WINDOW" and shape:
            sizes.append((int(shape.get("WIDTH", 0)) * int(shape.get("HEIGHT", 0)), shape["WINDOW"]))
            shape = {}
        shape[key] = value
    e2e.check(sizes, f"a window of the program {program.pid}")
    window = max(sizes)[1]
    desk.xdotool("windowactivate", window)

    def active():
        return subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True, timeout=10).stdout.strip()
    e2e.wait_until(lambda: active() == window, 10, f"the window of the program {program.pid} in front")


def printed(job):
    """A paper read back: its payee and its number."""
    words = [word for word, *_box in e2e.pdf_words(e2e.cups_pdf(job))]
    payees = [w for w in words if PAYEE.match(w)]
    numbers = [w for w in words if NUMBER.match(w)]
    e2e.check(len(payees) == 1 and len(numbers) == 1, f"job {job} is one numbered cheque: {words}")
    return payees[0], numbers[0]


def job_done(job):
    try:
        e2e.cups_pdf(job, timeout=0.3)
        return True
    except e2e.E2EError:
        return False


def answer_moved_numbers(desk, programs, jobs):
    """Until the jobs are out: the message of a number that moved on, where one shows, answered 确定."""
    deadline = time.monotonic() + 60 * e2e.load_factor()
    while not all(job_done(job) for job in jobs):
        e2e.check(time.monotonic() < deadline, f"the papers {jobs} to come out")
        for program in programs:
            try:
                desk.message_box(program, MOVED, timeout=0.3)
            except e2e.E2EError:
                continue
            to_front(desk, program)
            desk.answer(program, MOVED)


def main(desk):
    first, job = program_printing_on_queue(desk, numbered_cheques)
    # The second counter: the same folder and set; one running copy per user and runtime folder.
    runtime = os.path.join(desk.root, "runtime-b")
    os.makedirs(runtime, mode=0o700)
    second = desk.start_program(first.folder, env={"XDG_RUNTIME_DIR": runtime})
    counters = {}
    for name, program in (("A", first), ("B", second)):
        to_front(desk, program)
        desk.login(program)
        counters[name] = (program, desk.open_template(program, "银行支票"))

    for round in range(1, ROUNDS + 1):
        for name, (program, bill) in counters.items():
            to_front(desk, program)
            records_e2e.retype_payee(desk, program, bill, f"{name}{round}")
        buttons = {name: desk.find(program, "push button", "打印", within=bill) for name, (program, bill) in counters.items()}
        for name, (program, _bill) in counters.items():
            to_front(desk, program)
            desk.click(buttons[name], settle=0.05)
        answer_moved_numbers(desk, [first, second], [job + 2 * (round - 1), job + 2 * (round - 1) + 1])
    desk.screenshot("two_counters")

    papers = [printed(j) for j in range(job, job + 2 * ROUNDS)]
    stored = dict(desk.query(f"SELECT 收款人, 票号 FROM {TABLE}", program=first))
    e2e.check(len(stored) == 2 + 2 * ROUNDS, f"every cheque stored once: {stored}")
    for payee, number in papers:
        e2e.check(stored.get(payee) == number, f"the paper of {payee} says {number}, its stored cheque {stored.get(payee)}")
    numbers = [number for _payee, number in papers]
    e2e.check(len(set(numbers)) == len(numbers), f"no number on two papers: {papers}")
    e2e.check(len(set(stored.values())) == len(stored), f"no number held by two cheques: {stored}")


e2e.run(main)
