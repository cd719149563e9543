#include "elements/codes/qr_mask_choice.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "elements/codes/qr_matrix.h"

namespace codes::qr {

namespace {

// One row or column of modules as bits. Module k sits at bit kPad + k; the bits before and after
// the symbol stay 0, which reads as the light area around it (rule N3 looks four modules out).
constexpr int kWords = 3;
constexpr int kPad = 4;
constexpr int kMaxModules = 177;
static_assert(kPad + kMaxModules + 11 <= 64 * kWords, "room for the largest symbol and the look-outs of N3");

struct Line {
    uint64_t w[kWords] = {};

    friend Line operator&(const Line& a, const Line& b) { return Apply(a, b, std::bit_and<>()); }
    friend Line operator|(const Line& a, const Line& b) { return Apply(a, b, std::bit_or<>()); }
    friend Line operator^(const Line& a, const Line& b) { return Apply(a, b, std::bit_xor<>()); }
    Line operator~() const
    {
        Line r;
        for (int i = 0; i < kWords; ++i)
            r.w[i] = ~w[i];
        return r;
    }
    template <class F>
    static Line Apply(const Line& a, const Line& b, F f)
    {
        Line r;
        for (int i = 0; i < kWords; ++i)
            r.w[i] = f(a.w[i], b.w[i]);
        return r;
    }
    // Adds a module to a line that does not hold it yet.
    void Add(int module, bool dark)
    {
        const int bit = kPad + module;
        w[bit >> 6] |= uint64_t(dark) << (bit & 63);
    }
    void Put(int module, bool dark)
    {
        const int bit = kPad + module;
        const uint64_t one = uint64_t(1) << (bit & 63);
        w[bit >> 6] = dark ? w[bit >> 6] | one : w[bit >> 6] & ~one;
    }
    int Count() const
    {
        int c = 0;
        for (uint64_t x : w)
            c += Bits(x);
        return c;
    }
    bool Any() const { return (w[0] | w[1] | w[2]) != 0; }

    // Without a popcount instruction std::popcount is a library call; this is inline.
    static int Bits(uint64_t x)
    {
#if defined(__POPCNT__)
        return std::popcount(x);
#else
        x -= (x >> 1) & 0x5555555555555555u;
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
        return int((x * 0x0101010101010101u) >> 56);
#endif
    }
};

// The rows or the columns of a symbol, kept on the stack: a few kilobytes, no allocation.
using Lines = std::array<Line, kMaxModules>;

// Bit b of the result is bit b + k of the line (0 < k < 64): the line seen k modules further on.
Line Ahead(const Line& l, int k)
{
    Line r;
    for (int i = 0; i < kWords; ++i)
        r.w[i] = (l.w[i] >> k) | (i + 1 < kWords ? l.w[i + 1] << (64 - k) : 0);
    return r;
}

// Bit b of the result is bit b - 1 of the line.
Line Behind(const Line& l)
{
    Line r;
    for (int i = 0; i < kWords; ++i)
        r.w[i] = (l.w[i] << 1) | (i > 0 ? l.w[i - 1] >> 63 : 0);
    return r;
}

Line Range(int from, int to) // bits from .. to
{
    Line r;
    for (int b = std::max(from, 0); b <= to; ++b)
        r.w[b >> 6] |= uint64_t(1) << (b & 63);
    return r;
}

struct Scorer {
    Line pairs;   // bit kPad + k: modules k and k + 1 both lie in the symbol
    Line finders; // bit k: a finder look-alike may start at module k

    explicit Scorer(int n) : pairs(Range(kPad, kPad + n - 2)), finders(Range(0, n - 7)) {}

    // Rules N1 and N3 along one line.
    int LinePenalty(const Line& l) const
    {
        // N1: a run of r >= 5 scores 3 + (r - 5), that is one point for each of its r - 4 windows of
        // five equal modules and two for the run.
        const Line equal = ~(l ^ Ahead(l, 1)) & pairs;
        const Line five = equal & Ahead(equal, 1) & Ahead(equal, 2) & Ahead(equal, 3);
        int penalty = five.Count() + 2 * (five & ~Behind(five)).Count();
        // N3: bit k stands for modules k - 4 .. k + 10: four before, the 1011101 pattern, four after.
        const Line pattern = Ahead(l, 4) & ~Ahead(l, 5) & Ahead(l, 6) & Ahead(l, 7) & Ahead(l, 8) & ~Ahead(l, 9) &
                             Ahead(l, 10) & finders;
        if (!pattern.Any())
            return penalty; // most lines have no finder look-alike at all
        const Line lightBefore = ~(l | Ahead(l, 1) | Ahead(l, 2) | Ahead(l, 3));
        const Line lightAfter = ~(Ahead(l, 11) | Ahead(l, 12) | Ahead(l, 13) | Ahead(l, 14));
        penalty += 40 * (pattern & (lightBefore | lightAfter)).Count();
        return penalty;
    }

    // Rule N2 for the blocks whose top modules are in `upper`.
    int BlockPenalty(const Line& upper, const Line& lower) const
    {
        const Line sameBelow = ~(upper ^ lower);
        const Line sameRight = ~(upper ^ Ahead(upper, 1));
        return 3 * (sameBelow & Ahead(sameBelow, 1) & sameRight & pairs).Count();
    }
};

// Mask m's modules to invert in a row i (index i mod 12) and in a column j (index j mod 12), for
// the widest symbol: every mask repeats after 12 rows and after 12 columns.
struct MaskPatterns {
    Line rows[8][12];
    Line columns[8][12];

    MaskPatterns()
    {
        for (int mask = 0; mask < 8; ++mask)
            for (int r = 0; r < 12; ++r)
                for (int k = 0; k < kMaxModules; ++k) {
                    rows[mask][r].Add(k, MaskCondition(mask, r, k));
                    columns[mask][r].Add(k, MaskCondition(mask, k, r));
                }
    }
};

// The four rules over a symbol of n x n modules given as its rows and its columns.
int Score(const Lines& rows, const Lines& columns, int n)
{
    const Scorer scorer(n);
    int penalty = 0;
    int dark = 0;
    for (int i = 0; i < n; ++i) {
        penalty += scorer.LinePenalty(rows[size_t(i)]) + scorer.LinePenalty(columns[size_t(i)]);
        if (i + 1 < n)
            penalty += scorer.BlockPenalty(rows[size_t(i)], rows[size_t(i) + 1]);
        dark += rows[size_t(i)].Count();
    }
    // N4: ten points for each full 5 % that the dark proportion lies away from half.
    const int total = n * n;
    return penalty + 10 * (std::abs(dark * 20 - total * 10) / total);
}

} // namespace

int MaskPenalty(const ModuleMatrix& symbol)
{
    const int n = std::min(symbol.size, kMaxModules);
    Lines rows{}, columns{};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            rows[size_t(y)].Add(x, symbol.at(x, y));
            columns[size_t(x)].Add(y, symbol.at(x, y));
        }
    return Score(rows, columns, n);
}

std::array<int, 8> MaskPenalties(const ModuleMatrix& functionTemplate, const ModuleMatrix& placedData, int version,
                                 Level level)
{
    const int n = functionTemplate.size;
    // The symbol with every data module unmasked, as rows and columns, and where the data lie.
    Lines baseRows{}, baseColumns{}, freeRows{}, freeColumns{};
    ComposeModules(functionTemplate, placedData, version, level, 0, [&](int x, int y, bool dark) {
        baseRows[size_t(y)].Put(x, dark);
        baseColumns[size_t(x)].Put(y, dark);
    });
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const bool free = functionTemplate.at(x, y) == Free;
            freeRows[size_t(y)].Add(x, free);
            freeColumns[size_t(x)].Add(y, free);
        }
    const auto formatModules = FormatModules(n);

    Lines rows{}, columns{};
    static const MaskPatterns patterns;
    std::array<int, 8> penalties{};
    for (int mask = 0; mask < 8; ++mask) {
        const Line* rowPattern = patterns.rows[mask];
        const Line* columnPattern = patterns.columns[mask];
        for (int i = 0; i < n; ++i) {
            rows[size_t(i)] = baseRows[size_t(i)] ^ (freeRows[size_t(i)] & rowPattern[i % 12]);
            columns[size_t(i)] = baseColumns[size_t(i)] ^ (freeColumns[size_t(i)] & columnPattern[i % 12]);
        }
        const int word = FormatWord(level, mask);
        for (const FormatModule& f : formatModules) {
            const bool dark = (word >> f.bit) & 1;
            rows[size_t(f.y)].Put(f.x, dark);
            columns[size_t(f.x)].Put(f.y, dark);
        }

        const int penalty = Score(rows, columns, n);
        penalties[size_t(mask)] = penalty;
    }
    return penalties;
}

int ChooseMask(const ModuleMatrix& functionTemplate, const ModuleMatrix& placedData, int version, Level level)
{
    const std::array<int, 8> penalties = MaskPenalties(functionTemplate, placedData, version, level);
    return int(std::min_element(penalties.begin(), penalties.end()) - penalties.begin());
}

} // namespace codes::qr
