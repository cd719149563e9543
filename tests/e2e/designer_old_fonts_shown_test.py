# e2e: cups
"""A cheque whose 收款人 shows 12 pt and prints 9 pt, as the 字体 of old left it: opened in the designer
it names 收款人 with both fonts; 是 has it print as shown: the sheet's 打印字体 shows 12, 退出 asks to save
(是), the row stores 12 pt to print; the designer opened again asks nothing, and bill entry prints the
payee at 12 pt, as the canvas and bill entry show it (pdftotext -bbox)."""
import re

import vd_e2e as e2e
from cheque_e2e import program_printing_on_queue
from designer_e2e import Designer, payee_printed_width, payee_shown_12_printed_9, reopened_asking_nothing, row

NAMED = "收款人：字体 宋体 12，打印字体 宋体 9"
CUSTOMER = "华东五金有限公司"


def main(desk):
    program, job = program_printing_on_queue(desk, payee_shown_12_printed_9)
    frame = desk.login(program)
    designer = Designer(desk, program, frame)
    designer.open()
    desk.answer(program, NAMED, button=re.compile(r"^是"))
    designer.pick("收款人")
    e2e.wait_until(lambda: "12" in designer.value_of("打印字体"), 10,
                   lambda: f"打印字体 to show 12 pt: {designer.value_of('打印字体')}")
    desk.screenshot("printed-as-shown")
    desk.click(desk.find(program, "push button", "退出", within=designer.window))
    desk.answer(program, "是否保存对模板的更改？", button=re.compile(r"^是"))
    designer.wait_closed()
    screen, printed = row(desk, "收款人", "M字体, p字体")
    e2e.check(screen.endswith("Size=12") and "Size=12" in printed, f"收款人 stored to show and print at 12 pt: {screen}; {printed}")

    reopened_asking_nothing(designer)

    width = payee_printed_width(desk, program, job, CUSTOMER)
    e2e.check(abs(width - 8 * 12) <= 3, f"the eight characters print 12 pt each, as shown: {width:.1f} pt")


e2e.run(main)
