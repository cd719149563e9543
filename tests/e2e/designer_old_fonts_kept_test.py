# e2e: cups
"""A cheque whose 收款人 shows 12 pt and prints 9 pt, as the 字体 of old left it: opened in the designer
(票据设计 from the library) it names 收款人 with both fonts; 否 keeps it: 退出 asks nothing and leaves
every row as stored, the designer opened again asks nothing (the canvas takes the first click), and
bill entry prints the payee at 9 pt, as the template always printed it (pdftotext -bbox)."""
import re

import vd_e2e as e2e
from cheque_e2e import program_printing_on_queue
from designer_e2e import Designer, payee_printed_width, payee_shown_12_printed_9, reopened_asking_nothing

NAMED = "收款人：字体 宋体 12，打印字体 宋体 9"
CUSTOMER = "华东五金有限公司"
ROWS = "SELECT * FROM 模板明细表 WHERE 票据模板名称='银行支票' ORDER BY 模板明细ID"


def main(desk):
    program, job = program_printing_on_queue(desk, payee_shown_12_printed_9)
    frame = desk.login(program)
    stored = desk.query(ROWS)
    designer = Designer(desk, program, frame)
    designer.open()
    box = desk.message_box(program, NAMED)
    desk.screenshot("named-on-opening")
    e2e.check(not desk.exists(program, None, re.compile("大写金额：字体"), within=box), "only the element apart is named")
    desk.answer(program, NAMED, button=re.compile(r"^否"))
    designer.pick("收款人")
    desk.click(desk.find(program, "push button", "退出", within=designer.window))
    designer.wait_closed()  # no question held it open
    e2e.check(desk.query(ROWS) == stored, "opened and closed, the template's rows are as stored")

    reopened_asking_nothing(designer)

    width = payee_printed_width(desk, program, job, CUSTOMER)
    e2e.check(abs(width - 8 * 9) <= 3, f"the eight characters print 9 pt each, as before: {width:.1f} pt")


e2e.run(main)
