# e2e: cups
"""A newcomer's whole road with the sample cheque: log in, open 银行支票 from the library, type the
payee and the amount with real keys, save from the tool bar, print to a cups-pdf queue with the
focus left in 收款人 and read the printed page's text: the payee, the amount in capitals and
￥12345.67 digit by digit in its boxes, never the bare "12345.67"; a second print stores no second
row."""
import re

import vd_e2e as e2e
from cheque_e2e import TABLE, fill_and_save, program_printing_on_queue

CAPITALS = "壹万贰仟叁佰肆拾伍元陆角柒分"


def main(desk):
    program, job = program_printing_on_queue(desk)
    bill = fill_and_save(desk, program)
    payee = desk.find(program, "text", "收款人", within=bill)

    # Printed with the focus left in 收款人, twice.
    desk.click(payee)
    for n in range(2):
        desk.click(desk.find(program, "push button", "打印", within=bill))
        page = e2e.pdf_text(e2e.cups_pdf(job + n))
        rows = desk.query(f"SELECT 收款人, 金额 FROM {TABLE}")
        e2e.check(len(rows) == 1, f"print {n + 1} of the saved bill stores no second row: {rows}")
    desk.screenshot("printed")
    compact = re.sub(r"\s+", "", page)
    e2e.check("ABC Trading" in page, f"the page shows the payee: {page!r}")
    e2e.check(CAPITALS in compact, f"the page shows the amount in capitals: {page!r}")
    e2e.check("12345.67" not in compact, f"the bare amount is not printed: {page!r}")
    e2e.check(re.search(r"[￥¥]\s*1\s*2\s*3\s*4\s*5\s*6\s*7", page), f"￥12345.67's digits in their boxes: {page!r}")


e2e.run(main)
