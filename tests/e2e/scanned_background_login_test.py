"""A template whose background is an A4 page scanned at 300 dpi and kept as BMP (26 MB): 导入模板
stores it whole, and at the next start 确定 in the login window brings the main window within the
usual bound, its library showing the template."""
import os
import sqlite3

import vd_e2e as e2e
from account_e2e import file_dialog
from system_e2e import quit_program
from template_file_e2e import SCAN_HEIGHT, SCAN_WIDTH, export_template, library_task, scanned_bmp

NAME = "扫描支票"


def main(desk):
    folder = desk.make_program_folder()
    path = e2e.account_set_of(folder)
    program = desk.start_program(folder)
    frame = desk.login(program)

    # The sample cheque exported, its background replaced by the scan and renamed: a new template.
    file = os.path.join(desk.root, "扫描.T16")
    export_template(desk, program, frame, "银行支票", file)
    page = scanned_bmp()
    e2e.check(len(page) == 26_099_574, f"the scan is the flatbed's 26 MB: {len(page)}")
    with sqlite3.connect(file) as db:
        db.execute("UPDATE 票据模板表 SET 票据模板名称=?, 背景图片=?, 嵌入=-1, 空白背景=0, 像素宽=?, 像素高=?",
                   (NAME, page, SCAN_WIDTH, SCAN_HEIGHT))
        db.execute("UPDATE 模板明细表 SET 票据模板名称=?", (NAME,))
    library_task(desk, program, frame, "银行支票", "导入模板")
    file_dialog(desk, program, "选择模板文件", "打开", file)
    desk.answer(program, "导入模板成功！")
    stored = e2e.query_account_set(path, f"SELECT length(背景图片) FROM 票据模板表 WHERE 票据模板名称='{NAME}'")
    e2e.check(stored == [(len(page),)], f"the scan is stored whole: {stored}")
    desk.find(program, None, NAME, within=frame, what="the imported template's thumbnail")
    quit_program(desk, program, frame)

    # Started again: the login brings the main window as with no picture, and it answers.
    program = desk.start_program(folder)
    frame = desk.login(program)
    cell = desk.find(program, None, NAME, within=frame, what="the scanned template's thumbnail")
    library_task(desk, program, frame, NAME, "导出模板")  # the window answers a click at once
    desk.find(program, "dialog", "导出模板文件", what="the export's file dialog")
    desk.key("Escape")
    desk.wait_gone(program, "dialog", "导出模板文件")
    # The scan's thumbnail is drawn in once the window is up: its grey paper covers the middle of
    # the cell, where the surface is white before.
    e2e.wait_until(lambda: scan_covers(desk, desk.extents(cell)), 60, "the scan's thumbnail to be drawn in")
    desk.screenshot("library-with-scan")


def scan_covers(desk, box):
    """Whether the middle of the thumbnail cell `box` shows something other than the surface's own
    colour (read at the cell's corner, outside the picture) over most of its pixels."""
    x, y, w, h = box
    shot = desk.grab(box)
    surface = shot.pixel(x + 1, y + 1)
    points = [(px, py) for px in range(x + w * 2 // 5, x + w * 3 // 5, 2) for py in range(y + h // 5, y + h * 3 // 5, 2)]
    covered = sum(shot.pixel(px, py) != surface for px, py in points)
    return covered > len(points) // 2


e2e.run(main)
