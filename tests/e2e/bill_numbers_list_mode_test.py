# e2e: cups
"""Two counters on one account set, one of them in list mode: counter A finds Alpha Co's cheque in
票据查询 and prints it again for other payees, each a new bill (打印, then 新增 in the choice box);
counter B prints from the library in between. The number each counter's box moved to is taken by the
other before its next print: it moves on to the next free number without a word. Every paper carries
its stored cheque's number, and the numbers run from 0001 without a gap or a repeat."""
import re

import records_e2e
import vd_e2e as e2e
from cheque_e2e import TABLE, numbered_cheques, paper_number, program_printing_on_queue, second_counter

MOVED = re.compile("已被另一张票据使用")


def printed_without_a_word(screen, program, job):
    """The number on the paper of job `job`, once it is out; a box saying that a number moved on
    (shown before the paper, were it shown) fails the road."""
    def out():
        try:
            screen.message_box(program, MOVED, timeout=0.3)
            return "said"
        except e2e.E2EError:
            pass
        try:
            e2e.cups_pdf(job, timeout=0.3)
            return "out"
        except e2e.E2EError:
            return None

    e2e.check(e2e.wait_until(out, 60, f"the paper of job {job}") == "out",
              "the paper out without a word: no counter says that a number it chose has moved on")
    return paper_number(job)


def print_as_new(screen, program, bill):
    """打印 of a bill of the list typed over: the choice box asks, 新增 stores it as another bill."""
    screen.click(screen.find(program, "push button", "打印", within=bill))
    box = screen.find(program, "dialog", lambda d: screen.exists(program, None, "选择票据数据保存类型？", within=d),
                      what="the choice box asking 选择票据数据保存类型？")
    screen.click(screen.find(program, "push button", "新增", within=box))


def main(desk):
    first, job = program_printing_on_queue(desk, numbered_cheques)
    other, second = second_counter(desk, first)

    # Counter A steps through the list: Alpha Co's cheque (0002) shown from 票据查询.
    frame = desk.login(first)
    _records, grid = desk.open_stored_bills(first, frame)
    bill_a, _payee, _number = records_e2e.show_stored_cheque(desk, first, grid, "Alpha Co", "0002")
    # Counter B prints from the library.
    other.login(second)
    bill_b = other.open_template(second, "银行支票")
    number_b = other.find(second, "text", "票号", within=bill_b)
    e2e.wait_for_value(lambda: other.text_of(number_b), "0003", 10, "counter B showing the next number, 0003")

    papers = []
    for round in (1, 2):
        records_e2e.retype_payee(desk, first, bill_a, f"A{round}")
        print_as_new(desk, first, bill_a)
        papers.append((f"A{round}", printed_without_a_word(desk, first, job + len(papers))))
        records_e2e.retype_payee(other, second, bill_b, f"B{round}")
        other.click(other.find(second, "push button", "打印", within=bill_b))
        papers.append((f"B{round}", printed_without_a_word(other, second, job + len(papers))))
    desk.screenshot("counter_a")
    other.screenshot("counter_b")

    stored = dict(desk.query(f"SELECT 收款人, 票号 FROM {TABLE}", program=first))
    for payee, number in papers:
        e2e.check(stored.get(payee) == number, f"the paper of {payee} says {number}, its stored cheque {stored.get(payee)}")
    e2e.check(sorted(stored.values()) == [f"{n:04d}" for n in range(1, 7)],
              f"the stored numbers run from 0001 without a gap or a repeat: {stored}")
    e2e.check([n for _p, n in papers] == ["0003", "0004", "0005", "0006"], f"the papers in the order printed: {papers}")


e2e.run(main)
