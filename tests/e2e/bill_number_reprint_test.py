# e2e: cups
"""A clerk's week with a numbered cheque: bill 0002 found in 票据查询, its payee corrected, 保存 →
覆盖: the bill keeps its number, on screen, in the account set and on the reprinted paper. Then 新开票
(from the menu 编辑), 打印, 新开票, 打印: the new cheques come out and are stored as 0003 and 0004, no
number skipped and no stored bill written over."""
import re

import records_e2e
import vd_e2e as e2e
from cheque_e2e import TABLE, numbered_cheques, program_printing_on_queue

STORED = f"SELECT ID, 收款人, 票号 FROM {TABLE} ORDER BY ID"
NUMBER = re.compile(r"^0\d{3}$")  # the bill numbers, not the year of the date


def printed(job):
    """The words of the page printed as job `job`."""
    return [word for word, *_box in e2e.pdf_words(e2e.cups_pdf(job))]


def new_bill_printed(desk, program, bill, payee, job, number):
    """新开票 from the menu 编辑 (the tool bar's is off while bill entry steps through the list), the payee
    typed, 打印: the number box and the paper show `number`."""
    desk.click(desk.find(program, "menu item", re.compile(r"^编辑"), within=bill))
    desk.click(desk.find(program, "menu item", "新开票", within=bill))
    box = desk.find(program, "text", "票号", within=bill)
    e2e.wait_for_value(lambda: desk.text_of(box), number, 10, "the number of the new bill")
    records_e2e.retype_payee(desk, program, bill, payee)
    desk.click(desk.find(program, "push button", "打印", within=bill))
    words = printed(job)
    e2e.check([w for w in words if NUMBER.match(w)] == [number], f"the paper of {payee} is numbered {number}: {words}")


def main(desk):
    program, job = program_printing_on_queue(desk, numbered_cheques)
    frame = desk.login(program)
    _records, grid = desk.open_stored_bills(program, frame)

    # Bill 0002 found and corrected: " Ltd" added to the payee, 保存 → 覆盖.
    bill, payee, number = records_e2e.show_stored_cheque(desk, program, grid, "Alpha Co", "0002")
    records_e2e.cover_with_ltd(desk, program, bill, payee, "Alpha Co")
    e2e.wait_for_value(lambda: desk.text_of(number), "0002", 10, "the corrected bill's number on screen")

    # The corrected bill reprinted: the paper says 0002, as stored; nothing else is stored.
    desk.click(desk.find(program, "push button", "打印", within=bill))
    words = printed(job)
    desk.screenshot("reprinted")
    e2e.check("Ltd" in words, f"the paper shows the corrected payee: {words}")
    e2e.check([w for w in words if NUMBER.match(w)] == ["0002"], f"the paper is numbered 0002, as stored: {words}")
    stored = desk.query(STORED, program=program)
    e2e.check(stored == [(1, "Gamma Co", "0001"), (2, "Alpha Co Ltd", "0002")],
              f"the corrected bill stored once, with its number: {stored}")

    # Print, 新开票, print: 0003 and 0004, each stored as printed.
    new_bill_printed(desk, program, bill, "Brand New Co", job + 1, "0003")
    new_bill_printed(desk, program, bill, "Second New Co", job + 2, "0004")
    desk.screenshot("new_bills")
    stored = desk.query(STORED, program=program)
    e2e.check(stored == [(1, "Gamma Co", "0001"), (2, "Alpha Co Ltd", "0002"), (3, "Brand New Co", "0003"),
                         (4, "Second New Co", "0004")], f"the new bills stored as printed, none over another: {stored}")


e2e.run(main)
