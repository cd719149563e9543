#!/usr/bin/env python3
"""Makes the workbooks the import wizard tests load, in the folder given as the only argument.

far_corner.xlsx    "名称" in A1 and 1 in XFD1048576, the last cell a sheet can have (openpyxl)
far_column.xlsx    "名称" in A1 and "末列" in XFD1, the last column of the first row (openpyxl)
fifty.xlsx         fifty rows: "名称" in A1, then 名2 … 名50 (openpyxl)
whole.xlsx         "名称", "数量" over 甲 12 and 乙 12.5 (openpyxl)
times.xlsx         "时间", "日期", "日期时间" over 13:45:30 as h:mm:ss, 2024-03-01 as yyyy-mm-dd and
                   2024-03-01 13:45:30 as yyyy-mm-dd hh:mm:ss, as serial numbers (openpyxl)
times_iso.xlsx     the same cells written as ISO 8601 texts (openpyxl's iso_dates, cell type "d")
times.xls          the same cells in an Excel 97-2003 file (xlwt)
sheets_4000.xlsx   4,000 sheets 表1 … 表4000, each "名称" in A1 and "末列<n>" in B1 (written part by part)
wide_4000.xlsx     the same 4,000 sheets with "末列<n>" in GJH1, the 5,000th column
sheets_2000.xls    2,000 sheets 表1 … 表2000, each "名称" in A1 and "末列<n>" in IV1, the last column (xlwt)
sheets_10001.xlsx  10,001 sheets as sheets_4000.xlsx
large.xlsx         one sheet of 150,000 rows × 10 texts "文本<row>-<col>" (written part by part)
"""
import datetime
import sys
from pathlib import Path

import openpyxl
import xlwt

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
from sheet_parts import inline, letters, write_parts  # noqa: E402

out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)


def save(name, cells, iso_dates=False):
    book = openpyxl.Workbook()
    book.iso_dates = iso_dates
    sheet = book.active
    for ref, value, fmt in cells:
        sheet[ref] = value
        if fmt:
            sheet[ref].number_format = fmt
    book.save(out / name)


save("far_corner.xlsx", [("A1", "名称", None), ("XFD1048576", 1, None)])
save("far_column.xlsx", [("A1", "名称", None), ("XFD1", "末列", None)])
save("fifty.xlsx", [("A1", "名称", None)] + [("A%d" % r, "名%d" % r, None) for r in range(2, 51)])
save("whole.xlsx", [("A1", "名称", None), ("B1", "数量", None), ("A2", "甲", None), ("B2", 12, None),
                    ("A3", "乙", None), ("B3", 12.5, None)])

TIMES = [
    ("时间", datetime.time(13, 45, 30), "h:mm:ss"),
    ("日期", datetime.date(2024, 3, 1), "yyyy-mm-dd"),
    ("日期时间", datetime.datetime(2024, 3, 1, 13, 45, 30), "yyyy-mm-dd hh:mm:ss"),
]
cells = []
for col, (title, value, fmt) in enumerate(TIMES):
    letter = "ABC"[col]
    cells += [(letter + "1", title, None), (letter + "2", value, fmt)]
save("times.xlsx", cells)
save("times_iso.xlsx", cells, iso_dates=True)

xls = xlwt.Workbook(encoding="utf-8")
ws = xls.add_sheet("时间")
for col, (title, value, fmt) in enumerate(TIMES):
    ws.write(0, col, title)
    ws.write(1, col, value, xlwt.easyxf(num_format_str=fmt))
xls.save(str(out / "times.xls"))


def many_sheets(count, last_col):
    return [("表%d" % n, ['<row r="1">%s%s</row>' % (inline("A1", "名称"), inline(letters(last_col) + "1", "末列%d" % n))])
            for n in range(1, count + 1)]


write_parts(out / "sheets_4000.xlsx", many_sheets(4000, 2))
write_parts(out / "wide_4000.xlsx", many_sheets(4000, 5000))
write_parts(out / "sheets_10001.xlsx", many_sheets(10001, 2))
write_parts(out / "large.xlsx", [("大表", ('<row r="%d">%s</row>' % (r, "".join(inline(letters(c) + str(r), "文本%d-%d" % (r, c)) for c in range(1, 11)))
                                    for r in range(1, 150001)))])

xls = xlwt.Workbook(encoding="utf-8")
for n in range(1, 2001):
    ws = xls.add_sheet("表%d" % n)
    ws.write(0, 0, "名称")
    ws.write(0, 255, "末列%d" % n)
xls.save(str(out / "sheets_2000.xls"))
