# e2e: cups
"""A cheque's amount corrected in 票据查询 takes its amount in words along: the cheque saved with
12345.67 in bill entry gets `100` typed into its 金额 cell, Enter, 保存; the row holds 100 in both
columns, the words' cell cannot be typed into, and the cheque opened from the row and printed shows
壹佰元整 and nothing of the old amount. The page is read as text."""
import re
import time

import vd_e2e as e2e
from cheque_e2e import TABLE, fill_and_save, program_printing_on_queue

OLD_WORDS = "壹万贰仟叁佰肆拾伍元陆角柒分"


def main(desk):
    program, job = program_printing_on_queue(desk)
    bill = fill_and_save(desk, program)
    desk.click(desk.find(program, "menu item", re.compile(r"^编辑"), within=bill))
    desk.click(desk.find(program, "menu item", "退出", within=bill))
    desk.wait_gone(program, "frame", "票据打印 - 银行支票")
    frame = desk.main_window(program)
    records, grid = desk.open_stored_bills(program, frame)

    def stored():
        return desk.query(f"SELECT 金额, 大写金额 FROM {TABLE}", program=program)

    def in_column(header, text):
        """The cell showing `text` in the column under the title `header`."""
        title = desk.find(program, "table column header", header, within=grid, what=f"the title {header}")
        x = desk.steady_extents(title)[0]
        e2e.wait_until(lambda: [c for c in desk.find_all(program, "table cell", text, within=grid) if desk.extents(c)[0] == x],
                       10, f"{text} under {header}")
        return [c for c in desk.find_all(program, "table cell", text, within=grid) if desk.extents(c)[0] == x][0]

    def type_over(cell, text):
        desk.click(cell)
        desk.past_double_click(time.monotonic())
        desk.click(cell)
        desk.type_text(text)
        desk.key("Return")

    # The amount's cell typed over; the words' cell beside it follows on the screen.
    type_over(in_column("金额", "12,345.67"), "100")
    in_column("金额", "100.00")
    in_column("大写金额", "100.00")
    desk.click(desk.find(program, "push button", "保存", within=records))
    desk.answer(program, "保存成功")
    e2e.wait_until(lambda: [(float(a), float(w)) for a, w in stored()] == [(100.0, 100.0)], 10,
                   lambda: f"the row holds 100 in figures and words, not {stored()}")

    # The words' cell follows its amount and takes no typing of its own.
    type_over(in_column("大写金额", "100.00"), "5")
    in_column("大写金额", "100.00")
    e2e.check(not desk.find_all(program, "table cell", re.compile(r"^5"), within=grid), "nothing typed into the words")

    # The cheque opened from its row, then printed.
    desk.double_click(desk.find(program, "table cell", "ABC Trading", within=grid, what="the payee's cell"))
    bill = desk.find(program, "frame", "票据打印 - 银行支票", what="bill entry on the corrected cheque")
    capitals = desk.find(program, "text", "大写金额", within=bill)
    e2e.wait_for_value(lambda: desk.text_of(capitals), "壹佰元整", 10, "the words bill entry shows")
    desk.click(desk.find(program, "push button", "打印", within=bill))
    words_printed = [word for word, *_box in e2e.pdf_words(e2e.cups_pdf(job))]
    desk.screenshot("printed")
    e2e.check("壹佰元整" in words_printed, f"the page shows the new amount in words: {words_printed}")
    e2e.check(OLD_WORDS not in words_printed, f"and nothing of the old one: {words_printed}")


e2e.run(main)
