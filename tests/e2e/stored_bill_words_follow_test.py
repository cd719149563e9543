# e2e: cups
"""A cheque's amount corrected in 票据查询 takes its amount in words along: the cheque saved with
12345.67 in bill entry gets `100` typed into its 金额 cell, Enter, 保存; the row holds 100 in both
columns, the words' cell cannot be typed into, and the cheque opened from the row and printed shows
壹佰元整 and nothing of the old amount. The page is read as text."""
import re
import time

import vd_e2e as e2e
from cheque_e2e import TABLE, reopened_and_printed, saved_cheque_in_records

OLD_WORDS = "壹万贰仟叁佰肆拾伍元陆角柒分"


def main(desk):
    program, job, records, grid = saved_cheque_in_records(desk)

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
    reopened_and_printed(desk, program, grid, job, "壹佰元整", OLD_WORDS)


e2e.run(main)
