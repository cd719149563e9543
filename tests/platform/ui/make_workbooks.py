#!/usr/bin/env python3
"""Makes the workbooks the workbook tests read, in the folder given as the only argument.

cells.xlsx / cells.xls  one sheet "数据" holding the same cells, written by openpyxl and xlwt
sheets.xlsx             three sheets (Chinese names, one empty), a merged title, serial dates
handmade.xlsx           written part by part: 1904 dates, inline and rich strings, a cached
                        formula value, a merged range whose hidden cell still holds a value
cells.openpyxl.txt      row 2 of cells.xlsx as openpyxl reads it, one "kind<TAB>value" line per cell
                        (s text, n number as repr, d date and time as ISO text)
encrypted.xlsx          cells.xlsx encrypted with the password "密码" as a spreadsheet program
                        does it (agile encryption, AES-256, SHA-512); checked by decrypting it
                        again with msoffcrypto-tool
dates.xls               date- and time-formatted cells holding numbers no date stands for
                        (±1e308, infinities, not a number, negative, past 9999-12-31) and
                        serials at the ends of the range; its first sheet holds ordinary dates
                        in the same cells
dates1904.xls           dates of the 1904 system
formulas.xls            formulas with cached results (number, text, Boolean, error, empty, dates),
                        saved by gnumeric; formulas.xlrd.txt lists them as xlrd reads them;
                        formulas_excel.xls has its long text result cut into records as Excel cuts it
password.xls            cells.xls with a FILEPASS record after its first BOF and the bodies of
                        the later records scrambled, as a password-protected .xls is
constants.xlsx / .xls   sheet "常量": TRUE, FALSE, #N/A and #DIV/0! typed as constants in A1:D1
                        (no formulas), written by openpyxl and saved as .xls by gnumeric, which
                        writes them as Boolean and error cells (BOOLERR); checked with xlrd
"""
import datetime
import hashlib
import hmac
import io
import struct
import subprocess
import sys
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support"))
from compound_file import compound_file  # noqa: E402

import msoffcrypto
import olefile
import openpyxl
import xlrd
import xlwt
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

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

with open(out / "cells.openpyxl.txt", "w", encoding="utf-8") as listing:
    for value in next(openpyxl.load_workbook(out / "cells.xlsx").active.iter_rows(min_row=2, max_row=2,
                                                                                   values_only=True)):
        if isinstance(value, datetime.datetime):
            listing.write("d\t%s\n" % value.isoformat(sep=" "))
        elif isinstance(value, (int, float)):
            listing.write("n\t%r\n" % float(value))
        else:
            listing.write("s\t%s\n" % value)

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

# dates.xls: sheet "日期" holds each serial in a date cell (A), a time cell (B) and a plain cell
# (C), one row each.
SERIALS = [1e308, -1e308, float("inf"), float("-inf"), float("nan"), -1, 3000000, 2958465,
           1.9999999999, 45352.25, 0.99999999]
DATE = xlwt.easyxf(num_format_str="yyyy-mm-dd")
TIME = xlwt.easyxf(num_format_str="hh:mm:ss")
xls = xlwt.Workbook(encoding="utf-8")
ordinary = xls.add_sheet("别页")
for row in range(len(SERIALS) + 1):
    ordinary.write(row, 0, 45000 + row, DATE)
dates = xls.add_sheet("日期")
for row, serial in enumerate(SERIALS):
    dates.write(row, 0, serial, DATE)
    dates.write(row, 1, serial, TIME)
    dates.write(row, 2, serial)
dates.write(len(SERIALS), 0, -2, DATE)  # alone in its row: an RK record
xls.save(str(out / "dates.xls"))

xls = xlwt.Workbook(encoding="utf-8")
xls.dates_1904 = True
sheet1904 = xls.add_sheet("1904")
for row, serial in enumerate([0, 1.5, 2957003, 2957004]):
    sheet1904.write(row, 0, serial, DATE)
xls.save(str(out / "dates1904.xls"))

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


def encrypted_package(plain, password):
    """The EncryptionInfo and EncryptedPackage streams of an agile-encrypted package. The salts
    and keys come from fixed seeds, so the file is the same at every run."""
    def aes(key, iv, data):
        encryptor = Cipher(algorithms.AES(key), modes.CBC(iv)).encryptor()
        return encryptor.update(data.ljust(-(-len(data) // 16) * 16, b"\0")) + encryptor.finalize()

    def seed(word, size):
        return hashlib.sha512(word.encode()).digest()[:size]

    def b64(data):
        return __import__("base64").b64encode(data).decode()

    key_salt, data_salt, secret, verifier, hmac_key = (seed("key salt", 16), seed("data salt", 16),
                                                       seed("secret", 32), seed("verifier", 16), seed("hmac", 64))
    spins = 100000
    h = hashlib.sha512(key_salt + password.encode("utf-16-le")).digest()
    for i in range(spins):
        h = hashlib.sha512(struct.pack("<I", i) + h).digest()

    def password_key(block):
        return hashlib.sha512(h + block).digest()[:32]

    package = struct.pack("<Q", len(plain))
    for i in range(0, len(plain), 4096):
        iv = hashlib.sha512(data_salt + struct.pack("<I", i // 4096)).digest()[:16]
        package += aes(secret, iv, plain[i:i + 4096])
    hmac_value = hmac.new(hmac_key, package, hashlib.sha512).digest()
    iv_key = hashlib.sha512(data_salt + bytes.fromhex("5fb2ad010cb9e1f6")).digest()[:16]
    iv_value = hashlib.sha512(data_salt + bytes.fromhex("a0677f02b22c8433")).digest()[:16]
    params = ('saltSize="16" blockSize="16" keyBits="256" hashSize="64" cipherAlgorithm="AES" '
              'cipherChaining="ChainingModeCBC" hashAlgorithm="SHA512"')
    xml = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n'
           '<encryption xmlns="http://schemas.microsoft.com/office/2006/encryption" '
           'xmlns:p="http://schemas.microsoft.com/office/2006/keyEncryptor/password">'
           '<keyData %s saltValue="%s"/>'
           '<dataIntegrity encryptedHmacKey="%s" encryptedHmacValue="%s"/>'
           '<keyEncryptors><keyEncryptor uri="http://schemas.microsoft.com/office/2006/keyEncryptor/password">'
           '<p:encryptedKey spinCount="%d" %s saltValue="%s" encryptedVerifierHashInput="%s" '
           'encryptedVerifierHashValue="%s" encryptedKeyValue="%s"/>'
           '</keyEncryptor></keyEncryptors></encryption>') % (
        params, b64(data_salt), b64(aes(secret, iv_key, hmac_key)), b64(aes(secret, iv_value, hmac_value)),
        spins, params, b64(key_salt),
        b64(aes(password_key(bytes.fromhex("fea7d2763b4b9e79")), key_salt, verifier)),
        b64(aes(password_key(bytes.fromhex("d7aa0f6d3061344e")), key_salt, hashlib.sha512(verifier).digest())),
        b64(aes(password_key(bytes.fromhex("146e0be7abacd0d6")), key_salt, secret)))
    # Blanks after the root element keep the stream out of the compound file's mini stream.
    info = struct.pack("<HHI", 4, 4, 0x40) + xml.encode().ljust(4096, b" ")
    return [("EncryptionInfo", info), ("EncryptedPackage", package)]


plain = (out / "cells.xlsx").read_bytes()
(out / "encrypted.xlsx").write_bytes(compound_file(encrypted_package(plain, "密码")))
locked = msoffcrypto.OfficeFile(open(out / "encrypted.xlsx", "rb"))
locked.load_key(password="密码", verify_password=True)
opened = io.BytesIO()
locked.decrypt(opened, verify_integrity=True)
assert opened.getvalue() == plain, "encrypted.xlsx does not decrypt to cells.xlsx"

# password.xls: FILEPASS (XOR obfuscation) in place of the interface records after the first
# BOF, then every later record body but BOF and BOUNDSHEET scrambled. Record headers stay plain,
# as they do in an encrypted file.
(out / "password.xls").write_bytes((out / "cells.xls").read_bytes())
ole = olefile.OleFileIO(str(out / "password.xls"), write_mode=True)
stream = bytearray(ole.openstream("Workbook").read())
at = 4 + struct.unpack_from("<H", stream, 2)[0]
assert [struct.unpack_from("<H", stream, at + i)[0] for i in (0, 6, 12)] == [0xE1, 0xC1, 0xE2], \
    "cells.xls does not start with the interface records"
stream[at:at + 16] = struct.pack("<HHHHH", 0x2F, 6, 0, 0x1234, 0x5678) + struct.pack("<HHH", 0xE2, 2, 0)
at += 16
while at + 4 <= len(stream):
    kind, size = struct.unpack_from("<HH", stream, at)
    if kind == 0 and size == 0:
        break
    if kind not in (0x809, 0x85):
        for i in range(at + 4, at + 4 + size):
            stream[i] ^= 0xA5
    at += 4 + size
ole.write_stream("Workbook", bytes(stream))
ole.close()

# formulas.xls: formulas with their cached results, as a spreadsheet program saves them (xlwt
# writes none: gnumeric recalculates an .xlsx and saves it as .xls). Sheet "公式" holds inputs in
# A, formulas in B and dated formulas in C; sheet "长文本" a formula whose text runs on over two
# records. formulas.xlrd.txt lists sheet "公式" as xlrd reads it, one "row<TAB>col<TAB>kind<TAB>
# value" line per formula cell (n number as repr, s text, b Boolean 0/1, e error text, d date
# and time as ISO text).
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "公式"
sheet["A1"], sheet["A2"] = 1.5, 2.25
FORMULAS = ["=A1+A2", '="甲"&"乙"', "=A1<A2", "=A1>A2", "=1/0", "=NA()", '=""', "=T(0)", "=A1*1000000",
            "=2/3", "=-A2"]
for row, formula in enumerate(FORMULAS, start=1):
    sheet.cell(row=row, column=2, value=formula)
sheet["C1"] = datetime.date(2024, 2, 29)
for row, (formula, fmt) in enumerate([("=C1", "yyyy-mm-dd"), ("=C1+1", "yyyy-mm-dd"),
                                      ("=C1+0.25", "yyyy-mm-dd hh:mm:ss"), ("=A1/4", "hh:mm:ss")], start=1):
    cell = sheet.cell(row=row + 1, column=3, value=formula)
    cell.number_format = fmt
sheet["C1"].number_format = "yyyy-mm-dd"
book.create_sheet("长文本")["A1"] = '=REPT("长",5000)'
book.save(out / "formulas_source.xlsx")
subprocess.run(["ssconvert", "--recalc", str(out / "formulas_source.xlsx"), str(out / "formulas.xls")],
               check=True, capture_output=True)


def records(stream):
    at = 0
    while at + 4 <= len(stream):
        kind, size = struct.unpack_from("<HH", stream, at)
        yield at, kind, bytes(stream[at + 4:at + 4 + size])
        at += 4 + size


# gnumeric saves '=""' as a text result with an empty STRING record and "=T(0)" as result type 3
# (an empty text, no STRING record).
stream = olefile.OleFileIO(str(out / "formulas.xls")).openstream("Workbook").read()
assert [body[6] for _, kind, body in records(stream)
        if kind == 0x0006 and body[:4] in (b"\x06\0\x01\0", b"\x07\0\x01\0")] == [0, 3], \
    "formulas.xls does not hold both kinds of empty text"
formula_book = xlrd.open_workbook(str(out / "formulas.xls"), formatting_info=True, on_demand=True)
formula_sheet = formula_book.sheet_by_index(0)
with open(out / "formulas.xlrd.txt", "w", encoding="utf-8") as listing:
    for row in range(formula_sheet.nrows):
        for col in range(1, formula_sheet.ncols):
            cell = formula_sheet.cell(row, col)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            if cell.ctype == xlrd.XL_CELL_DATE:
                moment = xlrd.xldate_as_datetime(cell.value, formula_book.datemode)
                kind, value = "d", str(moment.time() if cell.value < 1 else moment)
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                kind, value = "n", repr(cell.value)
            elif cell.ctype == xlrd.XL_CELL_BOOLEAN:
                kind, value = "b", str(cell.value)
            elif cell.ctype == xlrd.XL_CELL_ERROR:
                kind, value = "e", xlrd.error_text_from_code[cell.value]
            else:
                kind, value = "s", cell.value
            listing.write("%d\t%d\t%s\t%s\n" % (row, col, kind, value))

# formulas_excel.xls: formulas.xls with the long text's STRING record cut as Excel cuts it, its
# CONTINUE record opening with an option byte of its own (gnumeric runs the bytes on without one).
rewritten = bytearray()
pending = None
for at, kind, body in records(stream):
    if kind == 0x0207 and len(body) == 8224:
        pending = body
        continue
    if pending is not None:
        assert kind == 0x003C, "the long STRING record of formulas.xls has no CONTINUE"
        characters = pending[3:] + body
        cut = 8220
        first = pending[:3] + characters[:cut]
        rest = b"\x01" + characters[cut:]
        rewritten += struct.pack("<HH", 0x0207, len(first)) + first + struct.pack("<HH", 0x003C, len(rest)) + rest
        pending = None
        continue
    rewritten += struct.pack("<HH", kind, len(body)) + body
assert len(rewritten) == len(stream) + 1, "formulas.xls holds no STRING record run on as gnumeric writes it"
(out / "formulas_excel.xls").write_bytes(compound_file([("Workbook", bytes(rewritten))]))

book = openpyxl.Workbook()
sheet = book.active
sheet.title = "常量"
sheet.append([True, False, "#N/A", "#DIV/0!"])
sheet["C1"].data_type = sheet["D1"].data_type = "e"
book.save(out / "constants.xlsx")
subprocess.run(["ssconvert", str(out / "constants.xlsx"), str(out / "constants.xls")], check=True,
               capture_output=True)
constants = xlrd.open_workbook(str(out / "constants.xls")).sheet_by_index(0).row(0)
assert [(c.ctype, c.value) for c in constants] == [(xlrd.XL_CELL_BOOLEAN, 1), (xlrd.XL_CELL_BOOLEAN, 0),
                                                    (xlrd.XL_CELL_ERROR, 0x2A), (xlrd.XL_CELL_ERROR, 0x07)], constants
