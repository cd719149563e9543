// The strings of an .xls file's records checked against the records that hold them, before freexl
// sees the file: freexl copies as many characters as a string declares from its record buffer, so
// a LABEL declaring 65,535 characters with three present makes it read far past the buffer.
//
// A string is a character count (one byte or two), in BIFF8 an option byte (bit 0: two bytes a
// character; bit 3: formatting runs, their count in two bytes; bit 2: phonetic text, its size in
// four bytes), then the characters. freexl reads a cell's text, a sheet's name and a format's
// code from their record alone; the text result of a formula (STRING) may go on in CONTINUE
// records, each beginning with an option byte of its own (or not: some writers run the
// characters on, which shows in the bytes adding up to the characters exactly).

#include <QtEndian>
#include <vector>

#include "platform/ui/workbook_readers.h"
#include "platform/ui/workbook_xls_records.h"

namespace ui {

namespace {

constexpr uint16_t kLabel = 0x0204, kRString = 0x00D6, kString = 0x0207, kContinue = 0x003C;

bool IsChecked(uint16_t type) {
  return type == xls::kBof || type == kLabel || type == kRString || type == kString || type == kContinue ||
         type == xls::kBoundSheet || type == xls::kFormat;
}

// Where a record's string begins and how wide its count is; none for a record holding none.
struct StringField {
  qsizetype at = 0;
  int countBytes = 2;
  bool continues = false;  // may go on in CONTINUE records
};

std::optional<StringField> FieldOf(uint16_t type, bool biff8) {
  switch (type) {
    case kLabel: return StringField{6, 2, false};              // row, column, XF
    case kRString: return StringField{6, 2, true};             // row, column, XF; formatting runs follow
    case kString: return StringField{0, 2, true};
    case xls::kBoundSheet: return StringField{6, 1, false};    // position, visibility, kind
    case xls::kFormat: return StringField{2, biff8 ? 2 : 1, false};  // the format's number
    default: return std::nullopt;
  }
}

// Whether `parts` (a record's body, then the bodies of the CONTINUE records after it) hold every
// character the string at `field` declares.
bool Whole(const std::vector<QByteArray>& parts, const StringField& field, bool biff8) {
  const QByteArray& first = parts.front();
  qsizetype at = field.at;
  if (at + field.countBytes > first.size()) return false;
  const qint64 count =
      field.countBytes == 1 ? uchar(first[at]) : qFromLittleEndian<uint16_t>(first.constData() + at);
  at += field.countBytes;
  bool wide = false;
  if (biff8) {
    if (at + 1 > first.size()) return false;
    const auto options = uchar(first[at++]);
    wide = options & 0x01;
    at += (options & 0x08 ? 2 : 0) + (options & 0x04 ? 4 : 0);
    if (at > first.size()) return false;
  }
  // The characters as the option bytes of the CONTINUE records tell them…
  qint64 left = count - std::min<qint64>(count, (first.size() - at) / (wide ? 2 : 1));
  qint64 runOn = first.size() - at;
  for (size_t i = 1; i < parts.size() && field.continues; ++i) {
    const QByteArray& part = parts[i];
    runOn += part.size();
    if (left == 0 || part.isEmpty()) continue;
    const bool partWide = biff8 ? uchar(part[0]) & 0x01 : false;
    const qsizetype bytes = part.size() - (biff8 ? 1 : 0);
    left -= std::min<qint64>(left, bytes / (partWide ? 2 : 1));
  }
  // …or run on without them.
  return left == 0 || runOn >= count * (wide ? 2 : 1);
}

}  // namespace

void RequireXlsStringsWhole(const xls::WorkbookStream& workbook) {
  if (!workbook.Rewound()) return;
  bool biff8 = false, sawBof = false;
  std::optional<StringField> pending;  // the string of the last record, while CONTINUEs may follow
  std::vector<QByteArray> parts;
  const auto check = [&] {
    if (pending && !Whole(parts, *pending, biff8)) ThrowDamaged(workbook.FileName());
    pending.reset();
    parts.clear();
  };
  xls::RecordReader records(workbook.Stream());
  while (const std::optional<xls::Record> record = records.Next(IsChecked)) {
    if (record->type == kContinue) {
      if (pending) parts.push_back(record->Data());
      continue;
    }
    check();
    if (record->type == xls::kBof && !sawBof) {
      sawBof = true;
      biff8 = record->length >= 2 && record->U16(0) == 0x0600;
    }
    if (!IsChecked(record->type)) continue;
    pending = FieldOf(record->type, biff8);
    if (pending) parts.push_back(record->Data());
  }
  check();
}

}  // namespace ui
