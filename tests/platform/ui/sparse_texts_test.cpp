#include "platform/ui/sparse_texts.h"

#include <gtest/gtest.h>

#include <map>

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

namespace dense {

using ui::SparseTexts;

// What a user expects the cells to read: a plain map from (row, col) to text, empty texts absent.
using Expected = std::map<std::pair<int, int>, QString>;

QString CellTextAt(int row, int col) { return QStringLiteral("单元%1-%2").arg(row).arg(col); }

void ExpectSame(const SparseTexts& texts, const Expected& expected, const std::string& when) {
  ASSERT_EQ(texts.Count(), qsizetype(expected.size())) << when;
  std::vector<uint64_t> keys;
  for (const auto& [at, text] : expected) {
    ASSERT_EQ(texts.Text(at.first, at.second), text) << when << " at " << at.first << "," << at.second;
    keys.push_back(ui::CellKey(at.first, at.second));
  }
  EXPECT_EQ(texts.OrderedKeys(), keys) << when;
  Expected seen;
  texts.ForEach([&seen](int r, int c, const QString& text) { seen[{r, c}] = text; });
  EXPECT_EQ(seen, expected) << when;
}

// A filled block of 200 rows by 20 columns next to cells far apart from it and from each other.
TEST(SparseTextsDenseTest, AFilledBlockAndScatteredCellsReadBackAsWritten) {
  SparseTexts texts;
  Expected expected;
  for (int r = 1; r <= 200; ++r)
    for (int c = 0; c < 20; ++c) {
      texts.SetText(r, c, CellTextAt(r, c));
      expected[{r, c}] = CellTextAt(r, c);
    }
  for (const auto& [r, c] : std::vector<std::pair<int, int>>{{0, 16383}, {1048575, 0}, {100, 5000}, {201, 19}, {50, 20}}) {
    texts.SetText(r, c, CellTextAt(r, c));
    expected[{r, c}] = CellTextAt(r, c);
  }
  ExpectSame(texts, expected, "written");
  EXPECT_EQ(texts.Text(100, 4999), QString());
  EXPECT_EQ(texts.Text(100, 20), QString()) << "a gap in a row reads empty";
  EXPECT_EQ(texts.Text(202, 0), QString());
}

struct RowEdit {
  const char* what;
  std::vector<std::pair<int, const char*>> writes;  // column, text ("" empties), in this order
  std::vector<const char*> row;                      // columns 0 to 5 afterwards
};

class RowEditsTest : public ::testing::TestWithParam<RowEdit> {};

// Row 3 starts as "a".."f" in columns 0 to 5, rows 2 and 4 around it full too.
TEST_P(RowEditsTest, ACellEditedInAFullRowLeavesItsNeighboursAlone) {
  const RowEdit& edit = GetParam();
  SparseTexts texts;
  for (int r = 2; r <= 4; ++r)
    for (int c = 0; c < 6; ++c) texts.SetText(r, c, r == 3 ? QString(QChar('a' + c)) : CellTextAt(r, c));
  for (const auto& [col, text] : edit.writes) texts.SetText(3, col, QString::fromUtf8(text));
  qsizetype held = 12;
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(texts.Text(3, c), QString::fromUtf8(edit.row[size_t(c)])) << edit.what << ", column " << c;
    EXPECT_EQ(texts.Text(2, c), CellTextAt(2, c)) << edit.what;
    EXPECT_EQ(texts.Text(4, c), CellTextAt(4, c)) << edit.what;
    if (*edit.row[size_t(c)]) ++held;
  }
  EXPECT_EQ(texts.Count(), held) << edit.what;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, RowEditsTest,
    ::testing::Values(
        RowEdit{"a middle cell emptied then set again", {{2, ""}, {2, "新"}}, {"a", "b", "新", "d", "e", "f"}},
        RowEdit{"the first cell emptied, then the last", {{0, ""}, {5, ""}}, {"", "b", "c", "d", "e", ""}},
        RowEdit{"every cell emptied, then one set", {{0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {4, "回"}},
                {"", "", "", "", "回", ""}},
        RowEdit{"a cell made longer, then shorter", {{1, "一段比原来长得多的文字"}, {1, "短"}}, {"a", "短", "c", "d", "e", "f"}},
        RowEdit{"written right to left after a write further right", {{5, "F"}, {3, "D"}, {1, "B"}},
                {"a", "B", "c", "D", "e", "F"}},
        RowEdit{"an emptied cell followed by a write to its right", {{2, ""}, {3, "丁"}}, {"a", "b", "", "丁", "e", "f"}},
        RowEdit{"characters beyond the basic plane", {{0, "𠀀𝄞"}, {4, "x😀y"}}, {"𠀀𝄞", "b", "c", "d", "x😀y", "f"}}));

struct BlockMove {
  const char* what;
  bool insert;  // insert `count` rows before `row`; else remove them
  int row, count;
};

class BlockMovesTest : public ::testing::TestWithParam<BlockMove> {};

// Rows 1 to 100 hold 20 texts each; row 0 a title, row 500 a lone total.
TEST_P(BlockMovesTest, RowsInsertedOrRemovedInAFullBlockMoveEveryCellBelow) {
  const BlockMove& move = GetParam();
  SparseTexts texts;
  Expected before;
  const auto put = [&](int r, int c, const QString& text) {
    texts.SetText(r, c, text);
    before[{r, c}] = text;
  };
  put(0, 0, QStringLiteral("标题"));
  for (int r = 1; r <= 100; ++r)
    for (int c = 0; c < 20; ++c) put(r, c, CellTextAt(r, c));
  put(500, 3, QStringLiteral("合计"));
  const SparseTexts original = texts;
  if (move.insert) texts.ShiftRows(move.row, move.count);
  else texts.RemoveRows(move.row, move.count);
  Expected after;
  for (const auto& [at, text] : before) {
    const int r = at.first;
    if (r < move.row) after[at] = text;
    else if (move.insert) after[{r + move.count, at.second}] = text;
    else if (r >= move.row + move.count) after[{r - move.count, at.second}] = text;
  }
  ExpectSame(texts, after, move.what);
  ExpectSame(original, before, std::string(move.what) + ": the copy taken before");
  texts.SetText(move.row, 0, QStringLiteral("之后写入"));
  EXPECT_EQ(texts.Text(move.row, 0), QStringLiteral("之后写入")) << move.what;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, BlockMovesTest,
    ::testing::Values(BlockMove{"one row inserted near the top", true, 2, 1},
                      BlockMove{"three rows inserted near the bottom", true, 95, 3},
                      BlockMove{"the title row removed", false, 0, 1},
                      BlockMove{"ten rows removed near the top", false, 3, 10},
                      BlockMove{"rows removed near the bottom", false, 90, 5},
                      BlockMove{"rows removed across the end of the block", false, 99, 50}));

TEST(SparseTextsDenseTest, VeryLongTextsSitBesideShortOnes) {
  SparseTexts texts;
  const QString longText = QString(70000, QChar(u'长')) + QStringLiteral("𝄞尾");
  for (int c = 0; c < 5; ++c) texts.SetText(1, c, CellTextAt(1, c));
  texts.SetText(1, 2, longText);
  texts.SetUtf8(1, 5, "\xF0\x9D\x84\x9E");  // 𝄞 as UTF-8
  EXPECT_EQ(texts.Text(1, 2), longText);
  EXPECT_EQ(texts.Text(1, 1), CellTextAt(1, 1));
  EXPECT_EQ(texts.Text(1, 3), CellTextAt(1, 3));
  EXPECT_EQ(texts.Text(1, 5), QStringLiteral("𝄞"));
  texts.SetText(1, 2, QStringLiteral("短"));
  EXPECT_EQ(texts.Text(1, 2), QStringLiteral("短"));
  EXPECT_EQ(texts.Text(1, 4), CellTextAt(1, 4));
  EXPECT_EQ(texts.Count(), 6);
}

// Many edits of every kind, compared after each with what the cells should read.
TEST(SparseTextsDenseTest, MixedEditsKeepEveryCellAsAUserLeftIt) {
  SparseTexts texts;
  Expected expected;
  uint32_t seed = 12345;
  const auto next = [&seed](int below) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 8) % uint32_t(below));
  };
  for (int r = 0; r < 40; ++r)
    for (int c = 0; c < 12; ++c) {
      texts.SetText(r, c, CellTextAt(r, c));
      expected[{r, c}] = CellTextAt(r, c);
    }
  for (int step = 0; step < 3000; ++step) {
    const int kind = next(100);
    const int r = next(50), c = next(16);
    std::string what = "step " + std::to_string(step);
    if (kind < 70) {
      const QString text = next(4) == 0 ? QString() : QStringLiteral("改%1").arg(step) + QString(next(3), QChar(u'字')) +
                                                   (next(5) == 0 ? QStringLiteral("😀") : QString());
      texts.SetText(r, c, text);
      if (text.isEmpty()) expected.erase({r, c});
      else expected[{r, c}] = text;
    } else if (kind < 80) {
      const int rows = 1 + next(4), cols = 1 + next(5);
      texts.Erase(r, c, rows, cols);
      for (auto it = expected.begin(); it != expected.end();)
        it = it->first.first >= r && it->first.first < r + rows && it->first.second >= c && it->first.second < c + cols
                 ? expected.erase(it)
                 : std::next(it);
    } else if (kind < 90) {
      const int count = 1 + next(3);
      const bool insert = next(2) == 0;
      if (insert) texts.ShiftRows(r, count);
      else texts.RemoveRows(r, count);
      Expected moved;
      for (const auto& [at, text] : expected) {
        if (at.first < r) moved[at] = text;
        else if (insert) moved[{at.first + count, at.second}] = text;
        else if (at.first >= r + count) moved[{at.first - count, at.second}] = text;
      }
      expected = moved;
    } else if (kind < 93) {
      const int down = next(5) - 2, right = next(5) - 2;  // the cells may go above row 0 and left of column 0
      texts.Shift(down, right);
      Expected moved;
      for (const auto& [at, text] : expected) moved[{at.first + down, at.second + right}] = text;
      expected = moved;
    } else if (kind < 96) {
      const int rows = 30 + next(40), cols = 6 + next(12);
      texts.Crop(rows, cols);
      for (auto it = expected.begin(); it != expected.end();)
        it = it->first.first >= rows || it->first.second >= cols ? expected.erase(it) : std::next(it);
    } else {
      const SparseTexts copy = texts;  // a copy taken and dropped changes nothing
      texts.SetText(r, c, copy.Text(r, c));
    }
    ExpectSame(texts, expected, what);
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace dense
