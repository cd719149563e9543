# e2e: cups
"""A shop's two counters: two programs on one account set, each on a display of its own, print five
numbered cheques each, their 打印 clicks let go within a second of each other, on a numbered cheque
as a new set has it (保存后自动编号累加1 and 打印后自动保存票据 on). Every paper carries the number
its stored cheque holds, no number is on two papers or held by two cheques, none is skipped; a
number the other counter took meanwhile moves on to the next free one without a word, as the
program chose it and not the clerk: no counter asks anything, in any round."""
import re
import threading
import time

import records_e2e
import vd_e2e as e2e
from cheque_e2e import TABLE, numbered_cheques, program_printing_on_queue, second_counter

NUMBER = re.compile(r"^0\d{3}$")  # the bill numbers, not the year of the date
PAYEE = re.compile(r"^[AB]\d$")
MOVED = re.compile("已被另一张票据使用，这张票据改用编号")
ROUNDS = 5
# How long after the other counter's click each round's second click comes (the counter that
# waits takes turns): from together to most of a second.
APART = (0.0, 0.15, 0.4, 0.65, 0.9)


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


def print_together(counters, later, apart):
    """Clicks 打印 of both counters, the counter `later` `apart` seconds after the other: two hands
    let go at once, each on its own screen (the clicks are real X events from two threads; where to
    click is found before)."""
    points = {name: screen.point(screen.find(program, "push button", "打印", within=bill))
              for name, (screen, program, bill) in counters.items()}
    start = threading.Barrier(len(counters))
    failures = []

    def press(name):
        try:
            start.wait(timeout=30 * e2e.load_factor())
            if name == later:
                time.sleep(apart)
            screen = counters[name][0]
            screen.click(points[name], settle=0)
        except Exception as error:  # told in the main thread
            failures.append(f"{name}: {error}")

    hands = [threading.Thread(target=press, args=(name,)) for name in counters]
    for hand in hands:
        hand.start()
    for hand in hands:
        hand.join()
    e2e.check(not failures, f"both 打印 clicked: {failures}")


def answer_moved_numbers(counters, jobs):
    """Until the round's papers are out: the message of a number that moved on, where one shows
    (none should), answered 确定 on its counter's screen. Gives the counters that said it."""
    said = []
    deadline = e2e.Deadline(60)
    while not all(job_done(job) for job in jobs):
        e2e.check(not deadline.passed(), f"the papers {jobs} to come out within {deadline}")
        for name, (screen, program, _bill) in counters.items():
            try:
                screen.message_box(program, MOVED, timeout=0.3)
            except e2e.E2EError:
                continue
            e2e.check(not all(job_done(job) for job in jobs), f"counter {name} says its number moved before its paper is out")
            screen.answer(program, MOVED)
            said.append(name)
    return said


def main(desk):
    first, job = program_printing_on_queue(desk, numbered_cheques)
    settings = e2e.query_account_set(first.account_set(), "SELECT 保存后自动编号累加1, 打印后自动保存票据 FROM 账套设置")
    e2e.check(len(settings) == 1 and all(settings[0]), f"a new set numbers after a save and saves after printing: {settings}")
    other, second = second_counter(desk, first)
    counters = {}
    for name, screen, program in (("A", desk, first), ("B", other, second)):
        screen.login(program)
        counters[name] = (screen, program, screen.open_template(program, "银行支票"))

    said = []
    for round, apart in enumerate(APART, start=1):
        for name, (screen, program, bill) in counters.items():
            records_e2e.retype_payee(screen, program, bill, f"{name}{round}")
        print_together(counters, "AB"[round % 2], apart)
        jobs = [job + 2 * (round - 1), job + 2 * (round - 1) + 1]
        said += answer_moved_numbers(counters, jobs)
    desk.screenshot("counter_a")
    other.screenshot("counter_b")

    papers = [printed(j) for j in range(job, job + 2 * ROUNDS)]
    stored = desk.query(f"SELECT 收款人, 票号 FROM {TABLE} ORDER BY ID", program=first)
    e2e.check(sorted(payee for payee, _number in papers) == sorted(f"{n}{r}" for n in "AB" for r in range(1, ROUNDS + 1)),
              f"one paper for each cheque printed: {papers}")
    e2e.check(len(stored) == 2 + 2 * ROUNDS and len({payee for payee, _ in stored}) == len(stored),
              f"every cheque stored once: {stored}")
    by_payee = dict(stored)
    for payee, number in papers:
        e2e.check(by_payee.get(payee) == number, f"the paper of {payee} says {number}, its stored cheque {by_payee.get(payee)}")
    numbers = [number for _payee, number in papers]
    e2e.check(len(set(numbers)) == len(numbers), f"no number on two papers: {papers}")
    e2e.check(sorted(number for _payee, number in stored) == [f"{n:04d}" for n in range(1, 3 + 2 * ROUNDS)],
              f"the stored numbers run from 0001 without a gap or a repeat: {stored}")
    e2e.check(not said, f"no counter said that a number it chose had moved on: said by {', '.join(said)}")


e2e.run(main)
