#!/usr/bin/env python3
"""Writes the seed corpus of workbook_fuzz into the folder given (tests/fuzz/workbook_corpus holds
what it wrote): small ordinary workbooks as xlwt, openpyxl and gnumeric's ssconvert write them,
each with texts (Chinese too), numbers, dates, times, Booleans, errors, formulas with their
results, merged cells and a second sheet, and one text long enough to run over CONTINUE records.
Run with Debian's /usr/bin/python3 (python3-xlwt, python3-openpyxl, gnumeric)."""
import datetime
import subprocess
import sys
from pathlib import Path

import openpyxl
import xlwt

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


write_xlwt(out / "xlwt.xls")
write_openpyxl(out / "openpyxl.xlsx")
# gnumeric's own writers, from the openpyxl book: BIFF8 with Boolean and error cells, and its
# flavour of Office Open XML.
for target, kind in (("gnumeric.xls", "Gnumeric_Excel:excel_biff8"), ("gnumeric.xlsx", "Gnumeric_Excel:xlsx2")):
    subprocess.run(["ssconvert", "--export-type=" + kind, str(out / "openpyxl.xlsx"), str(out / target)],
                   check=True, capture_output=True)
