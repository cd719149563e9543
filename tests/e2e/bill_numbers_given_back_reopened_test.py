# e2e: cups
"""Two counters on one account set, both boxes showing 0003: A's 预览 claims 0003 for its bill, and
while the preview is open B prints, its bill moving on to 0004 without a word. A leaves the preview
with 退出, printing nothing (the bill withdrawn, 0003 given back), and closes bill entry, 否 to
saving the new bill. B prints its next bill, 0005. A opens the cheque again: its box shows 0003, the
number given back, and A prints it: every number from 0001 to 0005 on one paper and one row."""
import re

import records_e2e
import vd_e2e as e2e
from cheque_e2e import paper_number, stored_by_number as stored, two_counters_showing_0003

MOVED = re.compile("已被另一张票据使用")
PREVIEW = "打印预览 - 单票打印 - 银行支票"
UNSAVED = "这张新票据还没有保存，是否保存？"


def number_box(screen, program, bill):
    return screen.find(program, "text", "票号", within=bill)


def main(desk):
    job, (_, first, bill_a), (other, second, bill_b) = two_counters_showing_0003(desk)

    # A's 预览 claims 0003; B prints while it is open: 0004.
    records_e2e.retype_payee(desk, first, bill_a, "A1")
    desk.click(desk.find(first, "push button", "预览", within=bill_a))
    preview = desk.find(first, re.compile(r"dialog|frame"), PREVIEW, what="A's preview")
    e2e.wait_until(lambda: ("A1", "0003") in stored(desk, first), 10, lambda: f"A's bill claiming 0003: {stored(desk, first)}")
    records_e2e.retype_payee(other, second, bill_b, "B1")
    other.click(other.find(second, "push button", "打印", within=bill_b))
    e2e.check(paper_number(job) == "0004", "B's paper is 0004, past A's claim")
    e2e.check(not other.exists(second, None, MOVED), "B says nothing of a number the program chose moving on")

    # A leaves the preview without printing and closes bill entry, not saving the bill.
    desk.click(desk.find(first, "push button", "退出", within=preview, what="the preview's 退出"))
    desk.wait_gone(first, re.compile(r"dialog|frame"), PREVIEW)
    e2e.wait_until(lambda: ("A1", "0003") not in stored(desk, first), 10, "A's bill withdrawn with its preview")
    desk.click(desk.find(first, "menu item", re.compile(r"^编辑"), within=bill_a))
    desk.click(desk.find(first, "menu item", "退出", within=bill_a))
    desk.answer(first, UNSAVED, button=re.compile("^否"))
    desk.wait_gone(first, "frame", "票据打印 - 银行支票")

    # B's next bill, begun before the number came back, prints 0005.
    e2e.wait_for_value(lambda: other.text_of(number_box(other, second, bill_b)), "0005", 10, "B's box moved on to 0005")
    records_e2e.retype_payee(other, second, bill_b, "B2")
    other.click(other.find(second, "push button", "打印", within=bill_b))
    e2e.check(paper_number(job + 1) == "0005", "B's next paper is 0005")

    # A opens the cheque again: the number given back is its next bill's.
    bill_a = desk.open_template(first, "银行支票")
    box = number_box(desk, first, bill_a)
    e2e.wait_for_value(lambda: desk.text_of(box), "0003", 10, "A's reopened box showing 0003, the number given back")
    records_e2e.retype_payee(desk, first, bill_a, "A2")
    desk.click(desk.find(first, "push button", "打印", within=bill_a))
    e2e.check(paper_number(job + 2) == "0003", "A's paper takes 0003")
    e2e.check(not desk.exists(first, None, MOVED), "A says nothing of a number moving on")
    desk.screenshot("counter_a")
    rows = stored(desk, first)
    e2e.check(rows == [("Gamma Co", "0001"), ("Alpha Co", "0002"), ("A2", "0003"), ("B1", "0004"), ("B2", "0005")],
              f"every number from 0001 to 0005 used once: {rows}")
    e2e.check(desk.query("SELECT COUNT(*) FROM 退回编号表", program=first) == [(0,)], "no number left given back")


e2e.run(main)
