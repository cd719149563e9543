# e2e: cups
"""Line items typed into a cheque's 表格 as a clerk used to a spreadsheet types them: one click on the
first cell, the names down the first column with Down, back up with Up, the quantities down the
second, the amounts up the third; a slip corrected with Left and Home inside its cell; Esc taking
back a name typed into the wrong line. 保存 stores each item where it was typed. Then 票据查询's 打印
sends the list to the printer, and its page carries the 表格's items, each line of the 表格 on a
line of the page, every word at a readable size."""
import os
import re
import shutil

import vd_e2e as e2e
from cheque_e2e import TABLE, program_printing_on_queue
from grid_e2e import add_grid, page_lines

ITEMS = [("Widget", "3", "37.50"), ("Gadget", "2", "14.50"), ("Bolt", "10", "8.00")]


def main(desk):
    program, job = program_printing_on_queue(desk, add_grid)
    frame = desk.login(program)
    bill = desk.open_template(program, "银行支票")
    grid = desk.find(program, None, "明细", within=bill, what="the 表格 明细")
    x, y, _w, _h = desk.steady_extents(grid)
    desk.click((x + 70, y + 10))  # the first line's first cell
    desk.type_text("Widgt")
    desk.key("Left")
    desk.type_text("e")  # Widget: Left moved the caret within the cell
    desk.key("Down")
    desk.type_text("Gadget")
    desk.key("Down")
    desk.type_text("Bolt")
    desk.key("Up", "Up", "Tab")  # back to the first line, then its quantity
    for quantity in ("3", "2", "10"):
        desk.type_text(quantity)
        desk.key("Down")
    desk.key("Tab")  # the third line's amount
    for amount in ("8.00", "14.50", "0.50"):
        desk.type_text(amount)
        desk.key("Up")
    # The first line's amount was slipped: Home, the digits before it, then End and Enter.
    desk.key("Home")
    desk.type_text("37")
    desk.key("Delete")
    desk.key("End")
    desk.key("Return")
    # A name typed into the wrong line is taken back by Esc: the line keeps what it held.
    desk.click((x + 70, y + 30))
    desk.type_text("Nut")
    desk.key("Escape")
    desk.click(desk.find(program, None, "金额", within=bill))
    desk.type_text("60.00")
    desk.screenshot("typed")
    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    packed = "|".join(f"{r};{c}:{text}" for r, item in enumerate(ITEMS, 1) for c, text in enumerate(item, 1))
    rows = desk.query(f"SELECT 明细 FROM {TABLE}")
    e2e.check(rows == [(packed,)], f"the stored bill holds each item where it was typed: {rows}")

    # 票据查询 from bill entry's tool bar, its 打印 through the print dialog.
    desk.click(desk.find(program, "push button", "票据查询", within=bill))
    records = desk.find(program, "frame", "票据查询 - 银行支票", what="the window 票据查询 - 银行支票")
    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=records, what="the menu 文件"))
    desk.click(desk.find(program, "menu item", "打印", what="the menu item 打印"))
    dialog = desk.find(program, "dialog", None, what="the print dialog")
    desk.click(desk.find(program, "push button", re.compile(r"^(打印|Print)"), within=dialog, what="the dialog's 打印"))
    shutil.copy(e2e.cups_pdf(job), os.path.join(e2e.output_dir(), "list_printed.pdf"))
    # The queue's own PDF keeps some of the report font's glyphs only as pictures without their
    # letters (cups-pdf's conversion through PostScript); the document the program handed the
    # queue holds the page's text as printed.
    document = e2e.cups_document(job)
    shutil.copy(document, os.path.join(e2e.output_dir(), "list_handed_to_queue.pdf"))
    words = e2e.pdf_words(document)
    lines = page_lines(words)
    # Every word of the list prints at a readable size: at least 2.5 mm (7.1 points) high, however
    # many lines a row's 表格 holds; the row grows instead of its text shrinking.
    small = [(word, round((y1 - y0) / 72 * 25.4, 2)) for word, _x0, y0, _x1, y1 in words if (y1 - y0) < 2.5 / 25.4 * 72]
    e2e.check(not small, f"every word of the printed list is at least 2.5 mm high: {small}")
    for item in ITEMS:  # 明细 is the list's last column: a line of the page ends with the item
        e2e.check(any(line[-3:] == list(item) for line in lines),
                  f"the list's page prints the item {' '.join(item)} on a line of its own: {lines}")
    del frame


e2e.run(main)
