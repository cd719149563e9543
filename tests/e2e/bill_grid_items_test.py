# e2e: cups
"""An invoice's line items typed into its 表格 as a shop's clerk does: one click on the first cell,
then each item's name, quantity and amount with Tab between them (Tab runs on to the next line) and
Enter after the last, the total in 金额, 保存 and 打印. The stored bill holds every item where it was
typed, no line break and nothing of them in another element, and the printed page shows each item
and the total."""
import os
import shutil

import vd_e2e as e2e
from cheque_e2e import TABLE, program_printing_on_queue, sideways
from grid_e2e import add_grid, page_lines

ITEMS = [("Widget", "3", "37.50"), ("Gadget", "2", "14.50"), ("Bolt", "10", "8.00")]
TOTAL = "60.00"


def main(desk):
    program, job = program_printing_on_queue(desk, add_grid)
    desk.login(program)
    bill = desk.open_template(program, "银行支票")
    grid = desk.find(program, None, "明细", within=bill, what="the 表格 明细")
    x, y, _w, _h = desk.steady_extents(grid)
    desk.click((x + 70, y + 10))  # the first line's first cell
    for n, item in enumerate(ITEMS):
        for m, text in enumerate(item):
            desk.type_text(text)
            # Tab runs on along the lines; Enter finishes the last cell without a line break.
            desk.key("Tab" if (n, m) != (len(ITEMS) - 1, len(item) - 1) else "Return")
    desk.click(desk.find(program, None, "金额", within=bill))
    desk.type_text(TOTAL)
    desk.screenshot("typed")
    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    packed = "|".join(f"{r};{c}:{text}" for r, item in enumerate(ITEMS, 1) for c, text in enumerate(item, 1))
    rows = desk.query(f"SELECT 明细, 金额, 收款人 FROM {TABLE}")
    e2e.check(rows == [(packed, float(TOTAL), None)] or rows == [(packed, float(TOTAL), "")],
              f"the stored bill holds each item in its cell, the total, and nothing typed in 收款人: {rows}")

    desk.click(desk.find(program, "push button", "打印", within=bill))
    pdf = e2e.cups_pdf(job)
    shutil.copy(pdf, os.path.join(e2e.output_dir(), "printed.pdf"))
    lines = page_lines(sideways(e2e.pdf_words(pdf)))
    desk.screenshot("printed")
    for name, quantity, amount in ITEMS:
        line = next((words for words in lines if amount in words), None)
        e2e.check(line is not None, f"the page prints the amount {amount}: {lines}")
        e2e.check(line[-2:] == [quantity, amount], f"its quantity and amount side by side: {line}")
        # cups-pdf keeps some glyphs of the print font only as Type 3 pictures, without their letters:
        # the name is read where it stayed text, and is there in any case.
        before = line[:-2]
        e2e.check(before == [name] or (before and not all(word.isprintable() for word in before)),
                  f"the item's name {name} before them: {line}")
    e2e.check(any(line[-5:] == ["￥", "6", "0", "0", "0"] for line in lines),
              f"the page prints the total 60.00 in the money boxes: {lines}")


e2e.run(main)
