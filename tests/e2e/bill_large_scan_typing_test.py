"""A receipt scanned at 300 dpi (2490 × 1668 pixels) is larger than the 1280 × 1024 screen. The clerk
clicks into the 金额 column of its 表格, which shows only its left part at the screen's right edge,
and types an amount: the view follows her, and the cell with what she typed is on the screen. Enter
down the column to the last line, below the screen, and typing there: that cell is on the screen too.
Checked on the screen's pixels."""
import struct
import zlib

import vd_e2e as e2e
from receipt_e2e import copy_payee_row

SCAN_WIDTH, SCAN_HEIGHT = 2490, 1668
DOTS_PER_METRE = 11811  # 300 dpi
# The 表格 on the form: ten lines of 50 pixels; 品名, 数量, 单价 and 金额.
LEFT, TOP = 100, 500
WIDTHS = (400, 200, 300, 400)
ROWS, ROW_HEIGHT = 10, 50
COLUMNS = "|".join(f"{c};1:{w}|{c};2:编辑框|{c};11:|{c};12:{0 if c == 1 else 1}|{c};13:2|{c};14:0|{c};15:0"
                   f"|{c};16:" for c, w in enumerate(WIDTHS, 1))
PAPER, RULE = (252, 251, 246), (150, 185, 230)  # the paper and the form's light blue rules


def scan_png():
    """The receipt as a scanner saves it: paper white with the 表格's rules printed in light blue, a
    PNG stating 300 dpi."""
    xs = {LEFT + sum(WIDTHS[:i]) for i in range(len(WIDTHS) + 1)}
    ys = {TOP + ROW_HEIGHT * i for i in range(ROWS + 1)}
    right, bottom = max(xs), max(ys)
    blank = bytes(PAPER) * SCAN_WIDTH
    ruled = bytearray(blank)
    for x in xs:
        ruled[x * 3:x * 3 + 3] = bytes(RULE)
    line = bytearray(blank)
    line[LEFT * 3:(right + 1) * 3] = bytes(RULE) * (right + 1 - LEFT)
    rows = [b"\0" + (bytes(line) if y in ys else bytes(ruled) if TOP <= y <= bottom else blank) for y in range(SCAN_HEIGHT)]

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SCAN_WIDTH, SCAN_HEIGHT, 8, 2, 0, 0, 0)) +
            chunk(b"pHYs", struct.pack(">IIB", DOTS_PER_METRE, DOTS_PER_METRE, 1)) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))


def make_receipt(account):
    """The sample template becomes the receipt: the scan embedded as its background at 100 %, its page
    the scan's size at 300 dpi, the 表格 明细 over the scan's rules."""
    mm = 25.4 / 300
    e2e.execute_account_set(
        account, "UPDATE 票据模板表 SET 空白背景 = 0, 嵌入 = -1, 文件路径 = '', 背景图片 = ?, 像素宽 = ?, 像素高 = ?, "
                 "缩放背景 = 100, 页宽 = ?, 页高 = ? WHERE 票据模板名称 = '银行支票'",
        (scan_png(), SCAN_WIDTH, SCAN_HEIGHT, round(SCAN_WIDTH * mm, 2), round(SCAN_HEIGHT * mm, 2)))
    copy_payee_row(account, "明细", {"M控件类型": "表格", "MT1": str(ROWS), "MT2": str(len(WIDTHS)), "Mmemo": COLUMNS},
                   (LEFT, TOP, sum(WIDTHS), ROWS * ROW_HEIGHT))
    for table in ("[票据查询_银行支票]", "[批量套打_银行支票]"):
        e2e.execute_account_set(account, f"ALTER TABLE {table} ADD COLUMN [明细] MEMO COLLATE JETTEXT")


def main(desk):
    folder = desk.make_program_folder()
    make_receipt(e2e.account_set_of(folder))
    program = desk.start_program(folder)
    desk.login(program)
    bill = desk.open_template(program, "银行支票")
    grid = desk.find(program, None, "明细", within=bill, what="the 表格 明细")
    wx, wy, ww, wh = desk.steady_extents(bill)
    # What the clerk can see: the window, on the screen.
    shown = (max(wx, 0), max(wy, 0), min(wx + ww, 1280), min(wy + wh, 1024))

    def cell(row, column):
        """The cell's box on the screen now, from the 表格's place and its layout."""
        gx, gy, _gw, _gh = desk.extents(grid)
        return (gx + sum(WIDTHS[:column - 1]), gy + (row - 1) * ROW_HEIGHT, WIDTHS[column - 1], ROW_HEIGHT)

    def problems(row, column):
        """What keeps the clerk from seeing the cell and what she typed into it (empty: nothing)."""
        x, y, w, h = cell(row, column)
        if x < shown[0] or y < shown[1] or x + w > shown[2] or y + h > shown[3]:
            return [f"the cell ({row}, {column}) at {(x, y, w, h)} lies outside the window's view {shown}"]
        picture = desk.grab((x + 4, y + 4, w - 8, h - 8))
        ink = sum(1 for px in range(x + 4, x + w - 4) for py in range(y + 4, y + h - 4) if max(picture.pixel(px, py)) < 90)
        return [] if ink >= 20 else [f"the cell ({row}, {column}) shows no typed figures ({ink} dark pixels)"]

    x, y, _w, _h = cell(1, 4)
    e2e.check(x + 40 < shown[2] and desk.extents(grid)[0] + sum(WIDTHS) > shown[2],
              f"the 金额 column begins on the screen ({x}) and ends past its right edge ({shown[2]})")
    desk.click((x + 20, y + ROW_HEIGHT // 2))  # into 金额's part that shows
    desk.type_text("1234.50")
    desk.screenshot("first-line")
    e2e.wait_for_no_problems(lambda: problems(1, 4), 10, "the clerk sees the cell she clicked into and types in")
    for _ in range(ROWS - 1):
        desk.key("Return")
    desk.type_text("88.00")
    desk.screenshot("last-line")
    e2e.wait_for_no_problems(lambda: problems(ROWS, 4), 10, "the clerk sees the cell Enter took her to and types in")


e2e.run(main)
