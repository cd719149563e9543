# e2e: cups
"""Printing the sample cheque on a cups-pdf queue: the page is the same whichever element holds
the focus (none, 收款人 or 大写金额), so it shows the committed values, never an element caught in
its edit state; and a saved bill printed three times is stored once. The pages are read as text
(words with their places on the page)."""
import os

import vd_e2e as e2e

TABLE = "[票据查询_银行支票]"


def main(desk):
    queue = e2e.cups_text_queue(os.environ["VD_CUPS_QUEUE"])
    job = int(os.environ["VD_CUPS_JOB"])
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    # The cheque prints on the test's queue with a scheme of no offsets, as the 打印方案 window sets it.
    e2e.execute_account_set(account, "UPDATE 票据模板表 SET 打印机名称 = ? WHERE 票据模板名称 = '银行支票'", (queue,))
    e2e.execute_account_set(account, "INSERT INTO 打印方案表 (打印机名称, 默认, 顶边距, 左边距) VALUES (?, -1, 0, 0)",
                            (queue,))
    program = desk.start_program(folder)
    desk.login(program)
    bill = desk.open_template(program, "银行支票")
    payee = desk.find(program, "text", "收款人", within=bill)
    capitals = desk.find(program, "text", "大写金额", within=bill)
    amount = desk.find(program, None, "金额", within=bill)
    desk.click(payee)
    desk.type_text("ABC Trading")
    desk.click(amount)
    desk.type_text("12345.67")
    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    e2e.check(desk.query(f"SELECT 收款人, 金额 FROM {TABLE}") == [("ABC Trading", 12345.67)], "the bill is saved")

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
