#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace codes {

// A square grid of modules, row y = 0 first; (x, y) counts columns from the left, rows from the top.
struct ModuleMatrix {
    int size = 0;
    std::vector<uint8_t> cells;

    ModuleMatrix() = default;
    explicit ModuleMatrix(int n) : size(n), cells(std::size_t(n) * n, 0) {}
    uint8_t at(int x, int y) const { return cells[std::size_t(y) * size + x]; }
    uint8_t& at(int x, int y) { return cells[std::size_t(y) * size + x]; }
    bool empty() const { return size == 0; }
};

} // namespace codes
