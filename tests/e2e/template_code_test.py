"""The template script through a real window system: the designer's 编辑 → 模板代码 opens the editor
on the cheque's empty script, a Form_Activate typed with `sub` and `end sub` in small letters is
stored by 确  定 with Sub and End Sub, and opening a bill of the cheque runs it."""
import re

import vd_e2e as e2e
from designer_e2e import TEMPLATE, Designer

TYPED = ["sub Form_Activate()", '  MsgBox "Script ran"', "end sub"]
STORED = ["Sub Form_Activate()", '  MsgBox "Script ran"', "End Sub"]


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    designer = Designer(desk, program, frame)
    designer.open()

    desk.click(desk.find(program, "menu item", re.compile("^编辑"), within=designer.window))
    desk.click(desk.find(program, "menu item", "模板代码", what="the menu item 模板代码"))
    editor = desk.find(program, "dialog", "模板代码", what="the script editor")
    text = desk.find(program, "text", None, within=editor, what="the editor's text")
    e2e.check(desk.text_of(text) == "", f"the cheque has no script yet: {desk.text_of(text)!r}")
    desk.click(text)
    for i, line in enumerate(TYPED):
        if i:
            desk.key("Return")
        desk.type_text(line)
    e2e.wait_until(lambda: desk.text_of(text).splitlines() == TYPED, 5, "the editor showing the typed script")
    desk.click(desk.find(program, "push button", "确  定", within=editor))
    desk.wait_gone(program, "dialog", "模板代码")
    rows = desk.query("SELECT 模板代码 FROM 票据模板表 WHERE 票据模板名称=?", (TEMPLATE,))
    e2e.check([r[0].splitlines() for r in rows] == [STORED], f"the script stored with capitals: {rows}")

    designer.close_by_keys()
    designer.wait_closed()
    desk.double_click(desk.find(program, None, TEMPLATE, within=frame, what="the thumbnail " + TEMPLATE))
    desk.answer(program, "Script ran", timeout=20)
    desk.find(program, "frame", "票据打印 - " + TEMPLATE, timeout=20, what="the bill window after its script")


e2e.run(main)
