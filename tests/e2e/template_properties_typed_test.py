"""票据设计 (银行支票) → 模板属性, the page size as a user types it (click, Ctrl+A, the number): 确  定
judges what the boxes show, and nothing is said while typing. 页宽 "1,5", 17 digits and 0.0001 in
页高 (a page must be at least 1 mm to print) and an emptied 页高 are each refused with one message
naming the box, the dialog staying open and the row keeping 240 × 80. 1,000 × 297 is then stored as
the number it groups, and the next opening shows it without a word."""
import re

import vd_e2e as e2e
from designer_e2e import Designer
from system_e2e import box_beside

PROPERTIES = "模板属性 - 银行支票"
SIZE = "SELECT 页宽, 页高 FROM 票据模板表 WHERE 票据模板名称='银行支票'"


def open_properties(desk, program, designer):
    desk.click(desk.find(program, "push button", "模板属性", within=designer.window, what="the tool 模板属性"))
    return desk.find(program, "dialog", PROPERTIES, what="the dialog " + PROPERTIES)


def retype(desk, box, text):
    desk.click(box)
    desk.key("ctrl+a")
    desk.type_text(text)
    e2e.wait_until(lambda: desk.text_of(box) == text, 5, f"the box to show {text!r}")


def refused(desk, program, dialog, message):
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.answer(program, message)
    e2e.check(desk.exists(program, "dialog", PROPERTIES), f"the dialog stays open after “{message}”")
    e2e.check(desk.query(SIZE) == [(240, 80)], f"the row keeps 240 × 80, not {desk.query(SIZE)}")


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    designer = Designer(desk, program, frame)
    designer.open()
    dialog = open_properties(desk, program, designer)
    width = box_beside(desk, program, dialog, "页宽：")
    height = box_beside(desk, program, dialog, "页高：")

    # "1," on the way to "1,5" is said nowhere: a box would take the "5" typed after it.
    retype(desk, width, "1,5")
    e2e.check(not desk.exists(program, "label", re.compile("请输入数字")), "no word while typing 1,5")
    refused(desk, program, dialog, "“页宽”须填数字（如 1234.56），“1,5”不是数字。")

    retype(desk, width, "240")
    retype(desk, height, "12345678901234567")
    refused(desk, program, dialog, "“页高”须在 1 到 10000 之间。")
    retype(desk, height, "0.0001")
    refused(desk, program, dialog, "“页高”须在 1 到 10000 之间。")

    desk.click(height)
    desk.key("ctrl+a", "BackSpace")
    e2e.wait_until(lambda: desk.text_of(height) == "", 5, "页高 emptied")
    refused(desk, program, dialog, "“页高”须填数字，不能空着。")

    retype(desk, width, "1,000")
    retype(desk, height, "297")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", PROPERTIES)
    e2e.check(desk.query(SIZE) == [(1000, 297)], f"the size stored as shown, not {desk.query(SIZE)}")

    # The next opening shows the stored size, and no word about values that are not valid.
    dialog = open_properties(desk, program, designer)
    e2e.wait_for_value(lambda: (desk.text_of(box_beside(desk, program, dialog, "页宽：")),
                                desk.text_of(box_beside(desk, program, dialog, "页高："))),
                       ("1000", "297"), 10, "模板属性 showing the stored size")
    e2e.check(not desk.exists(program, "label", re.compile("不是有效的数值")), "no word of invalid values")
    desk.click(desk.find(program, "push button", "取  消", within=dialog))
    desk.wait_gone(program, "dialog", PROPERTIES)


e2e.run(main)
