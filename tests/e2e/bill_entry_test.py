"""Filling the sample cheque with a mouse and keys: what was typed is what each command sees.

The payee is typed, the amount typed after a click left of its 元 box, then saved from the tool
bar, from the 编辑 menu and after a press on the disabled 最前: every stored row holds the text as
typed. Leaving 金额 for 大写金额 with a click shows the amount, not the capitals, in the edit box,
and leaving that again warns of nothing."""
import re

import vd_e2e as e2e

TABLE = "[票据查询_银行支票]"
CAPITALS = "壹万贰仟叁佰肆拾伍元陆角柒分"


def stored(desk):
    return desk.query(f"SELECT 收款人, 金额 FROM {TABLE} ORDER BY ID")


def retype(desk, field, text):
    desk.click(field)
    desk.key("ctrl+a")
    desk.type_text(text)


def main(desk):
    program = desk.start_program()
    desk.login(program)
    bill = desk.open_template(program, "银行支票")
    payee = desk.find(program, "text", "收款人", within=bill)
    amount = desk.find(program, None, "金额", within=bill)
    capitals = desk.find(program, "text", "大写金额", within=bill)

    # An empty amount takes its digits from 元 on wherever it was clicked (here its middle box).
    desk.click(payee)
    desk.type_text("ABC Trading")
    x, _y, width, _h = desk.extents(amount)
    desk.click(amount, dx=width // 3)
    desk.type_text("12345.67")
    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    e2e.check(stored(desk) == [("ABC Trading", 12345.67)], f"one row with the typed bill, not {stored(desk)}")
    e2e.check(desk.text_of(payee) == "ABC Trading", "the payee still shows what was typed")

    # 编辑 → 保存: the menu takes the keys for a while, the edit goes on and is saved as typed.
    retype(desk, payee, "XYZ Co")
    desk.click(desk.find(program, "menu item", re.compile("^编辑"), within=bill))
    desk.click(desk.find(program, "menu item", "保存", within=bill))
    desk.answer(program, "保存成功")
    e2e.check(stored(desk)[-1] == ("XYZ Co", 12345.67), f"the menu's save stored the typed payee: {stored(desk)}")

    # A press on a disabled tool bar button, then 保存.
    retype(desk, payee, "Third Party")
    desk.click(desk.find(program, "push button", "最前", within=bill))
    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    e2e.check(stored(desk)[-1] == ("Third Party", 12345.67), f"the typed payee survived the press: {stored(desk)}")

    # From 金额 to 大写金额 by a click: the formula has run first, the edit box shows the amount.
    desk.click(amount)
    desk.click(capitals)
    e2e.wait_until(lambda: desk.has_focus(capitals), 10, "大写金额 to take the focus")
    e2e.wait_until(lambda: CAPITALS not in desk.text_of(capitals), 10,
                   lambda: f"大写金额 edited as an amount, not as its capitals ({desk.text_of(capitals)!r})")
    desk.click(payee)
    # The caret in the payee box again: leaving 大写金额 has been handled, and a warning would
    # have taken the focus.
    e2e.wait_until(lambda: desk.has_focus(payee), 10, "the payee box to take the focus")
    e2e.wait_until(lambda: desk.text_of(capitals) == CAPITALS, 10, "大写金额 to show the capitals again")
    e2e.check(not desk.find_all(program, re.compile("^(dialog|alert)$")), "no warning on leaving 大写金额")
    desk.screenshot("filled")

    # 退出 shows on the tool bar (not behind its "»") and closes the window.
    desk.click(desk.find(program, "push button", "退出", within=bill))
    desk.wait_gone(program, "frame", "票据打印 - 银行支票")


e2e.run(main)
