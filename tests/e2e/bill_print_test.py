# e2e: cups
"""Printing the sample cheque on a cups-pdf queue: the page is the same whichever element holds
the focus (none, 收款人 or 大写金额), so it shows the committed values, never an element caught in
its edit state; and a saved bill printed three times is stored once. The pages are read as text
(words with their places on the page)."""
import vd_e2e as e2e
from cheque_e2e import TABLE, fill_and_save, program_printing_on_queue


def main(desk):
    program, job = program_printing_on_queue(desk)
    bill = fill_and_save(desk, program)
    payee = desk.find(program, "text", "收款人", within=bill)
    capitals = desk.find(program, "text", "大写金额", within=bill)

    pages = []
    for n, focus in enumerate([None, payee, capitals]):
        if focus is not None:
            desk.click(focus)
        desk.click(desk.find(program, "push button", "打印", within=bill))
        pages.append(e2e.pdf_words(e2e.cups_pdf(job + n)))
        rows = desk.query(f"SELECT 收款人, 金额 FROM {TABLE}")
        e2e.check(len(rows) == 1, f"print {n + 1} of the saved bill stores no second row: {rows}")
    desk.screenshot("printed")
    # What the page shows is read in full by the newcomer's walk; here the three pages are compared.
    words = [word for word, *_box in pages[0]]
    e2e.check({"ABC", "Trading", "壹万贰仟叁佰肆拾伍元陆角柒分"} <= set(words), f"the page shows the bill: {words}")
    e2e.check(pages[1] == pages[0], "the page printed with the focus in 收款人 is the page printed with no focus")
    e2e.check(pages[2] == pages[0], "the page printed with the focus in 大写金额 is the page printed with no focus")


e2e.run(main)
