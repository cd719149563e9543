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
// A new row had no values before: every field was Null.
Variant RowData::Original(size_t field) const {
  if (isNew) return Variant::Null();
  return edits ? edits->original[field].value() : Value(field);
}
Variant RowData::Underlying(size_t field) const {
  if (isNew) return Variant::Null();
  return edits ? edits->underlying[field].value() : Value(field);
}

Cell RowData::UnderlyingCell(size_t field, ValuePool& pool) const {
  if (isNew) return Cell();
  return edits ? edits->underlying[field] : pool.Frozen(cells[field]);
}

bool RowData::Changed(size_t field) const {
  if (isNew) return cells[field].given();
  return edits && edits->changed[field];
}

void RowData::MarkChanged(size_t field, size_t count, ValuePool& pool) {
  if (isNew) cells[field].setGiven(true);
  else Edit(count, pool).changed[field] = true;
}

// A new row's marks live in its cells, which a cancelled edit puts back with the values.
std::vector<bool> RowData::ChangedMarks(size_t count) const {
  if (isNew) return {};
  return edits ? edits->changed : std::vector<bool>(count, false);
}

void RowData::RestoreChanged(const std::vector<bool>& marks, ValuePool& pool) {
  if (!isNew) Edit(marks.size(), pool).changed = marks;
}

void RowData::ForgetGiven(size_t count) {
  for (size_t i = 0; i < count; ++i) cells[i].setGiven(false);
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
    edits->original = Cells(count, pool);
    edits->underlying = edits->original;
    edits->changed.assign(count, false);
  }
  return *edits;
}

}  // namespace data
