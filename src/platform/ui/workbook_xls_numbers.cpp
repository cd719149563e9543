// The numbers of an .xls file's cells, read from the cell records before freexl sees the file.
// freexl tells a date- or time-formatted cell from a number well, but the date it writes is often
// wrong: 1900-01-01 for a negative serial, an infinite one or one that is no number, a year past
// 9999 for a large one, 9999-11-01 for 9999-12-31, "24:00:00" for a time that rounds to midnight,
// and a day off in the 1904 system. Such cells take their numbers from here and read as the
// .xlsx reader shows them.

#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "platform/ui/workbook_readers.h"
#include "platform/ui/workbook_xls_records.h"

namespace ui {

namespace {

constexpr uint16_t kDateMode = 0x0022, kMulRk = 0x00BD, kNumber = 0x0203, kRk = 0x027E;

bool IsScanned(uint16_t type) {
  return type == xls::kBof || type == xls::kBoundSheet || type == kDateMode || type == kMulRk ||
         type == kNumber || type == kRk;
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

XlsCellNumbers FindXlsCellNumbers(const QString& path) {
  XlsCellNumbers found;
  const xls::WorkbookStream workbook(path);
  if (!workbook.Stream()) return found;

  xls::SheetPlaces places;
  int sheet = -1;
  xls::RecordReader records(workbook.Stream());
  while (const std::optional<xls::Record> record = records.Next(IsScanned)) {
    const xls::Record& r = *record;
    if (!r.body) continue;
    if (r.type == xls::kBof) {
      sheet = places.SheetAt(r.at);
    } else if (r.type == xls::kBoundSheet) {
      places.See(r);
    } else if (r.type == kDateMode && r.length >= 2 && sheet < 0) {
      found.date1904 = r.U16(0) == 1;
    } else if (sheet < 0 || r.length < 6) {
      continue;
    } else if (r.type == kNumber && r.length >= 14) {
      found.Add(sheet, r.U16(0), r.U16(2), DoubleAt(r.body + 6));
    } else if (r.type == kRk && r.length >= 10) {
      found.Add(sheet, r.U16(0), r.U16(2), RkValue(r.U32(6)));
    } else if (r.type == kMulRk) {
      const int row = r.U16(0), first = r.U16(2);
      for (int i = 0; 4 + 6 * (i + 1) <= r.length - 2; ++i)
        found.Add(sheet, row, first + i, RkValue(r.U32(4 + 6 * i + 2)));
    }
  }
  found.Seal();
  return found;
}

}  // namespace ui
