# e2e: cups
"""Two counters on one account set: counter B prints 0003 while counter A's box shows it; A's 预览
takes the next free number, 0004, for the bill it shows, and while the preview is open B prints
0005. A leaves the preview with 退出, printing nothing: the bill is withdrawn and 0004 given back.
A's next 打印 takes 0004, without a word, and its next bill 0006: no number is left unused."""
import re

import records_e2e
import vd_e2e as e2e
from cheque_e2e import paper_number, stored_by_number as stored, two_counters_showing_0003

MOVED = re.compile("已被另一张票据使用")
PREVIEW = "打印预览 - 单票打印 - 银行支票"


def main(desk):
    job, (_, first, bill_a), (other, second, bill_b) = two_counters_showing_0003(desk)

    # B prints 0003; A's 预览 then takes 0004 for its bill.
    records_e2e.retype_payee(other, second, bill_b, "B1")
    other.click(other.find(second, "push button", "打印", within=bill_b))
    e2e.check(paper_number(job) == "0003", "B's paper is 0003")
    records_e2e.retype_payee(desk, first, bill_a, "A1")
    desk.click(desk.find(first, "push button", "预览", within=bill_a))
    preview = desk.find(first, re.compile(r"dialog|frame"), PREVIEW, what="A's preview")
    e2e.wait_until(lambda: ("A1", "0004") in stored(desk, first), 10, lambda: f"A's bill claiming 0004: {stored(desk, first)}")

    # While the preview is open B prints 0005; A leaves the preview without printing.
    records_e2e.retype_payee(other, second, bill_b, "B2")
    other.click(other.find(second, "push button", "打印", within=bill_b))
    e2e.check(paper_number(job + 1) == "0005", "B's paper is 0005, past A's claim")
    desk.click(desk.find(first, "push button", "退出", within=preview, what="the preview's 退出"))
    desk.wait_gone(first, re.compile(r"dialog|frame"), PREVIEW)
    e2e.wait_until(lambda: ("A1", "0004") not in stored(desk, first), 10, "A's bill withdrawn with its preview")

    # A's next 打印 takes the number given back, 0004, without a word; its next bill takes 0006.
    desk.click(desk.find(first, "push button", "打印", within=bill_a))
    e2e.check(paper_number(job + 2) == "0004", "A's paper takes 0004, the number given back")
    e2e.check(not desk.exists(first, None, MOVED), "A says nothing of a number moving on")
    records_e2e.retype_payee(desk, first, bill_a, "A2")
    desk.click(desk.find(first, "push button", "打印", within=bill_a))
    e2e.check(paper_number(job + 3) == "0006", "A's next paper is 0006")
    desk.screenshot("counter_a")
    rows = stored(desk, first)
    e2e.check(rows == [("Gamma Co", "0001"), ("Alpha Co", "0002"), ("B1", "0003"), ("A1", "0004"), ("B2", "0005"),
                       ("A2", "0006")], f"every number from 0001 to 0006 used once: {rows}")


e2e.run(main)
