#!/usr/bin/python3
"""An exported .xls as two other spreadsheet programs read it, printed as JSON.

  exported_workbook.py FILE.xls HEADER_ROWS

"xlrd": the first sheet's cells as [kind, value, number format], kind one of text, number, date,
empty (a date's value as yyyy-mm-dd, with hh:mm:ss when it has a time of day);
"shown": gnumeric's ssconvert to CSV as the cells show ("1,280.50", "2024-01-05");
"raw": the same CSV with the bare values;
"sums": for each column, the exact sum of the numbers below the header rows, as xlrd and as the
raw CSV give them, each rounded to the cent, as a spreadsheet's SUM shows it in "#,##0.00".
"""
import csv
import decimal
import json
import os
import subprocess
import sys
import tempfile

import xlrd

path, header_rows = sys.argv[1], int(sys.argv[2])
book = xlrd.open_workbook(path, formatting_info=True)
sheet = book.sheet_by_index(0)
KINDS = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number", xlrd.XL_CELL_DATE: "date",
         xlrd.XL_CELL_EMPTY: "empty", xlrd.XL_CELL_BLANK: "empty"}


def cell_of(r, c):
    cell = sheet.cell(r, c)
    kind = KINDS.get(cell.ctype, "other")
    value = cell.value
    if kind == "date":
        t = xlrd.xldate_as_tuple(value, book.datemode)
        value = "%04d-%02d-%02d" % t[:3] + (" %02d:%02d:%02d" % t[3:] if any(t[3:]) else "")
    form = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
    return [kind, value, form]


cells = [[cell_of(r, c) for c in range(sheet.ncols)] for r in range(sheet.nrows)]


def ssconvert(form):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "sheet.csv")
        subprocess.run(["ssconvert", "--export-type=Gnumeric_stf:stf_assistant",
                        "-O", "format=%s separator=, quoting-mode=auto" % form, path, out],
                       check=True, capture_output=True)
        with open(out, encoding="utf-8", newline="") as f:
            return list(csv.reader(f))


shown, raw = ssconvert("preserve"), ssconvert("raw")
cent = decimal.Decimal("0.01")


def column_sum(values):
    total = sum(values, decimal.Decimal(0))
    return str(total.quantize(cent, rounding=decimal.ROUND_HALF_UP))


sums = {"xlrd": [], "raw": []}
for c in range(sheet.ncols):
    numbers = [decimal.Decimal(repr(row[c][1])) for row in cells[header_rows:] if row[c][0] == "number"]
    sums["xlrd"].append(column_sum(numbers))
    texts = [row[c] for row in raw[header_rows:] if c < len(row) and row[c] != ""]
    total = []
    for text in texts:
        try:
            total.append(decimal.Decimal(text))
        except decimal.InvalidOperation:
            pass
    sums["raw"].append(column_sum(total))

json.dump({"xlrd": cells, "shown": shown, "raw": raw, "sums": sums}, sys.stdout, ensure_ascii=False)
