# e2e: cups
"""A receipt of two lines with half cents, typed as a clerk types it (0.5 × 12.35 is 6.175, 1.5 × 17.05
is 25.575), saved and printed: the paper shows the lines 6.18 and 25.58, their total 31.76 (not the
31.75 of the unrounded lines) and its words; 票据查询 shows 31.76 in 合计 and in 大写金额, and its .xls
export, read back by xlrd, holds 31.76 in both. One amount everywhere.

Before the lines, the clerk types 227.735 into 合计, an amount the words read: a click on 收款人 and
then 保存 are each refused with one message naming 合计, the typing stays in the box on the screen
and nothing is stored; the clerk empties the box and goes on."""
import re

import summary_e2e
import vd_e2e as e2e
from cheque_e2e import program_printing_on_queue
from receipt_e2e import TABLE, in_column, make_receipt, type_lines

LINES = [("Pen", "0.5", "12.35"), ("Ruler", "1.5", "17.05")]
WORDS = "叁拾壹元柒角陆分"
REFUSED = re.compile("“合计”是金额.*“227.735”")


def main(desk):
    program, job = program_printing_on_queue(desk, make_receipt)
    frame = desk.login(program)
    bill = desk.open_template(program, "银行支票")
    total = desk.find(program, "text", "合计", within=bill)
    desk.click(total)
    desk.type_text("227.735")
    desk.click(desk.find(program, "text", "收款人", within=bill))
    desk.answer(program, REFUSED)
    e2e.check(desk.text_of(total) == "227.735", f"the typing stays in 合计: {desk.text_of(total)!r}")
    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, REFUSED)
    desk.screenshot("refused")
    e2e.check(desk.text_of(total) == "227.735", f"the typing stays in 合计 after 保存: {desk.text_of(total)!r}")
    e2e.check(not desk.query(f"SELECT ID FROM {TABLE}", program=program), "no bill stored after the refusal")
    # The focus is back in 合计: the clerk empties it, and the formula fills it from the lines.
    desk.key("ctrl+a")
    desk.key("BackSpace")
    type_lines(desk, program, bill, LINES)
    desk.click(desk.find(program, "text", "收款人", within=bill))
    desk.type_text("Grid Co")
    capitals = desk.find(program, "text", "大写金额", within=bill)
    e2e.wait_for_value(lambda: desk.text_of(capitals), WORDS, 10, "the words bill entry shows for the total")
    desk.screenshot("typed")
    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    rows = desk.query(f"SELECT 明细, 合计, 大写金额 FROM {TABLE}", program=program)
    e2e.check(len(rows) == 1, f"one receipt stored, not {rows}")
    packed, total, in_words = rows[0]
    e2e.check("1;4:6.18" in packed and "2;4:25.58" in packed, f"the stored lines to the fen: {packed}")
    e2e.check((total, in_words) == (31.76, 31.76), f"the stored total and its words' amount 31.76, not {total}, {in_words}")

    desk.click(desk.find(program, "push button", "打印", within=bill))
    printed = [word for word, *_box in e2e.pdf_words(e2e.cups_pdf(job))]
    desk.screenshot("printed")
    for word in ("6.18", "25.58", "31.76"):
        e2e.check(word in printed, f"the paper shows {word}: {printed}")
    # cups-pdf keeps some glyphs of the print font only as Type 3 pictures, without their letters:
    # the words are read where they stayed text, and are there, a glyph a character, in any case.
    glyphs = [word for word in printed if not word.isprintable()]
    e2e.check(WORDS in printed or len(glyphs) == len(WORDS), f"the paper shows the words {WORDS}: {printed}")
    e2e.check("31.75" not in printed and "6.175" not in printed, f"and no unrounded figure: {printed}")

    desk.click(desk.find(program, "menu item", re.compile(r"^编辑"), within=bill))
    desk.click(desk.find(program, "menu item", "退出", within=bill))
    desk.wait_gone(program, "frame", "票据打印 - 银行支票")
    records, grid = desk.open_stored_bills(program, frame)
    in_column(desk, program, grid, "合计", "31.76")
    in_column(desk, program, grid, "大写金额", "31.76")
    desk.screenshot("listed")

    read = summary_e2e.exported(desk, program, records, "收据.xls")
    cells = read["xlrd"]
    names = [c[1] for c in cells[0]]
    exported = {name: cells[1][names.index(name)][1] for name in ("合计", "大写金额") if name in names}
    e2e.check(exported.get("合计") == 31.76 and exported.get("大写金额") in (31.76, "31.76"),
              f"the workbook holds 31.76 in 合计 and 大写金额, not {exported}")


e2e.run(main)
