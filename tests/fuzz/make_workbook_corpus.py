#!/usr/bin/env python3
"""Writes the seed corpus of workbook_fuzz into the folder given (tests/fuzz/workbook_corpus holds
what it wrote): small ordinary workbooks as xlwt, openpyxl and gnumeric's ssconvert write them,
each with texts (Chinese too), numbers, dates, times, Booleans, errors, formulas with their
results, merged cells and a second sheet, and one text long enough to run over CONTINUE records.
Beside them, books of other shapes: four sheets of other kinds of cells (percentages, money,
negative and tiny numbers, formulas of text, Boolean and error results, empty sheets), dated in the
1904 system, written by openpyxl and by each of gnumeric's writers (BIFF8, Excel 95's BIFF7, the
two streams of a file kept for both, and its two flavours of Office Open XML); and a book as
streaming writers write it, straight into the zip: inline strings, formula results of every type,
ISO dates and styles of its own, the parts declared UTF-8 and namespaced with prefixes; and the
BIFF8 book with its compound file's root entry typed as a plain storage.
Run with Debian's /usr/bin/python3 (python3-xlwt, python3-openpyxl, gnumeric)."""
import datetime
import subprocess
import sys
import zipfile
from pathlib import Path

import openpyxl
import xlwt
from openpyxl.utils.datetime import CALENDAR_MAC_1904

out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)

ROWS = [
    ["名称", "金额", "日期", "时间", "备注"],
    ["张三", 1280.5, datetime.date(2024, 2, 29), datetime.time(8, 30), "甲"],
    ["李四", -3, datetime.datetime(1999, 12, 31, 23, 59, 59), datetime.time(0, 0, 1), ""],
    ["王五", 1.5e20, datetime.date(1900, 3, 1), datetime.time(12, 0), "乙" * 40],
]


def write_xlwt(path):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("账目")
    date = xlwt.easyxf(num_format_str="yyyy-mm-dd")
    time = xlwt.easyxf(num_format_str="hh:mm:ss")
    for r, row in enumerate(ROWS):
        for c, value in enumerate(row):
            style = date if c == 2 and r > 0 else time if c == 3 and r > 0 else xlwt.Style.default_style
            sheet.write(r, c, value, style)
    sheet.write(4, 0, True)
    sheet.write(4, 1, False)
    sheet.write(4, 2, xlwt.Formula("B2*2"))
    sheet.write(4, 3, xlwt.Formula('"文"&"字"'))
    sheet.write_merge(5, 5, 0, 2, "合并")
    sheet.write(6, 0, "长" * 5000)
    other = book.add_sheet("Sheet2")
    for r in range(20):
        other.write(r, 0, r * 7)
        other.write(r, 1, "row %d" % r)
    book.save(str(path))


def write_openpyxl(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "账目"
    for row in ROWS:
        sheet.append(row)
    sheet.append([True, False, "#N/A", "=B2*2"])
    sheet["C5"].data_type = "e"
    sheet.merge_cells("A6:C6")
    sheet["A6"] = "合并"
    sheet["A7"] = "长" * 5000
    other = book.create_sheet("Sheet2")
    for r in range(20):
        other.append([r * 7, "row %d" % r])
    book.save(str(path))


def write_openpyxl_shapes(path):
    """Four sheets: kinds of numbers and their formats, formulas of every result type, a sheet of
    many short rows and an empty one; dated in the 1904 system."""
    book = openpyxl.Workbook()
    book.epoch = CALENDAR_MAC_1904
    money = book.active
    money.title = "金额"
    money.append(["摘要", "收入", "支出", "比例", "日期"])
    for i in range(12):
        money.append(["第%d笔" % (i + 1), 1000 + i * 0.01, -(i * 12.5), i / 7, datetime.date(2001, 1 + i, 28)])
        money.cell(row=i + 2, column=2).number_format = "#,##0.00"
        money.cell(row=i + 2, column=4).number_format = "0.00%"
        money.cell(row=i + 2, column=5).number_format = "yyyy\"年\"m\"月\"d\"日\""
    money.append(["极小", 1e-300, 123456789012345, 0.1 + 0.2, datetime.datetime(1904, 1, 2, 6, 0)])
    formulas = book.create_sheet("公式")
    formulas.append([1, 2, "=A1+B1", '="甲"&"乙"', "=A1>B1", "=1/0", "=NA()", "=SUM(A1:B1)"])
    formulas.append([True, False, None, "", " ", "'0123", "=TODAY()", "=TRUE()"])
    many = book.create_sheet("Sheet3")
    for r in range(200):
        many.append([r, "行%d" % r, r % 2 == 0])
    book.create_sheet("空表")
    book.save(str(path))


def write_streaming(path):
    """One sheet written as streaming writers write it: inline strings, formula results of every
    type, a Boolean, an error, ISO dates and a number format of its own; the elements prefixed."""
    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    declaration = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    rows = [
        '<x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>名称</x:t></x:is></x:c>'
        '<x:c r="B1" t="inlineStr"><x:is><x:r><x:t>金</x:t></x:r><x:r><x:rPr><x:b/></x:rPr><x:t>额</x:t></x:r></x:is></x:c>'
        '<x:c r="C1" t="inlineStr"><x:is><x:t xml:space="preserve"> 日期 </x:t></x:is></x:c></x:row>',
        '<x:row r="2"><x:c r="A2" t="inlineStr"><x:is><x:t>甲&amp;乙&lt;丙&gt;</x:t></x:is></x:c>'
        '<x:c r="B2" s="1"><x:v>1280.5</x:v></x:c><x:c r="C2" s="2"><x:v>45351.5</x:v></x:c></x:row>',
        '<x:row r="3"><x:c r="A3" t="str"><x:f>"文"&amp;"字"</x:f><x:v>文字</x:v></x:c>'
        '<x:c r="B3" t="b"><x:f>TRUE()</x:f><x:v>1</x:v></x:c><x:c r="C3" t="e"><x:f>1/0</x:f><x:v>#DIV/0!</x:v></x:c>'
        '<x:c r="D3" t="d"><x:v>2024-02-29T08:30:00</x:v></x:c><x:c r="E3" t="n"><x:v>-3.25E-5</x:v></x:c></x:row>',
        '<x:row r="5" spans="1:3"><x:c r="A5" t="inlineStr"><x:is><x:t><![CDATA[<不是标记>]]></x:t></x:is></x:c>'
        '<x:c r="B5"><x:v>7</x:v></x:c><x:c r="C5" t="b"><x:v>0</x:v></x:c></x:row>',
    ]
    sheet = (declaration + '<x:worksheet xmlns:x="%s" xmlns:r="%s"><x:dimension ref="A1:E5"/><x:sheetData>' % (main, rel)
             + "".join(rows) + '</x:sheetData><x:mergeCells count="1"><x:mergeCell ref="A5:B5"/></x:mergeCells>'
             '</x:worksheet>')
    styles = (declaration + '<styleSheet xmlns="%s"><numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy/mm/dd hh:mm"/>'
              '</numFmts><cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="4"/><xf numFmtId="164"/></cellXfs></styleSheet>' % main)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml",
                   declaration + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/>'
                   '<Override PartName="/xl/workbook.xml" '
                   'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
                   '<Override PartName="/xl/worksheets/sheet1.xml" '
                   'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
                   '<Override PartName="/xl/styles.xml" '
                   'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/></Types>')
        z.writestr("_rels/.rels",
                   declaration + '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % rel)
        z.writestr("xl/workbook.xml",
                   declaration + '<workbook xmlns="%s" xmlns:r="%s"><workbookPr date1904="false"/><sheets>'
                   '<sheet name="流水" sheetId="1" r:id="rId1"/></sheets></workbook>' % (main, rel))
        z.writestr("xl/_rels/workbook.xml.rels",
                   declaration + '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="rId1" Type="%s/worksheet" Target="/xl/worksheets/sheet1.xml"/>'
                   '<Relationship Id="rId2" Type="%s/styles" Target="styles.xml"/></Relationships>' % (rel, rel))
        z.writestr("xl/styles.xml", styles)
        z.writestr("xl/worksheets/sheet1.xml", sheet)


def write_root_as_storage(source, target):
    """The compound file `source` with its root entry typed as a plain storage (1) instead of the
    root (5): libgsf still reads it, and once kept the entries it had read of it."""
    data = bytearray(source.read_bytes())
    sector = 1 << int.from_bytes(data[0x1E:0x20], "little")
    directory = (int.from_bytes(data[0x30:0x34], "little") + 1) * sector
    assert data[directory + 66] == 5, "the first directory entry is the root"
    data[directory + 66] = 1
    target.write_bytes(bytes(data))


def ssconvert(source, target, kind):
    subprocess.run(["ssconvert", "--export-type=Gnumeric_Excel:" + kind, str(source), str(target)],
                   check=True, capture_output=True)


write_xlwt(out / "xlwt.xls")
write_openpyxl(out / "openpyxl.xlsx")
# gnumeric's own writers, from the openpyxl book: BIFF8 with Boolean and error cells, and its
# flavour of Office Open XML.
for target, kind in (("gnumeric.xls", "excel_biff8"), ("gnumeric.xlsx", "xlsx2")):
    ssconvert(out / "openpyxl.xlsx", out / target, kind)
write_openpyxl_shapes(out / "openpyxl_1904.xlsx")
for target, kind in (("gnumeric_1904.xls", "excel_biff8"), ("gnumeric_biff7.xls", "excel_biff7"),
                     ("gnumeric_dual.xls", "excel_dsf"), ("gnumeric_1904.xlsx", "xlsx")):
    ssconvert(out / "openpyxl_1904.xlsx", out / target, kind)
write_streaming(out / "streaming.xlsx")
write_root_as_storage(out / "gnumeric.xls", out / "gnumeric_root_as_storage.xls")
