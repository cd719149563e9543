# e2e: cups
"""A print queue that does not accept jobs (its owner ran cupsreject): 打印 in bill entry and 打印 in
the preview say that the printer takes no jobs and did not print; nothing is stored, the typing stays
and the number box still shows the cheque's number. Accepting again, 打印 prints that number and
stores it once."""
import os
import re
import subprocess

import vd_e2e as e2e
from cheque_e2e import TABLE, numbered_cheque_typed, paper_number

PREVIEW = "打印预览 - 单票打印 - 银行支票"
STORED = f"SELECT 收款人, 票号 FROM {TABLE} ORDER BY ID"
SEEDED = [("Gamma Co", "0001"), ("Alpha Co", "0002")]


def queue_state(command, queue):
    """cupsreject or cupsaccept on the private cupsd's queue, as its owner runs it."""
    subprocess.run(["/usr/sbin/" + command, queue], check=True, timeout=20, capture_output=True)


def answer_refusal(desk, program, queue):
    """The refusal, naming the printer and saying the cheque did not print, answered."""
    desk.answer(program, re.compile(f"打印机“{queue}”现在不接收打印任务.*没有打印", re.S))


def refused(desk, program, bill, what):
    """Nothing stored, the typing and the number kept."""
    stored = desk.query(STORED, program=program)
    e2e.check(stored == SEEDED, f"{what}: nothing stored for the cheque not printed: {stored}")
    payee = desk.find(program, "text", "收款人", within=bill)
    e2e.check(desk.text_of(payee) == "Refused Co", f"{what}: the typing stays: {desk.text_of(payee)!r}")
    number = desk.find(program, "text", "票号", within=bill)
    e2e.wait_for_value(lambda: desk.text_of(number), "0003", 10, f"{what}: the cheque's number still in the box")


def main(desk):
    program, job, bill = numbered_cheque_typed(desk, "Refused Co")
    queue = os.environ["VD_CUPS_QUEUE"]
    queue_state("cupsreject", queue)

    desk.click(desk.find(program, "push button", "打印", within=bill))
    desk.message_box(program, "现在不接收打印任务")
    desk.screenshot("refused")
    answer_refusal(desk, program, queue)
    refused(desk, program, bill, "bill entry's 打印")

    desk.click(desk.find(program, "push button", "预览", within=bill))
    preview = desk.find(program, re.compile(r"dialog|frame"), PREVIEW, what="the preview")
    desk.click(desk.find(program, "push button", "打印", within=preview, what="the preview's 打印"))
    answer_refusal(desk, program, queue)
    desk.click(desk.find(program, "push button", "退出", within=preview, what="the preview's 退出"))
    desk.wait_gone(program, re.compile(r"dialog|frame"), PREVIEW)
    refused(desk, program, bill, "the preview's 打印")

    queue_state("cupsaccept", queue)
    desk.click(desk.find(program, "push button", "打印", within=bill))
    e2e.check(paper_number(job) == "0003", "accepting again, the cheque prints as 0003")
    stored = desk.query(STORED, program=program)
    e2e.check(stored == SEEDED + [("Refused Co", "0003")], f"and is stored once: {stored}")


e2e.run(main)
