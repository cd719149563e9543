"""宽度 and 高度 of the designer's sheet as a user types them (two clicks on the value, Ctrl+A, the
number, Enter): a negative width and a width of 0, which would leave nothing to click on the canvas,
are refused with one message saying what the item takes, answered with a click; the designer stays
in front, the element keeps its size and is picked again with a click. A width of 100 is taken and
saved."""
import re

import vd_e2e as e2e
from designer_e2e import Designer, row

ELEMENT = "大写金额"


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    designer = Designer(desk, program, frame)
    designer.open()
    designer.pick(ELEMENT)
    width = designer.value_of("宽度")
    element = desk.find(program, None, ELEMENT, within=designer.window)
    size = desk.steady_extents(element)[2:]

    for typed in ("-5", "0"):
        designer.type_into("宽度", typed)
        designer.answer(re.compile("^“宽度”只能是 1 到 \\d+ 之间的整数。$"))  # the designer in front, checked
        e2e.check(designer.value_of("宽度") == width, f"宽度 still shows {width} after {typed}, not {designer.value_of('宽度')}")
        e2e.check(desk.steady_extents(element)[2:] == size, f"{ELEMENT} keeps its size on the canvas after {typed}")
        designer.pick(ELEMENT)  # something is left to click
    desk.screenshot("after-the-refusals")

    designer.type_into("宽度", "100")
    e2e.wait_until(lambda: designer.value_of("宽度") == "100", 5, "宽度 to show 100")
    e2e.wait_until(lambda: desk.extents(element)[2] == 100, 5, f"{ELEMENT} 100 pixels wide on the canvas")
    desk.click(desk.find(program, "push button", "保存", within=designer.window))
    # Narrowed since it was positioned: the save offers to position it.
    desk.answer(program, "1 个控件移动后尚未智能定位，是否定位？", button=re.compile("^是"))
    desk.answer(program, "保存成功")
    e2e.check(row(desk, ELEMENT, "M宽度") == (100,), f"the saved width of {ELEMENT}: {row(desk, ELEMENT, 'M宽度')}")


e2e.run(main)
