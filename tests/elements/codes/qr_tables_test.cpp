#include <gtest/gtest.h>

#include <vector>

#include "elements/codes/qr_tables.h"

using namespace codes::qr;

TEST(QrTables, ErrorCorrectionRows)
{
    struct Row { int version; int blocks[4]; int check[4]; };
    const Row rows[] = {
        {1, {1, 1, 1, 1}, {7, 10, 13, 17}},
        {3, {1, 1, 2, 2}, {15, 26, 18, 22}},
        {7, {2, 4, 6, 5}, {20, 18, 18, 26}},
        {40, {25, 49, 68, 81}, {30, 28, 30, 30}},
    };
    for (const Row& r : rows)
        for (int l = 0; l < 4; ++l) {
            EXPECT_EQ(BlockCount(r.version, Level(l)), r.blocks[l]) << r.version << "/" << l;
            EXPECT_EQ(ECCodewordsPerBlock(r.version, Level(l)), r.check[l]) << r.version << "/" << l;
        }
}

TEST(QrTables, DataModuleCounts)
{
    EXPECT_EQ(DataModuleCount(1), 208);
    EXPECT_EQ(DataModuleCount(2), 359);
    EXPECT_EQ(DataModuleCount(7), 1568);
    EXPECT_EQ(DataModuleCount(40), 29648);
    EXPECT_EQ(TotalCodewords(1), 26);
    EXPECT_EQ(TotalCodewords(40), 3706);
}

// Data codeword capacities of the standard's table for a sample of versions (L, M, Q, H).
TEST(QrTables, DataCodewordCapacities)
{
    struct Row { int version; int data[4]; };
    const Row rows[] = {
        {1, {19, 16, 13, 9}},       {2, {34, 28, 22, 16}},      {5, {108, 86, 62, 46}},
        {10, {274, 216, 154, 122}}, {20, {861, 669, 485, 385}}, {27, {1468, 1128, 808, 628}},
        {40, {2956, 2334, 1666, 1276}},
    };
    for (const Row& r : rows)
        for (int l = 0; l < 4; ++l)
            EXPECT_EQ(DataCodewords(r.version, Level(l)), r.data[l]) << r.version << "/" << l;
}

TEST(QrTables, EveryVersionAndLevelSplitsIntoBlocks)
{
    for (int v = 1; v <= 40; ++v)
        for (int l = 0; l < 4; ++l) {
            const int blocks = BlockCount(v, Level(l));
            const int data = DataCodewords(v, Level(l));
            EXPECT_GT(data, 0);
            // No block may hold more than one data codeword above another, nor be longer than 255.
            const int longest = (data + blocks - 1) / blocks + ECCodewordsPerBlock(v, Level(l));
            EXPECT_LE(longest, 255) << v << "/" << l;
        }
}

TEST(QrTables, AlignmentCentresOfTheStandard)
{
    EXPECT_TRUE(AlignmentCentres(1).empty());
    EXPECT_EQ(AlignmentCentres(2), (std::vector<int>{6, 18}));
    EXPECT_EQ(AlignmentCentres(6), (std::vector<int>{6, 34}));
    EXPECT_EQ(AlignmentCentres(7), (std::vector<int>{6, 22, 38}));
    EXPECT_EQ(AlignmentCentres(14), (std::vector<int>{6, 26, 46, 66}));
    EXPECT_EQ(AlignmentCentres(21), (std::vector<int>{6, 28, 50, 72, 94}));
    EXPECT_EQ(AlignmentCentres(32), (std::vector<int>{6, 34, 60, 86, 112, 138}));
    EXPECT_EQ(AlignmentCentres(36), (std::vector<int>{6, 24, 50, 76, 102, 128, 154}));
    EXPECT_EQ(AlignmentCentres(40), (std::vector<int>{6, 30, 58, 86, 114, 142, 170}));
    for (int v = 2; v <= 40; ++v)
        EXPECT_EQ(int(AlignmentCentres(v).size()), AlignmentPositionCount(v)) << v;
}
