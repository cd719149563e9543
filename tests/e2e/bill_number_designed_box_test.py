# e2e: cups
"""A bill numbered as an office makes it: in the designer a text box is drawn on the sample cheque with
the tool and the mouse and its 分类 turned to 连续编号 on the sheet (which sets the grey prompt
请输入起始号码), and the template saved. On the empty set, bill entry asks the first cheque's starting
number when 打印 is clicked (0001 typed); bill entry closed and opened again, the next cheque is
printed without touching the box. Each paper carries the number its stored row holds; none is blank."""
import re

import vd_e2e as e2e
from cheque_e2e import TABLE, program_printing_on_queue
from designer_e2e import TEMPLATE, Designer, drag

NUMBER = re.compile(r"^0\d{3}$")  # the bill numbers, not the year of the date
BOX = "编辑框0"


def print_cheque(desk, program, payee_name, job, starting=None):
    """Bill entry opened afresh, the payee and an amount typed, 打印 (answering the starting number when asked),
    bill entry closed; the paper's words."""
    bill = desk.open_template(program, TEMPLATE)
    desk.click(desk.find(program, "text", "收款人", within=bill))
    desk.type_text(payee_name)
    desk.click(desk.find(program, None, "金额", within=bill))
    desk.type_text("250")
    desk.click(desk.find(program, "push button", "打印", within=bill))
    if starting:
        desk.answer_input_box(program, re.compile("起始号码"), starting)
    words = [w[0] for w in e2e.pdf_words(e2e.cups_pdf(job))]
    desk.screenshot("printed-" + payee_name)
    desk.click(desk.find(program, "menu item", re.compile(r"^编辑"), within=bill))
    desk.click(desk.find(program, "menu item", "退出", within=bill))
    desk.wait_gone(program, "frame", "票据打印 - " + TEMPLATE)
    return words


def main(desk):
    program, job = program_printing_on_queue(desk)
    frame = desk.login(program)
    designer = Designer(desk, program, frame)
    designer.open()
    # The canvas's origin on the screen: where the payee's box shows, less its place on the canvas.
    (left, top), = desk.query("SELECT M左边距, M顶边距 FROM 模板明细表 WHERE 票据模板名称=? AND 控件名称='收款人'", (TEMPLATE,))
    x, y, _w, _h = desk.steady_extents(desk.find(program, None, "收款人", within=designer.window))
    origin = (x - int(left), y - int(top))
    desk.click(desk.find(program, "push button", "编辑框", within=designer.window, what="the tool 编辑框"))
    drag(desk, (origin[0] + 700, origin[1] + 20), (origin[0] + 900, origin[1] + 46))
    desk.find(program, None, BOX, within=designer.window, what="the drawn " + BOX)
    designer.pick_entry("分类", "连续编号")
    e2e.wait_until(lambda: designer.value_of("提示输入") == "请输入起始号码", 10, "the sheet to set the prompt 请输入起始号码")
    desk.click(desk.find(program, "push button", "保存", within=designer.window))
    desk.answer(program, "保存成功")
    stored = desk.query("SELECT MT1, MT12 FROM 模板明细表 WHERE 票据模板名称=? AND 控件名称=?", (TEMPLATE, BOX))
    e2e.check(stored == [("10", "请输入起始号码")], f"the box stored as the sheet made it: {stored}")
    desk.click(desk.find(program, "push button", "退出", within=designer.window))
    desk.wait_gone(program, None, "票据设计 - " + TEMPLATE)

    papers = {}
    papers["Apple"] = print_cheque(desk, program, "Apple", job, starting="0001")
    papers["Pear"] = print_cheque(desk, program, "Pear", job + 1)
    rows = dict(desk.query(f"SELECT 收款人, [{BOX}] FROM {TABLE}"))
    e2e.check(sorted(rows) == ["Apple", "Pear"], f"one row per receipt printed: {rows}")
    for payee_name, words in papers.items():
        numbers = [w for w in words if NUMBER.match(w)]
        e2e.check(payee_name in words and numbers == [rows[payee_name]],
                  f"{payee_name}'s paper carries its row's number {rows[payee_name]}: {words}")
    e2e.check(rows == {"Apple": "0001", "Pear": "0002"}, f"the numbers run from the starting number: {rows}")


e2e.run(main)
