# e2e: cups
"""连续套打's range 部分 as a user types it (click, Ctrl+A, the row): a row is a whole number typed in
digits. 起始行 "1,5" with 终止行 4, 终止行 "1,5", "1e3" and a row "2.5" are each refused by 预览 with
one message naming the box, and nothing is composed; so are 微调 "1,5" and 1,500 of 连续纸; rows 2
to 3 then print as one job of two pages, the second and third cheques."""
import os
import re
import subprocess

import vd_e2e as e2e
from continuous_print_test import STORED_BILLS

ROWS = STORED_BILLS + (("Delta Co", 400),)
TITLE = "连续套打 - 银行支票"


def main(desk):
    queue = os.environ["VD_CUPS_QUEUE"]
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    for payee, amount in ROWS:
        e2e.execute_account_set(account, "INSERT INTO [票据查询_银行支票] (收款人, 金额) VALUES (?, ?)", (payee, amount))
    e2e.execute_account_set(account, "INSERT INTO 打印方案表 (打印机名称, 默认, 顶边距, 左边距) VALUES (?, -1, 10, 10)", (queue,))
    e2e.execute_account_set(account, "UPDATE 票据模板表 SET 打印机名称=? WHERE 票据模板名称='银行支票'", (queue,))
    e2e.cups_text_queue(queue)
    program = desk.start_program(folder)
    frame = desk.login(program)
    records, grid = desk.open_stored_bills(program, frame)
    desk.find(program, "table cell", ROWS[-1][0], within=grid, what="the last row")
    desk.click(desk.find(program, re.compile(r"push button|menu item"), "连续套打", within=records, what="the command 连续套打"))
    dialog = desk.find(program, re.compile(r"dialog|frame"), TITLE, what="the continuous printing dialog")
    desk.click(desk.find(program, "radio button", "部分", within=dialog))
    first = desk.find(program, "text", "起始行", within=dialog)
    last = desk.find(program, "text", "终止行", within=dialog)
    preview = desk.find(program, "push button", "预览", within=dialog)

    def retype(box, text):
        desk.click(box)
        desk.key("ctrl+a")
        desk.type_text(text)
        e2e.wait_until(lambda: desk.text_of(box) == text, 5, f"the box to show {text}")

    for typed_first, typed_last, message in (("1,5", "4", "起始行须为数字！"),
                                             ("1", "1,5", "终止行须为数字！"),
                                             ("1", "1e3", "终止行须为数字！"),
                                             ("2.5", "4", "“起始行”须为整数。")):
        retype(first, typed_first)
        retype(last, typed_last)
        desk.click(preview)
        desk.answer(program, message)
        e2e.check(desk.exists(program, re.compile(r"dialog|frame"), TITLE), f"the dialog stays after {message}")
        e2e.check(not desk.exists(program, re.compile(r"dialog|frame"), "打印预览 - " + TITLE),
                  f"no preview after {typed_first} to {typed_last}")

    # 微调 (连续纸) is read as every box reads a number: "1,5" is none, 1,500 mm is past its range.
    retype(first, "2")
    retype(last, "3")
    desk.click(desk.find(program, "radio button", "连续纸", within=dialog))
    fine = desk.find(program, "text", "微调", within=dialog)
    for typed, message in (("1,5", "微调须为数字！"), ("1,500", "“微调”须在 -999 到 999 之间。")):
        retype(fine, typed)
        desk.click(preview)
        desk.answer(program, message)
        e2e.check(not desk.exists(program, re.compile(r"dialog|frame"), "打印预览 - " + TITLE), f"no preview after 微调 {typed}")
        e2e.check(desk.text_of(fine) == typed, f"微调 keeps {typed}, not {desk.text_of(fine)!r}")
    retype(fine, "0")
    desk.click(desk.find(program, "radio button", "单页纸", within=dialog))

    desk.click(preview)
    shown = desk.find(program, re.compile(r"dialog|frame"), "打印预览 - " + TITLE, what="the preview")
    desk.click(desk.find(program, re.compile(r"push button|menu item"), "打印", within=shown, what="the preview's 打印"))
    pdf = e2e.cups_pdf(os.environ["VD_CUPS_JOB"])
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True, timeout=30).stdout
    pages = re.search(r"^Pages:\s+(\d+)", info, re.M)
    e2e.check(pages and pages.group(1) == "2", f"one job of two pages, not {info}")
    text = e2e.pdf_text(pdf)
    e2e.check("Beta Co" in text and "Gamma Co" in text and "Alpha Co" not in text and "Delta Co" not in text,
              f"the second and third cheques printed: {text}")


e2e.run(main)
