#include "platform/ui/sparse_texts.h"

#include <algorithm>

namespace ui {

void SparseTexts::SetText(int row, int col, const QString& text) {
  if (text.isEmpty()) texts_.remove(CellKey(row, col));
  else texts_.insert(CellKey(row, col), text);
}

std::vector<uint64_t> SparseTexts::OrderedKeys() const {
  std::vector<uint64_t> keys;
  keys.reserve(size_t(texts_.size()));
  for (auto it = texts_.cbegin(); it != texts_.cend(); ++it) keys.push_back(it.key());
  std::sort(keys.begin(), keys.end());
  return keys;
}

void SparseTexts::Erase(int row, int col, int rows, int cols) {
  texts_.removeIf([=](const auto& it) {
    const int r = KeyRow(it.key()), c = KeyCol(it.key());
    return r >= row && r - row < rows && c >= col && c - col < cols;
  });
}

}  // namespace ui
