// The grid's layout: row and column geometry, the column caches, presets and CellText of the
// three column types; and what painting draws from it (lines per state, fitted text, arrows).

#include "grid_fixture.h"

#include "elements/grid/model/column_codes.h"
#include "elements/money_box.h"

#include <gtest/gtest.h>

namespace elements {
namespace {

using testing::GridTest;

// A one-column grid of the type with these keys set.
QString OneColumn(const QString& type, int widthPx, std::initializer_list<std::pair<const char*, const char*>> keys) {
  // The count is given one pixel more than the column should have, as in the other styles here:
  // 101 for a column of 100 pixels.
  QString style = ChangeColumnType(ColStyleForColumnCount(1, widthPx + 1), 1, type);
  for (const auto& [code, value] : keys) style = SetColStyleKey(style, 1, code, QString::fromUtf8(value));
  return style;
}

// The grid is laid out by Refresh without ever being shown. The height is 61 × 15 - 15 = 900
// twips, or 300 for each of three rows; the widths of 50, 50 and 49 pixels become 750, 750 and
// 735.
TEST(GridLayout, RowsAndColumnsOfAThreeByThreeGrid) {
  SGrid g;
  g.resize(150, 61);  // SH - 15 = 900 twips
  g.SetColStyle(NewGridColStyle(150));  // widths 50, 50, 49
  g.SetRows(3);
  g.SetCols(3);
  g.Refresh();
  const SGrid::Drawing& d = g.LastLayout();
  EXPECT_EQ(d.rowH, 300);
  // Just the lines between columns are listed, two for three columns; the right edge of the grid
  // is not among them.
  EXPECT_EQ(d.columnLines, (std::vector<int>{750, 1500}));
  // These arrays count from 0, the store's rows and columns from 1, hence the j - 1 and i - 1
  // below.
  const int lefts[] = {0, 750, 1500}, widths[] = {750, 750, 735}, tops[] = {0, 300, 600};
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) {
      const GridCell& c = g.Store().Cell(i, j);
      EXPECT_EQ(c.CellLeft, lefts[j - 1]) << i << "," << j;
      EXPECT_EQ(c.CellWidth, widths[j - 1]) << i << "," << j;
      EXPECT_EQ(c.CellTop, tops[i - 1]) << i << "," << j;
      EXPECT_EQ(c.CellHeight, 300);
    }
  EXPECT_EQ(g.Store().Column(2).CellClass, kEditColumn);
  EXPECT_EQ(g.Store().Column(2).FormatStr, "#,##0.00");
  EXPECT_EQ(g.Store().Column(2).AlignV, 2);
}

TEST(GridLayout, NothingIsLaidOutWithoutColStyleOrBelow60Twips) {
  // The second case is 3 pixels wide, 45 twips, which is under the limit of 60.
  for (auto [style, width] : {std::pair{QString(), 150}, std::pair{NewGridColStyle(150), 3}}) {
    SGrid g;
    g.resize(width, 61);
    g.SetColStyle(style);
    // The text is planted straight in the store with no CellValue behind it. Finding it again
    // after Refresh, with the width still 0, shows the cell was left alone, although Resize is
    // raised all the same.
    g.MutableStore().CellRef(1, 1).CellText = "old";
    testing::EventLog log(g);
    g.Refresh();
    EXPECT_EQ(log.Names(), QStringList{"Resize"});
    EXPECT_FALSE(g.LastLayout().drawn);
    EXPECT_EQ(g.Store().Cell(1, 1).CellText, "old");
    EXPECT_EQ(g.Store().Cell(1, 1).CellWidth, 0);
  }
}

// Columns 1 and 11 get different values and column 10 keeps its 0, so a reader that took column 10
// or 11 for column 1 would be caught.
TEST(GridLayout, ColumnsTenAndUpReadTheirOwnCodes) {
  QString style = ColStyleForColumnCount(12, 240);
  style = SetColStyleKey(style, 1, "12", "1");
  style = SetColStyleKey(style, 11, "12", "2");
  SGrid g;
  g.resize(240, 40);
  g.SetColStyle(style);
  g.SetCols(12);
  g.Refresh();
  EXPECT_EQ(g.Store().Column(1).AlignH, 1);
  EXPECT_EQ(g.Store().Column(10).AlignH, 0);
  EXPECT_EQ(g.Store().Column(11).AlignH, 2);
}

struct MoneyCase {
  const char* what;
  int max, min;
  const char* value;
  const char* cellText;
  int digits;  // 0 none drawn, 1 in ForeColor, 2 red
};

class MoneyCellText : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyCellText, LaysTheDigitsOnTheBoxes) {
  const MoneyCase& c = GetParam();
  SGrid g;
  g.resize(200, 40);
  // The byte arrays live until the end of this full statement, and OneColumn copies the characters
  // into a QString before that, so the pointers stay valid long enough.
  g.SetColStyle(OneColumn(kMoneyColumn, 199, {{"33", QByteArray::number(c.max).constData()}, {"34", QByteArray::number(c.min).constData()}}));
  g.SetRows(1);
  g.SetCols(1);
  // Writing through the store goes round SetCellValue, which would empty the cell for an amount
  // the boxes cannot show; the cases that expect # need the amount kept.
  g.MutableStore().CellRef(1, 1).CellValue = QString::fromUtf8(c.value);  // as a stored bill brings it
  g.Refresh();
  EXPECT_EQ(g.Store().Cell(1, 1).CellText, QString::fromUtf8(c.cellText)) << c.what;
  // A fatal check, because columns[0] below would be out of range on an empty list. That list
  // counts from 0, while digits is indexed by the row from 1.
  ASSERT_EQ(g.LastLayout().columns.size(), 1u);
  EXPECT_EQ(g.LastLayout().columns[0].digits[1], c.digits) << c.what;
  EXPECT_EQ(g.Store().Column(1).max, c.max);
  EXPECT_EQ(g.Store().Column(1).min, c.min);
}

// Digits that would be lost turn the whole cell into #, so a shorter and wrong amount is not
// shown. A trailing zero below the lowest box is no loss: 12.30 down to 角 keeps its 123. The #
// signs have the ForeColor even for a negative amount, as -3.36 shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyCellText,
    ::testing::Values(
        MoneyCase{"1234.56 in ten boxes", 2, 11, "1234.56", "    123456", 1},
        MoneyCase{"-5 is drawn red, its minus in the box before its digits", 2, 11, "-5", "      -500", 2},
        MoneyCase{"-3.36 in 元角分 leaves its minus no box: # in every box", 9, 11, "-3.36", "###", 1},
        MoneyCase{"0 draws nothing and keeps the value", 2, 11, "0", "0", 0},
        MoneyCase{"\".00\" puts its point in the 元 box", 2, 11, ".00", "       .00", 1},
        MoneyCase{"0.05 down to 元 is not cut to 0: # in every box", 5, 9, "0.05", "#####", 1},
        MoneyCase{"5.5 down to 十 is not cut to nothing: # in every box", 5, 8, "5.5", "####", 1},
        MoneyCase{"12.30 down to 角 shows 12.3", 5, 10, "12.30", "   123", 1},
        MoneyCase{"12.34 in 元角分 is not cut to 2.34: # in every box", 9, 11, "12.34", "###", 1},
        MoneyCase{"1234567.89 in 万..元 is not cut to 34567: # in every box", 5, 9, "1234567.89", "#####", 1},
        MoneyCase{"text that is no number stays", 2, 11, "abc", "abc", 0}));

// Places 9 to 8 give 8 - 9 + 1 = 0 boxes, and the column's width cannot be shared among none. The
// column is flagged with boxError and the value is shown as it is.
TEST(GridLayout, AMoneyColumnWhoseLowestPlaceIsAboveItsHighestShowsAnError) {
  SGrid g;
  g.resize(200, 40);
  g.SetColStyle(OneColumn(kMoneyColumn, 199, {{"33", "9"}, {"34", "8"}}));
  g.SetRows(1);
  g.SetCols(1);
  g.MutableStore().CellRef(1, 1).CellValue = "5";
  g.Refresh();  // no division by zero
  EXPECT_TRUE(g.LastLayout().columns[0].boxError);
  EXPECT_EQ(g.Store().Cell(1, 1).CellText, "5");
}

// An amount a money column's boxes cannot show as stored (given by the formula or a script): too
// long for them, or with a digit below the lowest box (12.34 would show and print 12.3 in boxes down
// to 角). The cell is left empty, never holding the amount before (it would print and be stored as
// this one), and the amount is said once however often it is given again; another amount, or
// another cell, anew.
TEST(GridLayout, AnAmountTheBoxesCannotShowLeavesTheCellEmptyAndIsSaidOnce) {
  // 12.34 needs four boxes where 9 to 11 has three; 5 to 10 is long enough but has no box for the
  // 4 hundredths. The third field is the part of the message that differs.
  const struct {
    const char* max;
    const char* min;
    const char* why;
  } cases[] = {{"9", "11", "的位数超出了金额框的最高位"}, {"5", "10", "有金额框最低位（角）以下的位数"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SGrid g;
    g.setObjectName(QStringLiteral("明细"));
    ui::ScriptedReplies replies;
    g.SetColStyle(OneColumn(kMoneyColumn, 99, {{"33", c.max}, {"34", c.min}}));
    g.SetRows(2);
    // 9.9 fits both columns, so the cell holds an amount that must be gone after the refused one.
    g.SetCellValue(1, 1, "9.9");
    // One reply is queued for three assignments of the same amount, which matches the single
    // request expected below.
    replies.Push(1);
    g.SetCellValue(1, 1, "12.34");
    EXPECT_EQ(g.CellValue(1, 1), "");
    g.SetCellValue(1, 1, "12.34");
    g.SetCellValue(1, 1, "12.34");
    EXPECT_EQ(g.CellValue(1, 1), "");
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.LastRequest().prompt,
              QStringLiteral("“明细第1行第1列”的金额 12.34 %1，未被接受：金额框已留空，打印和保存时都是空的。")
                  .arg(QString::fromUtf8(c.why)));

    replies.Push(1);
    g.SetCellValue(2, 1, "12.34");
    EXPECT_EQ(replies.Requests().size(), 2) << "another cell says its own";
    // An accepted amount ends the silence for this cell, so the same 12.34 is reported again
    // afterwards.
    g.SetCellValue(1, 1, "5");
    EXPECT_EQ(g.CellValue(1, 1), "5");
    replies.Push(1);
    g.SetCellValue(1, 1, "12.34");
    EXPECT_EQ(g.CellValue(1, 1), "");
    EXPECT_EQ(replies.Requests().size(), 3) << "given again after another amount, it is said again";
  }
}

// Code "15" at "1" turns on number formatting, here 1234.5 to 1,234.50 with text such as abc left
// alone. Code "11" holds the preset for empty cells.
TEST(GridLayout, EditColumnFormatsNumbersAndFillsPresets) {
  SGrid g;
  g.resize(300, 80);
  QString style = ColStyleForColumnCount(3, 301);
  style = SetColStyleKey(style, 1, "15", "1");
  style = SetColStyleKey(style, 3, "11", "x");
  g.SetColStyle(style);
  g.SetRows(2);
  g.SetGridValue("1;1:1234.5|2;1:abc|1;2:1234.5");
  g.Refresh();
  EXPECT_EQ(g.Store().Cell(1, 1).CellText, "1,234.50");
  EXPECT_EQ(g.Store().Cell(2, 1).CellText, "abc");
  EXPECT_EQ(g.Store().Cell(1, 2).CellText, "1234.5") << "code 15 at 0 shows the value unchanged";
  // The preset goes into CellValue itself on Refresh and not just into the drawn text, so a cell
  // of this column cannot stay empty over a layout.
  EXPECT_EQ(g.CellValue(1, 3), "x");
  EXPECT_EQ(g.CellValue(2, 3), "x");
  g.SetCellValue(1, 3, "");
  g.Refresh();
  EXPECT_EQ(g.CellValue(1, 3), "x") << "an emptied cell takes the preset again";
}

// Sharing the height among no rows must not fail. The columns are still laid out, with their two
// lines, but cell (1, 1) gets no rectangle.
TEST(GridLayout, RowsZeroLaysOutNoCell) {
  SGrid g;
  g.resize(150, 61);
  g.SetColStyle(NewGridColStyle(150));
  g.SetRows(0);
  g.Refresh();
  EXPECT_TRUE(g.LastLayout().drawn);
  EXPECT_EQ(g.LastLayout().columnLines.size(), 2u);
  EXPECT_EQ(g.Store().Cell(1, 1).CellWidth, 0);
}

// ---- painting ----

// Pixels in the rectangle that are neither white nor the line colour: text or arrows.
int Ink(const QImage& image, const QRect& r, const QColor& line) {
  // The lightness limit leaves out pale pixels, such as the soft edges of letters. The count is
  // therefore rough, and the tests just ask whether it is zero. QRect's right and bottom are the
  // last pixels inside, hence the <= in both loops.
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c != Qt::white && c != line && c.lightness() < 200) ++n;
    }
  return n;
}

// Its lightness is (213 + 84) / 2, about 148, so Ink would count the line as text if it were not
// given this colour to skip.
const QColor kFillInLine(84, 165, 213);

TEST_F(GridTest, LineColoursPerState) {
  ShowGrid(150, 61, NewGridColStyle(150), 3, 3);
  grid().Refresh();
  EXPECT_EQ(Picture().pixelColor(0, 0), QColor(255, 0, 0)) << "design state";
  FillIn();
  EXPECT_EQ(Picture().pixelColor(0, 0), kFillInLine);
  EXPECT_EQ(Picture().pixelColor(5, 5), QColor(Qt::white)) << "the fill-in state paints white";
  // This is the widget's own setEnabled, not the element's SetEnabled that FillIn calls; the two
  // are separate switches, and this one brings the grey lines.
  grid().setEnabled(false);
  grid().Refresh();
  EXPECT_EQ(Picture().pixelColor(0, 0), QColor(201, 199, 186));
  // Column 1 is 50 pixels wide, so its line is drawn at pixel 50.
  EXPECT_EQ(Picture().pixelColor(50, 30), QColor(201, 199, 186)) << "the line after column 1";
}

// Both columns hold the same two-line text and differ just in code "14", so column 2 shows that
// the text itself can be drawn. The two rectangles keep clear of the line at pixel 150.
TEST_F(GridTest, TextControlOneNeverDrawsATextWithALineBreak) {
  QString style = ColStyleForColumnCount(2, 301);
  style = SetColStyleKey(style, 1, "14", "1");
  ShowGrid(300, 40, style, 1, 2);
  FillIn();
  grid().SetGridValue("1;1:ab\r\ncd|1;2:ab\r\ncd");
  grid().Refresh();
  const QImage image = Picture();
  EXPECT_EQ(Ink(image, QRect(2, 2, 145, 35), kFillInLine), 0) << "style 1";
  EXPECT_GT(Ink(image, QRect(152, 2, 145, 35), kFillInLine), 0) << "style 0 wraps and draws";
}

TEST_F(GridTest, AlignmentThreeDrawsOnlyTheArrows) {
  QString style = ChangeColumnType(ColStyleForColumnCount(2, 301), 1, kDropDownColumn);
  style = ChangeColumnType(style, 2, kDropDownColumn);
  // Key "22" at "3" suppresses the text of column 1. Column 2 has the same type and text without
  // it, so its ink proves that the empty area in column 1 comes from this key.
  style = SetColStyleKey(style, 1, "22", "3");
  ShowGrid(300, 40, style, 1, 2);
  FillIn();
  grid().SetGridValue("1;1:文字|1;2:文字");
  grid().Refresh();
  const QImage image = Picture();
  EXPECT_EQ(Ink(image, QRect(2, 2, 125, 35), kFillInLine), 0) << "no text in column 1";
  EXPECT_GT(Ink(image, QRect(152, 2, 125, 35), kFillInLine), 0) << "column 2's text";
  // This strip, pixels 131 to 147, lies right of the text area checked above and inside column 1.
  EXPECT_GT(Ink(image, QRect(131, 2, 17, 35), kFillInLine), 0) << "column 1's arrow";
}

}  // namespace
}  // namespace elements
