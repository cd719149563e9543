#pragma once
// What the recordset's source files share: the rows held in memory and a few helpers.

#include <QHash>
#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/block_list.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/data/row_cells.h"

namespace data {

struct Recordset::Store {
  std::vector<FieldInfo> fields;
  BlockList<RowData> rows;  // the row of bookmark b is the b-th
  ValuePool pool;
  long nextBookmark = 1;
  // Counts changes of rows' deleted marks, which hide rows from every view of the store
  // (clones included): a view whose count is behind recounts its hidden rows.
  unsigned long generation = 0;

  RowData& NewRow() {
    const size_t width = std::max<size_t>(fields.size(), 1);
    if (cellBlocks.empty() || cellsUsed + width > cellBlocks.back().size()) {
      // Blocks grow with the rows: a small recordset takes little, a large one few blocks.
      const size_t rowsInBlock = cellBlocks.empty() ? 64 : std::min<size_t>(cellBlocks.back().size() / width * 2, 16384);
      cellBlocks.emplace_back(rowsInBlock * width);
      cellsUsed = 0;
    }
    RowData& row = rows.emplace_back();
    row.cells = cellBlocks.back().data() + cellsUsed;
    cellsUsed += width;
    row.bookmark = nextBookmark++;
    return row;
  }
  std::deque<CellBlock> cellBlocks;  // the rows' cells
  size_t cellsUsed = 0;  // in the last block
  QString baseTable;  // the table edits are written to; empty when none
  // The INSERT of new rows by which fields they set: a batch of new rows writes them with
  // the same few texts.
  QHash<QByteArray, QString> insertSql;
  QString readBackSql;  // reads new rows back by their row ids
  std::vector<std::string> boundTexts;  // the UTF-8 texts of the values a row writes, while it is written
};

[[noreturn]] void NotUpdatable();
[[noreturn]] void DeletedRow();
inline bool IsLong(int type) { return type == AdoType::LongVarWChar || type == AdoType::LongVarBinary; }

}  // namespace data
