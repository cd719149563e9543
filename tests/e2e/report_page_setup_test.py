# e2e: cups
"""The stored-bill window's 文件 → 页面 opens the page set-up on the window's own row of 页面设置: a
new row's 10 mm margins are shown; 横向 and four typed margins, confirmed, are stored for
"票据查询 - 银行支票" with the printer and A4, shown again on the next opening, and 文件 → 打印 then
prints the report across a landscape page inside those margins."""
import os
import re

import vd_e2e as e2e
from cheque_e2e import MM, sideways

KEY = "票据查询 - 银行支票"
MARGINS = {"上边距": 15, "下边距": 20, "左边距": 25, "右边距": 30}
PAYEES = ("Alpha Co", "Beta Co", "Gamma Co")


def file_command(desk, program, records, caption):
    """A command of the menu 文件, as a user picks it."""
    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=records, what="the menu 文件"))
    desk.click(desk.find(program, "menu item", caption, what=f"the menu item {caption}"))


def page_setup(desk, program, records):
    file_command(desk, program, records, "页面")
    return desk.find(program, "dialog", "页面设置", what="the page set-up dialog")


def shown_margins(desk, program, dialog):
    return {name: desk.text_of(desk.find(program, "spin button", name, within=dialog)) for name in MARGINS}


def stored(desk):
    return desk.query("SELECT 横向, 打印机, 上, 下, 左, 右, 纸张 FROM 页面设置 WHERE 所属窗体 = ?", (KEY,))


def main(desk):
    # The report goes to the private cupsd's default queue, whichever of the two it is.
    queues = {e2e.cups_text_queue(os.environ[name]) for name in ("VD_CUPS_QUEUE", "VD_CUPS_A4_QUEUE")}
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    for n, payee in enumerate(PAYEES):
        e2e.execute_account_set(account, "INSERT INTO [票据查询_银行支票] (收款人, 金额, 出票日期) VALUES (?, ?, ?)",
                                (payee, 100 * (n + 1), f"2026-03-0{n + 1}"))
    program = desk.start_program(folder)
    frame = desk.login(program)
    desk.click(desk.find(program, None, "银行支票", within=frame, what="the thumbnail 银行支票"))
    desk.click(desk.find(program, None, "票据查询", within=frame, what="the task 票据查询"))
    records = desk.find(program, "frame", KEY, what="the stored-bill window")
    desk.find(program, "table cell", "Gamma Co", within=records, what="Gamma Co's row")

    dialog = page_setup(desk, program, records)
    e2e.check(set(shown_margins(desk, program, dialog).values()) == {"10.00mm"},
              f"a new set-up shows 10 mm margins: {shown_margins(desk, program, dialog)}")
    desk.click(desk.find(program, "radio button", "横向", within=dialog))
    for name, value in MARGINS.items():
        desk.click(desk.find(program, "spin button", name, within=dialog))
        desk.key("ctrl+a")
        desk.type_text(str(value))
    desk.screenshot("page_setup")
    desk.click(desk.find(program, "push button", re.compile(r"^(确定|OK)"), within=dialog))
    desk.wait_gone(program, "dialog", "页面设置")
    rows = stored(desk)
    e2e.check(len(rows) == 1 and rows[0][1] in queues and rows[0][0] != 0 and rows[0][2:] == (15, 20, 25, 30, 9),
              f"the window's row holds landscape, the margins, the printer and A4: {rows}")

    # Opened again, the dialog shows what was stored; cancelled, it changes nothing.
    dialog = page_setup(desk, program, records)
    e2e.check(shown_margins(desk, program, dialog) == {name: f"{value:.2f}mm" for name, value in MARGINS.items()},
              f"the stored margins show again: {shown_margins(desk, program, dialog)}")
    e2e.check("checked" in desk.states(desk.find(program, "radio button", "横向", within=dialog)), "横向 shows again")
    desk.click(desk.find(program, "push button", re.compile(r"^(取消|Cancel)"), within=dialog))
    desk.wait_gone(program, "dialog", "页面设置")
    e2e.check(stored(desk) == rows, "a cancelled set-up stores nothing")

    file_command(desk, program, records, "打印")
    printer = desk.find(program, "dialog", None, what="the print dialog")
    desk.click(desk.find(program, "push button", re.compile(r"^(打印|Print)"), within=printer, what="the dialog's 打印"))
    words = e2e.pdf_words(e2e.cups_pdf(os.environ["VD_CUPS_JOB"]))
    boxes = {word: box for word, *box in words}
    e2e.check({"单位名称：演示单位", "收款人", "金额"} <= set(boxes), f"the report's title and headers print: {words}")
    x0, y0, x1, y1 = boxes["收款人"]
    e2e.check(y1 - y0 > x1 - x0, f"the report prints across the sheet, a landscape page: {words}")
    # On the landscape page (297 × 210 mm) every word lies inside the margins, and the title
    # begins at the left one.
    across = [(word, x0 / MM, y0 / MM, x1 / MM, y1 / MM) for word, x0, y0, x1, y1 in sideways(words) if word.strip()]
    outside = [w for w in across if w[1] < 25 - 0.5 or w[3] > 297 - 30 + 0.5 or w[2] < 15 - 0.5 or w[4] > 210 - 20 + 0.5]
    e2e.check(not outside, f"no word outside the margins: {outside}")
    title = next(w for w in across if w[0] == "单位名称：演示单位")
    e2e.check(abs(title[1] - 25) < 1, f"the title begins at the 25 mm left margin: {title}")

e2e.run(main)
