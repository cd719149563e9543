#pragma once
// Merged ranges of a sheet: a range shows the value of its top-left cell only, so every other
// cell of it is hidden. Found in one sweep over the rows, however many ranges and cells there are.

#include <cstdint>
#include <vector>

namespace ui {

struct CellBlock {
  int row, col, rows, cols;
};

// The keys (CellKey) among `orderedKeys` (row by row, left to right, as SparseTexts::OrderedKeys
// gives them) that some block covers without being its top-left cell. Blocks may overlap: a cell
// stays only when it is the top-left cell of every block that covers it.
std::vector<uint64_t> HiddenByBlocks(const std::vector<uint64_t>& orderedKeys, std::vector<CellBlock> blocks);

}  // namespace ui
