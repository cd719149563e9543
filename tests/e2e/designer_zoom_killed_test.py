"""A template's zoom and its elements' places are stored as one: in the designer of 银行支票
(960 × 320 pixels over 240 × 80 mm) 收款人 is dragged 40 pixels and not saved, 模板属性's 缩放 is
typed 50 and 确  定 clicked; the program is killed (SIGKILL) as the canvas shows the page at half
size. The account set holds the zoom 50 with every element laid at it on its print place, the drag
not stored; started again, the designer shows every element on its box at 50 % (AT-SPI extents on
the page against the print place in millimetres). 缩放 32 and 退出 then close without a question and
leave every element on its box at 32 %."""
import vd_e2e as e2e
from designer_e2e import DESIGNER, TEMPLATE, Designer, drag
from system_e2e import box_beside

PROPERTIES = "模板属性 - " + TEMPLATE
PIXELS_PER_MM = 4  # at 缩放 100: 960 pixels over 240 mm


def elements(desk):
    """(name, kind, screen place in pixels, print place in mm) of every element of the template."""
    rows = desk.query("SELECT 控件名称, M控件类型, M左边距, M顶边距, M宽度, M高度, p左边距, p顶边距, p宽度, p高度 "
                      "FROM 模板明细表 WHERE 票据模板名称=?", (TEMPLATE,))
    return [(r[0], r[1], tuple(float(v) for v in r[2:6]), tuple(float(v) for v in r[6:10])) for r in rows]


def zoom(desk):
    return desk.query("SELECT 缩放背景 FROM 票据模板表 WHERE 票据模板名称=?", (TEMPLATE,))[0][0]


def stored_apart(desk, percent):
    """The elements the account set holds off their print places at `percent` (more than a pixel)."""
    k = PIXELS_PER_MM * percent / 100
    return [f"{name}: {px} pixels, {mm} mm" for name, _kind, px, mm in elements(desk)
            if any(abs(p - m * k) > 1 for p, m in zip(px, mm))]


def set_zoom(desk, program, designer, percent):
    """模板属性 on the toolbar, 缩放 typed, 确  定."""
    desk.click(desk.find(program, "push button", "模板属性", within=designer.window, what="the tool 模板属性"))
    dialog = desk.find(program, "dialog", PROPERTIES, what="the dialog " + PROPERTIES)
    box = box_beside(desk, program, dialog, "缩放：")
    desk.click(box)
    desk.key("ctrl+a")
    desk.type_text(str(percent))
    e2e.wait_until(lambda: desk.text_of(box) == str(percent), 5, f"缩放 to show {percent}")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", PROPERTIES)


def page(desk, program, designer, percent):
    """The canvas's page, 960 × 320 pixels at `percent`, once it shows at that size."""
    size = (round(960 * percent / 100), round(320 * percent / 100))
    return e2e.wait_until(lambda: next((acc for acc in desk.find_all(program, "filler", None, within=designer.window)
                                        if desk.extents(acc)[2:] == size), None), 10,
                          f"the page at {percent} %, {size[0]} × {size[1]} pixels")


def shown_apart(desk, program, designer, percent):
    """The elements the canvas shows off their print places at `percent` (more than a pixel and a half)."""
    x0, y0, _w, _h = desk.steady_extents(page(desk, program, designer, percent))
    k = PIXELS_PER_MM * percent / 100
    apart = []
    for name, kind, _px, mm in elements(desk):
        if kind == "直线":
            continue
        x, y, w, h = desk.steady_extents(desk.find(program, None, name, within=designer.window))
        shown = (x - x0, y - y0, w, h)
        if any(abs(s - m * k) > 1.5 for s, m in zip(shown, mm)):
            apart.append(f"{name}: shown at {shown}, prints at {mm} mm")
    return apart


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    designer = Designer(desk, program, frame)
    designer.open()
    e2e.check(stored_apart(desk, 100) == [], f"every element on its box as the sample is stored: {stored_apart(desk, 100)}")
    payee = desk.find(program, None, "收款人", within=designer.window)
    x, y, _w, h = desk.steady_extents(payee)
    designer.pick("收款人")
    drag(desk, (x + 30, y + h // 2), (x + 70, y + h // 2))
    e2e.wait_until(lambda: designer.value_of("左边距") == "190", 10, "the sheet to show 左边距 190 after the drag")

    set_zoom(desk, program, designer, 50)
    page(desk, program, designer, 50)
    desk.screenshot("zoomed-to-50")
    program.process.kill()  # SIGKILL: no save question, no clean-up
    program.process.wait(timeout=10)

    e2e.check(zoom(desk) == 50, f"the zoom 50 is stored: {zoom(desk)}")
    e2e.check(stored_apart(desk, 50) == [], f"every element stored on its box at 50 %: {stored_apart(desk, 50)}")
    (left,) = [px[0] for name, _k, px, _mm in elements(desk) if name == "收款人"]
    e2e.check(left == 75, f"收款人 stored at 75 pixels (150 at 100 %), its drag not saved: {left}")

    program = desk.start_program(program.folder)
    frame = desk.login(program)
    designer = Designer(desk, program, frame)
    designer.open()
    e2e.wait_for_no_problems(lambda: shown_apart(desk, program, designer, 50), 10,
                             "every element shown on its box at 50 %")
    desk.screenshot("reopened-at-50")

    set_zoom(desk, program, designer, 32)
    page(desk, program, designer, 32)
    desk.click(desk.find(program, "push button", "退出", within=designer.window))
    desk.wait_gone(program, None, DESIGNER)  # no question: nothing is left to save
    e2e.check(zoom(desk) == 32, f"the zoom 32 is stored: {zoom(desk)}")
    e2e.check(stored_apart(desk, 32) == [], f"every element stored on its box at 32 %: {stored_apart(desk, 32)}")


e2e.run(main)
