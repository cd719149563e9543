// Cell editing in the fill-in state, driven as a user does it: presses, the editors they open,
// the money keys, and the packing of every value when the focus leaves the grid.

#include "grid_fixture.h"

#include "elements/grid/model/column_codes.h"
#include "elements/text_editor.h"

#include <gtest/gtest.h>

namespace elements {
namespace {

using testing::EventLog;
using testing::GridTest;

// Columns 100 and 80 pixels wide.
QString TwoColumns(const QString& type2 = kEditColumn) {
  // Key "1" holds a column's width in pixels. At 15 twips a pixel, column 1 covers twips 0 to 1499
  // and column 2 covers 1500 to 2699, and the presses in the tests below are aimed by these edges.
  QString style = ChangeColumnType(ColStyleForColumnCount(2, 181), 2, type2);
  style = SetColStyleKey(style, 1, "1", "100");
  return SetColStyleKey(style, 2, "1", "80");
}

// FillIn is not called, so the grid is still in its design state: the press raises its two events
// but picks no cell and opens no editor.
TEST_F(GridTest, ADesignStatePressOnlyRaisesMouseDown) {
  ShowGrid(181, 61, TwoColumns(), 2, 2);
  grid().Refresh();
  EventLog log(grid());
  PressTwips(150, 150);
  EXPECT_EQ(log.Names(), (QStringList{"MouseDown", "MouseUp"}));
  // The press is sent to pixel (10, 10) and reported as 150, 150, so the event's coordinates are
  // twips again.
  EXPECT_EQ(log.Calls("MouseDown"), QStringList{"MouseDown(1, 0, 150, 150)"});
  EXPECT_EQ(grid().CurRow(), 0);
  EXPECT_TRUE(grid().Text1()->isHidden());
}

// The log is attached after FillIn, so events raised by the change of state are not in it. The
// first press has to move the current cell, and it lays the grid out (Resize) and reports
// SelChange before the button is released.
TEST_F(GridTest, PressesFindTheColumnByItsWidths) {
  ShowGrid(181, 61, TwoColumns(), 2, 2);
  FillIn();
  EventLog log(grid());
  PressTwips(0, 15);
  EXPECT_EQ(grid().CurCol(), 1) << "X = 0 hits column 1";
  EXPECT_EQ(grid().CurRow(), 1);
  EXPECT_EQ(log.Names(), (QStringList{"MouseDown", "Resize", "SelChange", "MouseUp"}));
  log.Clear();
  // 1485 / 15 is pixel 99, the last one of column 1; 1500 / 15 is pixel 100, the first of column
  // 2. The pair pins the boundary to the exact pixel.
  PressTwips(1485, 15);
  EXPECT_EQ(grid().CurCol(), 1) << "1485 twips is still column 1";
  EXPECT_EQ(log.Names(), (QStringList{"MouseDown", "MouseUp"})) << "a second press on the cell: no repaint, no SelChange";
  EXPECT_FALSE(grid().Text1()->isHidden()) << "but its editor opens again";
  PressTwips(1500, 15);
  EXPECT_EQ(grid().CurCol(), 2);
  log.Clear();
  // Pixel 180 is the first one past 100 + 80, yet still inside the widget, which is 181 pixels
  // wide, so the grid does receive the press and has to turn it down itself.
  PressTwips(2700, 15);  // right of the last column
  EXPECT_EQ(grid().CurCol(), 2);
  EXPECT_EQ(grid().CurRow(), 1);
  EXPECT_EQ(log.Names(), (QStringList{"MouseDown", "MouseUp"})) << "a press outside the cells changes no cell";
  // Two rows of 450 twips end at 899, and the surface has one more pixel line, at 900.
  PressTwips(150, 900);  // the strip below the last row that the row height leaves over
  EXPECT_EQ(grid().CurRow(), 1);
  EXPECT_EQ(grid().CurCol(), 2);
}

// In pixels, the first cell gives left and top 30 / 15 = 2, width (1500 - 45) / 15 = 97 and height
// (450 - 45) / 15 = 27. The last cell takes off 60 instead of 45 in both directions: (1200 - 60) /
// 15 = 76 and (450 - 60) / 15 = 26.
TEST_F(GridTest, EditorRectangles) {
  ShowGrid(181, 61, TwoColumns(), 2, 2);  // rows 450 twips high
  FillIn();
  PressTwips(150, 150);
  EXPECT_EQ(grid().Text1()->geometry(), QRect(2, 2, 97, 27)) << "30 twips inside, 45 narrower and lower";
  PressTwips(1650, 600);
  EXPECT_EQ(grid().Text1()->geometry(), QRect(102, 32, 76, 26)) << "last column and row: 60 twips";
  EXPECT_TRUE(grid().PicButton()->isHidden());
}

TEST_F(GridTest, DropDownEditorsLeaveRoomForTheButton) {
  ShowGrid(181, 61, TwoColumns(kDropDownColumn), 2, 2);
  FillIn();
  PressTwips(1650, 150);
  // The width is (1200 - 60 - 240) / 15 = 60. The height still loses 45, because row 1 is not the
  // last row.
  EXPECT_EQ(grid().Text1()->geometry(), QRect(102, 2, 60, 27)) << "240 twips narrower still";
  EXPECT_EQ(grid().PicButton()->geometry(), QRect(160, 1, 20, 28));
  EXPECT_FALSE(grid().PicButton()->isHidden());
  // Key "28" at "1" makes the column list-only. There is no Refresh before the next press, so that
  // press must itself pick up the new style and hide the text box left open in row 1.
  grid().SetColStyle(SetColStyleKey(grid().ColStyle(), 2, "28", "1"));
  PressTwips(1650, 600);
  EXPECT_TRUE(grid().Text1()->isHidden()) << "a list-only column gets only the button";
  EXPECT_FALSE(grid().PicButton()->isHidden());
}

// GridValue puts "|" between its cells, so a bar kept inside a value would split it on unpacking.
// A typed bar is dropped, while one set by a script is turned into its full-width form. The value
// is read with the editor still open, so typing reaches the cell at once.
TEST_F(GridTest, TheEditorRefusesABar) {
  ShowGrid(181, 61, TwoColumns(), 2, 2);
  FillIn();
  PressTwips(150, 150);
  QTest::keyClicks(grid().Text1(), "a|b");
  EXPECT_EQ(grid().CellValue(1, 1), "ab");
}

// A money column 百 .. 分 (5 boxes of 300 twips).
QString MoneyColumn(int max, int min) {
  // Keys "33" and "34" hold the highest and the lowest place of the boxes. Places are numbered
  // from the left, with 9 for the units, so max is the smaller number: 7 to 11 gives 11 - 7 + 1 =
  // 5 boxes.
  QString style = ChangeColumnType(ColStyleForColumnCount(1, 101), 1, kMoneyColumn);
  style = SetColStyleKey(style, 1, "33", QString::number(max));
  return SetColStyleKey(style, 1, "34", QString::number(min));
}

TEST_F(GridTest, MoneyKeysOfTheWorkedExample) {
  ShowGrid(100, 61, MoneyColumn(7, 11), 2, 1);
  FillIn();
  PressTwips(675, 15);  // box 3, the units
  EXPECT_EQ(grid().CaretPos(), 3);
  EXPECT_TRUE(grid().CaretShown());
  // The steps run in this order on one cell, each starting from the value and caret the one before
  // left, so they can't be reordered or dropped singly. A digit on the units leaves the caret
  // there; one on the tenths moves it right.
  const struct {
    const char* what;
    std::function<void()> key;
    const char* value;
    int caret;
  } steps[] = {
      {"5 on the units of an empty cell", [&] { Type('5'); }, "5.00", 3},
      {"\".\" goes to the tenths", [&] { Type('.'); }, "5.00", 4},
      {"3 on the tenths, the caret goes on", [&] { Type('3'); }, "5.30", 5},
      {"7 on the hundredths", [&] { Type('7'); }, "5.37", 5},
      {"Delete on the hundredths", [&] { Key(Qt::Key_Delete); }, "5.30", 5},
      {"Left", [&] { Key(Qt::Key_Left); }, "5.30", 4},
      {"Backspace on the tenths", [&] { Key(Qt::Key_Backspace); }, "5.00", 4},
      {"Left to the units", [&] { Key(Qt::Key_Left); }, "5.00", 3},
      {"Left stops on the blank left of the digits", [&] { Key(Qt::Key_Left); Key(Qt::Key_Left); }, "5.00", 2},
      {"\"-\" turns the sign", [&] { Type('-'); }, "-5.00", 2},
      {"the next digit keeps it: -25 was typed", [&] { Type('2'); }, "-25.00", 2},
  };
  for (const auto& s : steps) {
    s.key();
    EXPECT_EQ(grid().CellValue(1, 1), s.value) << s.what;
    EXPECT_EQ(grid().CaretPos(), s.caret) << s.what;
  }
  // The sign takes the box left of the digits, so just the four digit boxes are compared here.
  EXPECT_EQ(grid().Store().Cell(1, 1).CellText.right(4), "2500");
}

TEST_F(GridTest, ADigitTypedLeftOfAGapCountsTheGapAsZero) {
  ShowGrid(100, 61, MoneyColumn(7, 11), 1, 1);
  FillIn();
  // 1000 / 15 is cut to pixel 66, or 990 twips, which is in box 4 (900 to 1199).
  PressTwips(1000, 15);  // box 4, the tenths: a cell without a digit starts on the units
  EXPECT_EQ(grid().CaretPos(), 3);
  Type('.');
  Type('3');
  EXPECT_EQ(grid().CellValue(1, 1), "0.30");
  // A press can put the caret further left than the Left key, which stops on the first blank box.
  // The 7 goes into the hundreds, and the tens and units between it and the 3 become zeros.
  PressTwips(100, 15);  // box 1, two boxes left of the digits
  Type('7');
  EXPECT_EQ(grid().CellValue(1, 1), "700.30") << "the blank boxes between the digits are zeros";
}

// A zero typed first is a digit of the amount as typed: "0.05" is five fen.
TEST_F(GridTest, FenOnlyTypedFromAZero) {
  ShowGrid(100, 61, MoneyColumn(7, 11), 1, 1);
  FillIn();
  PressTwips(675, 15);
  // The first 0 stays on the units, "." moves to the tenths, the second 0 moves the caret on, and
  // 5 lands on the hundredths.
  for (char c : {'0', '.', '0', '5'}) Type(c);
  EXPECT_EQ(grid().CellValue(1, 1), "0.05");
}

TEST_F(GridTest, MoneyColumnsWithoutDecimals) {
  ShowGrid(100, 61, MoneyColumn(7, 9), 1, 1);
  FillIn();
  // Assigning GridValue does not lay out the grid; the Refresh does, before the press looks for
  // the digits.
  grid().SetGridValue("1;1:12");
  grid().Refresh();
  PressTwips(1200, 15);  // box 3 of 3
  Type('3');
  EXPECT_EQ(grid().CellValue(1, 1), "123.00") << "units range: the digits move left";
  Type('4');
  EXPECT_EQ(grid().CellValue(1, 1), "123.00") << "a digit that would push one out of box 1 is refused";

  // Three boxes again, but the lowest is now the tens, so 1 and 2 typed there count as 12 tens.
  // The cell is emptied first, or the digits of 123 would still be in it.
  grid().SetColStyle(MoneyColumn(6, 8));
  grid().SetGridValue("1;1:");
  grid().Refresh();
  PressTwips(1200, 15);
  Type('1');
  Type('2');
  EXPECT_EQ(grid().CellValue(1, 1), "120.00") << "tens range";
}

TEST_F(GridTest, UpDownAndEnterMoveWithinTheMoneyColumn) {
  ShowGrid(100, 61, MoneyColumn(7, 11), 2, 1);
  FillIn();
  PressTwips(675, 15);
  EventLog log(grid());
  Key(Qt::Key_Down);
  EXPECT_EQ(grid().CurRow(), 2);
  // The caret rectangle is in twips: its top lies 210 above the bottom of row 2, at 690.
  EXPECT_EQ(grid().CaretRect().top(), 2 * 450 - 210);
  EXPECT_EQ(log.Names(), (QStringList{"Resize", "SelChange"}));
  log.Clear();
  Key(Qt::Key_Return);
  EXPECT_EQ(grid().CurRow(), 2);
  EXPECT_EQ(log.Names(), QStringList{"Resize"}) << "the last row: nothing moves, still a repaint";
  Key(Qt::Key_Up);
  EXPECT_EQ(grid().CurRow(), 1);
}

TEST_F(GridTest, LosingTheFocusPacksEveryCell) {
  ShowGrid(181, 61, ChangeColumnType(ColStyleForColumnCount(3, 181), 3, kMoneyColumn), 2, 3);
  FillIn();
  // The places are set after the grid is shown, so a Refresh is needed to lay out the five boxes
  // that the press on column 3 aims at.
  grid().SetColStyle(SetColStyleKey(SetColStyleKey(grid().ColStyle(), 3, "33", "7"), 3, "34", "11"));
  grid().Refresh();
  PressTwips(150, 150);
  QTest::keyClicks(grid().Text1(), "a");
  PressTwips(2200, 600);  // column 3 (from 1800 twips, boxes of 180), row 2, the units box
  Type('5');
  EXPECT_EQ(grid().GridValue(), "") << "values stay in the cells until the focus leaves";
  w.other->setFocus();
  // Packing goes row by row and writes empty cells too, so 2 rows of 3 columns give six entries.
  // The money cell is packed with two decimals.
  EXPECT_EQ(grid().GridValue(), "1;1:a|1;2:|1;3:|2;1:|2;2:|2;3:5.00");
  EXPECT_EQ(grid().CurRow(), -1);
  EXPECT_EQ(grid().CurCol(), -1);
  EXPECT_FALSE(grid().CaretShown());
  EXPECT_TRUE(grid().Text1()->isHidden());
  // The key is sent straight to the grid surface although the focus is elsewhere, so what stops it
  // is the missing current cell.
  Type('7');
  EXPECT_EQ(grid().CellValue(2, 3), "5.00") << "keys reach nothing without a current cell";
}

}  // namespace
}  // namespace elements
