// GridValue: packing, unpacking into the cell store, and the round trips between them.

#include "elements/grid/model/grid_store.h"
#include "elements/grid/model/grid_value.h"
#include "platform/automation/error.h"

#include <gtest/gtest.h>

using namespace elements;

namespace {

struct Cell {
  int row, col;
  const char* value;
};

// A store of the cells given, the rest empty.
GridStore StoreOf(std::initializer_list<Cell> cells) {
  GridStore s;
  for (const Cell& c : cells) s.CellRef(c.row, c.col).CellValue = QString::fromUtf8(c.value);
  return s;
}

struct PackCase {
  const char* what;
  int rows, cols;
  std::vector<Cell> cells;
  const char* packed;
};

class Packing : public ::testing::TestWithParam<PackCase> {};

TEST_P(Packing, WritesEveryCellRowsFirst) {
  const PackCase& c = GetParam();
  GridStore s;
  for (const Cell& cell : c.cells) s.CellRef(cell.row, cell.col).CellValue = QString::fromUtf8(cell.value);
  EXPECT_EQ(PackStore(s, c.rows, c.cols), QString::fromUtf8(c.packed)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Packing,
    ::testing::Values(
        PackCase{"2 x 2 whose only value is 5 in (1, 2)", 2, 2, {{1, 2, "5"}}, "1;1:|1;2:5|2;1:|2;2:"},
        PackCase{"1 x 1 empty", 1, 1, {}, "1;1:"},
        PackCase{"Rows 0 packs nothing", 0, 3, {{1, 1, "a"}}, ""},
        PackCase{"Cols 0 packs nothing", 2, 0, {{1, 1, "a"}}, ""},
        PackCase{"cells outside Rows x Cols are left out", 1, 2, {{1, 1, "a"}, {2, 1, "b"}, {1, 3, "c"}}, "1;1:a|1;2:"},
        PackCase{"2 x 3 after editing: a in (1,1), 5.00 in (2,3)", 2, 3, {{1, 1, "a"}, {2, 3, "5.00"}},
                 "1;1:a|1;2:|1;3:|2;1:|2;2:|2;3:5.00"},
        PackCase{"a \"|\" that reached a cell is packed as the full-width bar", 1, 2, {{1, 1, "a|b"}},
                 "1;1:a｜b|1;2:"}));

struct UnpackCase {
  const char* what;
  const char* text;
  std::vector<Cell> expected;  // cells read back afterwards (others as they were)
};

class Unpacking : public ::testing::TestWithParam<UnpackCase> {};

// Every case starts from a 2 x 3 store holding "old" in (1,1) and (2,3).
TEST_P(Unpacking, SetsNamedCellsOnly) {
  const UnpackCase& c = GetParam();
  GridStore s = StoreOf({{1, 1, "old"}, {2, 3, "old"}, {3, 1, "outside"}});
  s.CellRef(1, 1).CellText = "shown";
  UnpackIntoStore(s, 2, 3, QString::fromUtf8(c.text));
  for (const Cell& e : c.expected) EXPECT_EQ(s.Cell(e.row, e.col).CellValue, QString::fromUtf8(e.value)) << c.what << " (" << e.row << "," << e.col << ")";
  EXPECT_EQ(s.Cell(1, 1).CellText, "shown") << c.what << ": CellText is not touched";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Unpacking,
    ::testing::Values(
        UnpackCase{"\"\" empties the six cells of 2 x 3 and nothing else", "",
                   {{1, 1, ""}, {2, 3, ""}, {3, 1, "outside"}}},
        UnpackCase{"a text naming some cells changes only those", "1;2:x", {{1, 1, "old"}, {1, 2, "x"}, {2, 3, "old"}}},
        UnpackCase{"the value is everything after the first \":\"", "2;3:a:b;c", {{2, 3, "a:b;c"}}},
        UnpackCase{"the later item for a cell wins", "1;1:first|1;1:second", {{1, 1, "second"}}},
        UnpackCase{"cells outside Rows x Cols and index 0 are set too", "0;0:z|7;9:y", {{0, 0, "z"}, {7, 9, "y"}}},
        UnpackCase{"pieces without \":\" or \";\", empty pieces and a trailing bar are skipped",
                   "1;1:a||junk|2:b|1;2:c|", {{1, 1, "a"}, {1, 2, "c"}, {2, 3, "old"}}},
        UnpackCase{"indices that are not whole numbers or lie outside 0..500 are skipped",
                   "x;1:a|1;-1:b|501;1:c|1;501:d|2;3:e", {{1, 1, "old"}, {2, 3, "e"}}},
        UnpackCase{"CJK, \";\" and \":\" survive", "1;1:金额;单价:3", {{1, 1, "金额;单价:3"}}}));

TEST(GridValueRoundTrip, UnpackAfterPackRestoresTheCells) {
  const GridStore s = StoreOf({{1, 1, "a;b"}, {1, 2, "c:d"}, {1, 3, "金额"}, {2, 1, ""}, {2, 2, "x;y:z"}, {2, 3, " "}});
  GridStore back;
  UnpackIntoStore(back, 2, 3, PackStore(s, 2, 3));
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(back.Cell(r, c).CellValue, s.Cell(r, c).CellValue) << r << "," << c;
}

TEST(GridValueRoundTrip, PackAfterUnpackGivesTheCanonicalText) {
  GridStore s;
  // Out of order, a repeated cell, a cell outside the grid and an empty piece.
  UnpackIntoStore(s, 2, 2, "2;2:d|1;1:x|1;2:b|9;9:q||1;1:a");
  EXPECT_EQ(PackStore(s, 2, 2), "1;1:a|1;2:b|2;1:|2;2:d");
}

TEST(GridStore, IndicesOutsideTheStoreRaiseError9AndChangeNothing) {
  GridStore s;
  s.CellRef(0, 0).CellText = "corner";
  EXPECT_EQ(s.Cell(0, 0).CellText, "corner");
  EXPECT_EQ(s.Cell(500, 500).CellValue, "");
  for (auto [r, c] : {std::pair{501, 1}, {1, 501}, {-1, 1}, {1, -1}}) {
    try {
      s.CellRef(r, c).CellText = "x";
      ADD_FAILURE() << r << "," << c << " did not raise";
    } catch (const automation::VbError& e) {
      EXPECT_EQ(e.number, 9);
    }
  }
  EXPECT_THROW(s.ColumnRef(501), automation::VbError);
  EXPECT_EQ(s.CellsAllocated(), 1u);
}

TEST(GridStore, StorageGrowsWithUse) {
  GridStore s;
  EXPECT_EQ(s.CellsAllocated(), 0u);
  s.CellRef(3, 4).CellValue = "v";
  EXPECT_LE(s.CellsAllocated(), 5u);  // row 3 up to column 4
  EXPECT_EQ(s.Cell(2, 400).CellValue, "");
  EXPECT_LE(s.CellsAllocated(), 5u);  // reading allocates nothing
}

}  // namespace
