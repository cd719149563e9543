#pragma once
// What the recordset's source files share: the rows held in memory and a few helpers.

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/data/row_cells.h"

namespace data {

struct Recordset::Store {
  std::vector<FieldInfo> fields;
  std::deque<RowData> rows;  // rows[b - 1] has bookmark b
  ValuePool pool;
  long nextBookmark = 1;
  // Counts changes of rows' deleted marks, which hide rows from every view of the store
  // (clones included): a view whose count is behind recounts its hidden rows.
  unsigned long generation = 0;

  RowData& NewRow() {
    constexpr size_t kRowsPerBlock = 1024;
    const size_t width = std::max<size_t>(fields.size(), 1);
    if (cellBlocks.empty() || cellsUsed + width > kRowsPerBlock * width) {
      cellBlocks.push_back(std::make_unique<Cell[]>(kRowsPerBlock * width));
      cellsUsed = 0;
    }
    RowData& row = rows.emplace_back();
    row.cells = cellBlocks.back().get() + cellsUsed;
    cellsUsed += width;
    row.bookmark = nextBookmark++;
    return row;
  }
  std::vector<std::unique_ptr<Cell[]>> cellBlocks;  // the rows' cells, 1024 rows a block
  size_t cellsUsed = 0;
  QString baseTable;  // the table edits are written to; empty when none
};

[[noreturn]] void NotUpdatable();
[[noreturn]] void DeletedRow();
inline bool IsLong(int type) { return type == AdoType::LongVarWChar || type == AdoType::LongVarBinary; }

}  // namespace data
