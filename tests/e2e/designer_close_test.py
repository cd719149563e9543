"""Closing and reopening the designer as a user does: a saved width comes back after Ctrl+F4 and
a new 票据设计; an unsaved one, closed with the window's close button and answered 否, does not.
Last the toolbar's 退出, in sight on the 1280-pixel screen, closes the designer with a click."""
import re

import vd_e2e as e2e
from designer_e2e import Designer, row


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    designer = Designer(desk, program, frame)
    designer.open()
    width = row(desk, "收款人", "M宽度")[0]

    designer.pick("收款人")
    designer.type_into("宽度", str(width + 20))
    desk.click(desk.find(program, "push button", "保存", within=designer.window))
    # Widened since it was positioned: the save offers to position it.
    desk.answer(program, "1 个控件移动后尚未智能定位，是否定位？", button=re.compile("^是"))
    desk.answer(program, "保存成功")
    e2e.check(row(desk, "收款人", "M宽度")[0] == width + 20, "the new width is saved")

    designer.close_by_keys()
    designer.wait_closed()
    designer.open()
    designer.pick("收款人")
    e2e.check(designer.value_of("宽度") == str(width + 20), f"the saved width comes back: {designer.value_of('宽度')}")

    # A change left unsaved: the close button asks, 否 closes without saving.
    designer.type_into("宽度", str(width + 40))
    e2e.wait_until(lambda: designer.value_of("宽度") == str(width + 40), 5, "the sheet to show the changed width")
    designer.close_by_button()
    desk.answer(program, "是否保存对模板的更改", button=re.compile("^否"))
    designer.wait_closed()
    e2e.check(row(desk, "收款人", "M宽度")[0] == width + 20, "the unsaved width is not stored")
    designer.open()
    designer.pick("收款人")
    e2e.check(designer.value_of("宽度") == str(width + 20), f"the saved width again: {designer.value_of('宽度')}")
    desk.screenshot("reopened")

    # 退出 shows on the toolbar at the screen's 1280 pixels (not behind an extension button), and
    # a click on it closes the unchanged designer.
    exit_button = desk.find(program, "push button", "退出", within=designer.window, what="the toolbar's 退出")
    x, y, w, h = desk.extents(exit_button)
    wx, wy, ww, wh = desk.extents(designer.window)
    e2e.check(w > 0 and h > 0 and wx <= x and x + w <= wx + ww and wy <= y and y + h <= wy + wh,
              f"退出 lies whole inside the designer ({(x, y, w, h)} in {(wx, wy, ww, wh)})")
    desk.click(exit_button)
    designer.wait_closed()
    e2e.check(program.running(), "the program runs on after 退出")


e2e.run(main)
