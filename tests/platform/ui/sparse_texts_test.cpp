#include "platform/ui/sparse_texts.h"

#include <gtest/gtest.h>

#include "platform/ui/merged_ranges.h"

namespace {

using ui::SparseTexts;

TEST(SparseTextsTest, TextsSurviveOverwritingErasingAndTheCompactingThatFollows) {
  SparseTexts texts;
  for (int r = 0; r < 2000; ++r) texts.SetText(r, 0, QStringLiteral("第%1行，初稿").arg(r));
  for (int r = 0; r < 2000; ++r) texts.SetText(r, 0, QStringLiteral("第%1行").arg(r));  // the first drafts are dropped
  texts.Erase(0, 0, 1000, 1);
  texts.SetUtf8(5, 3, "ab\xe5\x85\x83");  // "ab元"
  EXPECT_EQ(texts.Count(), 1001);
  EXPECT_EQ(texts.Text(999, 0), QString());
  EXPECT_EQ(texts.Text(1000, 0), QStringLiteral("第1000行"));
  EXPECT_EQ(texts.Text(1999, 0), QStringLiteral("第1999行"));
  EXPECT_EQ(texts.Text(5, 3), QStringLiteral("ab元"));
  EXPECT_EQ(texts.Text(5, 4), QString());
  texts.SetText(5, 3, QString(300, QChar(u'长')));  // a length that takes two bytes
  EXPECT_EQ(texts.Text(5, 3), QString(300, QChar(u'长')));
}

TEST(SparseTextsTest, AShiftedCopyMovesEveryCellAndLeavesTheOriginalAlone) {
  SparseTexts sheet;
  sheet.SetText(0, 0, QStringLiteral("左上"));
  sheet.SetText(2, 1, QStringLiteral("乙"));
  SparseTexts grid = sheet;
  grid.Shift(1, 1);
  grid.SetText(0, 0, QStringLiteral("表头"));  // above and left of where the sheet's cells went
  grid.SetText(3, 2, QStringLiteral("改"));
  EXPECT_EQ(grid.Text(1, 1), QStringLiteral("左上"));
  EXPECT_EQ(grid.Text(0, 0), QStringLiteral("表头"));
  EXPECT_EQ(grid.Text(3, 2), QStringLiteral("改"));
  EXPECT_EQ(grid.OrderedKeys(), (std::vector<uint64_t>{ui::CellKey(0, 0), ui::CellKey(1, 1), ui::CellKey(3, 2)}));
  EXPECT_EQ(sheet.Text(0, 0), QStringLiteral("左上"));
  EXPECT_EQ(sheet.Text(2, 1), QStringLiteral("乙"));
  EXPECT_EQ(sheet.Count(), 2);
  grid.ShiftRows(1, -1);  // the row of 左上 goes
  EXPECT_EQ(grid.Text(2, 2), QStringLiteral("改"));
  EXPECT_EQ(grid.Text(1, 1), QString());
  grid.Crop(2, 3);
  EXPECT_EQ(grid.Count(), 1);
}

// A sheet of five rows, "r1c0" … "r5c1", rows 1 to 5 and columns 0 and 1 (row 0 empty).
SparseTexts FiveRows() {
  SparseTexts texts;
  for (int r = 1; r <= 5; ++r)
    for (int c = 0; c < 2; ++c) texts.SetText(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
  return texts;
}

struct RemoveCase {
  const char* what;
  int row, count;
  std::vector<const char*> column0;  // rows 0 to 5 of column 0 afterwards ("" empty)
};

class RemoveRowsTest : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveRowsTest, TheRowsBelowMoveUpAndTheRowsAboveStay) {
  const RemoveCase& c = GetParam();
  SparseTexts texts = FiveRows();
  const SparseTexts before = texts;  // a copy sharing the texts
  texts.RemoveRows(c.row, c.count);
  std::vector<std::string> column0, column1;
  for (int r = 0; r <= 5; ++r) {
    column0.push_back(texts.Text(r, 0).toStdString());
    column1.push_back(texts.Text(r, 1).toStdString());
  }
  std::vector<std::string> expected0(c.column0.begin(), c.column0.end()), expected1;
  for (const std::string& text : expected0) expected1.push_back(text.empty() ? text : text.substr(0, text.size() - 1) + "1");
  EXPECT_EQ(column0, expected0) << c.what;
  EXPECT_EQ(column1, expected1) << c.what;
  qsizetype held = 0;
  for (const std::string& text : expected0) held += text.empty() ? 0 : 2;
  EXPECT_EQ(texts.Count(), held) << c.what;
  EXPECT_EQ(before.Text(1, 0), QStringLiteral("r1c0")) << c.what << ": the copy is left as it was";
  EXPECT_EQ(before.Count(), 10) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RemoveRowsTest,
    ::testing::Values(
        RemoveCase{"the first data row, most texts below", 1, 1, {"", "r2c0", "r3c0", "r4c0", "r5c0", ""}},
        RemoveCase{"the empty title row", 0, 1, {"r1c0", "r2c0", "r3c0", "r4c0", "r5c0", ""}},
        RemoveCase{"a row near the end, most texts above", 4, 1, {"", "r1c0", "r2c0", "r3c0", "r5c0", ""}},
        RemoveCase{"a block of two in the middle", 2, 2, {"", "r1c0", "r4c0", "r5c0", "", ""}},
        RemoveCase{"the last row", 5, 1, {"", "r1c0", "r2c0", "r3c0", "r4c0", ""}},
        RemoveCase{"rows below every text", 7, 3, {"", "r1c0", "r2c0", "r3c0", "r4c0", "r5c0"}},
        RemoveCase{"no rows", 2, 0, {"", "r1c0", "r2c0", "r3c0", "r4c0", "r5c0"}}));

TEST(SparseTextsTest, RemovedRowsLeaveRoomForNewTextsWhereTheyWere) {
  SparseTexts texts = FiveRows();
  texts.RemoveRows(1, 1);  // moves the origin: the keys written next must still find their cells
  texts.SetText(0, 0, QStringLiteral("标题"));
  texts.SetText(5, 1, QStringLiteral("新"));
  EXPECT_EQ(texts.Text(0, 0), QStringLiteral("标题"));
  EXPECT_EQ(texts.Text(1, 0), QStringLiteral("r2c0"));
  EXPECT_EQ(texts.Text(4, 1), QStringLiteral("r5c1"));
  EXPECT_EQ(texts.Text(5, 1), QStringLiteral("新"));
  EXPECT_EQ(texts.OrderedKeys().front(), ui::CellKey(0, 0));
  EXPECT_EQ(texts.OrderedKeys().back(), ui::CellKey(5, 1));
}

struct BlocksCase {
  const char* what;
  std::vector<ui::CellBlock> blocks;
  std::vector<std::pair<int, int>> hidden;
};

class HiddenByBlocksTest : public ::testing::TestWithParam<BlocksCase> {};

// A 4 × 4 sheet with a text in every cell.
TEST_P(HiddenByBlocksTest, HidesEveryCoveredCellButTheTopLeftOne) {
  std::vector<uint64_t> keys;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) keys.push_back(ui::CellKey(r, c));
  std::vector<uint64_t> expected;
  for (const auto& [r, c] : GetParam().hidden) expected.push_back(ui::CellKey(r, c));
  EXPECT_EQ(ui::HiddenByBlocks(keys, GetParam().blocks), expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, HiddenByBlocksTest,
    ::testing::Values(
        BlocksCase{"no blocks", {}, {}},
        BlocksCase{"a block of one cell hides nothing", {{1, 1, 1, 1}}, {}},
        BlocksCase{"B2:C3", {{1, 1, 2, 2}}, {{1, 2}, {2, 1}, {2, 2}}},
        BlocksCase{"two blocks side by side in one row", {{0, 0, 1, 2}, {0, 2, 1, 2}}, {{0, 1}, {0, 3}}},
        BlocksCase{"a block down column A ends before the last row", {{0, 0, 3, 1}}, {{1, 0}, {2, 0}}},
        BlocksCase{"a top-left cell inside another block is hidden by it",
                   {{0, 0, 2, 2}, {1, 1, 2, 2}},
                   {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}}},
        BlocksCase{"a block reaching past the sheet", {{3, 2, 5, 100}}, {{3, 3}}}));

}  // namespace
