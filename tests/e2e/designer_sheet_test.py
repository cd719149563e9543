"""A new user designs the sample cheque in a maximised frame: the property sheet's captions read
whole, a width the sheet refuses ("1e12") is answered with a click on OK and changes nothing while
the designer stays in front, and the saved template keeps its rows."""
import re

import vd_e2e as e2e
from designer_e2e import Designer, caption, row


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    # The frame opens maximised.
    e2e.wait_until(lambda: desk.extents(frame)[2] >= 1270, 10, "the maximised frame")
    designer = Designer(desk, program, frame)
    designer.open()
    payee_before = row(desk, "收款人", "M左边距, M顶边距, M宽度, M高度")
    money_before = row(desk, "金额", "MT3, MT4")

    # Every caption reads whole: each row is at least as wide as its characters.
    designer.pick("金额")
    first = designer.item(caption("名称"))
    values_left = designer.value_point(caption("名称"))[0] - 40

    def shown_captions():
        return [acc for acc in desk.find_all(program, first.getRoleName(), re.compile(r"^\s*\S+$"), within=designer.window)
                if desk.extents(acc)[0] < values_left and desk.extents(acc)[0] >= desk.extents(first)[0] - 40]

    def sheet_rows():
        shown = shown_captions()
        return shown if len(shown) >= 10 and any(acc.name.strip() == "最低位" for acc in shown) else None

    captions = e2e.wait_until(sheet_rows, 10, "the sheet of 金额 to show its rows, 最低位 among them")
    for acc in captions:
        text = acc.name.strip()
        e2e.check(desk.extents(acc)[2] >= 11 * len(text), f"the caption {text} shows whole ({desk.extents(acc)})")
    e2e.check(any(acc.name.strip() == "最低位" for acc in captions), "the sheet of 金额 shows 最低位")
    desk.screenshot("sheet-of-money")

    # A width the cell cannot hold: a message, answered by a click, and the old width.
    designer.pick("收款人")
    designer.type_into("宽度", "1e12")
    designer.answer("“宽度”只能是")
    e2e.wait_until(lambda: desk.find_all(program, None, str(payee_before[2]), within=designer.window), 10,
                   "宽度 to show the old width")

    # Saved: the rows in 模板明细表 are as they were.
    desk.click(desk.find(program, "push button", "保存", within=designer.window))
    desk.answer(program, "保存成功")
    e2e.check(row(desk, "收款人", "M左边距, M顶边距, M宽度, M高度") == payee_before, "收款人 keeps its geometry")
    e2e.check(row(desk, "金额", "MT3, MT4") == money_before, "金额 keeps its digits")
    desk.screenshot("saved")


e2e.run(main)
