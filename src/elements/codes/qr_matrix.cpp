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

} // namespace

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

std::array<FormatModule, 30> FormatModules(int n)
{
    std::array<FormatModule, 30> modules;
    int next = 0;
    auto put = [&](int bit, int x, int y) { modules[size_t(next++)] = {bit, x, y}; };
    for (int k = 0; k <= 5; ++k) {
        put(14 - k, k, 8);    // bits 14..9 along row 8
        put(k, 8, k);         // bits 0..5 up column 8
        put(k, n - 1 - k, 8); // bits 0..5 along row 8, right
    }
    for (int k = 9; k <= 14; ++k)
        put(k, 8, n - 15 + k);
    put(8, 7, 8);
    put(8, 8, n - 7);
    put(7, 8, 8);
    put(7, n - 8, 8);
    put(6, 8, 7);
    put(6, n - 7, 8);
    return modules;
}

ModuleMatrix ComposeSymbol(const ModuleMatrix& functionTemplate, const ModuleMatrix& maskedData,
                           int version, Level level, int mask)
{
    ModuleMatrix symbol(functionTemplate.size);
    ComposeModules(functionTemplate, maskedData, version, level, mask,
                   [&symbol](int x, int y, bool dark) { symbol.at(x, y) = dark; });
    return symbol;
}

} // namespace codes::qr
