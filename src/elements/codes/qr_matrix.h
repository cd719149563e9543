#pragma once

#include <array>

#include "elements/codes/bit_stream.h"
#include "elements/codes/module_matrix.h"
#include "elements/codes/qr_tables.h"

namespace codes::qr {

// Template values: modules free for data, and the function modules with their colour.
enum Cell : uint8_t { Free = 0, Dark = 1, Light = 2 };

// Marks finders, separators, timing, alignment patterns, the dark module and the reserved format
// and version areas. An empty matrix for a version outside 1-40.
ModuleMatrix DrawFunctionPatterns(int version);

// Places the codeword bits into the free modules of an n x n data matrix, in the standard's
// two-column zigzag from the bottom-right corner. Remainder modules stay 0.
ModuleMatrix PlaceCodewords(const ModuleMatrix& functionTemplate, const BitStream& codewordBits);

// Whether mask pattern 0-7 inverts the module in row i, column j.
bool MaskCondition(int mask, int i, int j);

// XORs mask pattern 0-7 into every cell; a mask outside 0-7 counts as 0. Returns the mask used.
int ApplyMask(ModuleMatrix& data, int mask);

// Remainder of value * x^count divided by the generator polynomial.
int BCHCode(int value, int generator, int topBit, int count);
int FormatWord(Level level, int mask);  // 15 bits, masked with 101010000010010
int VersionWord(int version);           // 18 bits, versions 7-40

// The modules of both copies of the format information: bit `bit` of the word goes to (x, y).
struct FormatModule {
    int bit, x, y;
};
std::array<FormatModule, 30> FormatModules(int n);

// The finished symbol: data merged into the template (1 dark, 0 light) with format and version
// information written.
ModuleMatrix ComposeSymbol(const ModuleMatrix& functionTemplate, const ModuleMatrix& maskedData,
                           int version, Level level, int mask);

// The same, handed to put(x, y, dark) module by module; a later call for a module overrides an
// earlier one.
template <class Put>
void ComposeModules(const ModuleMatrix& functionTemplate, const ModuleMatrix& maskedData, int version, Level level,
                    int mask, Put&& put)
{
    const int n = functionTemplate.size;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const uint8_t cell = functionTemplate.at(x, y);
            put(x, y, ((cell == Free ? maskedData.at(x, y) : cell) & 1) != 0);
        }
    if (version >= 7) {
        const int word = VersionWord(version);
        for (int k = 0; k < 18; ++k) {
            const bool bit = (word >> k) & 1;
            const int a = k / 3, b = k % 3;
            put(a, n - 11 + b, bit);
            put(n - 11 + b, a, bit);
        }
    }
    const int word = FormatWord(level, mask);
    for (const FormatModule& f : FormatModules(n))
        put(f.x, f.y, ((word >> f.bit) & 1) != 0);
    put(8, n - 8, true);
}


} // namespace codes::qr
