#pragma once
// What the recordset's source files share: the rows held in memory and a few helpers.

#include <memory>
#include <vector>

#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"

namespace data {

struct Recordset::Store {
  std::vector<FieldInfo> fields;
  std::vector<std::unique_ptr<RowData>> rows;
  long nextBookmark = 1;
  QString baseTable;  // the table edits are written to; empty when none
};

[[noreturn]] void NotUpdatable();
[[noreturn]] void DeletedRow();
inline bool IsLong(int type) { return type == AdoType::LongVarWChar || type == AdoType::LongVarBinary; }

}  // namespace data
