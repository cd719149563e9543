"""Steps of the library's template files: a task of a template chosen by its thumbnail, the
template exported to a .T16 file through 导出模板's file dialog, and that file imported over it; and
the page offices scan their forms into, as a background."""
import re
import struct

from account_e2e import file_dialog


SCAN_WIDTH, SCAN_HEIGHT = 2480, 3508  # A4 at 300 dpi


def scanned_bmp():
    """A 24-bit BMP of a white A4 form with dark rules every 2 cm, as a flatbed writes it (26 MB)."""
    row = bytearray(b"\xf0" * (SCAN_WIDTH * 3))
    for x in range(0, SCAN_WIDTH, SCAN_WIDTH // 10):
        row[x * 3:(x + 3) * 3] = b"\x30" * 9
    ruled = bytes(b"\x30" * (SCAN_WIDTH * 3))
    pixels = b"".join(ruled if y % (SCAN_WIDTH // 10) < 3 else bytes(row) for y in range(SCAN_HEIGHT))
    header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SCAN_WIDTH, SCAN_HEIGHT, 1, 24, 0, len(pixels), 11811, 11811, 0, 0)
    return header + info + pixels


def library_task(desk, program, frame, template, caption):
    """Selects the thumbnail `template` and clicks the task `caption` (导出模板, 导入模板 …)."""
    desk.click(desk.find(program, None, template, within=frame, what="the thumbnail " + template))
    desk.click(desk.find(program, None, caption, within=frame, what="the task " + caption))


def export_template(desk, program, frame, template, path):
    """导出模板 of `template` into `path`; gives once the program has said the file is written."""
    library_task(desk, program, frame, template, "导出模板")
    file_dialog(desk, program, "导出模板文件", "保存", path)
    desk.answer(program, "导出模板成功！")


def reimport_own_export(desk, program, frame, template, path, question):
    """导出模板 of `template` into `path`, then 导入模板 of that file over it: the overwrite question
    must match `question` (a pattern), 是 answers it and the program says the import succeeded."""
    export_template(desk, program, frame, template, path)
    library_task(desk, program, frame, template, "导入模板")
    file_dialog(desk, program, "选择模板文件", "打开", path)
    desk.answer(program, question, button=re.compile(r"^是"))
    desk.answer(program, "导入模板成功！")
