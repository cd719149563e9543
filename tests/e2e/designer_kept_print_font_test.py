"""A print font the designer kept stays when the save positions the element: in the designer of
银行支票 a 标签 is drawn with the mouse, given 字体 12 and then 打印字体 10 in the font dialog; 保存
asks "1 个控件的打印字体与字体不同…是否按字体打印？" and 否 stores 打印字体 10. 标签0 dragged 20 pixels,
保存 asks "1 个控件移动后尚未智能定位，是否定位？" and nothing about fonts; 是 stores it printing 5 mm
further right (4 pixels a millimetre), its 打印字体 still 10 pt with its print values, as the sheet
shows it. The designer stays in front."""
import re

import vd_e2e as e2e
from designer_e2e import TEMPLATE, Designer, caption, choose_size, drag

LABEL = "标签0"


def stored(desk):
    rows = desk.query("SELECT p字体, p左边距, M左边距 FROM 模板明细表 WHERE 票据模板名称=? AND 控件名称=?", (TEMPLATE, LABEL))
    e2e.check(len(rows) == 1, f"one row of {LABEL}: {rows}")
    return rows[0]


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    designer = Designer(desk, program, frame)
    designer.open()
    page = e2e.wait_until(lambda: next((acc for acc in desk.find_all(program, "filler", None, within=designer.window)
                                        if desk.extents(acc)[2:] == (960, 320)), None), 10, "the cheque's page on the canvas")
    x, y, _w, _h = desk.steady_extents(page)
    desk.click(desk.find(program, "push button", "标签", within=designer.window, what="the tool 标签"))
    drag(desk, (x + 640, y + 200), (x + 800, y + 230))  # right of 用途, below the amount's boxes
    desk.find(program, None, LABEL, within=designer.window, what="the drawn " + LABEL)

    desk.click(designer.value_point(caption("字体")))
    choose_size(desk, program, 12)
    e2e.wait_until(lambda: "12" in designer.value_of("打印字体"), 10,
                   lambda: f"打印字体 to follow 字体 to 12 pt: {designer.value_of('打印字体')}")
    desk.click(designer.value_point(caption("打印字体")))
    choose_size(desk, program, 10)
    e2e.wait_until(lambda: "10" in designer.value_of("打印字体"), 10,
                   lambda: f"打印字体 to show 10 pt: {designer.value_of('打印字体')}")
    designer.save_answering(re.compile("^1 个控件的打印字体与字体不同.*是否按字体打印？\\s*" + LABEL + "$"), "否")
    kept, printed_left, left = stored(desk)
    e2e.check("Size=10" in kept, f"否 keeps 打印字体 10: {kept}")

    designer.pick(LABEL)
    x, y, _w, h = desk.steady_extents(desk.find(program, None, LABEL, within=designer.window))
    drag(desk, (x + 30, y + h // 2), (x + 50, y + h // 2))
    e2e.wait_until(lambda: designer.value_of("左边距") == str(left + 20), 10, f"the sheet to show 左边距 {left + 20}")
    designer.save_answering(re.compile("^1 个控件移动后尚未智能定位，是否定位？\\s*" + LABEL + "$"), "是")
    font, moved_left, _left = stored(desk)
    e2e.check(abs(float(moved_left) - (float(printed_left) + 5)) < 0.01,
              f"是 prints {LABEL} 5 mm further right: {printed_left} → {moved_left}")
    e2e.check(font == kept, f"the kept 打印字体 stays as it was stored: {kept} → {font}")
    e2e.wait_until(lambda: "10" in designer.value_of("打印字体"), 10,
                   lambda: f"the sheet's 打印字体 to show 10 pt still: {designer.value_of('打印字体')}")


e2e.run(main)
