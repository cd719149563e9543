# e2e: cups
"""A newcomer prints before any print scheme exists: 打印 asks "系统尚未创建打印方案,是否现在创建?",
是 opens 打印方案, 添  加 walks the wizard to its last page, where 顶边距 and 左边距 already hold 10,
the value that prints bills where they were drawn, and the words beside the boxes say so. 完成 as
shown (without a calibration page, after its question) stores 10 and 10; the list closed, the bill
prints."""
import os
import re

import vd_e2e as e2e
from system_e2e import scheme_wizard_to_distances


def main(desk):
    queue = e2e.cups_text_queue(os.environ["VD_CUPS_QUEUE"])
    folder = desk.make_program_folder()
    e2e.execute_account_set(e2e.account_set_of(folder), "UPDATE 票据模板表 SET 打印机名称 = ? WHERE 票据模板名称 = '银行支票'",
                            (queue,))
    program = desk.start_program(folder)
    desk.login(program)
    bill = desk.open_template(program, "银行支票")
    desk.click(desk.find(program, "text", "收款人", within=bill))
    desk.type_text("ABC")
    desk.click(desk.find(program, "push button", "打印", within=bill))
    desk.answer(program, "系统尚未创建打印方案,是否现在创建?", button=re.compile(r"^是"))

    schemes = desk.find(program, "dialog", "打印方案", what="the list of print schemes")
    wizard, _pdf = scheme_wizard_to_distances(desk, program, schemes, queue)
    finish = desk.find(program, "push button", "完成", within=wizard)
    top = desk.find(program, "text", "顶边距(mm)：", within=wizard)
    left = desk.find(program, "text", "左边距(mm)：", within=wizard)
    e2e.check((desk.text_of(top), desk.text_of(left)) == ("10", "10"),
              f"the boxes start at 10: {desk.text_of(top)}, {desk.text_of(left)}")
    said = desk.find(program, "label", re.compile(r"^填 10 时按模板上画的位置打印"), within=wizard, what="the words beside the boxes")
    sx, sy, sw, sh = desk.steady_extents(said)
    wx, wy, ww, wh = desk.steady_extents(wizard)
    e2e.check(desk.steady_extents(top)[0] < sx and sx + sw <= wx + ww and sy + sh <= wy + wh,
              f"the words stand right of the boxes, inside the wizard: {(sx, sy, sw, sh)} in {(wx, wy, ww, wh)}")
    desk.screenshot("the-measured-distances")

    desk.click(finish)
    desk.answer(program, "系统检测到尚未进行打印测试", button=re.compile(r"^是"))
    desk.wait_gone(program, "dialog", "添加打印方案")
    rows = desk.query("SELECT 打印机名称, 默认, 顶边距, 左边距 FROM 打印方案表")
    e2e.check(rows == [(queue, -1, 10, 10)], f"the scheme as shown: 10 and 10, the default: {rows}")
    desk.click(desk.find(program, "table cell", queue, within=schemes))
    desk.key("Escape")
    desk.wait_gone(program, "dialog", "打印方案")
    words = [word for word, *_box in e2e.pdf_words(e2e.cups_pdf(int(os.environ["VD_CUPS_JOB"])))]
    e2e.check("ABC" in words, f"the bill prints once the scheme is made: {words}")


e2e.run(main)
