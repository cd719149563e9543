// .xlsx files made to exhaust the reader, generated here, each small on disk: every one is read
// or refused within ten seconds (more on a machine that reads an ordinary workbook slowly) and
// 300 MB, with a message that names the file, in a child process that ends by itself.

#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <functional>

#include "platform/ui/workbook.h"
#include "workbook_fixtures.h"

namespace {

// Raw deflate of `bytes`, ending with a full flush (so that what follows refers to nothing
// before it) or with the end of the stream.
QByteArray Deflate(z_stream& zs, const QByteArray& bytes, int flush) {
  // The stream stays open between calls, so the bytes go in as the next stretch of whatever it has
  // packed so far. A call that fills the whole buffer may have more to give, so the loop repeats
  // it with the same flush until some room is left over.
  QByteArray out;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
  zs.avail_in = uInt(bytes.size());
  char buffer[65536];
  do {
    zs.next_out = reinterpret_cast<Bytef*>(buffer);
    zs.avail_out = sizeof buffer;
    deflate(&zs, flush);
    out.append(buffer, qsizetype(sizeof buffer - zs.avail_out));
  } while (zs.avail_out == 0);
  return out;
}

// A part's packed bytes with what the zip headers say of it.
struct Packed {
  QByteArray data;
  // CRC of the unpacked bytes, as zip headers want it. 0 is also the CRC of no bytes at all, so
  // Pack can combine onto it from the start.
  uLong crc = 0;
  // Unpacked length. Zip writes only 32 bits of it, so a part has to stay under 4 GB.
  quint64 size = 0;
};

// Each piece's bytes as many times over as it says, one after the other: a piece is packed once
// and its packed bytes repeated, so a part of a gigabyte costs a megabyte and a moment to make.
Packed Pack(const QList<std::pair<QByteArray, int>>& pieces) {
  // The braces matter: zlib reads the allocator fields during set-up, and null there selects its
  // own allocator.
  z_stream zs{};
  // Negative window bits ask for raw deflate, without zlib's header and trailing checksum, which
  // is the form a zip entry holds.
  deflateInit2(&zs, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  Packed p;
  const auto crcOf = [](const QByteArray& b) { return crc32(0, reinterpret_cast<const Bytef*>(b.constData()), uInt(b.size())); };
  for (const auto& [bytes, times] : pieces) {
    // Each piece starts on a byte boundary with an empty window, because the one before it ended
    // in a full flush. That is what lets its packed bytes stand in a row any number of times. A
    // piece wanted zero times is not packed.
    const QByteArray packed = times > 0 ? Deflate(zs, bytes, Z_FULL_FLUSH) : QByteArray();
    const uLong crc = crcOf(bytes);
    for (int i = 0; i < times; ++i) {
      p.data += packed;
      // The CRC of the whole follows from the CRCs of the two halves and the length of the second,
      // so a chunk of 1 MB taken 1,000 times is summed once, not over a gigabyte.
      p.crc = crc32_combine(p.crc, crc, z_off_t(bytes.size()));
    }
    p.size += quint64(bytes.size()) * quint64(times);
  }
  // Writes the final block, without which an unpacker would not find the end. It also means that
  // even a part packed from nothing has some bytes, so empty data marks a part that was never
  // given, which Book relies on.
  p.data += Deflate(zs, {}, Z_FINISH);
  deflateEnd(&zs);
  return p;
}

// `head`, then `chunk` `times` over, then `tail`.
Packed Pack(const QByteArray& head, const QByteArray& chunk, int times, const QByteArray& tail) {
  return Pack({{head, 1}, {chunk, times}, {tail, 1}});
}

Packed Pack(const QByteArray& whole) { return Pack(whole, {}, 0, {}); }

// A zip archive of deflated parts, with local headers and a central directory.
QByteArray Zip(const QList<std::pair<QByteArray, Packed>>& parts) {
  // out takes each part's local header, name and data while directory gathers a record for each,
  // to be appended after the last part. Counts are 16 bits wide and sizes and offsets 32, with no
  // zip64 records, so an archive must stay below 65,535 parts and 4 GB; the most parts asked for
  // here is 1,002.
  QByteArray out, directory;
  // Zip numbers are little-endian: 20 goes out as the bytes 14 00 in hexadecimal.
  const auto u16 = [](QByteArray& b, quint32 v) { b.append(char(v & 0xFF)).append(char(v >> 8 & 0xFF)); };
  const auto u32 = [&u16](QByteArray& b, quint32 v) { u16(b, v & 0xFFFF), u16(b, v >> 16); };
  for (const auto& [name, p] : parts) {
    // Taken before anything of this part is written, since the directory record must point at the
    // local header and not at the data.
    const auto offset = quint32(out.size());
    // The 26 bytes that a local header and a directory record share, ending with the name's length
    // and an extra field of length 0. One place writes both, so the two cannot disagree.
    const auto common = [&](QByteArray& b) {
      u16(b, 20), u16(b, 0), u16(b, 8), u16(b, 0), u16(b, 0x21);  // version, flags, deflate, time, date
      u32(b, quint32(p.crc)), u32(b, quint32(p.data.size())), u32(b, quint32(p.size));
      u16(b, quint32(name.size())), u16(b, 0);
    };
    u32(out, 0x04034b50), common(out);
    out += name + p.data;
    u32(directory, 0x02014b50), u16(directory, 20), common(directory);
    // Comment length, disk number, internal and external attributes, then the offset of the local
    // header. The name comes straight after, so the order and widths here must hold for the next
    // record to be found.
    u16(directory, 0), u16(directory, 0), u16(directory, 0), u32(directory, 0), u32(directory, offset);
    directory += name;
  }
  // Noted before the directory is appended, because the end record gives both where it starts and
  // how long it is.
  const auto at = quint32(out.size());
  out += directory;
  // Two disk numbers of 0, then the number of parts twice: on this disk and in all.
  u32(out, 0x06054b50), u16(out, 0), u16(out, 0), u16(out, quint32(parts.size())), u16(out, quint32(parts.size()));
  u32(out, quint32(directory.size())), u32(out, at), u16(out, 0);
  return out;
}

// Leaves its element open, as kRelsHead and kBookHead do; whatever is joined on must close it.
const QByteArray kSheetHead = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";

// Cell styles 1 and 2 show a date and a time of day (the built-in formats 14 and 21).
const QByteArray kStyles = R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                           R"(<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="21"/></cellXfs>)"
                           R"(</styleSheet>)";

const QByteArray kRelsHead = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
// Binds the prefix r, which the r:id of each sheet element needs, and leaves both workbook and
// sheets open.
const QByteArray kBookHead = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                             R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";

// A workbook of `sheets` sheets that all name the one sheet part given, with a shared-string part
// when `sharedStrings` holds one.
QByteArray Book(const Packed& sheet, int sheets = 1, const Packed& sharedStrings = {}) {
  QByteArray book = kBookHead;
  // Each sheet refers to rId1, so the file hardly grows with the number of sheets while a reader
  // that parsed the part anew for each would do the work that many times. Both places marked %1
  // take the same number.
  for (int s = 1; s <= sheets; ++s) book += QStringLiteral(R"(<sheet name="表%1" sheetId="%1" r:id="rId1"/>)").arg(s).toUtf8();
  book += "</sheets></workbook>";
  const QByteArray rels = kRelsHead + R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)";
  // Relationship targets are relative to the xl folder, so worksheets/sheet1.xml there is
  // xl/worksheets/sheet1.xml here. The two must be changed together.
  QList<std::pair<QByteArray, Packed>> parts{{"xl/workbook.xml", Pack(book)},
                                             {"xl/_rels/workbook.xml.rels", Pack(rels)},
                                             {"xl/styles.xml", Pack(kStyles)},
                                             {"xl/worksheets/sheet1.xml", sheet}};
  if (!sharedStrings.data.isEmpty()) parts.append({"xl/sharedStrings.xml", sharedStrings});
  return Zip(parts);
}

// A workbook of one sheet whose relationship part is `rels` (naming the sheet part as rId1).
QByteArray WithRels(const Packed& rels, const QByteArray& sheet) {
  // Has no styles part, so cells that need a date or time style belong in Book instead.
  return Zip({{"xl/workbook.xml", Pack(kBookHead + R"(<sheet name="表1" sheetId="1" r:id="rId1"/></sheets></workbook>)")},
              {"xl/_rels/workbook.xml.rels", rels},
              {"xl/worksheets/sheet1.xml", Pack(sheet)}});
}

// `count` attributes a0="…", a1="…" … each holding `value`.
QByteArray Attributes(int count, const QByteArray& value = {}) {
  // Each attribute brings its own leading space, so the result can follow an element's name or
  // another attribute directly.
  QByteArray attributes;
  for (int i = 0; i < count; ++i) attributes += " a" + QByteArray::number(i) + "=\"" + value + "\"";
  return attributes;
}

// Opens the sheet data and row 1, which kSecondCell closes along with the worksheet; the two are
// used as a pair around cell A1.
const QByteArray kFirstRow = R"(<sheetData><row r="1">)";
const QByteArray kSecondCell = R"(<c r="B1"><v>1</v></c></row></sheetData></worksheet>)";

// A sheet whose cell A1 is `cell` and B1 holds 1.
QByteArray FirstCells(const QByteArray& cell, const Packed& sharedStrings = {}) {
  // An empty cell leaves A1 out, which is how a shared string is put in the file without any cell
  // showing it.
  return Book(Pack(kSheetHead + kFirstRow + cell + kSecondCell), 1, sharedStrings);
}

// A text of `runs` runs of `each` characters, in an inline cell A1 or a shared string.
const QByteArray kInlineHead = R"(<c r="A1" t="inlineStr"><is>)";
// Text split over runs adds up within one cell or string: 2 runs of 16,384 make 32,768 characters,
// one over the limit, though neither run is too long by itself.
QByteArray Run(int each) { return "<r><t>" + QByteArray(each, 'a') + "</t></r>"; }
QByteArray InlineRuns(int runs, int each) {
  return Book(Pack(kSheetHead + kFirstRow + kInlineHead, Run(each), runs, "</is></c>" + kSecondCell));
}
Packed SharedRuns(int runs, int each) { return Pack("<sst><si>", Run(each), runs, "</si></sst>"); }

// A workbook of `sheets` sheets, each naming a part of its own that holds `sheet`.
QByteArray SheetsOfTheirOwn(const Packed& sheet, int sheets) {
  // The same packed bytes serve each sheet, but under a name and relationship of their own, so
  // limits that add up over the whole file can be reached with parts that are each acceptable
  // alone.
  QByteArray book = kBookHead, rels = kRelsHead;
  QList<std::pair<QByteArray, Packed>> parts;
  for (int s = 1; s <= sheets; ++s) {
    book += QStringLiteral(R"(<sheet name="表%1" sheetId="%1" r:id="rId%1"/>)").arg(s).toUtf8();
    rels += QStringLiteral(R"(<Relationship Id="rId%1" Target="worksheets/sheet%1.xml"/>)").arg(s).toUtf8();
    parts.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(s).toUtf8(), sheet});
  }
  // Prepended in reverse, so the archive starts with the workbook, then its relationships, then
  // the sheets.
  parts.prepend({"xl/_rels/workbook.xml.rels", Pack(rels + "</Relationships>")});
  parts.prepend({"xl/workbook.xml", Pack(book + "</sheets></workbook>")});
  return Zip(parts);
}

// A date cell (A1) and a time cell (B1) that both hold `value`.
QByteArray DateAndTime(const QByteArray& value) {
  // Styles 1 and 2 are positions in the cellXfs of kStyles, so the row must go into a workbook
  // made by Book, as Sheet does.
  return R"(<row r="1"><c r="A1" s="1"><v>)" + value + R"(</v></c><c r="B1" s="2"><v>)" + value + "</v></c></row>";
}

// What is given as after stands beside the sheet data, directly under the worksheet element:
// merged ranges, or elements nested to a chosen depth.
QByteArray Sheet(const QByteArray& data, const QByteArray& after = {}) {
  return Book(Pack(kSheetHead + "<sheetData>" + data + "</sheetData>" + after + "</worksheet>"));
}

// The cells of rows × cols numbered 1, 2, 3 … row by row.
QByteArray NumberedRows(int rows, int cols) {
  // The value follows from the place, so a probe can be checked by hand: with 5 columns, E300
  // holds 299 * 5 + 4 + 1 = 1500. A column is a single letter, so there can be at most 26.
  QByteArray data;
  for (int r = 1; r <= rows; ++r) {
    data += "<row r=\"" + QByteArray::number(r) + "\">";
    for (int c = 0; c < cols; ++c)
      data += "<c r=\"" + QByteArray(1, char('A' + c)) + QByteArray::number(r) + "\"><v>" +
              QByteArray::number((r - 1) * cols + c + 1) + "</v></c>";
    data += "</row>";
  }
  return data;
}

// `xml` in UTF-16 of the byte order given, with a byte-order mark or without.
QByteArray Utf16(const QByteArray& xml, QStringConverter::Encoding order, bool mark) {
  // Without the mark, the byte order can be told only from the bytes themselves.
  QStringEncoder encoder(order, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
  // The call gives an object that encodes when it is converted, so the conversion to QByteArray
  // has to happen here, while the encoder still exists.
  return encoder(QString::fromUtf8(xml));
}

// A document type declaration for `root` holding `declarations`, then the part itself.
QByteArray WithDtd(const QByteArray& root, const QByteArray& declarations, const QByteArray& part) {
  // The part must not begin with an XML declaration, which is allowed only at the very start of a
  // document.
  return "<!DOCTYPE " + root + " [" + declarations + "]>" + part;
}

// <!ENTITY name "…"> of `length` letters.
QByteArray Entity(const QByteArray& name, int length) {
  // A few bytes refer to a long text: 130 references of three characters stand for 130 * 4,000 =
  // 520,000 letters.
  return "<!ENTITY " + name + " \"" + QByteArray(length, 'e') + "\">";
}

// A sheet part nesting 248 elements that each declare 99 namespace prefixes of their own, the
// innermost holding 600 elements that each carry an attribute of every prefix the outermost
// declares (the prefixes looked up furthest away), after a row whose A1 holds 7.
QByteArray DeclarationsInScope() {
  // At the innermost level 248 * 99 = 24,552 prefixes are in scope, and the 600 elements look up
  // 600 * 99 = 59,400 of them, so a search from the nearest declaration outwards would take over a
  // billion steps a sheet. The part keeps within the limits the other cases test: 99 attributes on
  // an element, and a depth of 1 + 248 + 1 = 250.
  QByteArray sheet = kSheetHead + R"(<sheetData><row r="1"><c r="A1"><v>7</v></c></row></sheetData>)";
  for (int level = 0; level < 248; ++level) {
    sheet += "<x";
    // The 99 addresses differ within a level because the attributes below are all called a: two
    // with the same address and name on one element would not be well-formed.
    for (int k = 0; k < 99; ++k)
      sheet += " xmlns:p" + QByteArray::number(level) + "_" + QByteArray::number(k) + "=\"u" + QByteArray::number(k) + "\"";
    sheet += ">";
  }
  QByteArray inner = "<y";
  for (int k = 0; k < 99; ++k) inner += " p0_" + QByteArray::number(k) + ":a=\"\"";
  sheet += (inner + "/>").repeated(600);
  return sheet + QByteArray("</x>").repeated(248) + "</worksheet>";
}

// What a read workbook holds, in a few words: the number of sheets, then the given cells of
// the last sheet ("E1000=5000").
QString Summary(const ui::Workbook& book, const QList<std::pair<int, int>>& probes) {
  // Rows and columns count from 0, so the probe {999, 4} shows as E1000, and an empty cell as B1=
  // with nothing after it. The cell's text is filled in last, so a percent sign in it is not taken
  // for a place to fill.
  QStringList words{QStringLiteral("%1 sheets").arg(book.sheets.size())};
  for (const auto& [row, col] : probes)
    words << QStringLiteral("%1%2=%3").arg(QChar('A' + col)).arg(row + 1).arg(book.sheets.back().Text(row, col));
  return words.join(' ');
}

// One file and its outcome. The name is the one the file gets on disk, so a refusal has to quote
// it exactly.
struct HostileCase {
  const char* what;
  QString name;
  // Called only when the case's turn comes, so the files are not all held in memory at once.
  std::function<QByteArray()> make;
  QList<std::pair<int, int>> probes;  // cells shown when it reads
  // The words of Summary if the file is to be read, or the whole message if it is to be refused.
  QString expected;
};

// Builds the larger pieces of content, then the table of cases, times an ordinary workbook, and at
// last writes each file and has it read within that allowance. Many cases come in pairs that fix a
// limit from both sides: 100 and 101 attributes, 256 and 257 levels, 32,767 and 32,768 characters.
TEST(HostileXlsxTest, EachIsReadOrRefusedNamingTheFileInBoundedTimeAndMemory) {
  QTemporaryDir folder;
  const QByteArray spaces(1 << 20, ' ');
  QByteArray emptyElements;
  while (emptyElements.size() < (1 << 20)) emptyElements += "<x/>";
  QByteArray merges = "<mergeCells>";
  // Each range joins A and B of one row. The cells of B hold numbers in the markup, yet the
  // expected text shows them empty, since a merged range keeps only its first cell.
  for (int r = 1; r <= 100000; ++r) merges += "<mergeCell ref=\"A" + QByteArray::number(r) + ":B" + QByteArray::number(r) + "\"/>";
  merges += "</mergeCells>";
  // Rows of 100 number cells without references, as many as keep a part within 1 MB.
  QByteArray numberRows;
  // 65,500 cells in 989,705 bytes. Over 420 sheets, the limit of 2,097,152 cells is passed in the
  // 33rd: 32 sheets hold 2,096,000.
  for (int r = 0; r < 655; ++r) numberRows += "<row>" + QByteArray("<c><v>1</v></c>").repeated(100) + "</row>";
  // 1 MB of letters at random in blocks of 12 KB, each block written eighty-odd times: it packs
  // some fifty times smaller, under the hundredfold a part may unpack to.
  QByteArray letters;
  {
    // A fixed seed gives the same letters, and so the same packed size, on each run.
    QRandomGenerator random(5);
    // The block is shorter than deflate's window of 32 KB, so each repeat packs as references to
    // the one before, while the first, being random, hardly shrinks.
    QByteArray block(12000, 'a');
    for (char& c : block) c = char('a' + random.bounded(26));
    while (letters.size() < 1000000) letters += block;
    letters.truncate(1000000);
  }
  // 10,000 cells that all show shared string 0. At 32,767 characters each they come to
  // 327,670,000, far past 64 MB, though the file holds the text once.
  QByteArray fanOut;
  for (int r = 1; r <= 100; ++r)
    fanOut += "<row r=\"" + QByteArray::number(r) + "\">" + QByteArray(R"(<c t="s"><v>0</v></c>)").repeated(100) + "</row>";
  const QByteArray utf16Sheet = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + kSheetHead + "<sheetData>" +
                                NumberedRows(300, 5) + "</sheetData></worksheet>";
  // Declared with an empty default, these would be added to each of the 500 cells of the case by a
  // parser that honours the declaration: 10,000,000 attributes in all.
  QByteArray manyAttributes;
  for (int i = 0; i < 20000; ++i) manyAttributes += " a" + QByteArray::number(i) + " CDATA \"\"";
  // Filled in with the file's name and the part's. The same refusal is expected whatever the
  // declaration holds, even when it declares nothing.
  const QString dtd = QStringLiteral("文件“%1”中的“%2”含有文档类型定义（DTD），不像是电子表格，不能读取。");
  const QList<HostileCase> cases{
      {"a shared string referring 130 times to an entity of 4,000 letters", "entity_shared.xlsx",
       [] {
         return FirstCells(R"(<c r="A1" t="s"><v>0</v></c>)",
                           Pack(WithDtd("sst", Entity("e", 4000),
                                        "<sst><si><t>" + QByteArray("&e;").repeated(130) + "</t></si></sst>")));
       },
       {}, dtd.arg("entity_shared.xlsx", "xl/sharedStrings.xml")},
      {"a relationship's target referring 130 times to an entity of 4,000 letters", "entity_target.xlsx",
       [] {
         return WithRels(Pack(WithDtd("Relationships", Entity("t", 4000),
                                      kRelsHead + R"(<Relationship Id="rId1" Target=")" + QByteArray("&t;").repeated(130) +
                                          R"("/></Relationships>)")),
                         kSheetHead + "<sheetData/></worksheet>");
       },
       {}, dtd.arg("entity_target.xlsx", "xl/_rels/workbook.xml.rels")},
      {"a number cell referring to entities that refer to entities", "entity_nested.xlsx",
       [] {
         // n0 is one digit and each later entity is ten of the one before, so n11 would unfold to
         // 100,000,000,000 digits from a few hundred characters.
         QByteArray entities = "<!ENTITY n0 \"1\">";
         for (int i = 1; i < 12; ++i)
           entities += "<!ENTITY n" + QByteArray::number(i) + " \"" +
                       ("&n" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
         return Book(Pack(WithDtd("worksheet", entities,
                                  kSheetHead + kFirstRow + R"(<c r="A1"><v>&n11;</v></c>)" + kSecondCell)));
       },
       {}, dtd.arg("entity_nested.xlsx", "xl/worksheets/sheet1.xml")},
      {"default attributes giving every cell 20,000 attributes the markup never shows", "attlist.xlsx",
       [&] {
         return Book(Pack(WithDtd("worksheet", "<!ATTLIST c" + manyAttributes + ">",
                                  kSheetHead + "<sheetData>" + NumberedRows(100, 5) + "</sheetData></worksheet>")));
       },
       {}, dtd.arg("attlist.xlsx", "xl/worksheets/sheet1.xml")},
      {"a document type declaration written in lower case", "doctype_lower.xlsx",
       [] { return Book(Pack("<!doctype worksheet>" + kSheetHead + "<sheetData/></worksheet>")); }, {},
       dtd.arg("doctype_lower.xlsx", "xl/worksheets/sheet1.xml")},
      {"a shared-string part in UTF-16 referring to an entity", "entity_utf16.xlsx",
       [] {
         // In UTF-16 each letter of the declaration takes two bytes, so a search of the raw bytes
         // for its ASCII spelling would miss it.
         return FirstCells(R"(<c r="A1" t="s"><v>0</v></c>)",
                           Pack(Utf16(WithDtd("sst", Entity("e", 4000),
                                              "<sst><si><t>" + QByteArray("&e;").repeated(130) + "</t></si></sst>"),
                                      QStringConverter::Utf16LE, true)));
       },
       {}, dtd.arg("entity_utf16.xlsx", "xl/sharedStrings.xml")},
      {"a shared-string part declaring UTF-7, in which markup can be written as other letters", "utf7.xlsx",
       [] {
         // The text itself is harmless ASCII: the encoding named in the XML declaration is enough
         // for the refusal.
         return FirstCells(R"(<c r="A1" t="s"><v>0</v></c>)",
                           Pack(R"(<?xml version="1.0" encoding="UTF-7"?><sst><si><t>x</t></si></sst>)"));
       },
       {}, "文件“utf7.xlsx”中的“xl/sharedStrings.xml”不是以 UTF-8 或 UTF-16 编码的，不像是电子表格，不能读取。"},
      {"a sheet part in UTF-16 with a byte-order mark, 300 rows of 5 numbers", "utf16_sheet.xlsx",
       [&] { return Book(Pack(Utf16(utf16Sheet, QStringConverter::Utf16LE, true))); }, {{299, 4}, {0, 0}},
       "1 sheets E300=1500 A1=1"},
      {"a shared-string part in big-endian UTF-16 without a byte-order mark", "utf16_strings.xlsx",
       [] {
         // The Chinese text comes out right only if the byte order was recognised without a mark,
         // as the declaration says no more than UTF-16.
         return FirstCells(R"(<c r="A1" t="s"><v>0</v></c>)",
                           Pack(Utf16(R"(<?xml version="1.0" encoding="UTF-16"?><sst><si><t>金额</t></si></sst>)",
                                      QStringConverter::Utf16BE, false)));
       },
       {{0, 0}, {0, 1}}, "1 sheets A1=金额 B1=1"},
      {"32 sheets, each nesting 248 elements of 99 namespace declarations around 600 of 99 prefixed attributes",
       "declarations.xlsx", [] { return SheetsOfTheirOwn(Pack(DeclarationsInScope()), 32); }, {{0, 0}},
       "32 sheets A1=7"},
      {"a cell declaring a namespace prefix \"r\" before its reference r, each cell element prefixed", "prefixed.xlsx",
       [] {
         // The attribute declaring the prefix also ends in r and comes first, so a reader going by
         // the local name alone could take it for the reference. The value landing in B1 shows
         // that the plain r was used.
         return Sheet(R"(<row r="1"><x:c xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" r="B1">)"
                      R"(<x:v>7</x:v></x:c></row>)");
       },
       {{0, 1}}, "1 sheets B1=7"},
      {"a formula's text result of 150,000,000 letters in runs of 1,000,000 between comments", "result_150m.xlsx",
       [&] {
         // The comments cut the text into stretches of 1,000,000 letters, each under the 1 MB
         // allowed for one, so it is the cell's own limit that must stop it.
         return Book(Pack(kSheetHead + kFirstRow + R"(<c r="A1" t="str"><v>)", letters + "<!---->", 150,
                          "</v></c>" + kSecondCell));
       },
       {}, "文件“result_150m.xlsx”中工作表“表1”的单元格 A1 超过 32767 个字符，不能读取。"},
      {"one shared string of 32,767 characters shown by 100 x 100 cells", "fan_out.xlsx",
       [&] {
         return Book(Pack(kSheetHead + "<sheetData>" + fanOut + "</sheetData></worksheet>"), 1,
                     Pack("<sst><si><t>" + QByteArray(32767, 'a') + "</t></si></sst>"));
       },
       {}, "文件“fan_out.xlsx”的单元格文字超过 64 MB，不能读取。"},
      {"700 sheets, each a part of its own holding 30 cells of 32,767 characters", "text_parts.xlsx",
       [] {
         // Each cell is exactly at the limit and a sheet holds 983,010 characters, so nothing is
         // too large by itself; the total passes 64 MB in the 69th sheet.
         QByteArray cells;
         for (int r = 1; r <= 30; ++r)
           cells += "<row r=\"" + QByteArray::number(r) + R"("><c t="inlineStr"><is><t>)" + QByteArray(32767, 'a') +
                    "</t></is></c></row>";
         return SheetsOfTheirOwn(Pack(kSheetHead + "<sheetData>" + cells + "</sheetData></worksheet>"), 700);
       },
       {}, "文件“text_parts.xlsx”的单元格文字超过 64 MB，不能读取。"},
      {"420 sheets, each a part of its own holding 65,500 number cells", "number_parts.xlsx",
       [&] { return SheetsOfTheirOwn(Pack(kSheetHead + "<sheetData>" + numberRows + "</sheetData></worksheet>"), 420); },
       {}, "文件“number_parts.xlsx”含有超过 2097152 个单元格，不能读取。"},
      {"1,000 sheets, each a part of its own holding 1 MB of empty elements", "element_parts.xlsx",
       [&] {
         // The cut falls between elements, as each takes 4 bytes, and leaves 250,000 of them, so
         // the markup count for the file runs out after some fifty sheets.
         return SheetsOfTheirOwn(Pack(kSheetHead + "<sheetData/>" + emptyElements.left(1000000) + "</worksheet>"), 1000);
       },
       {}, "文件“element_parts.xlsx”含有超过 12582912 个 XML 标记，不像是电子表格，不能读取。"},
      {"1,000 sheets, each a part of its own holding 1 MB of spaces between empty elements", "space_parts.xlsx",
       [] {
         // One element per 1,000 bytes gives only 1,000,000 elements over all the sheets, too few
         // for the markup limit, and breaks the spaces into short stretches, so what is left to
         // refuse it is the ratio of the whole file.
         const QByteArray spaced = ("<x/>" + QByteArray(996, ' ')).repeated(1000);
         return SheetsOfTheirOwn(Pack(kSheetHead + "<sheetData/>" + spaced + "</worksheet>"), 1000);
       },
       {}, "文件“space_parts.xlsx”解压后超过压缩时的 100 倍，不像是电子表格，不能读取。"},
      {"a sheet of 1 GB of spaces", "spaces.xlsx",
       [&] { return Book(Pack(kSheetHead + "<sheetData>", spaces, 1000, "</sheetData></worksheet>")); }, {},
       "文件“spaces.xlsx”中的“xl/worksheets/sheet1.xml”含有超过 1 MB 的一段文字，不能读取。"},
      {"a sheet of 200 MB of empty elements packed a thousandfold", "elements.xlsx",
       [&] { return Book(Pack(kSheetHead + "<sheetData>", emptyElements, 200, "</sheetData></worksheet>")); }, {},
       "文件“elements.xlsx”中的“xl/worksheets/sheet1.xml”解压后超过压缩时的 100 倍，不像是电子表格，不能读取。"},
      {"4,000 sheets on one part of 5,000 cells", "one_part.xlsx",
       [] { return Book(Pack(kSheetHead + "<sheetData>" + NumberedRows(1000, 5) + "</sheetData></worksheet>"), 4000); },
       {{999, 4}, {0, 0}}, "4000 sheets E1000=5000 A1=1"},
      {"100,000 merged ranges of two cells", "merges.xlsx", [&] { return Sheet(NumberedRows(100000, 2), merges); },
       {{99999, 0}, {99999, 1}, {0, 0}, {0, 1}}, "1 sheets A100000=199999 B100000= A1=1 B1="},
      {"a row numbered -2147483648", "row_min.xlsx",
       [] { return Sheet(R"(<row r="-2147483648"><c><v>1</v></c></row>)"); }, {}, "文件“row_min.xlsx”已损坏。"},
      {"a row numbered past what an int holds", "row_big.xlsx",
       [] { return Sheet(R"(<row r="4294967297"><c><v>1</v></c></row>)"); }, {}, "文件“row_big.xlsx”已损坏。"},
      {"a cell past the last column, unnamed", "col_past.xlsx",
       [] { return Sheet(R"(<row r="1"><c r="XFD1"><v>1</v></c><c><v>2</v></c></row>)"); }, {},
       "文件“col_past.xlsx”已损坏。"},
      {"a shared string numbered past what an int holds", "string_big.xlsx",
       [] { return Sheet(R"(<row r="1"><c r="A1" t="s"><v>4294967296</v></c></row>)"); }, {},
       "文件“string_big.xlsx”已损坏。"},
      {"date and time cells of 1e308", "date_max.xlsx", [] { return Sheet(DateAndTime("1E+308")); },
       {{0, 0}, {0, 1}}, "1 sheets A1=1E+308 B1=1E+308"},
      {"date and time cells of -1e308", "date_min.xlsx", [] { return Sheet(DateAndTime("-1E+308")); },
       {{0, 0}, {0, 1}}, "1 sheets A1=-1E+308 B1=-1E+308"},
      {"date and time cells of infinity", "date_inf.xlsx", [] { return Sheet(DateAndTime("INF")); },
       {{0, 0}, {0, 1}}, "1 sheets A1=#NUM! B1=#NUM!"},
      {"date and time cells of a number past what a double holds", "date_past.xlsx",
       [] { return Sheet(DateAndTime("1E+999")); }, {}, "文件“date_past.xlsx”已损坏。"},
      {"date and time cells of not a number", "date_nan.xlsx", [] { return Sheet(DateAndTime("NaN")); },
       {{0, 0}, {0, 1}}, "1 sheets A1=#NUM! B1=#NUM!"},
      {"25,000 attributes on one relationship", "attributes.xlsx",
       [] {
         return WithRels(Pack(kRelsHead + R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml")" + Attributes(25000) +
                              "/></Relationships>"),
                         kSheetHead + "<sheetData/></worksheet>");
       },
       {}, "文件“attributes.xlsx”中的“xl/_rels/workbook.xml.rels”有带着超过 100 个属性的元素，不像是电子表格，不能读取。"},
      {"400,000 attributes on one relationship, each value holding a '>'", "attributes_gt.xlsx",
       [] {
         // A '>' is legal inside a quoted value, so the end of the tag cannot be found by looking
         // for the first one.
         return WithRels(Pack(kRelsHead + R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml")" +
                              Attributes(400000, ">") + "/></Relationships>"),
                         kSheetHead + "<sheetData/></worksheet>");
       },
       {}, "文件“attributes_gt.xlsx”中的“xl/_rels/workbook.xml.rels”有带着超过 100 个属性的元素，不像是电子表格，不能读取。"},
      {"100 attributes on a row, as many as an element may carry", "attributes_100.xlsx",
       [] { return Sheet("<row" + Attributes(100) + R"(><c r="A1"><v>7</v></c></row>)"); }, {{0, 0}}, "1 sheets A1=7"},
      {"101 attributes on a row", "attributes_101.xlsx",
       [] { return Sheet("<row" + Attributes(101) + R"(><c r="A1"><v>7</v></c></row>)"); }, {},
       "文件“attributes_101.xlsx”中的“xl/worksheets/sheet1.xml”有带着超过 100 个属性的元素，不像是电子表格，不能读取。"},
      {"12,000,000 elements opened and never closed", "unclosed.xlsx",
       [] { return Book(Pack(kSheetHead + "<sheetData/>", QByteArray("<a>").repeated(1000), 12000, {})); }, {},
       "文件“unclosed.xlsx”中的“xl/worksheets/sheet1.xml”的元素嵌套超过 256 层，不像是电子表格，不能读取。"},
      {"6,000,000 elements each inside the one before", "nested.xlsx",
       [] {
         // Opened and closed equally often, so unlike the case before it this part is well-formed
         // and only its depth is wrong.
         return Book(Pack({{kSheetHead + "<sheetData/>", 1},
                           {QByteArray("<a>").repeated(1000), 6000},
                           {QByteArray("</a>").repeated(1000), 6000},
                           {"</worksheet>", 1}}));
       },
       {}, "文件“nested.xlsx”中的“xl/worksheets/sheet1.xml”的元素嵌套超过 256 层，不像是电子表格，不能读取。"},
      {"elements 256 deep, as deep as a part may go", "deep_256.xlsx",
       [] {
         // The worksheet element is the first level, so 255 more inside it make 256.
         return Sheet(R"(<row r="1"><c r="A1"><v>7</v></c></row>)",
                      QByteArray("<x>").repeated(255) + QByteArray("</x>").repeated(255));
       },
       {{0, 0}}, "1 sheets A1=7"},
      {"elements 257 deep", "deep_257.xlsx",
       [] {
         return Sheet(R"(<row r="1"><c r="A1"><v>7</v></c></row>)",
                      QByteArray("<x>").repeated(256) + QByteArray("</x>").repeated(256));
       },
       {}, "文件“deep_257.xlsx”中的“xl/worksheets/sheet1.xml”的元素嵌套超过 256 层，不像是电子表格，不能读取。"},
      {"an inline text of 32,767 characters, the most a cell holds", "inline_32767.xlsx",
       [] { return InlineRuns(1, 32767); }, {{0, 1}}, "1 sheets B1=1"},
      {"an inline text of 32,768 characters", "inline_32768.xlsx", [] { return InlineRuns(2, 16384); }, {},
       "文件“inline_32768.xlsx”中工作表“表1”的单元格 A1 超过 32767 个字符，不能读取。"},
      {"an inline text of 32,768 characters in a file whose name holds \"%1\": the name is shown as it is",
       "账单%1.xlsx", [] { return InlineRuns(2, 16384); }, {},
       "文件“账单%1.xlsx”中工作表“表1”的单元格 A1 超过 32767 个字符，不能读取。"},
      {"101 attributes on a row in a file whose name holds \"%2\"", "账单%2.xlsx",
       [] { return Sheet("<row" + Attributes(101) + R"(><c r="A1"><v>7</v></c></row>)"); }, {},
       "文件“账单%2.xlsx”中的“xl/worksheets/sheet1.xml”有带着超过 100 个属性的元素，不像是电子表格，不能读取。"},
      {"an inline text of 63,000,000 characters in runs of 1,000,000", "inline_63m.xlsx",
       [] { return InlineRuns(63, 1000000); }, {},
       "文件“inline_63m.xlsx”中工作表“表1”的单元格 A1 超过 32767 个字符，不能读取。"},
      {"a formula's text result of 40,000 characters", "result_40000.xlsx",
       [] { return FirstCells(R"(<c r="A1" t="str"><f>A2</f><v>)" + QByteArray(40000, 'r') + "</v></c>"); }, {},
       "文件“result_40000.xlsx”中工作表“表1”的单元格 A1 超过 32767 个字符，不能读取。"},
      {"a shared string of 32,768 characters no cell shows", "shared_unused.xlsx",
       [] { return FirstCells({}, SharedRuns(1, 32768)); }, {{0, 1}},
       "1 sheets B1=1"},
      {"a shared string of 32,768 characters shown in A1", "shared_shown.xlsx",
       [] { return FirstCells(R"(<c r="A1" t="s"><v>0</v></c>)", SharedRuns(2, 16384)); },
       {}, "文件“shared_shown.xlsx”中工作表“表1”的单元格 A1 超过 32767 个字符，不能读取。"},
      {"a shared string of 70,000,000 letters no cell shows, packed fiftyfold", "shared_70m.xlsx",
       [&] { return FirstCells({}, Pack("<sst><si>", "<r><t>" + letters + "</t></r>", 70, "</si></sst>")); },
       {}, "文件“shared_70m.xlsx”的单元格文字超过 64 MB，不能读取。"},
  };
  // An ordinary workbook of 200,000 cells, by which the time allowed for each case is set.
  const QString reference = QDir(folder.path()).filePath(QStringLiteral("reference.xlsx"));
  {
    // The inner block closes the file, which writes out what is still buffered, before it is read
    // and timed.
    QFile file(reference);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Sheet(NumberedRows(40000, 5)));
  }
  const int secondsAllowed = workbook_fixtures::SecondsAllowed(reference);
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = QDir(folder.path()).filePath(c.name);
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      // Made and released within the block, so neither the bytes nor an open file is left when the
      // reading starts.
      const QByteArray bytes = c.make();
      // A check that the case is what it claims to be: little on disk, whatever it unpacks to. A
      // failure here is reported and the file is still tried.
      EXPECT_LT(bytes.size(), 4 * 1024 * 1024) << "the file itself is small";
      file.write(bytes);
    }
    workbook_fixtures::ExpectReadOrRefusedInBounds(
        path, [&](const ui::Workbook& book) { return Summary(book, c.probes); }, c.expected, secondsAllowed);
  }
}

}  // namespace
