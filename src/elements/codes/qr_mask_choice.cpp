#include "elements/codes/qr_mask_choice.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "elements/codes/qr_matrix.h"

namespace codes::qr {

namespace {

// One row or column of modules as bits. Module k sits at bit kPad + k; the bits before and after
// the symbol stay 0, which reads as the light area around it (rule N3 looks four modules out).
constexpr int kWords = 3;
constexpr int kPad = 4;
static_assert(kPad + 177 + 11 <= 64 * kWords, "room for the largest symbol and the look-outs of N3");

struct Line {
    uint64_t w[kWords] = {};

    friend Line operator&(const Line& a, const Line& b) { return Apply(a, b, [](uint64_t x, uint64_t y) { return x & y; }); }
    friend Line operator|(const Line& a, const Line& b) { return Apply(a, b, [](uint64_t x, uint64_t y) { return x | y; }); }
    friend Line operator^(const Line& a, const Line& b) { return Apply(a, b, [](uint64_t x, uint64_t y) { return x ^ y; }); }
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
            c += std::popcount(x);
        return c;
    }
};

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
        Line s[15];
        s[0] = l;
        for (int k = 1; k < 15; ++k)
            s[k] = Ahead(l, k);
        const Line pattern = s[4] & ~s[5] & s[6] & s[7] & s[8] & ~s[9] & s[10];
        const Line lightBefore = ~(s[0] | s[1] | s[2] | s[3]);
        const Line lightAfter = ~(s[11] | s[12] | s[13] | s[14]);
        penalty += 40 * (pattern & (lightBefore | lightAfter) & finders).Count();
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

// The four rules over a symbol of n x n modules given as its rows and its columns.
int Score(const std::vector<Line>& rows, const std::vector<Line>& columns, int n)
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
    const int n = symbol.size;
    std::vector<Line> rows(size_t(std::max(n, 0))), columns(rows.size());
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            rows[size_t(y)].Put(x, symbol.at(x, y));
            columns[size_t(x)].Put(y, symbol.at(x, y));
        }
    return Score(rows, columns, n);
}

std::array<int, 8> MaskPenalties(const ModuleMatrix& functionTemplate, const ModuleMatrix& placedData, int version,
                                 Level level)
{
    const int n = functionTemplate.size;
    // The symbol with every data module unmasked and no format information, as rows and columns,
    // and where the data modules lie.
    const ModuleMatrix unmasked = ComposeSymbol(functionTemplate, placedData, version, level, 0);
    const size_t lines = size_t(n);
    std::vector<Line> baseRows(lines), baseColumns(lines), freeRows(lines), freeColumns(lines);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            baseRows[size_t(y)].Put(x, unmasked.at(x, y));
            baseColumns[size_t(x)].Put(y, unmasked.at(x, y));
            const bool free = functionTemplate.at(x, y) == Free;
            freeRows[size_t(y)].Put(x, free);
            freeColumns[size_t(x)].Put(y, free);
        }
    const auto formatModules = FormatModules(n);

    std::vector<Line> rows(lines), columns(lines);
    std::array<int, 8> penalties{};
    for (int mask = 0; mask < 8; ++mask) {
        // Every mask repeats after 12 rows and 12 columns.
        Line rowPattern[12], columnPattern[12];
        for (int r = 0; r < 12; ++r)
            for (int k = 0; k < n; ++k) {
                rowPattern[r].Put(k, MaskCondition(mask, r, k));
                columnPattern[r].Put(k, MaskCondition(mask, k, r));
            }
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
