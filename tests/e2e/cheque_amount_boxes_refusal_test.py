"""The sample cheque's 金额 (amount boxes 亿 to 分) typed with real keys: 12.341 and Tab is refused with
one message that names 金额 and quotes what was typed (the boxes keep 12.34 and never make 12.31 of
it); 保存 meets the refusal again and stores nothing. Backspace takes back the third decimal, and 保存
stores 12.34, the amount the boxes show."""
import re

import vd_e2e as e2e
from cheque_e2e import TABLE

REFUSED = re.compile("“金额”是金额.*“12.341”不行")


def main(desk):
    program = desk.start_program()
    desk.login(program)
    bill = desk.open_template(program, "银行支票")
    amount = desk.find(program, None, "金额", within=bill)
    desk.click(amount)
    desk.type_text("12.341")
    desk.key("Tab")
    desk.answer(program, REFUSED)
    e2e.check(not desk.find_all(program, re.compile("^(dialog|alert)$"), None), "one message, none after it")
    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, REFUSED)
    desk.screenshot("refused")
    e2e.check(desk.query(f"SELECT 金额 FROM {TABLE}", program=program) == [], "nothing stored after the refusal")
    # The focus is still in the boxes: Backspace takes the refused key back, 保存 stores what they show.
    desk.key("BackSpace")
    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    rows = desk.query(f"SELECT 金额 FROM {TABLE}", program=program)
    e2e.check(rows == [(12.34,)], f"the amount the boxes show is stored: {rows}")


e2e.run(main)
