// Office Open XML workbooks: the zip parts through libzip, their XML through QXmlStreamReader.
// Only what the texts need is read: sheet names and order, shared strings, which cell styles
// are dates, the 1904 flag, cells and merged ranges.

#include <zip.h>

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <memory>
#include <optional>

#include "platform/automation/conversions.h"
#include "platform/ui/workbook_readers.h"

namespace ui {

namespace {

constexpr int kMaxRows = kWorkbookMaxRows;
constexpr int kMaxCols = kWorkbookMaxCols;

[[noreturn]] void Damaged() { throw WorkbookError(QStringLiteral("文件已损坏。")); }

class ZipArchive {
 public:
  explicit ZipArchive(const QString& path) {
    int error = 0;
    zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip_) Damaged();
  }
  ~ZipArchive() { zip_discard(zip_); }
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // The part's bytes; nullopt when the archive has no such part.
  std::optional<QByteArray> Read(const QString& name) const {
    const QByteArray utf8 = name.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(zip_, utf8.constData(), 0, &stat) != 0) return std::nullopt;
    if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > (zip_uint64_t(1) << 31)) Damaged();
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(zip_, utf8.constData(), 0), zip_fclose);
    if (!file) Damaged();
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    if (zip_fread(file.get(), bytes.data(), stat.size) != zip_int64_t(stat.size)) Damaged();
    return bytes;
  }
  QByteArray Require(const QString& name) const {
    auto bytes = Read(name);
    if (!bytes) throw WorkbookError(QStringLiteral("文件不是电子表格。"));
    return *bytes;
  }

 private:
  zip_t* zip_ = nullptr;
};

bool IsElement(const QXmlStreamReader& xml, QStringView name) {
  return xml.isStartElement() && xml.name() == name;
}

void CheckXml(const QXmlStreamReader& xml) {
  if (xml.hasError()) Damaged();
}

// An attribute by its local name, whatever its prefix ("r:id" is "id").
QString Attribute(const QXmlStreamReader& xml, QStringView name) {
  for (const QXmlStreamAttribute& a : xml.attributes())
    if (a.name() == name) return a.value().toString();
  return {};
}

// The text of a <si> or <is> element: its <t> runs, without phonetic guides (<rPh>).
QString RichText(QXmlStreamReader& xml) {
  const QString end = xml.name().toString();
  QString text;
  int phonetic = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == u"rPh") ++phonetic;
    else if (xml.isEndElement() && xml.name() == u"rPh") --phonetic;
    else if (IsElement(xml, u"t") && phonetic == 0) text += xml.readElementText();
    else if (xml.isEndElement() && xml.name() == end) break;
  }
  return text;
}

QStringList SharedStrings(const ZipArchive& zip) {
  QStringList strings;
  const auto bytes = zip.Read(QStringLiteral("xl/sharedStrings.xml"));
  if (!bytes) return strings;
  QXmlStreamReader xml(*bytes);
  while (!xml.atEnd()) {
    xml.readNext();
    if (IsElement(xml, u"si")) strings << RichText(xml);
  }
  CheckXml(xml);
  return strings;
}

// What a cell's number format shows of a serial: the number itself, a date (with its time of
// day when it has one), or a time of day alone, as the .xls reader gives them.
enum class SerialKind { Number, Date, Time };

// A number format shows a date when it has a date or time letter outside quotes, escapes and
// brackets ("[Red]" is a colour, "[$-804]" a locale); a time alone when its letters are hours,
// minutes and seconds only ("h:mm:ss", "mm:ss"). Elapsed hours ("[h]") are a time too.
SerialKind FormatKind(const QString& code) {
  bool quoted = false, bracket = false, time = false, date = false, month = false;
  for (int i = 0; i < code.size(); ++i) {
    const QChar ch = code[i];
    if (quoted) {
      quoted = ch != '"';
    } else if (bracket) {
      bracket = ch != ']';
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == '[') {
      bracket = true;
      time = time || code.mid(i + 1, 1).toLower() == u"h" || code.mid(i + 1, 1).toLower() == u"s";
    } else if (ch == '\\' || ch == '_' || ch == '*') {
      ++i;
    } else if (QStringLiteral("hsHS").contains(ch)) {
      time = true;
    } else if (QStringLiteral("dyDY").contains(ch)) {
      date = true;
    } else if (ch == 'm' || ch == 'M') {
      month = true;
    }
  }
  if (date || (month && !time)) return SerialKind::Date;
  return time ? SerialKind::Time : SerialKind::Number;
}

SerialKind BuiltInKind(int id) {
  if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return SerialKind::Time;
  if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return SerialKind::Date;
  return SerialKind::Number;
}

// For each cell style index, what it shows of a serial.
std::vector<SerialKind> DateStyles(const ZipArchive& zip) {
  std::vector<SerialKind> dates;
  const auto bytes = zip.Read(QStringLiteral("xl/styles.xml"));
  if (!bytes) return dates;
  QHash<int, SerialKind> custom;
  QXmlStreamReader xml(*bytes);
  bool inCellXfs = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (IsElement(xml, u"numFmt")) {
      custom.insert(Attribute(xml, u"numFmtId").toInt(), FormatKind(Attribute(xml, u"formatCode")));
    } else if (IsElement(xml, u"cellXfs")) {
      inCellXfs = true;
    } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
      inCellXfs = false;
    } else if (inCellXfs && IsElement(xml, u"xf")) {
      const int id = Attribute(xml, u"numFmtId").toInt();
      dates.push_back(custom.contains(id) ? custom.value(id) : BuiltInKind(id));
    }
  }
  CheckXml(xml);
  return dates;
}

// "B3" as 0-based row 2, column 1; false when it is no cell reference within the format's limits.
bool ParseReference(QStringView ref, int& row, int& col) {
  int i = 0;
  long c = 0, r = 0;
  while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
    c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    if (c > kMaxCols) return false;
    ++i;
  }
  if (i == 0 || i == ref.size()) return false;
  for (; i < ref.size(); ++i) {
    if (!ref[i].isDigit()) return false;
    r = r * 10 + ref[i].digitValue();
    if (r > kMaxRows) return false;
  }
  if (r == 0) return false;
  row = int(r - 1);
  col = int(c - 1);
  return true;
}

struct SheetPart {
  QString name;
  QString part;
};

struct BookPart {
  std::vector<SheetPart> sheets;
  bool date1904 = false;
};

BookPart ReadBookPart(const ZipArchive& zip) {
  QHash<QString, QString> targets;
  QXmlStreamReader rels(zip.Require(QStringLiteral("xl/_rels/workbook.xml.rels")));
  while (!rels.atEnd()) {
    rels.readNext();
    if (IsElement(rels, u"Relationship")) {
      QString target = Attribute(rels, u"Target");
      target = target.startsWith('/') ? target.mid(1) : QStringLiteral("xl/") + target;
      targets.insert(Attribute(rels, u"Id"), target);
    }
  }
  CheckXml(rels);
  BookPart book;
  QXmlStreamReader xml(zip.Require(QStringLiteral("xl/workbook.xml")));
  while (!xml.atEnd()) {
    xml.readNext();
    if (IsElement(xml, u"workbookPr")) {
      const QString flag = Attribute(xml, u"date1904");
      book.date1904 = flag == u"1" || flag == u"true";
    } else if (IsElement(xml, u"sheet")) {
      const QString target = targets.value(Attribute(xml, u"id"));
      if (target.isEmpty()) Damaged();
      book.sheets.push_back({Attribute(xml, u"name"), target});
    }
  }
  CheckXml(xml);
  return book;
}

// A whole number of at most 15 digits, written as CStr writes it ("-12", not "012" or "1E3").
bool PlainInteger(const QString& text) {
  const int sign = text.startsWith('-') ? 1 : 0;
  const int digits = int(text.size()) - sign;
  if (digits < 1 || digits > 15 || (digits > 1 && text[sign] == '0') || text == u"-0") return false;
  for (int i = sign; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// An ISO 8601 date, date and time, or time (a cell of type "d") as the serial texts read:
// "yyyy-mm-dd", "yyyy-mm-dd hh:nn:ss" or "hh:nn:ss", to the nearest second; "" when it is none.
QString IsoDateText(const QString& value) {
  if (!value.contains(u'T') && !value.contains(u':')) {
    const QDate date = QDate::fromString(value, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
  }
  if (!value.contains(u'T')) {
    const QTime time = QTime::fromString(value, Qt::ISODateWithMs);
    return time.isValid() ? SerialTimeText(time.msecsSinceStartOfDay() / 86400000.0) : QString();
  }
  const QDateTime at = QDateTime::fromString(value, Qt::ISODateWithMs);
  if (!at.isValid()) return {};
  // Back to a serial of the 1900 system, so that rounding to the second is the serials' own.
  const double serial = double(QDate(1899, 12, 30).daysTo(at.date())) + at.time().msecsSinceStartOfDay() / 86400000.0;
  return SerialDateText(serial, false);
}

struct SheetStyles {
  const QStringList& strings;
  const std::vector<SerialKind>& dates;
  bool date1904;
};

QString ValueText(const QString& type, const QString& value, int style, const SheetStyles& styles) {
  if (type == u"s") {
    bool ok = false;
    const int index = value.toInt(&ok);
    if (!ok || index < 0 || index >= styles.strings.size()) Damaged();
    return styles.strings[index];
  }
  if (type == u"b") return value == u"1" ? QStringLiteral("True") : QStringLiteral("False");
  if (type == u"str" || type == u"e" || type == u"inlineStr") return value;
  if (value.isEmpty()) return {};
  if (type == u"d") {
    const QString text = IsoDateText(value);
    if (text.isEmpty()) Damaged();
    return text;
  }
  const SerialKind kind =
      style >= 0 && size_t(style) < styles.dates.size() ? styles.dates[size_t(style)] : SerialKind::Number;
  if (kind == SerialKind::Number && PlainInteger(value)) return value;  // the common case, without a round trip through double
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!ok) Damaged();
  if (kind == SerialKind::Date) return SerialDateText(number, styles.date1904);
  if (kind == SerialKind::Time) return SerialTimeText(number);
  return automation::NumberToString(number);
}

WorkbookSheet ReadSheet(const ZipArchive& zip, const SheetPart& part, const SheetStyles& styles) {
  WorkbookSheet sheet;
  sheet.name = part.name;
  QXmlStreamReader xml(zip.Require(part.part));
  int row = -1, col = -1;
  struct Merge { int row, col, rows, cols; };
  std::vector<Merge> merges;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"row") {
      const QString r = Attribute(xml, u"r");
      row = r.isEmpty() ? row + 1 : r.toInt() - 1;
      if (row < 0 || row >= kMaxRows) Damaged();
      col = -1;
    } else if (xml.name() == u"c") {
      const QString ref = Attribute(xml, u"r");
      if (ref.isEmpty()) {
        ++col;
      } else if (!ParseReference(ref, row, col)) {
        Damaged();
      }
      if (row < 0 || col < 0 || col >= kMaxCols) Damaged();
      const QString type = Attribute(xml, u"t");
      const QString s = Attribute(xml, u"s");
      const int style = s.isEmpty() ? -1 : s.toInt();
      QString value;
      bool inlineText = false;
      while (!xml.atEnd()) {
        xml.readNext();
        if (IsElement(xml, u"v")) {
          value = xml.readElementText();
        } else if (IsElement(xml, u"is")) {
          value = RichText(xml);
          inlineText = true;
        } else if (xml.isEndElement() && xml.name() == u"c") {
          break;
        }
      }
      sheet.SetText(row, col, ValueText(inlineText ? QStringLiteral("inlineStr") : type, value, style, styles));
    } else if (xml.name() == u"mergeCell") {
      const QStringList corners = Attribute(xml, u"ref").split(':');
      int r1, c1, r2, c2;
      if (corners.size() == 2 && ParseReference(corners[0], r1, c1) && ParseReference(corners[1], r2, c2) &&
          r2 >= r1 && c2 >= c1)
        merges.push_back({r1, c1, r2 - r1 + 1, c2 - c1 + 1});
    }
  }
  CheckXml(xml);
  // A merged range shows its first cell's value; whatever the other cells kept is hidden.
  for (const Merge& m : merges) {
    const QString first = sheet.Text(m.row, m.col);
    sheet.Clear(m.row, m.col, m.rows, m.cols);
    sheet.SetText(m.row, m.col, first);
  }
  return sheet;
}

}  // namespace

Workbook ReadXlsx(const QString& path) {
  ZipArchive zip(path);
  const BookPart book = ReadBookPart(zip);
  const QStringList strings = SharedStrings(zip);
  const std::vector<SerialKind> dates = DateStyles(zip);
  const SheetStyles styles{strings, dates, book.date1904};
  Workbook workbook;
  for (const SheetPart& part : book.sheets) workbook.sheets.push_back(ReadSheet(zip, part, styles));
  return workbook;
}

}  // namespace ui
