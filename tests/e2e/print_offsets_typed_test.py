# e2e: cups
"""Distances typed as people type them (click, Ctrl+A, the number) are read as the grids read
numbers, within what each box takes. Bill entry's 页面: 右移 1e3 and 5000 are refused naming 右移
(the second as too large, saying what it takes); -7.5 is stored. 打印方案 → 修  改: 顶边距 -5 (its
up-down runs from 0 to 100) and 1e3 are refused with one message naming the box, before any
question about the test print, and the wizard stays on its page; 5.5 is stored."""
import os
import re

import vd_e2e as e2e
from system_e2e import system_item

SCHEME = "SELECT 顶边距, 左边距 FROM 打印方案表 WHERE 打印机名称=?"
SHIFT = "SELECT 右移, 下移 FROM 票据模板表 WHERE 票据模板名称='银行支票'"
WIZARD = "修改打印方案"
SETTINGS = "页面设置 - 银行支票"


def retype(desk, box, text):
    desk.click(box)
    desk.key("ctrl+a")
    desk.type_text(text)
    e2e.wait_until(lambda: desk.text_of(box) == text, 5, f"the box to show {text}")


def main(desk):
    queue = os.environ["VD_CUPS_QUEUE"]
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    e2e.execute_account_set(account, "INSERT INTO 打印方案表 (打印机名称, 默认, 顶边距, 左边距) VALUES (?, -1, 10, 10)", (queue,))
    e2e.execute_account_set(account, "UPDATE 票据模板表 SET 打印机名称=? WHERE 票据模板名称='银行支票'", (queue,))
    program = desk.start_program(folder)
    frame = desk.login(program)

    # The template's overall shift, through bill entry's 页面.
    bill = desk.open_template(program, "银行支票")
    desk.click(desk.find(program, "push button", "页面", within=bill, what="bill entry's 页面"))
    dialog = desk.find(program, "dialog", SETTINGS, what="the print settings dialog")
    right = desk.find(program, "text", "右移", within=dialog)
    ok = desk.find(program, "push button", "确  定", within=dialog)
    for typed, message in (("1e3", "整体打印偏移的“右移”必须是数字！"), ("5000", "“右移”须在 -1000 到 1000 之间。")):
        retype(desk, right, typed)
        desk.click(ok)
        desk.answer(program, message)
        e2e.check(desk.exists(program, "dialog", SETTINGS), f"the dialog stays after {typed}")
        e2e.check(desk.query(SHIFT) == [(0, 0)], f"nothing stored after {typed}: {desk.query(SHIFT)}")
    retype(desk, right, "-7.5")
    desk.click(ok)
    desk.wait_gone(program, "dialog", SETTINGS)
    e2e.check(desk.query(SHIFT) == [(-7.5, 0)], f"the typed shift stored: {desk.query(SHIFT)}")

    desk.close_window(bill)
    desk.wait_gone(program, None, "票据打印 - 银行支票")

    # The scheme's margins, through the wizard's last page.
    e2e.show_system_page(desk, program, frame)
    schemes = system_item(desk, program, frame, "打印方案", "打印方案")
    desk.click(desk.find(program, "table cell", queue, within=schemes))
    e2e.wait_until(lambda: desk.exists(program, "label", "10mm", within=schemes), 5, "the scheme's margins shown")
    desk.click(desk.find(program, "push button", "修  改", within=schemes))
    wizard = desk.find(program, "dialog", WIZARD)
    next_step = desk.find(program, "push button", "下一步", within=wizard)
    for _page in range(4):
        desk.click(next_step)
    top = desk.find(program, "text", "顶边距(mm)：", within=wizard)
    finish = desk.find(program, "push button", "完成", within=wizard)
    for typed, message in (("-5", "“顶边距”须在 0 到 100 之间。"), ("1e3", "顶边距非数字或为空！")):
        retype(desk, top, typed)
        desk.click(finish)
        # The box is judged first: its refusal is the one message, with no question before it.
        desk.answer(program, message)
        e2e.check(desk.exists(program, "dialog", WIZARD), f"the wizard stays after {typed}")
        e2e.check(desk.query(SCHEME, (queue,)) == [(10, 10)], f"nothing stored after {typed}: {desk.query(SCHEME, (queue,))}")
    retype(desk, top, "5.5")
    desk.click(finish)
    desk.answer(program, "尚未进行打印测试", button=re.compile("^(是|Yes)"))
    desk.wait_gone(program, "dialog", WIZARD)
    e2e.check(desk.query(SCHEME, (queue,)) == [(5.5, 10)], f"the typed margin stored: {desk.query(SCHEME, (queue,))}")


e2e.run(main)
