#include "elements/codes/qr_tables.h"

#include <array>

namespace codes::qr {

namespace {

// Error-correction characteristics, one row per version 1-40, columns L, M, Q, H.
constexpr std::array<std::array<uint8_t, 4>, 40> kBlocks{{
    {1, 1, 1, 1},     {1, 1, 1, 1},     {1, 1, 2, 2},     {1, 2, 2, 4},     {1, 2, 4, 4},
    {2, 4, 4, 4},     {2, 4, 6, 5},     {2, 4, 6, 6},     {2, 5, 8, 8},     {4, 5, 8, 8},
    {4, 5, 8, 11},    {4, 8, 10, 11},   {4, 9, 12, 16},   {4, 9, 16, 16},   {6, 10, 12, 18},
    {6, 10, 17, 16},  {6, 11, 16, 19},  {6, 13, 18, 21},  {7, 14, 21, 25},  {8, 16, 20, 25},
    {8, 17, 23, 25},  {9, 17, 23, 34},  {9, 18, 25, 30},  {10, 20, 27, 32}, {12, 21, 29, 35},
    {12, 23, 34, 37}, {12, 25, 34, 40}, {13, 26, 35, 42}, {14, 28, 38, 45}, {15, 29, 40, 48},
    {16, 31, 43, 51}, {17, 33, 45, 54}, {18, 35, 48, 57}, {19, 37, 51, 60}, {19, 38, 53, 63},
    {20, 40, 56, 66}, {21, 43, 59, 70}, {22, 45, 62, 74}, {24, 47, 65, 77}, {25, 49, 68, 81},
}};

constexpr std::array<std::array<uint8_t, 4>, 40> kECPerBlock{{
    {7, 10, 13, 17},  {10, 16, 22, 28}, {15, 26, 18, 22}, {20, 18, 26, 16}, {26, 24, 18, 22},
    {18, 16, 24, 28}, {20, 18, 18, 26}, {24, 22, 22, 26}, {30, 22, 20, 24}, {18, 26, 24, 28},
    {20, 30, 28, 24}, {24, 22, 26, 28}, {26, 22, 24, 22}, {30, 24, 20, 24}, {22, 24, 30, 24},
    {24, 28, 24, 30}, {28, 28, 28, 28}, {30, 26, 28, 28}, {28, 26, 26, 26}, {28, 26, 30, 28},
    {28, 26, 28, 30}, {28, 28, 30, 24}, {30, 28, 30, 30}, {30, 28, 30, 30}, {26, 28, 30, 30},
    {28, 28, 28, 30}, {30, 28, 30, 30}, {30, 28, 30, 30}, {30, 28, 30, 30}, {30, 28, 30, 30},
    {30, 28, 30, 30}, {30, 28, 30, 30}, {30, 28, 30, 30}, {30, 28, 30, 30}, {30, 28, 30, 30},
    {30, 28, 30, 30}, {30, 28, 30, 30}, {30, 28, 30, 30}, {30, 28, 30, 30}, {30, 28, 30, 30},
}};

} // namespace

int BlockCount(int version, Level level) { return kBlocks[version - 1][level]; }
int ECCodewordsPerBlock(int version, Level level) { return kECPerBlock[version - 1][level]; }

int SymbolSize(int version) { return 4 * version + 17; }

int AlignmentPositionCount(int version) { return version == 1 ? 1 : version / 7 + 2; }

int AlignmentStep(int v)
{
    if (v <= 6)
        return 255;
    if (v <= 13)
        return 2 * v + 2;
    if (v <= 20)
        return ((2 * v + 4) / 3) * 2;
    if (v <= 27)
        return (v + 2) / 2 * 2;
    if (v <= 34)
        return (v / 3) * 2 + 6;
    return (v / 3) * 2 + 2;
}

std::vector<int> AlignmentCentres(int version)
{
    if (version == 1)
        return {};
    const int n = SymbolSize(version);
    const int step = AlignmentStep(version);
    std::vector<int> centres{6};
    std::vector<int> far;
    for (int c = n - 7; c >= 18; c -= step) {
        far.insert(far.begin(), c);
        if (step == 255)
            break;
    }
    centres.insert(centres.end(), far.begin(), far.end());
    return centres;
}

int DataModuleCount(int version)
{
    const int n = SymbolSize(version);
    int count = n * (n - 2) - 191;
    if (version >= 2) {
        const int a = AlignmentPositionCount(version);
        count += (10 - 25 * a) * a + 55;
        if (a >= 3)
            count -= 36;
    }
    return count;
}

int TotalCodewords(int version) { return DataModuleCount(version) / 8; }

int DataCodewords(int version, Level level)
{
    return TotalCodewords(version) - BlockCount(version, level) * ECCodewordsPerBlock(version, level);
}

int VersionGroup(int version) { return version < 10 ? 0 : version < 27 ? 1 : 2; }
int GroupFirstVersion(int group) { return group == 0 ? 1 : group == 1 ? 10 : 27; }
int GroupLastVersion(int group) { return group == 0 ? 9 : group == 1 ? 26 : 40; }

int LevelIndicator(Level level)
{
    static constexpr int bits[4] = {1, 0, 3, 2};
    return bits[level];
}

} // namespace codes::qr
