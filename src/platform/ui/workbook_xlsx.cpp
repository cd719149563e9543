// Office Open XML workbooks: the zip parts streamed through libzip (xlsx_package.h), their XML
// through QXmlStreamReader. Only what the texts need is read: sheet names and order, shared
// strings, which cell styles are dates, the 1904 flag, cells and merged ranges. Every number
// the file gives is checked against its range before it becomes an index.

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <climits>
#include <functional>
#include <memory>
#include <optional>

#include "platform/automation/conversions.h"
#include "platform/ui/merged_ranges.h"
#include "platform/ui/workbook_readers.h"
#include "platform/ui/xlsx_package.h"

namespace ui {

namespace {

constexpr int kMaxRows = kWorkbookMaxRows;
constexpr int kMaxCols = kWorkbookMaxCols;

// A part that breaks the format; ReadXlsx turns it into the message naming the file.
struct Damage {};
[[noreturn]] void Damaged() { throw Damage(); }

// A part streamed into the XML reader; checked once the reading ends, a refused part first.
class PartXml {
 public:
  // Names are matched by their local part alone, so namespaces are not followed: their
  // declarations would cost the reader a search of all those in scope for every prefixed name.
  explicit PartXml(std::unique_ptr<XlsxPartStream> stream) : stream_(std::move(stream)), xml_(stream_.get()) {
    xml_.setNamespaceProcessing(false);
  }
  QXmlStreamReader& operator*() { return xml_; }
  QXmlStreamReader* operator->() { return &xml_; }
  void Check() const {
    if (!stream_->Refusal().isEmpty()) throw WorkbookError(stream_->Refusal());
    if (xml_.hasError() || stream_->Failed()) Damaged();
  }

 private:
  std::unique_ptr<XlsxPartStream> stream_;
  QXmlStreamReader xml_;
};

std::optional<PartXml> OpenPart(const XlsxPackage& zip, const QString& name) {
  auto stream = zip.Open(name);
  if (!stream) return std::nullopt;
  return std::optional<PartXml>(std::in_place, std::move(stream));
}

PartXml RequirePart(const XlsxPackage& zip, const QString& name) {
  auto stream = zip.Open(name);
  if (!stream) ThrowNotWorkbook(zip.FileName());
  return PartXml(std::move(stream));
}

bool IsElement(const QXmlStreamReader& xml, QStringView name) {
  return xml.isStartElement() && xml.name() == name;
}

// An attribute by its local name, whatever its prefix ("r:id" is "id"), as a view into the
// element the reader stands on, good until it reads on. A namespace declaration ("xmlns:r") is
// no attribute of the element.
QStringView AttributeView(const QXmlStreamReader& xml, QStringView name) {
  // A const list: walking a temporary one would copy every attribute of the element.
  const QXmlStreamAttributes attributes = xml.attributes();
  for (const QXmlStreamAttribute& a : attributes)
    if (a.name() == name && a.qualifiedName() != u"xmlns" && !a.qualifiedName().startsWith(u"xmlns:")) return a.value();
  return {};
}

QString Attribute(const QXmlStreamReader& xml, QStringView name) { return AttributeView(xml, name).toString(); }

// A whole number written in decimal within [low, high]; nullopt for anything else.
std::optional<qint64> Whole(QStringView text, qint64 low, qint64 high) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  if (!ok || value < low || value > high) return std::nullopt;
  return value;
}

// The text of a <si> or <is> element: its <t> runs, without phonetic guides (<rPh>); none for a
// text longer than a cell holds, which is read through without being kept. `counted` hears of
// the bytes of each piece as it is read.
std::optional<QString> RichText(QXmlStreamReader& xml, const std::function<void(qint64)>& counted = {}) {
  const QString end = xml.name().toString();
  QString text;
  bool tooLong = false;
  int phonetic = 0, inText = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == u"rPh") ++phonetic;
    else if (xml.isEndElement() && xml.name() == u"rPh") --phonetic;
    else if (xml.isStartElement() && xml.name() == u"t") ++inText;
    else if (xml.isEndElement() && xml.name() == u"t") --inText;
    else if (xml.isCharacters() && inText > 0 && phonetic == 0) {
      const QStringView piece = xml.text();
      if (counted) counted(CellBudget::Utf8Length(piece));
      if (tooLong) continue;
      tooLong = text.size() + piece.size() > kCellMaxChars;
      if (tooLong) text = QString();
      else text += piece;
    } else if (xml.isEndElement() && xml.name() == end) {
      break;
    }
  }
  if (tooLong) return std::nullopt;
  return text;
}

// The text of the <v> the reader stands on, read a piece at a time (comments may split it); none
// once it grows longer than a cell holds, the rest left unread.
std::optional<QString> ValueOf(QXmlStreamReader& xml) {
  QString text;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isCharacters()) {
      if (text.size() + xml.text().size() > kCellMaxChars) return std::nullopt;
      text += xml.text();
    } else if (xml.isStartElement()) {
      xml.raiseError(QStringLiteral("a value holds no element"));
    } else if (xml.isEndElement()) {
      break;
    }
  }
  return text;
}

// The shared strings, one after another in UTF-8: a cell copies the bytes of its own. A string
// longer than a cell holds is kept as none: the cell that shows it is refused.
class SharedStrings {
 public:
  void Append(const std::optional<QString>& text) {
    if (text) bytes_ += text->toUtf8();
    else tooLong_.insert(qsizetype(ends_.size()));
    ends_.push_back(bytes_.size());
  }
  qsizetype Count() const { return qsizetype(ends_.size()); }
  bool TooLong(qsizetype i) const { return tooLong_.contains(i); }
  QUtf8StringView At(qsizetype i) const {
    const qsizetype begin = i == 0 ? 0 : ends_[size_t(i - 1)];
    return QUtf8StringView(bytes_.constData() + begin, ends_[size_t(i)] - begin);
  }

 private:
  QByteArray bytes_;
  std::vector<qsizetype> ends_;
  QSet<qsizetype> tooLong_;
};

// The table is counted as it is read, so that a string no cell shows costs no more than the
// cells' text may.
SharedStrings ReadSharedStrings(const XlsxPackage& zip, CellBudget& budget) {
  SharedStrings strings;
  auto xml = OpenPart(zip, QStringLiteral("xl/sharedStrings.xml"));
  if (!xml) return strings;
  const auto counted = [&budget](qint64 bytes) { budget.TakeText(bytes); };
  while (!(*xml)->atEnd()) {
    (*xml)->readNext();
    if (IsElement(**xml, u"si")) strings.Append(RichText(**xml, counted));
  }
  xml->Check();
  return strings;
}

// For each cell style index, what it shows of a serial.
std::vector<SerialKind> DateStyles(const XlsxPackage& zip) {
  std::vector<SerialKind> dates;
  auto part = OpenPart(zip, QStringLiteral("xl/styles.xml"));
  if (!part) return dates;
  QHash<int, SerialKind> custom;
  QXmlStreamReader& xml = **part;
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
  part->Check();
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

BookPart ReadBookPart(const XlsxPackage& zip) {
  QHash<QString, QString> targets;
  PartXml relsPart = RequirePart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"));
  QXmlStreamReader& rels = *relsPart;
  while (!rels.atEnd()) {
    rels.readNext();
    if (IsElement(rels, u"Relationship")) {
      QString target = Attribute(rels, u"Target");
      target = target.startsWith('/') ? target.mid(1) : QStringLiteral("xl/") + target;
      targets.insert(Attribute(rels, u"Id"), target);
    }
  }
  relsPart.Check();
  BookPart book;
  PartXml bookPart = RequirePart(zip, QStringLiteral("xl/workbook.xml"));
  QXmlStreamReader& xml = *bookPart;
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
  bookPart.Check();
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
  const SharedStrings& strings;
  const std::vector<SerialKind>& dates;
  bool date1904;
};

// The text of a cell of any type but a shared string.
QString ValueText(const QString& type, const QString& value, int style, const SheetStyles& styles) {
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

WorkbookSheet ReadSheet(const XlsxPackage& zip, const SheetPart& part, const SheetStyles& styles, CellBudget& budget) {
  WorkbookSheet sheet;
  sheet.name = part.name;
  PartXml sheetPart = RequirePart(zip, part.part);
  QXmlStreamReader& xml = *sheetPart;
  int row = -1, col = -1;
  std::vector<CellBlock> merges;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"row") {
      const QStringView r = AttributeView(xml, u"r");
      if (r.isEmpty()) {
        if (row + 1 >= kMaxRows) Damaged();
        ++row;
      } else if (const auto number = Whole(r, 1, kMaxRows)) {
        row = int(*number - 1);
      } else {
        Damaged();
      }
      col = -1;
    } else if (xml.name() == u"c") {
      const QStringView ref = AttributeView(xml, u"r");
      if (ref.isEmpty()) {
        if (row < 0 || col + 1 >= kMaxCols) Damaged();
        ++col;
      } else if (!ParseReference(ref, row, col)) {
        Damaged();
      }
      const QString type = Attribute(xml, u"t");
      const QStringView s = AttributeView(xml, u"s");
      const int style = s.isEmpty() ? -1 : int(Whole(s, 0, INT_MAX).value_or(-1));
      QString value;
      bool inlineText = false;
      while (!xml.atEnd()) {
        xml.readNext();
        if (IsElement(xml, u"v")) {
          const std::optional<QString> text = ValueOf(xml);
          if (!text) budget.RefuseCell(sheet.name, row, col);
          value = *text;
        } else if (IsElement(xml, u"is")) {
          const std::optional<QString> text = RichText(xml);
          if (!text) budget.RefuseCell(sheet.name, row, col);
          value = *text;
          inlineText = true;
        } else if (xml.isEndElement() && xml.name() == u"c") {
          break;
        }
      }
      if (!inlineText && type == u"s") {
        const auto index = Whole(value, 0, styles.strings.Count() - 1);
        if (!index) Damaged();
        if (styles.strings.TooLong(*index)) budget.RefuseCell(sheet.name, row, col);
        const QUtf8StringView text = styles.strings.At(*index);
        budget.Take(sheet.name, row, col, text);
        sheet.SetUtf8(row, col, text);
      } else {
        const QString text = ValueText(inlineText ? QStringLiteral("inlineStr") : type, value, style, styles);
        budget.Take(sheet.name, row, col, text);
        sheet.SetText(row, col, text);
      }
    } else if (xml.name() == u"mergeCell") {
      const QStringList corners = Attribute(xml, u"ref").split(':');
      int r1, c1, r2, c2;
      if (corners.size() == 2 && ParseReference(corners[0], r1, c1) && ParseReference(corners[1], r2, c2) &&
          r2 >= r1 && c2 >= c1)
        merges.push_back({r1, c1, r2 - r1 + 1, c2 - c1 + 1});
    }
  }
  sheetPart.Check();
  // A merged range shows its first cell's value; whatever the other cells kept is hidden.
  if (merges.empty()) return sheet;
  for (const uint64_t key : HiddenByBlocks(sheet.Cells().OrderedKeys(), std::move(merges)))
    sheet.SetText(KeyRow(key), KeyCol(key), QString());
  return sheet;
}

Workbook ReadBook(const XlsxPackage& zip) {
  const BookPart book = ReadBookPart(zip);
  // Copies of a sheet share its cells, so only the cells read count.
  CellBudget budget(zip.FileName());
  const SharedStrings strings = ReadSharedStrings(zip, budget);
  const std::vector<SerialKind> dates = DateStyles(zip);
  const SheetStyles styles{strings, dates, book.date1904};
  Workbook workbook;
  // Sheets that name one part share what was read of it (copies of a sheet share its cells).
  QHash<QString, size_t> read;
  for (const SheetPart& part : book.sheets) {
    if (const auto first = read.constFind(part.part); first != read.cend()) {
      WorkbookSheet sheet = workbook.sheets[*first];
      sheet.name = part.name;
      workbook.sheets.push_back(std::move(sheet));
      continue;
    }
    read.insert(part.part, workbook.sheets.size());
    workbook.sheets.push_back(ReadSheet(zip, part, styles, budget));
  }
  return workbook;
}

}  // namespace

Workbook ReadXlsx(const QString& path) {
  XlsxPackage zip(path);
  try {
    return ReadBook(zip);
  } catch (const Damage&) {
    zip.Damaged();
  }
}

}  // namespace ui
