# e2e: cups
"""A font set in the designer is the font the bill prints in. 新建票据 on an invoice scanned at 300 dpi
(shown at its printed size), a 编辑框 drawn over its 客户 box with the mouse, 字体 → 选择字体 → 大小
12 → 确定: the sheet's 打印字体 follows to 12 pt; 保存 says "保存成功！" and asks nothing. The clerk
types 华东五金有限公司 into bill entry and prints: read with pdftotext -bbox, the eight characters
print 12 pt each (33.9 mm), as the canvas and bill entry show them, not 9 pt (25.4 mm)."""
import re

import vd_e2e as e2e
from designer_e2e import caption, drag, grey_png, new_template_on_scan, start_with_scan, type_font_size

NAME = "五金发票"
DPI = 300
WIDTH, HEIGHT = 2480, 3508  # A4 at 300 dpi
PT_PER_MM = 72 / 25.4
CUSTOMER = "华东五金有限公司"
BOX = (20, 40, 120, 50)  # the 客户 box, in millimetres: left, top, right, bottom


def scan():
    """The invoice as a grey PNG stating 300 dpi: white paper, the 客户 box's frame black."""
    per_mm = DPI / 25.4
    left, top, right, bottom = (round(v * per_mm) for v in BOX)
    frame = bytes(40 if left <= x <= right else 255 for x in range(WIDTH))
    sides = bytes(40 if x in (left, right) else 255 for x in range(WIDTH))
    blank = bytes(255 for _ in range(WIDTH))
    return grey_png(WIDTH, HEIGHT, lambda y: frame if y in (top, bottom) else sides if top < y < bottom else blank, DPI)


def choose_size(desk, program, size):
    """The font dialog 选择字体: its size box takes `size`, 确定."""
    type_font_size(desk, program, size)
    desk.wait_gone(program, "dialog", re.compile("字体"))


def main(desk):
    program, frame, job, path = start_with_scan(desk, scan())

    designer, (x, y) = new_template_on_scan(desk, program, frame, NAME, path, 32, (793, 1122))
    per_mm = DPI / 25.4 * 0.32
    desk.click(desk.find(program, "push button", "编辑框", within=designer.window, what="the tool 编辑框"))
    drag(desk, (x + round(BOX[0] * per_mm) + 1, y + round(BOX[1] * per_mm) + 1),
         (x + round(BOX[2] * per_mm) - 1, y + round(BOX[3] * per_mm) - 1))
    desk.find(program, None, "编辑框0", within=designer.window, what="the drawn 编辑框0")
    desk.click(designer.value_point(caption("字体")))
    choose_size(desk, program, 12)
    e2e.wait_until(lambda: "12" in designer.value_of("字体"), 10, lambda: f"字体 to show 12 pt: {designer.value_of('字体')}")
    e2e.wait_until(lambda: "12" in designer.value_of("打印字体"), 10,
                   lambda: f"打印字体 to follow to 12 pt: {designer.value_of('打印字体')}")
    desk.screenshot("font-12-in-the-designer")
    desk.click(desk.find(program, "push button", "保存", within=designer.window))
    desk.answer(program, "保存成功")  # nothing asked before it
    designer.check_in_front()
    stored = desk.query("SELECT M字体, p字体 FROM 模板明细表 WHERE 票据模板名称=? AND 控件名称='编辑框0'", (NAME,))
    e2e.check(len(stored) == 1 and all(f.endswith("Size=12") for f in stored[0]),
              f"编辑框0 is stored with 12 pt to show and to print: {stored}")
    desk.click(desk.find(program, "push button", "退出", within=designer.window))
    desk.wait_gone(program, None, "票据设计 - " + NAME)

    bill = desk.open_template(program, NAME)
    desk.click(desk.find(program, None, "编辑框0", within=bill, what="the box 编辑框0"))
    desk.type_text(CUSTOMER)
    desk.screenshot("typed")
    desk.click(desk.find(program, "push button", "打印", within=bill))
    words = [w for w in e2e.pdf_words(e2e.cups_pdf(job)) if CUSTOMER[:2] in w[0]]
    desk.screenshot("printed")
    e2e.check(len(words) == 1 and words[0][0] == CUSTOMER, f"{CUSTOMER} printed whole on one line: {words}")
    _word, x0, _y0, x1, _y1 = words[0]
    e2e.check(abs((x1 - x0) - 8 * 12) <= 3,
              f"the eight characters print 12 pt each, {8 * 12 / PT_PER_MM:.1f} mm: {(x1 - x0) / PT_PER_MM:.1f} mm")


e2e.run(main)
