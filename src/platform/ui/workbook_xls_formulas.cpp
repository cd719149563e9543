// The cached results of an .xls file's formula cells, which freexl leaves empty. A FORMULA record
// holds its result in the 8 bytes after the cell's row, column and XF index: a number as a double,
// unless the top two bytes are 0xFFFF; then the first byte tells a text (0, the text in the STRING
// record that follows), a Boolean (1), an error (2) or an empty text (3), and the third byte holds
// the Boolean or the error's code. A number shows as a date or time where the cell's XF names a
// date or time format, as every other number cell does.

#include <QHash>
#include <QtEndian>
#include <cstring>

#include "platform/automation/conversions.h"
#include "platform/ui/workbook_readers.h"
#include "platform/ui/workbook_xls_records.h"

namespace ui {

namespace {

constexpr uint16_t kFormula = 0x0006, kString = 0x0207, kContinue = 0x003C, kFormat = 0x041E, kXf = 0x00E0;

bool IsScanned(uint16_t type) {
  return type == xls::kBof || type == xls::kBoundSheet || type == kFormula || type == kString || type == kContinue ||
         type == kFormat || type == kXf;
}

// The text a spreadsheet shows for an error code.
QString ErrorText(uint8_t code) {
  switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return {};
  }
}

// The text of a BIFF8 STRING record and the CONTINUE records after it: a character count, an option
// byte (bit 0: two bytes a character; bit 3: formatting runs; bit 2: phonetic text), then the
// characters. Excel starts each CONTINUE with an option byte of its own; some writers (gnumeric)
// run the characters on without one, cut anywhere, which shows in the bytes adding up to the
// characters exactly.
QString StringText(const std::vector<QByteArray>& parts) {
  const QByteArray& first = parts.front();
  if (first.size() < 3) return {};
  const int count = qFromLittleEndian<uint16_t>(first.constData());
  uint8_t options = uint8_t(first[2]);
  qsizetype at = 3 + (options & 0x08 ? 2 : 0) + (options & 0x04 ? 4 : 0);
  if (at > first.size()) return {};

  qsizetype bytes = first.size() - at;
  for (size_t i = 1; i < parts.size(); ++i) bytes += parts[i].size();
  const bool runsOn = parts.size() > 1 && bytes == qsizetype(count) * (options & 0x01 ? 2 : 1);
  QByteArray characters = first.mid(at);
  if (runsOn)
    for (size_t i = 1; i < parts.size(); ++i) characters += parts[i];

  QString text;
  text.reserve(count);
  size_t part = 0;
  const QByteArray* data = runsOn ? &characters : &first;
  if (runsOn) at = 0;
  while (text.size() < count) {
    if (at >= data->size()) {
      if (runsOn || ++part >= parts.size()) break;  // cut short: what was read stands
      data = &parts[part];
      if (data->isEmpty()) continue;
      options = uint8_t((*data)[0]);
      at = 1;
      continue;
    }
    if (options & 0x01) {
      if (at + 2 > data->size()) break;
      text += QChar(qFromLittleEndian<uint16_t>(data->constData() + at));
      at += 2;
    } else {
      text += QChar(uchar((*data)[at]));
      at += 1;
    }
  }
  return text;
}

double DoubleAt(const uint8_t* at) {
  const uint64_t bits = qFromLittleEndian<uint64_t>(at);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

std::vector<XlsCellText> FindXlsFormulaCells(const xls::WorkbookStream& workbook, bool date1904) {
  std::vector<XlsCellText> found;
  if (!workbook.Rewound()) return found;

  bool biff8 = false, sawBof = false;
  QHash<int, SerialKind> formats;  // custom formats by number
  std::vector<SerialKind> xfs;     // what each XF shows of a number, in the order of the XF records
  // A text result waits for its STRING record and that record's CONTINUEs.
  std::optional<XlsCellText> waiting;
  std::vector<QByteArray> stringParts;
  const auto finishString = [&] {
    if (waiting && !stringParts.empty()) {
      waiting->text = StringText(stringParts);
      found.push_back(*waiting);
    }
    if (!stringParts.empty()) waiting.reset();
    stringParts.clear();
  };

  xls::WalkSheets(workbook.Stream(), IsScanned, [&](const xls::Record& r, int sheet) {
    if (!stringParts.empty() && r.type != kContinue) finishString();
    if (r.type == kContinue) {
      if (!stringParts.empty()) stringParts.push_back(r.Data());
      return;
    }
    if (r.type == xls::kBof && !sawBof) {
      sawBof = true;
      biff8 = r.body && r.length >= 2 && r.U16(0) == 0x0600;
    }
    if (r.type == kFormat && sheet < 0 && r.body && r.length >= 3) {
      QString code;
      if (biff8) {
        std::vector<QByteArray> parts{r.Data().mid(2)};
        code = StringText(parts);
      } else {
        code = QString::fromLatin1(r.Data().mid(3, uint8_t(r.body[2])));
      }
      formats.insert(r.U16(0), FormatKind(code));
    } else if (r.type == kXf && sheet < 0 && r.body && r.length >= 4) {
      const int id = r.U16(2);
      xfs.push_back(formats.contains(id) ? formats.value(id) : BuiltInKind(id));
    } else if (r.type == kString) {
      if (waiting && biff8 && r.body)
        stringParts.push_back(r.Data());
      else
        waiting.reset();
    } else if (r.type == kFormula && sheet >= 0 && r.body && r.length >= 14 && r.U16(2) < kWorkbookMaxCols) {
      waiting.reset();
      XlsCellText cell{sheet, r.U16(0), r.U16(2), QString()};
      const int xf = r.U16(4);
      if (r.U16(12) != 0xFFFF) {
        const double number = DoubleAt(r.body + 6);
        const SerialKind kind = size_t(xf) < xfs.size() ? xfs[size_t(xf)] : SerialKind::Number;
        cell.text = kind == SerialKind::Date   ? SerialDateText(number, date1904)
                    : kind == SerialKind::Time ? SerialTimeText(number)
                                               : automation::NumberToString(number);
      } else if (r.body[6] == 0) {
        waiting = cell;
        return;
      } else if (r.body[6] == 1) {
        cell.text = r.body[8] ? QStringLiteral("True") : QStringLiteral("False");
      } else if (r.body[6] == 2) {
        cell.text = ErrorText(r.body[8]);
      }
      found.push_back(cell);
    }
  });
  finishString();
  return found;
}

}  // namespace ui
