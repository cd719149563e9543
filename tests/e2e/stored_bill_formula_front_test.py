"""The stored cheques of a template from elsewhere, its formula filling the amount in words. The clerk
opens its list and is asked, as the bills open, whether to trust the template: he answers 否. He
types 66 over 100.00 and presses Enter: one message says the formula did not run; the typing stays, and 保存 meets the same message with no
"保存成功" and nothing stored. Then an amount the column cannot hold, and a click on another cell:
one refusal, the editor keeps the typing. Through it all the window stays maximised in front of
the main window, where his clicks land."""
import re

import records_e2e
import summary_e2e
import vd_e2e as e2e

CHEQUES = (("Alpha Co", 100, "2026-03-02"), ("Beta Co", 200, "2026-03-05"))
TABLE = "[票据查询_银行支票]"
NOT_RUN = "模板公式没有运行"


def main(desk):
    program, frame = summary_e2e.start_with_cheques(
        desk, CHEQUES, "UPDATE 票据模板表 SET 外来模板 = -1 WHERE 票据模板名称 = '银行支票'")
    records, grid = desk.open_stored_bills(program, frame)
    _x, _y, full_width, full_height = desk.steady_extents(records)

    def stored():
        return desk.query(f"SELECT 收款人, 金额, 大写金额 FROM {TABLE} ORDER BY ID", program=program)

    def cell(name):
        return desk.find(program, "table cell", name, within=grid, what=f"the cell {name}")

    def in_front(what):
        """The window keeps its size, and a click on its 保存 reaches it."""
        _x, _y, width, height = desk.steady_extents(records)
        e2e.check(width >= full_width - 4 and height >= full_height - 4,
                  f"{what}: the window is still maximised, {width} × {height}, not {full_width} × {full_height}")
        e2e.check(desk.showing(records), f"{what}: the window is on show")

    before = stored()
    desk.answer(program, "来自其他单位", button=re.compile(r"^(否|No)"))
    records_e2e.open_cell(desk, cell("100.00"))
    desk.key("ctrl+a")
    desk.type_text("66")
    desk.key("Return")
    desk.answer(program, NOT_RUN)
    in_front("after 否")
    desk.screenshot("trust_refused")

    desk.click(desk.find(program, "push button", "保存", within=records))
    desk.answer(program, NOT_RUN)
    e2e.check(records_e2e.no_box(desk, program, "保存成功"), "no 保存成功 after the formula did not run")
    e2e.check(stored() == before, f"nothing stored, not {stored()}")
    in_front("after 保存")

    # The editor kept 66: Escape drops it, and an amount too large meets a click on another row.
    desk.key("Escape")
    records_e2e.open_cell(desk, cell("100.00"))
    desk.key("ctrl+a")
    desk.type_text("99999999999999999")
    desk.click(cell("Beta Co"))
    desk.answer(program, "“金额第1行”须在")
    e2e.check(records_e2e.no_box(desk, program, "金额", wait=1.0), "one refusal, not two")
    in_front("after the click on another cell")
    desk.key("Return")  # the editor still holds the typing: Enter meets the refusal again
    desk.answer(program, "“金额第1行”须在")
    e2e.check(stored() == before, f"nothing stored, not {stored()}")
    desk.screenshot("refused_click_kept")


e2e.run(main)
