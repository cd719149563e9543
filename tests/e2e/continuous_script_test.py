# e2e: cups
"""Continuous printing of a template whose BeforePrint reaches its elements through My.Controls,
as a script written for bill entry does: 票据查询 lists three cheques, 连续套打 previews the run
without a script error, and the printed job has a page per cheque, none empty, each with the payee
as the script made it (the stored payee + "-paid")."""
import os
import re
import subprocess

import vd_e2e as e2e

BILLS = (("Alpha", 100, "壹佰元整"), ("Beta", 200, "贰佰元整"), ("Gamma", 300, "叁佰元整"))
SCRIPT = ('Sub BeforePrint()\r\n'
          'My.Controls("收款人_Name").Value = My.Controls("收款人_Name").Value & "-paid"\r\n'
          'End Sub\r\n')


def main(desk):
    queue = os.environ["VD_CUPS_QUEUE"]
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    for payee, amount, _capitals in BILLS:
        e2e.execute_account_set(account, "INSERT INTO [票据查询_银行支票] (收款人, 金额, 大写金额) VALUES (?, ?, ?)",
                                (payee, amount, amount))
    e2e.execute_account_set(account, "INSERT INTO 打印方案表 (打印机名称, 默认, 顶边距, 左边距) VALUES (?, -1, 10, 10)", (queue,))
    e2e.execute_account_set(account, "UPDATE 票据模板表 SET 打印机名称=?, 模板代码=? WHERE 票据模板名称='银行支票'",
                            (queue, SCRIPT))
    program = desk.start_program(folder)
    frame = desk.login(program)
    records, grid = desk.open_stored_bills(program, frame)
    desk.find(program, "table cell", "Gamma", within=grid, what="the last cheque")

    desk.click(desk.find(program, re.compile(r"push button|menu item"), "连续套打", within=records, what="the command 连续套打"))
    dialog = desk.find(program, re.compile(r"dialog|frame"), "连续套打 - 银行支票", what="the continuous printing dialog")
    desk.click(desk.find(program, "push button", "预览", within=dialog))
    preview = desk.find(program, re.compile(r"dialog|frame"), "打印预览 - 连续套打 - 银行支票", what="the preview")
    e2e.check(not desk.exists(program, "label", re.compile(r"对象不支持|错误")), "no script error on the way to the preview")
    desk.screenshot("continuous_script_preview")
    desk.click(desk.find(program, re.compile(r"push button|menu item"), "打印", within=preview, what="the preview's 打印"))
    pdf = e2e.cups_pdf(os.environ["VD_CUPS_JOB"])
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True, timeout=30).stdout
    pages = re.search(r"^Pages:\s+(\d+)", info, re.M)
    e2e.check(pages and pages.group(1) == str(len(BILLS)), f"a page per cheque, not {info}")
    # The printer's PDF keeps the glyphs but not their characters: a page's first line (the payee
    # box) holds one glyph a character of the payee the script made, and every page has its own.
    lines = []
    for page, (payee, _amount, _capitals) in enumerate(BILLS, start=1):
        text = subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), "-layout", pdf, "-"], capture_output=True,
                              text=True, check=True, timeout=30).stdout
        first = next((line.strip() for line in text.splitlines() if line.strip()), "")
        e2e.check(len(first.replace(" ", "")) >= len(payee) + len("-paid") - 1,
                  f"page {page} prints the payee the script made ({payee}-paid): {text!r}")
        lines.append(first)
    e2e.check(len(set(lines)) == len(BILLS), f"every page its own cheque: {lines}")


e2e.run(main)
