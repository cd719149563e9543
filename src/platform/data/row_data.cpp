// The values of one recordset row, kept as cells; the edit record is made at the first edit.

#include "platform/data/recordset.h"
#include "platform/data/row_cells.h"

#include <algorithm>

namespace data {

RowEdits::RowEdits() = default;
RowEdits::~RowEdits() = default;
RowData::~RowData() = default;

Variant RowData::Value(size_t field) const { return cells[field].value(); }

std::optional<QByteArray> RowData::ReadBytes(size_t field) const {
  if (const QByteArray* bytes = cells[field].bytes()) return *bytes;
  return std::nullopt;
}
// A new row's record keeps no values: before its first edit every field was Null.
Variant RowData::Original(size_t field) const {
  if (!edits) return Value(field);
  return edits->original.empty() ? Variant::Null() : edits->original[field].value();
}
Variant RowData::Underlying(size_t field) const {
  if (!edits) return Value(field);
  return edits->underlying.empty() ? Variant::Null() : edits->underlying[field].value();
}

Cell RowData::UnderlyingCell(size_t field, ValuePool& pool) const {
  if (!edits) return pool.Frozen(cells[field]);
  return edits->underlying.empty() ? Cell() : edits->underlying[field];
}

std::vector<Cell> RowData::Cells(size_t count, ValuePool& pool) const {
  std::vector<Cell> kept;
  kept.reserve(count);
  for (size_t i = 0; i < count; ++i) kept.push_back(pool.Frozen(cells[i]));
  return kept;
}

void RowData::Set(size_t field, const Variant& value, ValuePool& pool) { pool.Put(cells[field], value); }

void RowData::SetAll(const std::vector<Variant>& values, ValuePool& pool) {
  for (size_t i = 0; i < values.size(); ++i) Set(i, values[i], pool);
}

void RowData::Restore(const std::vector<Cell>& kept) { std::copy(kept.begin(), kept.end(), cells); }

RowEdits& RowData::Edit(size_t count, ValuePool& pool) {
  if (!edits) {
    edits = std::make_unique<RowEdits>();
    if (!isNew) {
      edits->original = Cells(count, pool);
      edits->underlying = edits->original;
    }
    edits->changed.assign(count, false);
  }
  return *edits;
}

}  // namespace data
