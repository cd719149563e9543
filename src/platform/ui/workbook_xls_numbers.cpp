// The numbers of an .xls file's cells, read from the cell records before freexl sees the file.
// freexl tells a date- or time-formatted cell from a number well, but the date it writes is often
// wrong: 1900-01-01 for a negative serial, an infinite one or one that is no number, a year past
// 9999 for a large one, 9999-11-01 for 9999-12-31, "24:00:00" for a time that rounds to midnight,
// and a day off in the 1904 system. Such cells take their numbers from here and read as the
// .xlsx reader shows them. freexl reaches a date by counting the days from 1900 one by one, so a
// file of many late dates keeps it busy for hours: such a file is handed to it with its numbers
// made 0.

#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "platform/ui/workbook_biff8_parts.h"
#include "platform/ui/workbook_readers.h"
#include "platform/ui/workbook_xls_copy.h"
#include "platform/ui/workbook_xls_records.h"

namespace ui {

namespace {

constexpr uint16_t kDateMode = 0x0022, kMulRk = 0x00BD, kNumber = 0x0203, kRk = 0x027E;

bool IsScanned(uint16_t type) {
  return type == xls::kBof || type == xls::kBoundSheet || type == kDateMode || type == kMulRk ||
         type == kNumber || type == kRk || type == xls::kXf || type == xls::kFormat;
}

double DoubleAt(const uint8_t* at) {
  const uint64_t bits = qFromLittleEndian<uint64_t>(at);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// An RK value: a whole number in 30 bits or the high 30 bits of a double, either of them
// a hundred times the value when the lowest bit is set.
double RkValue(uint32_t rk) {
  double value;
  if (rk & 0x02) {
    value = double(int32_t(rk) >> 2);
  } else {
    const uint64_t bits = uint64_t(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return rk & 0x01 ? value / 100 : value;
}

// The days freexl may count through for a file's number cells (some tenth of a second), and
// the days a number makes it count when its cell shows a date.
constexpr double kDayBudget = 1e8;
double DaysCounted(double number) { return number > 0 ? std::min(number, 2958466.0) : 0; }

// Where the number cells of a sheet's records stand: (offset in the body, RK or not) for each;
// the cell's XF index stands in the two bytes before its number.
template <class Visit>
void ForEachNumber(const xls::Record& r, Visit visit) {
  if (r.type == kNumber && r.length >= 14) {
    visit(r.U16(0), r.U16(2), 6, false);
  } else if (r.type == kRk && r.length >= 10) {
    visit(r.U16(0), r.U16(2), 6, true);
  } else if (r.type == kMulRk && r.length >= 6) {
    const int row = r.U16(0), first = r.U16(2);
    for (int i = 0; 4 + 6 * (i + 1) <= r.length - 2; ++i) visit(row, first + i, 4 + 6 * i + 2, true);
  }
}

// Writes the stream again into a compound file for freexl, the numbers of the sheets' number
// cells made 0 (an RK of 0 is the number 0 too).
std::unique_ptr<QTemporaryFile> WriteZeroedCopy(const xls::WorkbookStream& workbook) {
  GsfInput* const stream = workbook.Stream();
  if (gsf_input_seek(stream, 0, G_SEEK_SET)) ThrowDamaged(workbook.FileName());
  xls::StreamCopy out(workbook.FileName());
  QByteArray pending;
  xls::WalkSheets(stream, nullptr, [&](const xls::Record& r, int sheet) {
    const qsizetype at = pending.size();
    pending.append(char(r.type & 0xFF)).append(char(r.type >> 8)).append(char(r.length & 0xFF)).append(char(r.length >> 8));
    pending.append(r.Data());
    if (sheet >= 0)
      ForEachNumber(r, [&](int, int, int offset, bool rk) { std::memset(pending.data() + at + 4 + offset, 0, rk ? 4 : 8); });
    if (pending.size() >= biff8::kChunk) {
      out.Write(pending);
      pending.clear();
    }
  });
  out.Write(pending);
  // Whatever follows a record cut short goes as it was.
  out.CopyRest(stream);
  return out.Close();
}

}  // namespace

void XlsCellNumbers::Add(int sheet, int row, int col, double number) { cells_.push_back({Key(sheet, row, col), number}); }

void XlsCellNumbers::Seal() {
  // Records come row by row, so the cells are mostly in order already; of two records of one
  // cell the last counts (Find takes the last of equal keys).
  const auto before = [](const Cell& a, const Cell& b) { return a.key < b.key; };
  if (!std::is_sorted(cells_.begin(), cells_.end(), before)) std::stable_sort(cells_.begin(), cells_.end(), before);
}

std::optional<double> XlsCellNumbers::Find(int sheet, int row, int col) const {
  const uint64_t key = Key(sheet, row, col);
  const auto after =
      std::upper_bound(cells_.begin(), cells_.end(), key, [](uint64_t k, const Cell& cell) { return k < cell.key; });
  if (after == cells_.begin() || std::prev(after)->key != key) return std::nullopt;
  return std::prev(after)->number;
}

uint64_t XlsCellNumbers::Key(int sheet, int row, int col) {
  return uint64_t(uint16_t(sheet)) << 48 | uint64_t(uint32_t(row)) << 16 | uint16_t(col);
}

XlsCellNumbers FindXlsCellNumbers(const xls::WorkbookStream& workbook) {
  XlsCellNumbers found;
  if (!workbook.Rewound()) return found;

  double days = 0;
  // Cells shown in the General format (built in as format 0, or a code "General" of the file's
  // own, as many writers give it) freexl never takes for dates: they make it count no days.
  xls::XfFormats formats;
  std::vector<bool> general;  // by XF, once the globals are read
  xls::WalkSheets(workbook.Stream(), IsScanned, [&](const xls::Record& r, int sheet) {
    if (!r.body) return;
    formats.See(r, sheet);
    if (sheet < 0) {
      if (r.type == kDateMode && r.length >= 2) found.date1904 = r.U16(0) == 1;
      return;
    }
    for (size_t xf = general.size(); xf < formats.Count(); ++xf) {
      const int id = formats.FormatOf(xf);
      const std::optional<QString> code = formats.CodeOf(id);
      general.push_back(code ? code->compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 : id == 0);
    }
    ForEachNumber(r, [&](int row, int col, int offset, bool rk) {
      const double number = rk ? RkValue(r.U32(offset)) : DoubleAt(r.body + offset);
      found.Add(sheet, row, col, number);
      const uint16_t xf = r.U16(offset - 2);
      if (xf >= general.size() || !general[xf]) days += DaysCounted(number);
    });
  });
  found.Seal();

  if (days > kDayBudget) found.copy = WriteZeroedCopy(workbook);
  return found;
}

}  // namespace ui
