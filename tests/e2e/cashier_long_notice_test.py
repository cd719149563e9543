"""A 手工 that leaves a fee month whole, its notice read without scrolling sideways: bank account 100201
starts on 1 March 2023 at 10,000.00 in both books; a fee of 100.00 comes in every day from 03-01 to 03-20
but 03-10, the fee of 03-05 entered on 03-10, and the bank credits 300.00 on 03-03, 03-06, 03-09, 03-13
and 03-16 and 400.00 on 03-20. With the late fee any 100.00 of the days after may be what a deposit
took, so 手工 over every line ticks none. Its notice names the six deposits, each with the fees that
could make it up; it is too long for a box of its own and shows under a short prompt in a text that
scrolls down. Each of its lines wraps within the text's width: no scroll bar sideways, the text
within its box and the box within the screen."""
import re

import cashier_e2e as cash
import vd_e2e as e2e

FEE_DAYS = ["2023-03-%02d" % day for day in range(1, 21) if day != 5 and day != 10] + ["2023-03-10"]
DEPOSITS = [("2023-03-03", 300.0), ("2023-03-06", 300.0), ("2023-03-09", 300.0), ("2023-03-13", 300.0),
            ("2023-03-16", 300.0), ("2023-03-20", 400.0)]
LINES = ([("银行日记账", "100201", day, "收取服务费", 100.0, None) for day in sorted(FEE_DAYS)] +
         [("银行对账单", "100201", day, "存入服务费", None, amount) for day, amount in DEPOSITS])
PROMPT = "手工对账未能勾对全部所选记录，原因如下："
HEAD = "下列银行对账单记录不能确定对应哪些银行日记账记录：金额相符的对应方式不止一种，勾对日期各不相同。"
ADVICE = "请选中其中一笔银行对账单记录及可能与之对应的银行日记账记录，再手工对账。"
SCREEN = (1280, 1024)


def within(inner, outer):
    ix, iy, iw, ih = inner
    ox, oy, ow, oh = outer
    return ox <= ix and oy <= iy and ix + iw <= ox + ow and iy + ih <= oy + oh


def main(desk):
    program, frame = cash.start_on_cashier_page(desk, lambda path: cash.march_bank_account(path, LINES))
    window, statement, journal = cash.open_reconciliation(desk, program, frame)
    cash.tick_by_hand(desk, program, window, statement, journal, LINES)

    box = desk.message_box(program, PROMPT)
    text = desk.find(program, "text", "详细内容", within=box, what="the notice's text")
    notice = desk.text_of(text).split("\n")
    e2e.check(notice[0] == HEAD and notice[-1] == ADVICE, f"the notice from its head to its advice, not {notice}")
    for day, amount in DEPOSITS:
        deposit = f"{day}的银行对账单凭证（贷方{amount:,.2f}），可能与之对应的银行日记账记录："
        e2e.check(deposit in notice, f"{deposit} on a line of its own in {notice}")
    bx, by, bw, bh = desk.steady_extents(box)
    e2e.check(within((bx, by, bw, bh), (0, 0) + SCREEN), f"the notice within the screen, not at {(bx, by, bw, bh)}")
    e2e.check(within(desk.extents(text), (bx, by, bw, bh)), f"the notice's text {desk.extents(text)} within its box {(bx, by, bw, bh)}")
    # The text's scroll bars are its children; the one that scrolls sideways is wider than it is tall.
    sideways = [bar for bar in desk.find_all(program, "scroll bar", None, within=text) if desk.extents(bar)[2] > desk.extents(bar)[3]]
    e2e.check(not sideways, f"no scroll bar sideways under the notice, found {[desk.extents(bar) for bar in sideways]}")
    desk.screenshot("notice")
    desk.answer(program, PROMPT)

    e2e.check(all(tick is None for _, tick, _ in cash.tick_days(desk, program)), "no line ticked")
    desk.click(desk.find(program, "push button", "退出", within=window))
    desk.wait_gone(program, None, "Frm出纳管理_银行对账")


e2e.run(main)
