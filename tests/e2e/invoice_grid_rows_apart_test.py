# e2e: cups
"""A sales invoice scanned as a scanner does by default (A4 at 300 dpi, 2,480 pixels wide, the
resolution stated in the PNG): 新建票据 with the scan shows the page at its printed size (缩放 32 on
the 96 dpi screen), a 表格 of 10 rows is drawn over the form's item lines with the mouse (200
pixels high, its rows 20 pixels each, as a 9 pt line shows on the screen), 保存; the clerk types an
item into each row and prints: read with pdftotext -bbox, each row's words lie apart from the next
row's, in the order typed, a line of 9 pt type to each row."""

import vd_e2e as e2e
from designer_e2e import drag, grey_png, new_template_on_scan, start_with_scan

NAME = "销售发票"
DPI = 300
WIDTH, HEIGHT = 2480, 3508  # A4 at 300 dpi
MM = 72 / 25.4  # points per millimetre
ITEMS = [f"Item{n:02d}" for n in range(1, 11)]


def scan():
    """The invoice as a grey PNG stating 300 dpi: white paper, its frame and ten item lines 8 mm apart."""
    per_mm = DPI / 25.4
    dark_rows = {int((90 + 8 * k) * per_mm) + d for k in range(11) for d in range(3)}
    dark_rows |= {int(20 * per_mm) + d for d in range(3)}
    left, right = int(15 * per_mm), int(195 * per_mm)
    line = bytes(255 if not left <= x <= right else 40 for x in range(WIDTH))
    blank = bytes(255 for _ in range(WIDTH))
    return grey_png(WIDTH, HEIGHT, lambda y: line if y in dark_rows else blank, DPI)


def main(desk):
    program, frame, job, path = start_with_scan(desk, scan())

    # The canvas: the page at 32 %, 793 x 1122 pixels.
    designer, (x, y) = new_template_on_scan(desk, program, frame, NAME, path, 32, (793, 1122))
    stored = desk.query("SELECT 页宽, 页高, 缩放背景 FROM 票据模板表 WHERE 票据模板名称=?", (NAME,))
    e2e.check(stored == [(210, 297, 32)], f"the invoice's page is A4, shown at 32 %: {stored}")
    per_mm = DPI / 25.4 * 0.32
    top = y + round(90 * per_mm)
    desk.click(desk.find(program, "push button", "表格", within=designer.window, what="the tool 表格"))
    drag(desk, (x + round(15 * per_mm), top), (x + round(195 * per_mm), top + 200))
    desk.find(program, None, "表格0", within=designer.window, what="the drawn 表格0")
    designer.type_into("行", "10")
    e2e.wait_until(lambda: designer.value_of("行") == "10", 10, "行 to show 10")
    desk.screenshot("grid-in-the-designer")
    desk.click(desk.find(program, "push button", "保存", within=designer.window))
    desk.answer(program, "保存成功")
    desk.click(desk.find(program, "push button", "退出", within=designer.window))
    desk.wait_gone(program, None, "票据设计 - " + NAME)

    bill = desk.open_template(program, NAME)
    grid = desk.find(program, None, "表格0", within=bill, what="the 表格 表格0")
    gx, gy, _gw, _gh = desk.steady_extents(grid)
    desk.click((gx + 30, gy + 10))  # the first line's first cell
    for item in ITEMS:
        desk.type_text(item)
        desk.key("Return")
    desk.screenshot("typed")
    desk.click(desk.find(program, "push button", "打印", within=bill))
    words = [w for w in e2e.pdf_words(e2e.cups_pdf(job)) if w[0].startswith("Item")]
    desk.screenshot("printed")
    e2e.check([w[0] for w in sorted(words, key=lambda w: w[2])] == ITEMS,
              f"each item printed whole on its own line, in the order typed: {words}")
    rows = sorted(words, key=lambda w: w[2])
    for above, below in zip(rows, rows[1:]):
        e2e.check(above[4] <= below[2] + 0.5,
                  f"{above[0]} ({above[2]:.1f} to {above[4]:.1f} pt down) and {below[0]} "
                  f"({below[2]:.1f} to {below[4]:.1f} pt) lie apart")
        e2e.check(below[2] - above[2] >= 9,
                  f"{below[0]} lies a 9 pt line below {above[0]}: {below[2] - above[2]:.1f} pt")


e2e.run(main)
