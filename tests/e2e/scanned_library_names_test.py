"""A library of six templates whose backgrounds are A4 pages scanned at 300 dpi (BMP and PNG): once
the login's library has drawn their pages in, every template's name reads on the screen as it does
in the same library without pictures, pixel for pixel; and so again after 系统管理 and back."""
import struct
import zlib

import vd_e2e as e2e
from system_e2e import quit_program
from template_file_e2e import SCAN_HEIGHT, SCAN_WIDTH, scanned_bmp

NAMES = ["银行支票"] + [f"银行支票{i}" for i in range(2, 7)]


def scanned_png():
    """The same form as a PNG (a scanner's other choice): grey paper, dark rules every 2 cm."""
    row = bytearray(b"\xf0" * (SCAN_WIDTH * 3))
    for x in range(0, SCAN_WIDTH, SCAN_WIDTH // 10):
        row[x * 3:(x + 3) * 3] = b"\x30" * 9
    plain, ruled = b"\x00" + bytes(row), b"\x00" + b"\x30" * (SCAN_WIDTH * 3)
    pixels = b"".join(ruled if y % (SCAN_WIDTH // 10) < 3 else plain for y in range(SCAN_HEIGHT))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", SCAN_WIDTH, SCAN_HEIGHT, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 6)) + chunk(b"IEND", b"")


def library_shown(desk, program):
    """Logs in and gives the frame and the thumbnail cells of NAMES, each by its screen box."""
    frame = desk.login(program)
    cells = {name: desk.find(program, None, name, within=frame, what="the thumbnail " + name) for name in NAMES}
    return frame, cells


def name_ink(desk, box):
    """The pixels of the name at the foot of a thumbnail cell: the rows of the caption's width
    (15 pixels in from the cell's left, 20 from its right) from 40 pixels above its bottom margin
    down to it, as (row, pixels) pairs."""
    x, y, w, h = box
    left, right, bottom = x + 15, x + w - 21, y + h - 11
    shot = desk.grab((left, bottom - 40, right - left + 1, 41))
    return [(row, tuple(shot.pixel(px, row) for px in range(left, right + 1))) for row in range(bottom - 40, bottom + 1)]


def caption_rows(reference):
    """The rows of a name without a picture that hold its ink (a colour other than the paper's)."""
    paper = reference[0][1][0]
    return [row for row, pixels in reference if any(p != paper for p in pixels)]


def scan_covers(desk, box):
    """Whether the middle of a thumbnail cell shows something other than the surface's own colour
    (read at the cell's corner, outside the picture) over most of its pixels: its page is drawn."""
    x, y, w, h = box
    shot = desk.grab(box)
    surface = shot.pixel(x + 1, y + 1)
    points = [(px, py) for px in range(x + w * 2 // 5, x + w * 3 // 5, 2) for py in range(y + h // 5, y + h * 3 // 5, 2)]
    return sum(shot.pixel(px, py) != surface for px, py in points) > len(points) // 2


def name_problems(desk, cells, boxes, references):
    """The names that do not read on the screen as they do without a picture."""
    problems = []
    for name in NAMES:
        box = desk.extents(cells[name])
        if box != boxes[name]:
            problems.append(f"{name}: the cell lies at {box}, not at {boxes[name]}")
            continue
        rows = caption_rows(references[name])
        shown = dict(name_ink(desk, box))
        wrong = [row for row in rows if shown[row] != dict(references[name])[row]]
        if not rows:
            problems.append(f"{name}: no ink in the name without a picture")
        elif wrong:
            problems.append(f"{name}: {len(wrong)} of its {len(rows)} rows of ink differ")
    return problems


def main(desk):
    folder = desk.make_program_folder()
    path = e2e.account_set_of(folder)
    for i in range(2, 7):
        e2e.execute_account_set(path, "INSERT INTO 票据模板表 (票据种类, 票据模板名称, 嵌入, 空白背景) "
                                      "SELECT 票据种类, ?, 嵌入, 空白背景 FROM 票据模板表 WHERE 票据模板名称='银行支票'",
                                (f"银行支票{i}",))
    # First the library without pictures: each name as it reads on a blank thumbnail.
    e2e.execute_account_set(path, "UPDATE 票据模板表 SET 空白背景=-1, 背景图片=NULL, 模板图标=NULL")
    program = desk.start_program(folder)
    frame, cells = library_shown(desk, program)
    boxes = {name: desk.steady_extents(cells[name]) for name in NAMES}
    references = {name: name_ink(desk, boxes[name]) for name in NAMES}
    desk.screenshot("names-without-pictures")
    quit_program(desk, program, frame)

    # The same library with the scanned pages, three kept as BMP (26 MB), three as PNG.
    pages = [scanned_bmp(), scanned_png()]
    for i, name in enumerate(NAMES):
        e2e.execute_account_set(path, "UPDATE 票据模板表 SET 空白背景=0, 嵌入=-1, 背景图片=?, 像素宽=?, 像素高=? "
                                      "WHERE 票据模板名称=?", (pages[i % 2], SCAN_WIDTH, SCAN_HEIGHT, name))
    program = desk.start_program(folder)
    frame, cells = library_shown(desk, program)
    e2e.wait_until(lambda: all(scan_covers(desk, desk.extents(cells[n])) for n in NAMES), 120,
                   "every scanned page to be drawn in")
    desk.screenshot("names-over-scans")
    e2e.wait_for_no_problems(lambda: name_problems(desk, cells, boxes, references), 10, "every name to read over its page")

    # 系统管理 and back: the library is drawn again, its pages from what was kept.
    e2e.show_system_page(desk, program, frame)
    desk.find(program, "label", "账套设置", within=frame, what="the system page")
    e2e.show_library_page(desk, program, frame)
    cells = {name: desk.find(program, None, name, within=frame, what="the thumbnail " + name) for name in NAMES}
    e2e.wait_until(lambda: all(scan_covers(desk, desk.extents(cells[n])) for n in NAMES), 120,
                   "every scanned page to be drawn again")
    desk.screenshot("names-after-the-revisit")
    e2e.wait_for_no_problems(lambda: name_problems(desk, cells, boxes, references), 10, "every name to read after the revisit")


e2e.run(main)
