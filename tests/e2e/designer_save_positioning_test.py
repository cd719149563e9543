"""A moved element keeps its print place until it is positioned, and 保存 says so: 收款人 dragged
with the mouse, 保存 names it in the question "1 个控件移动后尚未智能定位，是否定位？"; 否 saves the
move and keeps where it prints, 是 (after a second drag) saves it printing where it now shows, at 4
pixels a millimetre. 模板属性's 缩放 then doubled shows the page twice as large with every element
on it where it was: 收款人 still picked, at twice its pixels, a click on another element or on it
picks it, it prints where it printed, and 保存 asks nothing.
Each time the designer stays in front."""
import re

import vd_e2e as e2e
from designer_e2e import Designer, row
from system_e2e import box_beside

ELEMENT = "收款人"
OTHER = "大写金额"
QUESTION = re.compile("^1 个控件移动后尚未智能定位，是否定位？\\s*" + ELEMENT + "$")
PROPERTIES = "模板属性 - 银行支票"


def drag(desk, element, dx, dy):
    """A press on the element's body, the pointer moved in steps, a release dx, dy further."""
    x, y, _w, h = desk.steady_extents(element)
    start = (x + 30, y + h // 2)
    desk.move(start)
    desk.xdotool("mousedown", 1)
    try:
        for i in range(1, 6):
            desk.xdotool("mousemove", start[0] + dx * i // 5, start[1] + dy * i // 5)
    finally:
        desk.xdotool("mouseup", 1)


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    designer = Designer(desk, program, frame)
    designer.open()
    element = desk.find(program, None, ELEMENT, within=designer.window)
    (left, printed), = [row(desk, ELEMENT, "M左边距, p左边距")]
    e2e.check((left, float(printed)) == (150, 37.5), f"{ELEMENT} from 150 pixels, printed from 37.5 mm: {left}, {printed}")

    designer.pick(ELEMENT)
    drag(desk, element, 40, 0)
    e2e.wait_until(lambda: designer.value_of("左边距") == "190", 10, "the sheet to show 左边距 190")
    designer.save_answering(QUESTION, "否")
    e2e.check(row(desk, ELEMENT, "M左边距, p左边距") == (190, printed),
              f"否 saves the move and keeps the print place: {row(desk, ELEMENT, 'M左边距, p左边距')}")

    drag(desk, element, 20, 0)
    e2e.wait_until(lambda: designer.value_of("左边距") == "210", 10, "the sheet to show 左边距 210")
    designer.save_answering(QUESTION, "是")
    left, printed = row(desk, ELEMENT, "M左边距, p左边距")
    e2e.check((left, float(printed)) == (210, 52.5), f"是 prints it where it shows, 210 pixels = 52.5 mm: {left}, {printed}")
    e2e.wait_until(lambda: designer.value_of("打印左边距") == "52.5", 10, "the sheet's 打印左边距 to show 52.5")

    desk.click(desk.find(program, "push button", "模板属性", within=designer.window, what="the tool 模板属性"))
    dialog = desk.find(program, "dialog", PROPERTIES, what="the dialog " + PROPERTIES)
    zoom = box_beside(desk, program, dialog, "缩放：")
    desk.click(zoom)
    desk.key("ctrl+a")
    desk.type_text("200")
    e2e.wait_until(lambda: desk.text_of(zoom) == "200", 5, "缩放 to show 200")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", PROPERTIES)
    # 收款人 stays picked, and a click where the canvas now shows another element picks that one.
    e2e.wait_until(lambda: designer.value_of("左边距") == "420", 10, f"the sheet of {ELEMENT} to show 左边距 420")
    designer.pick(OTHER)
    e2e.wait_until(lambda: designer.value_of("名称") == OTHER, 10, f"a click on {OTHER} to pick it")
    designer.pick(ELEMENT)
    e2e.wait_until(lambda: designer.value_of("左边距") == "420", 10, f"a click on {ELEMENT} to pick it again")
    desk.click(desk.find(program, "push button", "保存", within=designer.window))
    desk.answer(program, "保存成功")  # nothing moved on the page: no question before
    designer.check_in_front()
    left, printed = row(desk, ELEMENT, "M左边距, p左边距")
    e2e.check((left, float(printed)) == (420, 52.5),
              f"at 200 % {ELEMENT} shows from 420 pixels and prints where it did, 52.5 mm: {left}, {printed}")


e2e.run(main)
