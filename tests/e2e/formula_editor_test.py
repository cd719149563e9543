"""The template formula through a real window system: the designer's 模板公式 shows the sample
cheque's formula; a line typed and then dropped with 取  消 and 否 leaves it as it was; a line made
of the element 收款人 (double-clicked in the list), the button "=" and a typed text is stored by
确  定; an element's script edited from its sheet row goes into that element's row; and a new
bill shows the payee the formula gives once its amount is left."""
import re

import vd_e2e as e2e
from designer_e2e import TEMPLATE, Designer, row

FORMULA = "[大写金额]=[金额]"
PAYEE = "ABC Trading"
NEW_LINE = f'[收款人]="{PAYEE}"'
ELEMENT = "出票日期"
SCRIPT = "x = 1"


def stored_formula(desk):
    rows = desk.query("SELECT 模板公式 FROM 票据模板表 WHERE 票据模板名称=?", (TEMPLATE,))
    e2e.check(len(rows) == 1, f"one row of {TEMPLATE}")
    return rows[0][0]


def open_editor(desk, program, designer):
    desk.click(desk.find(program, "push button", "模板公式", within=designer.window, what="the tool 模板公式"))
    editor = desk.find(program, "dialog", "模板公式", what="the formula editor")
    text = desk.find(program, "text", None, within=editor, what="the editor's text")
    e2e.wait_until(lambda: desk.text_of(text) == FORMULA, 5, f"the editor showing {FORMULA}")
    return editor, text


def to_new_line(desk, text):
    """A click in the text, the caret to its end and a new line."""
    desk.click(text)
    desk.key("ctrl+End", "Return")


def open_script_editor(desk, program, designer, title):
    """Clicks the button at the right end of the 运行代码 row's value. The row's editor shows it:
    one click picks the row, the next opens the editor, the next presses the button (a click that
    came before the editor opened is made again)."""
    for _ in range(5):
        x, y, w, h = desk.extents(designer.value_cell("运行代码"))
        desk.click((x + w - 8, y + h // 2))
        try:
            return desk.find(program, "dialog", title, timeout=5)
        except e2e.E2EError:
            pass
    raise e2e.E2EError(f"the button of 运行代码 opened no {title}")


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    designer = Designer(desk, program, frame)
    designer.open()

    # A change dropped: 取  消 asks, 否 closes and stores nothing.
    editor, text = open_editor(desk, program, designer)
    to_new_line(desk, text)
    desk.type_text("[收款人]=1")
    desk.click(desk.find(program, "push button", "取  消", within=editor))
    desk.answer(program, "是否保存对数据更改？", button=re.compile("^(否|No)"))
    desk.wait_gone(program, "dialog", "模板公式")
    e2e.check(stored_formula(desk) == FORMULA, f"a dropped change stores nothing: {stored_formula(desk)!r}")

    # The new line: the element from the list, "=" from the operators, the text typed.
    editor, text = open_editor(desk, program, designer)
    to_new_line(desk, text)
    desk.double_click(desk.find(program, "list item", "收款人", within=editor, what="收款人 in the element list"))
    desk.click(desk.find(program, "push button", "=", within=editor))
    desk.type_text(f'"{PAYEE}"')
    e2e.wait_until(lambda: desk.text_of(text).splitlines() == [FORMULA, NEW_LINE], 5,
                   f"the editor showing the new line {NEW_LINE}")
    desk.screenshot("formula")
    desk.click(desk.find(program, "push button", "确  定", within=editor))
    desk.wait_gone(program, "dialog", "模板公式")
    e2e.check(stored_formula(desk).splitlines() == [FORMULA, NEW_LINE],
              f"确  定 stored the formula with its new line: {stored_formula(desk)!r}")

    # An element's script from its sheet row's button: 确  定 writes it into that element's row.
    designer.pick(ELEMENT)
    editor = open_script_editor(desk, program, designer, ELEMENT + " - 运行代码")
    desk.click(desk.find(program, "text", None, within=editor))
    desk.type_text(SCRIPT)
    desk.click(desk.find(program, "push button", "确  定", within=editor))
    desk.wait_gone(program, "dialog", ELEMENT + " - 运行代码")
    e2e.check(row(desk, ELEMENT, "运行代码") == (SCRIPT,), f"{ELEMENT}'s row holds its script: {row(desk, ELEMENT, '运行代码')}")
    e2e.wait_until(lambda: designer.value_of("运行代码") == SCRIPT, 5, "the sheet showing the script")
    desk.click(desk.find(program, "push button", "保存", within=designer.window))
    desk.answer(program, "保存成功")
    e2e.check(row(desk, ELEMENT, "运行代码") == (SCRIPT,), "the designer's save keeps the script")

    # In a new bill the formula runs as the amount is left: the payee shows what it gives.
    designer.close_by_keys()
    designer.wait_closed()
    bill = desk.open_template(program, TEMPLATE)
    payee = desk.find(program, "text", "收款人", within=bill)
    amount = desk.find(program, None, "金额", within=bill)
    e2e.check(desk.text_of(payee) == "", "a new bill starts with no payee")
    desk.click(amount, dx=desk.extents(amount)[2] // 3)
    desk.type_text("100")
    desk.click(desk.find(program, "text", "大写金额", within=bill))
    e2e.wait_until(lambda: desk.text_of(payee) == PAYEE, 10, f"the payee {PAYEE} from the formula")
    desk.screenshot("bill")


e2e.run(main)
