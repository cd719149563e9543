#!/usr/bin/env python3
"""Makes the .xls files hostile_xls_test.cpp reads, in the folder given as the only argument.

Long texts, written by xlwt as a spreadsheet program writes them (the shared-string table cut into
CONTINUE records), each in a workbook of a few kilobytes:
long_16500.xls      one cell of 16,500 "a"
long_22000.xls      one cell of 22,000 "b"
long_32767.xls      one cell of 32,767 such characters, the most a cell holds
long_cjk_30.xls     30 cells (A1:A30) of 32,767 Chinese characters each: in row r (from 0) the
                    characters U+4E00 + (r * 7 + i) % 2000 for i = 0, 1, 2 ...
fanout.xls          one shared string of 32,767 Chinese characters (as row 0 above) shown by
                    every cell of 600 rows by 100 columns

Workbook streams written record by record (BIFF5 as Excel 95 writes it, BIFF8 as Excel 97 does),
one sheet "S" holding cell A1, put into the compound file of a small xlwt workbook in place of
its own stream (the stream keeps its size: the records, then zeros):
label5.xls            BIFF5 LABEL "abc", whose length is true
label5_60000.xls      BIFF5 LABEL declaring 60,000 characters with 3 present
label5_65535.xls      BIFF5 LABEL declaring 65,535 characters with 3 present
label8.xls            BIFF8 LABEL "xyz" of two-byte characters, whose length is true
label8_65535.xls      BIFF8 LABEL of two-byte characters declaring 65,535 with 1 present
rstring5_60000.xls    BIFF5 RSTRING declaring 60,000 characters with 3 present
rstring8_65535.xls    BIFF8 RSTRING of two-byte characters declaring 65,535 with 3 present
string8_65535.xls     BIFF8 formula whose text result (STRING) declares 65,535 characters with 3
sheetname8_200.xls    BIFF8 sheet entry (BOUNDSHEET) whose name declares 200 characters with 1
format8_65535.xls     BIFF8 number format (FORMAT) whose code declares 65,535 characters with 2
sst8_65535.xls        BIFF8 shared string declaring 65,535 characters: 100 in the SST record,
                      3 in the one CONTINUE after it; A1 shows it (LABELSST)
sst8_fewer.xls        BIFF8 shared strings counting 3 different strings and holding 1; A1 shows it
sst8_runs.xls         BIFF8 shared string "abc" declaring 100 formatting runs, none present
dimension8_0.xls      BIFF8 sheet whose DIMENSION record has no bytes, then A1 = "xyz" (LABEL)
number8_short.xls     BIFF8 NUMBER record of 6 bytes (the cell, no number)
bof3.xls              a BOF record of Excel 3 (BIFF3) inside the sheet before A1 = "xyz"
boolerr_far.xls       BIFF8 sheet without DIMENSION whose one cell is a Boolean (BOOLERR) at
                      column 65,534
boolerr_unknown.xls   BIFF8 error cell (BOOLERR) of code 0x55, which is no error a spreadsheet has
formula_unknown.xls   BIFF8 formula whose cached result is an error of code 0x55

Texts at the most a cell holds, written by xlwt (one shared string shown by many cells):
long_32768.xls        one cell (LABELSST) of 32,768 digits, one more than a cell holds (xlwt
                      refuses to write it: the shared string is cut into CONTINUE records here as
                      xlwt cuts a shorter one, in a compound file written by hand)
shown_2048.xls        2,048 cells (A1:A2048) showing one string of 32,767 digits: 67,106,816
                      bytes of text, under 64 MB
shown_2049.xls        2,049 such cells, over 64 MB

Compound files written by hand whose directory two readers may walk apart, each holding the
workbook stream "benign" (BIFF8, A1 = "benign") and a hostile one: LABEL_65535 (as in
label8_65535.xls) or SHEETS_8 (eight sheets, each declaring 65,536 rows by 256 columns and holding
a number at IV65536):
twin_label.xls        two directory entries named "Workbook": the first, outside the directory
                      tree, holds LABEL_65535; the tree leads to the second, "benign"
twin_sheets.xls       the same with SHEETS_8 in the first
orphan_label.xls      one entry "Workbook" holding LABEL_65535, which the root entry's tree does
                      not reach (its child link cleared)
orphan_sheets.xls     the same holding SHEETS_8
book_and_workbook.xls the two streams of an Excel 97 file kept for Excel 95 too: "Book" (BIFF5,
                      A1 = "reduced") listed before "Workbook" (BIFF8, A1 = "full")
workbook_huge.xls     one entry "Workbook" (BIFF8, A1 = "xyz") whose size says 0x7FFFFFF0 bytes
record_past_end.xls   a BIFF8 workbook stream (A1 = "xyz") whose last record, a DIMENSION,
                      declares 6,144 bytes where the stream ends after its header
"""
import struct
import sys
from pathlib import Path

import olefile
import xlwt

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support"))
from compound_file import NO_STREAM, compound_file  # noqa: E402

out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)


def cjk(row, count):
    return "".join(chr(0x4E00 + (row * 7 + i) % 2000) for i in range(count))


def digits(count):
    return ("0123456789" * (count // 10 + 1))[:count]


def one_cell(name, text):
    book = xlwt.Workbook(encoding="utf-8")
    book.add_sheet("S").write(0, 0, text)
    book.save(str(out / name))


one_cell("long_16500.xls", "a" * 16500)
one_cell("long_22000.xls", "b" * 22000)
one_cell("long_32767.xls", digits(32767))

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("S")
for r in range(30):
    sheet.write(r, 0, cjk(r, 32767))
book.save(str(out / "long_cjk_30.xls"))

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("S")
shared = cjk(0, 32767)
for r in range(600):
    for c in range(100):
        sheet.write(r, c, shared)
book.save(str(out / "fanout.xls"))


def record(kind, body):
    return struct.pack("<HH", kind, len(body)) + body


def biff_stream(biff8, globals_extra, cells, sheet_name=None, globals_last=b"", dimension=True):
    """A workbook stream of one sheet "S": its globals (BOF, code page, what `globals_extra`
    adds, the sheet entry, what `globals_last` adds, EOF), then the sheet (BOF, DIMENSION unless
    `dimension` is false, the `cells` records, EOF)."""
    version = 0x0600 if biff8 else 0x0500
    dimension_kept = dimension

    def bof(kind):
        body = struct.pack("<HHHH", version, kind, 0x0DBB, 1996)
        return record(0x0809, body + (struct.pack("<II", 0, 6) if biff8 else b""))

    if sheet_name is None:
        sheet_name = struct.pack("<BB", 1, 0) + b"S" if biff8 else struct.pack("<B", 1) + b"S"
    head = bof(0x0005) + record(0x0042, struct.pack("<H", 0x04B0 if biff8 else 0x04E4)) + globals_extra

    def boundsheet(position):
        return record(0x0085, struct.pack("<IBB", position, 0, 0) + sheet_name)

    position = len(head) + len(boundsheet(0)) + len(globals_last) + len(record(0x000A, b""))
    dimension = struct.pack("<IIHHH", 0, 1, 0, 1, 0) if biff8 else struct.pack("<HHHHH", 0, 1, 0, 1, 0)
    dimension = record(0x0200, dimension) if dimension_kept else b""
    return (head + boundsheet(position) + globals_last + record(0x000A, b"") + bof(0x0010) +
            dimension + b"".join(cells) + record(0x000A, b""))


def with_stream(name, stream):
    """A small xlwt workbook with `stream` in place of its own workbook stream."""
    path = out / name
    book = xlwt.Workbook()
    book.add_sheet("S").write(0, 0, 1)
    book.save(str(path))
    ole = olefile.OleFileIO(str(path), write_mode=True)
    size = ole.get_size("Workbook")
    assert len(stream) <= size, name
    ole.write_stream("Workbook", stream + b"\0" * (size - len(stream)))
    ole.close()


CELL = struct.pack("<HHH", 0, 0, 15)  # row, column, XF


def label5(declared, chars):
    return record(0x0204, CELL + struct.pack("<H", declared) + chars)


def label8(declared, chars):
    return record(0x0204, CELL + struct.pack("<HB", declared, 1) + chars.encode("utf-16-le"))


with_stream("label5.xls", biff_stream(False, b"", [label5(3, b"abc")]))
with_stream("label5_60000.xls", biff_stream(False, b"", [label5(60000, b"abc")]))
with_stream("label5_65535.xls", biff_stream(False, b"", [label5(65535, b"abc")]))
with_stream("label8.xls", biff_stream(True, b"", [label8(3, "xyz")]))
with_stream("label8_65535.xls", biff_stream(True, b"", [label8(65535, "x")]))
with_stream("rstring5_60000.xls",
            biff_stream(False, b"", [record(0x00D6, CELL + struct.pack("<H", 60000) + b"abc" + b"\0")]))
with_stream("rstring8_65535.xls",
            biff_stream(True, b"", [record(0x00D6, CELL + struct.pack("<HB", 65535, 1) + "abc".encode("utf-16-le") +
                                           struct.pack("<H", 0))]))
# FORMULA: the cell, its result (a text: the STRING record follows), flags, a cache field and an
# empty formula.
formula = record(0x0006, CELL + bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF]) + struct.pack("<HIH", 0, 0, 0))
with_stream("string8_65535.xls",
            biff_stream(True, b"", [formula, record(0x0207, struct.pack("<HB", 65535, 1) + "abc".encode("utf-16-le"))]))
with_stream("sheetname8_200.xls",
            biff_stream(True, b"", [label8(3, "xyz")], sheet_name=struct.pack("<BB", 200, 1) + "S".encode("utf-16-le")))
with_stream("format8_65535.xls",
            biff_stream(True, record(0x041E, struct.pack("<HHB", 164, 65535, 1) + "0.".encode("utf-16-le")),
                        [label8(3, "xyz")]))
sst = record(0x00FC, struct.pack("<IIHB", 1, 1, 65535, 1) + ("s" * 100).encode("utf-16-le"))
sst += record(0x003C, b"\x01" + "tuv".encode("utf-16-le"))
with_stream("sst8_65535.xls",
            biff_stream(True, sst, [record(0x00FD, CELL + struct.pack("<I", 0))]))
with_stream("sst8_fewer.xls",
            biff_stream(True, record(0x00FC, struct.pack("<IIHB", 3, 3, 3, 0) + b"abc"),
                        [record(0x00FD, CELL + struct.pack("<I", 0))]))
with_stream("sst8_runs.xls",
            biff_stream(True, record(0x00FC, struct.pack("<IIHBH", 1, 1, 3, 0x08, 100) + b"abc"),
                        [record(0x00FD, CELL + struct.pack("<I", 0))]))
with_stream("number8_short.xls", biff_stream(True, b"", [record(0x0203, CELL)]))
with_stream("bof3.xls", biff_stream(True, b"", [record(0x0209, struct.pack("<HHHH", 0, 0x10, 0, 0)), label8(3, "xyz")]))
# BOOLERR: the cell, the value, then 0 for a Boolean or 1 for an error.
with_stream("boolerr_far.xls", biff_stream(True, b"", [record(0x0205, struct.pack("<HHHBB", 0, 65534, 15, 1, 0))],
                                           dimension=False))
with_stream("boolerr_unknown.xls", biff_stream(True, b"", [record(0x0205, CELL + struct.pack("<BB", 0x55, 1))]))
with_stream("formula_unknown.xls",
            biff_stream(True, b"", [record(0x0006, CELL + bytes([2, 0, 0x55, 0, 0, 0, 0xFF, 0xFF]) +
                                           struct.pack("<HIH", 0, 0, 0))]))
dimension_0 = biff_stream(True, b"", [label8(3, "xyz")])
dimension_at = dimension_0.index(struct.pack("<HH", 0x0200, 14))
with_stream("dimension8_0.xls",
            dimension_0[:dimension_at] + struct.pack("<HH", 0x0200, 0) + dimension_0[dimension_at + 4 + 14:])




def shared_strings(text):
    """An SST record of one string of one-byte characters, its characters going on in CONTINUE
    records (each opening with an option byte) where a record is full."""
    data = text.encode("latin-1")
    first = 8224 - 8 - 3
    records = record(0x00FC, struct.pack("<IIHB", 1, 1, len(text), 0) + data[:first])
    for at in range(first, len(data), 8223):
        records += record(0x003C, b"\0" + data[at:at + 8223])
    return records


LABELSST_A1 = record(0x00FD, CELL + struct.pack("<I", 0))
for count in (2048, 2049):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("S")
    for r in range(count):
        sheet.write(r, 0, digits(32767))
    book.save(str(out / ("shown_%d.xls" % count)))


def padded(stream):
    """A stream of at least 4096 bytes (none in the mini stream), zeros after its records."""
    return stream.ljust(4096, b"\0")


def sheets_stream(count):
    """Globals naming `count` sheets, each declaring 65,536 rows by 256 columns with a number at
    IV65536."""
    bof = lambda kind: record(0x0809, struct.pack("<HHHHII", 0x0600, kind, 0x0DBB, 1996, 0, 6))
    name = struct.pack("<BB", 1, 0) + b"S"
    head = bof(0x0005) + record(0x0042, struct.pack("<H", 0x04B0))
    entry_size = len(record(0x0085, struct.pack("<IBB", 0, 0, 0) + name))
    sheet = (bof(0x0010) + record(0x0200, struct.pack("<IIHHH", 0, 65536, 0, 256, 0)) +
             record(0x0203, struct.pack("<HHHd", 65535, 255, 15, 1.0)) + record(0x000A, b""))
    start = len(head) + count * entry_size + len(record(0x000A, b""))
    entries = b"".join(record(0x0085, struct.pack("<IBB", start + i * len(sheet), 0, 0) + name) for i in range(count))
    return head + entries + record(0x000A, b"") + sheet * count


(out / "long_32768.xls").write_bytes(
    compound_file([("Workbook", padded(biff_stream(True, b"", [LABELSST_A1], globals_last=shared_strings(digits(32768)))))]))
benign = padded(biff_stream(True, b"", [label8(6, "benign")]))
hostile = {"label": padded(biff_stream(True, b"", [label8(65535, "x")])), "sheets": padded(sheets_stream(8))}
for kind, stream in hostile.items():
    # Entry 1 stands outside the tree; the root's child is entry 2.
    (out / ("twin_%s.xls" % kind)).write_bytes(
        compound_file([("Workbook", stream), ("Workbook", benign)], root_child=2, siblings=[NO_STREAM, NO_STREAM]))
    (out / ("orphan_%s.xls" % kind)).write_bytes(compound_file([("Workbook", stream)], root_child=NO_STREAM))
(out / "book_and_workbook.xls").write_bytes(
    compound_file([("Book", padded(biff_stream(False, b"", [label5(7, b"reduced")]))),
                   ("Workbook", padded(biff_stream(True, b"", [label8(4, "full")])))]))
(out / "workbook_huge.xls").write_bytes(
    compound_file([("Workbook", padded(biff_stream(True, b"", [label8(3, "xyz")])))], sizes=[0x7FFFFFF0]))
(out / "record_past_end.xls").write_bytes(
    compound_file([("Workbook", padded(biff_stream(True, b"", [label8(3, "xyz")])) + struct.pack("<HH", 0x0200, 6144))]))
