#!/usr/bin/env python3
"""Makes the workbooks the workbook tests read, in the folder given as the only argument.

cells.xlsx / cells.xls  one sheet "数据" holding the same cells, written by openpyxl and xlwt
sheets.xlsx             three sheets (Chinese names, one empty), a merged title, serial dates
handmade.xlsx           written part by part: 1904 dates, inline and rich strings, a cached
                        formula value, a merged range whose hidden cell still holds a value
encrypted.xlsx          a compound file holding EncryptionInfo and EncryptedPackage streams, as an
                        .xlsx saved with a password is (the streams' content is filler)
"""
import datetime
import struct
import sys
import zipfile
from pathlib import Path

import openpyxl
import xlwt

out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)

# (value, number format or None); the same cells in row 2 of both files, one per column.
CELLS = [
    ("中文文本", None),
    (42, None),
    (1.5, None),
    (0.1, None),
    (123456789012345678, None),
    (-0.000012, None),
    (datetime.datetime(2024, 2, 29), "yyyy-mm-dd"),
    (datetime.datetime(2024, 3, 1, 13, 5, 9), "yyyy-mm-dd hh:mm:ss"),
    (45000, None),
    ("  前后空格  ", None),
]
HEADERS = ["列%d" % (i + 1) for i in range(len(CELLS))]

book = openpyxl.Workbook()
sheet = book.active
sheet.title = "数据"
sheet.append(HEADERS)
for col, (value, fmt) in enumerate(CELLS, start=1):
    cell = sheet.cell(row=2, column=col, value=value)
    if fmt:
        cell.number_format = fmt
sheet.cell(row=4, column=2, value="末行")
book.save(out / "cells.xlsx")

xls = xlwt.Workbook(encoding="utf-8")
ws = xls.add_sheet("数据")
for col, text in enumerate(HEADERS):
    ws.write(0, col, text)
for col, (value, fmt) in enumerate(CELLS):
    if fmt:
        ws.write(1, col, value, xlwt.easyxf(num_format_str=fmt))
    else:
        ws.write(1, col, value)
ws.write(3, 1, "末行")
xls.add_sheet("第二页").write(0, 0, "乙")
xls.save(str(out / "cells.xls"))

book = openpyxl.Workbook()
first = book.active
first.title = "第一页"
first["A1"] = "合并标题"
first.merge_cells("A1:C1")
first["A2"] = "日期"
first["B2"] = datetime.date(1900, 3, 1)
first["B2"].number_format = "yyyy/m/d"
first["C2"] = 61  # the same serial without a date format
second = book.create_sheet("第二页")
second["B3"] = "乙"
book.create_sheet("空表")
book.save(out / "sheets.xlsx")

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>
</Types>"""
ROOT_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""
WORKBOOK = """<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<workbookPr date1904="1"/>
<sheets><sheet name="手工" sheetId="1" r:id="rId7"/></sheets>
</workbook>"""
WORKBOOK_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet1.xml"/>
<Relationship Id="rId8" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
</Relationships>"""
STYLES = """<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="2"><numFmt numFmtId="164" formatCode="[Red]0.00"/><numFmt numFmtId="165" formatCode="&quot;第&quot;yyyy&quot;年&quot;"/></numFmts>
<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/></cellXfs>
</styleSheet>"""
SHARED = """<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2">
<si><t>共享</t></si>
<si><r><t>富</t></r><r><t>文本</t></r><rPh sb="0" eb="1"><t>ふ</t></rPh></si>
</sst>"""
SHEET = """<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<sheetData>
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>内联</t></is></c></row>
<row r="2"><c r="A2" s="1"><v>0</v></c><c r="B2" s="2"><v>2.5</v></c><c r="C2" s="3"><v>1.25</v></c></row>
<row r="3"><c r="A3"><f>1+2</f><v>3</v></c><c r="B3" t="str"><f>"甲"&amp;"乙"</f><v>甲乙</v></c><c r="C3" t="b"><v>1</v></c><c r="D3" t="e"><v>#DIV/0!</v></c></row>
<row r="5"><c r="A5" t="inlineStr"><is><t>合并</t></is></c><c r="B5" t="inlineStr"><is><t>藏起</t></is></c></row>
</sheetData>
<mergeCells count="1"><mergeCell ref="A5:B5"/></mergeCells>
</worksheet>"""
with zipfile.ZipFile(out / "handmade.xlsx", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("[Content_Types].xml", CONTENT_TYPES)
    z.writestr("_rels/.rels", ROOT_RELS)
    z.writestr("xl/workbook.xml", WORKBOOK)
    z.writestr("xl/_rels/workbook.xml.rels", WORKBOOK_RELS)
    z.writestr("xl/styles.xml", STYLES)
    z.writestr("xl/sharedStrings.xml", SHARED)
    z.writestr("xl/worksheets/sheet1.xml", SHEET)


def compound_file(streams):
    """A version-3 compound file whose streams are each at least 4096 bytes (no mini stream)."""
    free, end, fat_sector, no_stream = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFF
    fat = [fat_sector, end]  # sector 0 holds the FAT, sector 1 the directory
    starts = []
    for _, data in streams:
        count = len(data) // 512
        starts.append(len(fat))
        fat += [len(fat) + i + 1 for i in range(count - 1)] + [end]
    fat += [free] * (128 - len(fat))

    def entry(name, kind, left, right, child, start, size):
        encoded = (name + "\0").encode("utf-16-le") if name else b""
        return (encoded.ljust(64, b"\0") + struct.pack("<HBBIII", len(encoded), kind, 1, left, right, child)
                + b"\0" * 16 + b"\0" * 4 + b"\0" * 16 + struct.pack("<IQ", start, size))

    directory = entry("Root Entry", 5, no_stream, no_stream, 1, end, 0)
    for i, (name, data) in enumerate(streams):
        right = i + 2 if i + 1 < len(streams) else no_stream
        directory += entry(name, 2, no_stream, right, no_stream, starts[i], len(data))
    directory = directory.ljust(512, b"\0")
    header = (bytes.fromhex("D0CF11E0A1B11AE1") + b"\0" * 16 + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6)
              + b"\0" * 6 + struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, end, 0, end, 0)
              + struct.pack("<I", 0) + struct.pack("<I", free) * 108)
    return header + struct.pack("<128I", *fat) + directory + b"".join(data for _, data in streams)


(out / "encrypted.xlsx").write_bytes(compound_file([
    ("EncryptionInfo", b"\x04\x00\x04\x00\x40\x00\x00\x00".ljust(4096, b"\0")),
    ("EncryptedPackage", b"\x5a" * 4096),
]))
