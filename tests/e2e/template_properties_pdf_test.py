"""票据设计 (银行支票) → 模板属性, "..." and a scan the office saved as a PDF chosen as the background:
one warning naming the file, the dialog staying open; 确  定 then stores the row as it was (960 ×
320 pixels, 240 × 80 mm, the same picture), and the designer's canvas still shows the cheque at
its size."""
import hashlib
import os

import vd_e2e as e2e
from account_e2e import type_file_name
from designer_e2e import Designer

PROPERTIES = "模板属性 - 银行支票"
ROW = "SELECT 像素宽, 像素高, 页宽, 页高, 嵌入, 文件路径, 背景图片 FROM 票据模板表 WHERE 票据模板名称='银行支票'"


def stored(desk):
    (width, height, page_width, page_height, embedded, path, picture), = desk.query(ROW)
    return width, height, page_width, page_height, embedded, path, hashlib.sha256(picture or b"").hexdigest()


def a_pdf(path):
    """A PDF of one empty page, 444 bytes as a scanner's driver might leave a form."""
    pdf = (b"%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           b"2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
           b"3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 680 227] >> endobj\n"
           b"trailer << /Root 1 0 R >>\n%%EOF\n")
    with open(path, "wb") as f:
        f.write(pdf.ljust(444, b" "))
    return path


def main(desk):
    pdf = a_pdf(os.path.join(desk.root, "支票扫描件.pdf"))
    program = desk.start_program()
    frame = desk.login(program)
    before = stored(desk)
    e2e.check(before[:4] == (960, 320, 240, 80), f"the sample cheque's sizes: {before[:4]}")
    designer = Designer(desk, program, frame)
    designer.open()
    desk.click(desk.find(program, "push button", "模板属性", within=designer.window, what="the tool 模板属性"))
    dialog = desk.find(program, "dialog", PROPERTIES, what="the dialog " + PROPERTIES)

    desk.click(desk.find(program, "push button", "...", within=dialog, what="the picture's browse button"))
    type_file_name(desk, program, "打开", "打开", pdf)
    desk.message_box(program, f"图片文件\"{pdf}\"无法读取，或读不出它的大小，不能作为背景图片。")
    desk.screenshot("refused")
    desk.answer(program, "不能作为背景图片")
    e2e.check(desk.exists(program, "dialog", PROPERTIES), "the dialog stays open after the warning")
    e2e.check(stored(desk) == before, "nothing is written by the refusal")

    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", PROPERTIES)
    e2e.check(stored(desk) == before, f"确  定 stores the row as it was: {stored(desk)[:6]}")
    # The canvas still shows the cheque at its 960 × 320 pixels.
    e2e.wait_until(lambda: any(desk.extents(acc)[2:] == (960, 320)
                               for acc in desk.find_all(program, "filler", None, within=designer.window)),
                   10, "the canvas of 960 x 320 pixels")
    desk.screenshot("canvas")


e2e.run(main)
