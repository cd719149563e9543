# e2e: cups
"""The font dialog's size box takes what it can print. The designer on the cheque, 收款人 picked, a
click on 字体's value; in the dialog's size box (a click, Ctrl+A) 10.5 (五号) typed and 确定: refused
with one message saying the text prints in whole points, the dialog staying with 10.5 in its box
(never read as 105); 1,5 the same; 11 typed over it and 确定: 字体 shows 11 and 打印字体 follows; 保存 asks
nothing and the row stores 11 to show and to print; bill entry prints the payee at 11 pt a character
(pdftotext -bbox)."""
import re

import vd_e2e as e2e
from cheque_e2e import program_printing_on_queue
from designer_e2e import Designer, caption, payee_printed_width, row, type_font_size

CUSTOMER = "华东五金有限公司"


def main(desk):
    program, job = program_printing_on_queue(desk)
    frame = desk.login(program)
    designer = Designer(desk, program, frame)
    designer.open()
    designer.pick("收款人")
    desk.click(designer.value_point(caption("字体")))
    for typed, message in (("10.5", "字号“10.5”不是整数：文字按整磅打印"), ("1,5", "字号“1,5”不是数字")):
        dialog, box = type_font_size(desk, program, typed)
        desk.answer(program, message)
        e2e.wait_until(lambda: desk.showing(dialog) and desk.text_of(box) == typed, 5,
                       lambda: f"the dialog to stay with {typed} in its size box: {desk.text_of(box)!r}")
    desk.screenshot("refused")
    type_font_size(desk, program, "11")
    desk.wait_gone(program, "dialog", re.compile("字体"))
    e2e.wait_until(lambda: "11" in designer.value_of("字体"), 10, lambda: f"字体 to show 11 pt: {designer.value_of('字体')}")
    e2e.wait_until(lambda: "11" in designer.value_of("打印字体"), 10,
                   lambda: f"打印字体 to follow to 11 pt: {designer.value_of('打印字体')}")
    desk.click(desk.find(program, "push button", "保存", within=designer.window))
    desk.answer(program, "保存成功")  # nothing asked before it
    screen, printed = row(desk, "收款人", "M字体, p字体")
    e2e.check(screen.endswith("Size=11") and re.search(r"Size=11(,|$)", printed), f"stored at 11 pt to show and print: {screen}; {printed}")
    desk.click(desk.find(program, "push button", "退出", within=designer.window))
    designer.wait_closed()

    width = payee_printed_width(desk, program, job, CUSTOMER)
    e2e.check(abs(width - 8 * 11) <= 3, f"the eight characters print 11 pt each: {width:.1f} pt")


e2e.run(main)
