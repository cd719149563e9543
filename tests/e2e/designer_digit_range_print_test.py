# e2e: cups
"""A receipt scanned with seven boxes for its amount (万 to 分, 10 mm each from 20 mm): the designer
draws a 金额明细 over them with the tool and the mouse (eleven places by default, so its sheet's
打印字符间隔 shows 70 mm ÷ 11), sets 最高位 to 万 from the sheet's list (打印字符间隔 then shows
10, the boxes' own width) and saves; the clerk types 12345.67 and prints: on the page, each of the
seven digits stands inside the box it was typed into, read with pdftotext -bbox."""
import os
import struct
import zlib

import vd_e2e as e2e
from designer_e2e import Designer, drag

TEMPLATE = "收据"
MM = 72 / 25.4  # points per millimetre
# The scan: 200 × 100 mm at 4 pixels a millimetre; a caption band 25 to 30 mm down, then seven boxes
# 30 to 40 mm down, from 20 mm across, 10 mm (40 pixels) each.
WIDTH, HEIGHT, PX = 800, 400, 4
BOX_LEFT, BOX_WIDTH, BOXES = 80, 40, 7
CAPTION_TOP, BOX_TOP, BOX_BOTTOM = 100, 120, 160


def scan():
    """The receipt's picture as a grey PNG: white, its frame and the box lines black."""
    dark = set()
    right = BOX_LEFT + BOXES * BOX_WIDTH
    for y in range(CAPTION_TOP, BOX_BOTTOM + 1):
        for k in range(BOXES + 1):
            dark.add((BOX_LEFT + k * BOX_WIDTH, y))
    for x in range(BOX_LEFT, right + 1):
        for y in (CAPTION_TOP, BOX_TOP, BOX_BOTTOM):
            dark.add((x, y))
    for x in range(20, WIDTH - 20):  # the receipt's frame
        dark.update({(x, 20), (x, HEIGHT - 20)})
    for y in range(20, HEIGHT - 20):
        dark.update({(20, y), (WIDTH - 20, y)})
    rows = b"".join(b"\x00" + bytes(0 if (x, y) in dark else 255 for x in range(WIDTH)) for y in range(HEIGHT))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def prepare(account, queue):
    """The receipt template printing on the queue, with a scheme that shifts nothing, a 付款单位 text
    box (a copy of the sample's 收款人) and its two stored-bill tables."""
    folder = e2e.query_account_set(account, "SELECT 票据种类 FROM 票据模板表 WHERE 票据模板名称='银行支票'")[0][0]
    e2e.execute_account_set(
        account, "INSERT INTO 票据模板表 (票据种类, 票据模板名称, 背景图片, 嵌入, 空白背景, 页宽, 页高, 像素宽, 像素高, 打印机名称) "
                 "VALUES (?, ?, ?, -1, 0, 200, 100, ?, ?, ?)", (folder, TEMPLATE, scan(), WIDTH, HEIGHT, queue))
    e2e.execute_account_set(account, "INSERT INTO 打印方案表 (打印机名称, 默认, 顶边距, 左边距) VALUES (?, -1, 10, 10)", (queue,))
    for prefix in ("票据查询", "批量套打"):
        sql = e2e.query_account_set(account, "SELECT sql FROM sqlite_master WHERE name=?", (f"{prefix}_银行支票",))[0][0]
        e2e.execute_account_set(account, sql.replace(f"{prefix}_银行支票", f"{prefix}_{TEMPLATE}").replace("收款人", "付款单位"))
    columns = ",".join(f"[{row[1]}]" for row in e2e.query_account_set(account, "PRAGMA table_info(模板明细表)")
                       if row[1] != "模板明细ID")
    e2e.execute_account_set(account, f"INSERT INTO 模板明细表 ({columns}) SELECT {columns} FROM 模板明细表 "
                                     "WHERE 票据模板名称='银行支票' AND 控件名称='收款人'")
    e2e.execute_account_set(
        account, "UPDATE 模板明细表 SET 票据模板名称=?, 控件名称='付款单位', M左边距=80, M顶边距=40, M宽度=280, M高度=28, "
                 "p左边距=20, p顶边距=10, p宽度=70, p高度=7 WHERE 模板明细ID=(SELECT MAX(模板明细ID) FROM 模板明细表)",
        (TEMPLATE,))


def main(desk):
    queue = e2e.cups_text_queue(os.environ["VD_CUPS_QUEUE"])
    folder = desk.make_program_folder()
    prepare(e2e.account_set_of(folder), queue)
    program = desk.start_program(folder)
    job = int(os.environ["VD_CUPS_JOB"])
    frame = desk.login(program)

    desk.click(desk.find(program, None, TEMPLATE, within=frame, what="the thumbnail 收据"))
    desk.click(desk.find(program, "push button", "票据设计", within=frame, what="the task 票据设计"))
    designer = Designer(desk, program, frame)
    designer.window = desk.find(program, None, "票据设计 - " + TEMPLATE, timeout=20, what="the designer window")
    # The canvas's origin on the screen: where 付款单位 (80, 40 on the canvas) shows.
    x, y, _w, _h = desk.steady_extents(desk.find(program, None, "付款单位", within=designer.window))
    origin = (x - 80, y - 40)
    desk.click(desk.find(program, "push button", "金额明细", within=designer.window, what="the tool 金额明细"))
    drag(desk, (origin[0] + BOX_LEFT, origin[1] + CAPTION_TOP + 5),
         (origin[0] + BOX_LEFT + BOXES * BOX_WIDTH, origin[1] + BOX_BOTTOM))
    desk.find(program, None, "金额明细0", within=designer.window, what="the drawn 金额明细0")
    e2e.wait_until(lambda: designer.value_of("打印字符间隔") == "6.36", 10,
                   lambda: f"the sheet to show 70 mm ÷ 11 = 6.36 as 打印字符间隔, not {designer.value_of('打印字符间隔')}")
    designer.pick_entry("最高位", "万")
    e2e.wait_until(lambda: designer.value_of("最高位") == "万", 10, "最高位 to show 万")
    e2e.wait_until(lambda: designer.value_of("打印字符间隔") == "10", 10,
                   lambda: f"打印字符间隔 to follow the seven boxes: 10, not {designer.value_of('打印字符间隔')}")
    desk.screenshot("seven-boxes-in-the-designer")
    desk.click(desk.find(program, "push button", "保存", within=designer.window))
    desk.answer(program, "保存成功")  # nothing moved since it was drawn: no question before
    stored = desk.query("SELECT MT3, MT4, p左边距, p宽度, p字符间隔 FROM 模板明细表 WHERE 票据模板名称=? AND 控件名称='金额明细0'",
                        (TEMPLATE,))
    e2e.check([tuple(float(v) for v in row) for row in stored] == [(5, 11, 20, 70, 10)],
              f"the stored 金额明细0: 万 to 分 from 20 mm, 70 mm wide, 10 mm a box, not {stored}")
    desk.click(desk.find(program, "push button", "退出", within=designer.window))
    desk.wait_gone(program, None, "票据设计 - " + TEMPLATE)

    bill = desk.open_template(program, TEMPLATE)
    desk.click(desk.find(program, None, "金额明细0", within=bill))
    desk.type_text("12345.67")
    desk.click(desk.find(program, "push button", "打印", within=bill))
    words = e2e.pdf_words(e2e.cups_pdf(job))
    desk.screenshot("printed")
    digits = sorted((w for w in words if len(w[0]) == 1 and w[0].isdigit()), key=lambda w: w[1])
    e2e.check([w[0] for w in digits] == list("1234567"), f"the page shows the seven digits in order: {words}")
    for box, (digit, x0, _y0, x1, _y1) in enumerate(digits):
        centre = (x0 + x1) / 2 / MM
        left = (BOX_LEFT + box * BOX_WIDTH) / PX
        e2e.check(left < centre < left + BOX_WIDTH / PX,
                  f"{digit} printed at {centre:.2f} mm, inside its box from {left} to {left + BOX_WIDTH / PX} mm")


e2e.run(main)
