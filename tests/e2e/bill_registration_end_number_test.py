"""号码登记 reads 截止号码: the clerk types 起始号码 10203026 and 截止号码 10203030 and leaves 票据张数 at
its 25; the count follows the end number to 5, and 确  定 registers exactly the five cheques
10203026-10203030. An end number before the start is refused with one message naming both boxes,
and nothing is written."""
import re

import vd_e2e as e2e
from bill_account_e2e import new_bill_account


def numbers(desk, program):
    return [n for (n,) in desk.query("SELECT 票据号码 FROM [票据查询_银行支票] ORDER BY ID", program=program)]


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    new_bill_account(desk, program, frame, "银行支票")
    desk.double_click(desk.find(program, "table cell", "银行支票", within=frame, what="the account row"))
    ledger = desk.find(program, "frame", "票据管理 - 银行支票", what="the ledger")

    # An end number before the start: refused, naming both, nothing written.
    desk.click(desk.find(program, "push button", "号码登记", within=ledger))
    registration = desk.find(program, "dialog", "票据登记 - 银行支票", what="the registration dialog")
    desk.click(desk.find(program, "text", "截止号码", within=registration))
    desk.type_text("10203020")
    desk.click(desk.find(program, "text", "起始号码", within=registration))
    desk.type_text("10203026")
    desk.click(desk.find(program, "push button", "确  定", within=registration))
    desk.answer(program, re.compile("截止号码“10203020”与票据张数“25”不一致"))
    e2e.check(numbers(desk, program) == [], "nothing is registered")

    # The end number mended: the count follows it, and the five cheques are registered.
    end = desk.find(program, "text", "截止号码", within=registration)
    desk.click(end)
    desk.key("ctrl+a")
    desk.type_text("10203030")
    count = desk.find(program, "text", "票据张数", within=registration)
    e2e.wait_until(lambda: desk.text_of(count) == "5", 10, f"the count follows the end number, not {desk.text_of(count)!r}")
    desk.click(desk.find(program, "push button", "确  定", within=registration))
    desk.wait_gone(program, "dialog", "票据登记 - 银行支票")
    grid = desk.find(program, None, "fpSpread1", within=ledger, what="the ledger grid")
    desk.find(program, "table cell", "10203030", within=grid, what="the last cheque in the ledger")
    e2e.check(numbers(desk, program) == [str(n) for n in range(10203026, 10203031)],
              f"exactly the five cheques typed: {numbers(desk, program)}")


e2e.run(main)
