#include "elements/codes/qr_matrix.h"

#include <algorithm>
#include <cstdlib>

namespace codes::qr {

namespace {

void Set(ModuleMatrix& m, int x, int y, bool dark) { m.at(x, y) = dark ? Dark : Light; }

// 7 x 7 finder with its light separator, top-left corner at (x, y); cells off the symbol skipped.
void DrawFinder(ModuleMatrix& m, int x, int y)
{
    for (int dy = -1; dy <= 7; ++dy)
        for (int dx = -1; dx <= 7; ++dx) {
            const int cx = x + dx, cy = y + dy;
            if (cx < 0 || cy < 0 || cx >= m.size || cy >= m.size)
                continue;
            const int ring = std::max(std::abs(dx - 3), std::abs(dy - 3));
            Set(m, cx, cy, ring != 2 && ring != 4);
        }
}

void DrawAlignment(ModuleMatrix& m, int cx, int cy)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            Set(m, cx + dx, cy + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
}

void Reserve(ModuleMatrix& m, int x, int y)
{
    if (m.at(x, y) == Free)
        m.at(x, y) = Light;
}

bool MaskCondition(int mask, int i, int j)
{
    switch (mask) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    case 5: return (i * j) % 2 + (i * j) % 3 == 0;
    case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    case 7: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
    return false;
}

} // namespace

ModuleMatrix DrawFunctionPatterns(int version)
{
    if (version < MinVersion || version > MaxVersion)
        return {};
    const int n = SymbolSize(version);
    ModuleMatrix m(n);
    DrawFinder(m, 0, 0);
    DrawFinder(m, n - 7, 0);
    DrawFinder(m, 0, n - 7);
    for (int i = 8; i <= n - 9; ++i) {
        Set(m, i, 6, i % 2 == 0);
        Set(m, 6, i, i % 2 == 0);
    }
    const std::vector<int> centres = AlignmentCentres(version);
    for (int cx : centres)
        for (int cy : centres) {
            const bool meetsFinder = (cx == 6 && cy == 6) || (cx == 6 && cy == n - 7) || (cx == n - 7 && cy == 6);
            if (!meetsFinder)
                DrawAlignment(m, cx, cy);
        }
    Set(m, 8, n - 8, true);
    for (int i = 0; i <= 8; ++i) {
        Reserve(m, i, 8);
        Reserve(m, 8, i);
    }
    for (int i = n - 8; i < n; ++i)
        Reserve(m, i, 8);
    for (int i = n - 7; i < n; ++i)
        Reserve(m, 8, i);
    if (version >= 7)
        for (int a = 0; a < 6; ++a)
            for (int b = n - 11; b <= n - 9; ++b) {
                Reserve(m, a, b);
                Reserve(m, b, a);
            }
    return m;
}

ModuleMatrix PlaceCodewords(const ModuleMatrix& functionTemplate, const BitStream& codewordBits)
{
    const int n = functionTemplate.size;
    ModuleMatrix data(n);
    int next = 0;
    bool upward = true;
    for (int right = n - 1; right >= 1; right -= 2) {
        if (right == 6)
            right = 5; // the vertical timing column is never used
        for (int step = 0; step < n; ++step) {
            const int y = upward ? n - 1 - step : step;
            for (int x = right; x >= right - 1; --x) {
                if (functionTemplate.at(x, y) != Free)
                    continue;
                if (next < codewordBits.size())
                    data.at(x, y) = codewordBits[next];
                ++next;
            }
        }
        upward = !upward;
    }
    return data;
}

int ApplyMask(ModuleMatrix& data, int mask)
{
    if (mask < 0 || mask > 7)
        mask = 0;
    for (int i = 0; i < data.size; ++i)
        for (int j = 0; j < data.size; ++j)
            if (MaskCondition(mask, i, j))
                data.at(j, i) ^= 1;
    return mask;
}

int BCHCode(int value, int generator, int topBit, int count)
{
    for (int k = 0; k < count; ++k) {
        value <<= 1;
        if (value & topBit)
            value = (value ^ generator) & (topBit - 1);
    }
    return value;
}

int FormatWord(Level level, int mask)
{
    const int data = (LevelIndicator(level) << 3) | mask;
    return ((data << 10) | BCHCode(data, 1335, 1024, 10)) ^ 0b101010000010010;
}

int VersionWord(int version) { return version * 4096 + BCHCode(version, 7973, 4096, 12); }

ModuleMatrix ComposeSymbol(const ModuleMatrix& functionTemplate, const ModuleMatrix& maskedData,
                           int version, Level level, int mask)
{
    const int n = functionTemplate.size;
    ModuleMatrix symbol(n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const uint8_t cell = functionTemplate.at(x, y);
            symbol.at(x, y) = (cell == Free ? maskedData.at(x, y) : cell) & 1;
        }
    if (version >= 7) {
        const int word = VersionWord(version);
        for (int k = 0; k < 18; ++k) {
            const uint8_t bit = (word >> k) & 1;
            const int a = k / 3, b = k % 3;
            symbol.at(a, n - 11 + b) = bit;
            symbol.at(n - 11 + b, a) = bit;
        }
    }
    const int word = FormatWord(level, mask);
    auto bit = [word](int k) -> uint8_t { return (word >> k) & 1; };
    for (int k = 0; k <= 5; ++k) {
        symbol.at(k, 8) = bit(14 - k);    // bits 14..9 along row 8
        symbol.at(8, k) = bit(k);         // bits 0..5 up column 8
        symbol.at(n - 1 - k, 8) = bit(k); // bits 0..5 along row 8, right
    }
    for (int k = 9; k <= 14; ++k)
        symbol.at(8, n - 15 + k) = bit(k);
    symbol.at(7, 8) = bit(8);
    symbol.at(8, n - 7) = bit(8);
    symbol.at(8, 8) = bit(7);
    symbol.at(n - 8, 8) = bit(7);
    symbol.at(8, 7) = bit(6);
    symbol.at(n - 7, 8) = bit(6);
    symbol.at(8, n - 8) = 1;
    return symbol;
}

namespace {

// Rules N1 (runs of five or more) and N3 (1:1:3:1:1 with four light modules on one side, the
// area outside the symbol counting as light) along one line of modules.
int LinePenalty(const uint8_t* line, int n)
{
    int penalty = 0;
    int run = 1;
    for (int x = 1; x <= n; ++x) {
        if (x < n && line[x] == line[x - 1]) {
            ++run;
            continue;
        }
        if (run >= 5)
            penalty += 3 + (run - 5);
        run = 1;
    }
    auto light = [line, n](int x) { return x < 0 || x >= n || line[x] == 0; };
    static constexpr uint8_t finder[7] = {1, 0, 1, 1, 1, 0, 1};
    for (int x = 0; x + 7 <= n; ++x) {
        if (!std::equal(finder, finder + 7, line + x))
            continue;
        bool before = true, after = true;
        for (int k = 1; k <= 4; ++k) {
            before = before && light(x - k);
            after = after && light(x + 6 + k);
        }
        if (before || after)
            penalty += 40;
    }
    return penalty;
}

} // namespace

int MaskPenalty(const ModuleMatrix& s)
{
    const int n = s.size;
    int penalty = 0;
    std::vector<uint8_t> column(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        penalty += LinePenalty(&s.cells[size_t(i) * n], n);
        for (int y = 0; y < n; ++y)
            column[size_t(y)] = s.at(i, y);
        penalty += LinePenalty(column.data(), n);
    }
    // N2: 2 x 2 blocks of one colour.
    for (int y = 0; y + 1 < n; ++y)
        for (int x = 0; x + 1 < n; ++x) {
            const uint8_t c = s.at(x, y);
            if (c == s.at(x + 1, y) && c == s.at(x, y + 1) && c == s.at(x + 1, y + 1))
                penalty += 3;
        }
    // N4: 10 points for each full 5 % that the dark proportion lies away from half.
    int dark = 0;
    for (uint8_t c : s.cells)
        dark += c;
    const int total = n * n;
    penalty += 10 * (std::abs(dark * 20 - total * 10) / total);
    return penalty;
}

} // namespace codes::qr
