# e2e: cups
"""A sales invoice scanned as a scanner does by default (A4 at 300 dpi, 2,480 pixels wide, the
resolution stated in the PNG): 新建票据 with the scan shows the page at its printed size (缩放 32 on
the 96 dpi screen), a 表格 of 10 rows is drawn over the form's item lines with the mouse (200
pixels high, its rows 20 pixels each, as a 9 pt line shows on the screen), 保存; the clerk types an
item into each row and prints: read with pdftotext -bbox, each row's words lie apart from the next
row's, in the order typed, a line of 9 pt type to each row."""
import os
import subprocess

import vd_e2e as e2e
from designer_e2e import Designer, drag, grey_png, new_template, picture_path_box
from system_e2e import box_beside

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
    queue = e2e.cups_text_queue(os.environ["VD_CUPS_QUEUE"])
    # A new template names no printer: it prints on the default one.
    subprocess.run(["lpadmin", "-d", queue], check=True, timeout=20, capture_output=True)
    folder = desk.make_program_folder()
    e2e.execute_account_set(e2e.account_set_of(folder),
                            "INSERT INTO 打印方案表 (打印机名称, 默认, 顶边距, 左边距) VALUES (?, -1, 0, 0)", (queue,))
    path = os.path.join(folder, "invoice-300dpi.png")
    with open(path, "wb") as f:
        f.write(scan())
    program = desk.start_program(folder)
    job = int(os.environ["VD_CUPS_JOB"])
    frame = desk.login(program)

    dialog = new_template(desk, program, frame, NAME)
    desk.click(picture_path_box(desk, program, dialog))
    desk.type_text(path)
    zoom = box_beside(desk, program, dialog, "缩放：")
    e2e.wait_until(lambda: desk.text_of(zoom) == "32", 10,
                   lambda: f"缩放 to show the page at its printed size, 32 %, not {desk.text_of(zoom)}")
    desk.screenshot("new-invoice")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", "新建票据 - " + NAME)
    stored = desk.query("SELECT 页宽, 页高, 缩放背景 FROM 票据模板表 WHERE 票据模板名称=?", (NAME,))
    e2e.check(stored == [(210, 297, 32)], f"the invoice's page is A4, shown at 32 %: {stored}")

    designer = Designer(desk, program, frame)
    designer.window = desk.find(program, None, "票据设计 - " + NAME, timeout=20, what="the designer of the invoice")
    # The canvas: the page at 32 %, 793 x 1122 pixels.
    canvas = e2e.wait_until(lambda: next((acc for acc in desk.find_all(program, "filler", None, within=designer.window)
                                          if desk.extents(acc)[2:] == (793, 1122)), None), 10, "the page on the canvas")
    x, y, _w, _h = desk.steady_extents(canvas)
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
