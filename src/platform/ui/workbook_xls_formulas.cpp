// The cached results of an .xls file's formula cells, which freexl leaves empty. A FORMULA record
// holds its result in the 8 bytes after the cell's row, column and XF index: a number as a double,
// unless the top two bytes are 0xFFFF; then the first byte tells a text (0, the text in the STRING
// record that follows), a Boolean (1), an error (2) or an empty text (3), and the third byte holds
// the Boolean or the error's code. A number shows as a date or time where the cell's XF names a
// date or time format, as every other number cell does. A Boolean or error constant (BOOLERR, which
// freexl reads as the number 1 or 0) holds its value after the XF index and a byte telling an
// error (1) from a Boolean (0).

#include <QHash>
#include <QtEndian>
#include <cstring>

#include "platform/automation/conversions.h"
#include "platform/ui/workbook_readers.h"
#include "platform/ui/workbook_xls_records.h"

namespace ui {

namespace {

constexpr uint16_t kFormula = 0x0006, kString = 0x0207, kContinue = 0x003C, kBoolErr = 0x0205;

bool IsScanned(uint16_t type) {
  return type == xls::kBof || type == xls::kBoundSheet || type == kFormula || type == kString || type == kContinue ||
         type == xls::kFormat || type == xls::kXf || type == kBoolErr;
}

// The text a spreadsheet shows for an error code; none for a code no spreadsheet knows.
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

QString BooleanText(uint8_t value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

double DoubleAt(const uint8_t* at) {
  const uint64_t bits = qFromLittleEndian<uint64_t>(at);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

std::vector<XlsCellText> FindXlsResultCells(const xls::WorkbookStream& workbook, bool date1904) {
  std::vector<XlsCellText> found;
  if (!workbook.Rewound()) return found;

  xls::XfFormats formats;
  std::vector<SerialKind> xfs;  // what each XF shows of a number, once the globals are read
  // A text result waits for its STRING record and that record's CONTINUEs.
  std::optional<XlsCellText> waiting;
  std::vector<QByteArray> stringParts;
  const auto finishString = [&] {
    if (waiting && !stringParts.empty()) {
      waiting->text = xls::StringText(stringParts);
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
    formats.See(r, sheet);
    if (sheet >= 0)
      for (size_t xf = xfs.size(); xf < formats.Count(); ++xf) {
        const int id = formats.FormatOf(xf);
        const std::optional<QString> code = formats.CodeOf(id);
        xfs.push_back(code ? FormatKind(*code) : BuiltInKind(id));
      }
    if (r.type == kString) {
      if (waiting && formats.Biff8() && r.body)
        stringParts.push_back(r.Data());
      else
        waiting.reset();
    } else if (r.type == kFormula && sheet >= 0 && r.body && r.length >= 14) {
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
        cell.text = BooleanText(r.body[8]);
      } else if (r.body[6] == 2) {
        cell.text = ErrorText(r.body[8]);
        if (cell.text.isEmpty()) ThrowDamaged(workbook.FileName());
      }
      found.push_back(cell);
    } else if (r.type == kBoolErr && sheet >= 0 && r.body && r.length >= 8) {
      const QString text = r.body[7] ? ErrorText(r.body[6]) : BooleanText(r.body[6]);
      // An error no spreadsheet knows breaks the format: no empty cell stands for it.
      if (text.isEmpty()) ThrowDamaged(workbook.FileName());
      found.push_back({sheet, r.U16(0), r.U16(2), text});
    }
  });
  finishString();
  return found;
}

}  // namespace ui
