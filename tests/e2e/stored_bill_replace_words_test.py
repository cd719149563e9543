# e2e: cups
"""An amount replaced in 票据查询 is read as a typed amount and takes its words along: the cheque saved
with 12345.67 in bill entry gets 替换 (精确匹配) of 12345.67 by `1e3`, which is refused with one
message naming 金额 and changes nothing; then by 1000 and 保存: the row holds 1000 in figures and words,
and the cheque opened from the row and printed shows 壹仟元整 and nothing of the old amount. The page
is read as text."""
import re

import vd_e2e as e2e
from cheque_e2e import TABLE, reopened_and_printed, saved_cheque_in_records

OLD_WORDS = "壹万贰仟叁佰肆拾伍元陆角柒分"


def main(desk):
    program, job, records, grid = saved_cheque_in_records(desk)

    def stored():
        return [(float(a), float(w)) for a, w in desk.query(f"SELECT 金额, 大写金额 FROM {TABLE}", program=program)]

    def replace(find, by):
        """替换 from the 编辑 menu: the texts typed, 精确匹配 ticked, 全部替换."""
        desk.click(desk.find(program, "menu item", re.compile(r"^编辑"), within=records))
        desk.click(desk.find(program, "menu item", "替换"))
        dialog = desk.find(program, "dialog", "替换", what="the replace dialog")
        find_box, replace_box = desk.find_all(program, "text", None, within=dialog)[:2]
        desk.click(find_box)
        desk.type_text(find)
        desk.click(replace_box)
        desk.type_text(by)
        desk.click(desk.find(program, "check box", "精确匹配", within=dialog))
        desk.click(desk.find(program, "push button", "全部替换", within=dialog))
        desk.wait_gone(program, "dialog", "替换")

    # An amount in exponent form is no amount a clerk types: one message naming the column, nothing changed.
    replace("12345.67", "1e3")
    desk.answer(program, re.compile(r"金额"))
    desk.find(program, "table cell", "12,345.67", within=grid, what="the amount as it was")
    e2e.check(stored() == [(12345.67, 12345.67)], f"nothing replaced, not {stored()}")

    # 1000 replaces the amount; its words follow it on the screen and into the row.
    replace("12345.67", "1000")
    e2e.wait_until(lambda: len(desk.find_all(program, "table cell", "1,000.00", within=grid)) == 2, 10,
                   "the amount and its words both showing 1,000.00")
    desk.click(desk.find(program, "push button", "保存", within=records))
    desk.answer(program, "保存成功")
    e2e.wait_until(lambda: stored() == [(1000.0, 1000.0)], 10, lambda: f"the row holds 1000 in figures and words, not {stored()}")

    # The cheque opened from its row, then printed.
    reopened_and_printed(desk, program, grid, job, "壹仟元整", OLD_WORDS)


e2e.run(main)
