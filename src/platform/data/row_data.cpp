// The values of one recordset row, kept as cells; the edit record is made at the first edit.

#include "platform/data/recordset.h"
#include "platform/data/row_cells.h"

namespace data {

RowData::~RowData() = default;

Variant RowData::Value(size_t field) const { return cells[field].value(); }
Variant RowData::Original(size_t field) const { return edits ? edits->original[field] : Value(field); }
Variant RowData::Underlying(size_t field) const { return edits ? edits->underlying[field] : Value(field); }

std::vector<Variant> RowData::Values(size_t count) const {
  std::vector<Variant> values;
  values.reserve(count);
  for (size_t i = 0; i < count; ++i) values.push_back(Value(i));
  return values;
}

void RowData::Set(size_t field, const Variant& value, ValuePool& pool) { cells[field] = pool.Make(value); }

void RowData::SetAll(const std::vector<Variant>& values, ValuePool& pool) {
  for (size_t i = 0; i < values.size(); ++i) Set(i, values[i], pool);
}

RowEdits& RowData::Edit(size_t count) {
  if (!edits) {
    edits = std::make_unique<RowEdits>();
    edits->original = Values(count);
    edits->underlying = edits->original;
    edits->changed.assign(count, false);
  }
  return *edits;
}

RowData RowData::CopyMarks() const {
  RowData copy;
  copy.cells = cells;
  if (edits) copy.edits = std::make_unique<RowEdits>(*edits);
  copy.bookmark = bookmark;
  copy.isNew = isNew;
  copy.modified = modified;
  copy.deleted = deleted;
  copy.pendingDelete = pendingDelete;
  copy.conflict = conflict;
  copy.affected = affected;
  return copy;
}

}  // namespace data
