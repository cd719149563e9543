// A clerk filling a bill's line items: one click on a cell, then typing, Enter, Tab or a click on
// another cell, every key sent where the keyboard focus is, as a real keyboard sends it. What is
// typed lands in the cell clicked, Enter and Tab move on as in a spreadsheet, and nothing reaches
// the element that follows the grid (here a 合计 box).

#include "grid_fixture.h"

#include "elements/grid/model/column_codes.h"
#include "elements/text_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace elements {
namespace {

// 品名 (text, 100 px), 单位 (drop-down with its text box, 80 px), 金额 (money 百 .. 分, 100 px).
QString LineItemColumns() {
  QString style = ColStyleForColumnCount(3, 281);
  style = ChangeColumnType(style, 2, kDropDownColumn);
  style = ChangeColumnType(style, 3, kMoneyColumn);
  style = SetColStyleKey(style, 1, "1", "100");
  style = SetColStyleKey(style, 2, "1", "80");
  style = SetColStyleKey(style, 3, "1", "100");
  style = SetColStyleKey(style, 3, "33", "7");
  return SetColStyleKey(style, 3, "34", "11");
}

class GridTyping : public testing::GridTest {
 protected:
  void SetUp() override {
    ShowGrid(281, 91, LineItemColumns(), 3, 3);  // rows of 450 twips (30 pixels)
    total = new QLineEdit(&w.window);           // after the grid in the focus chain
    total->setObjectName(QStringLiteral("合计"));
    total->setGeometry(10, 120, 100, 20);
    total->show();
    QObject::connect(qApp, &QApplication::focusChanged, total, [this](QWidget*, QWidget* now) {
      if (now && now != w.box && !w.box->isAncestorOf(now)) ++focusLeft;
    });
    FillIn();
  }
  // One click on the middle of a cell; on a money cell, on its units box.
  void Click(int row, int col) {
    static const int centres[] = {750, 2100, 3450};  // twips: the units box is the third of five
    QTest::mouseClick(w.box->PicSource(), Qt::LeftButton, {}, QPoint(centres[col - 1] / 15, ((row - 1) * 450 + 225) / 15));
  }
  // Keys go where the keyboard focus is.
  static QWidget* Focus() { return QApplication::focusWidget(); }
  static void TypeText(const QString& text) {
    for (const QChar c : text) QTest::keyClicks(Focus(), QString(c));
  }
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Focus(), key, modifiers); }

  QLineEdit* total = nullptr;
  int focusLeft = 0;  // how often the focus went to a widget outside the grid
};

// What the clerk does after typing into the clicked cell.
enum class Then { Nothing, Enter, Tab, ClickAnother };

struct TypingCase {
  const char* what;
  int col;
  const char* typed;
  const char* value;  // the cell's value, as the clerk typed it
  Then then;
  int nextRow, nextCol;  // the cell the next typing goes to
  const char* nextTyped;
  const char* nextValue;
  const char* packed;  // GridValue once the focus leaves the grid
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.what; }

class GridTypingTable : public GridTyping, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(GridTypingTable, WhatIsTypedAfterOneClickLandsInTheCell) {
  const TypingCase& c = GetParam();
  Click(1, c.col);
  TypeText(QString::fromUtf8(c.typed));
  EXPECT_EQ(grid().CellValue(1, c.col), QString::fromUtf8(c.value)) << "typed after one click";
  switch (c.then) {
    case Then::Nothing: break;
    case Then::Enter: Press(Qt::Key_Return); break;
    case Then::Tab: Press(Qt::Key_Tab); break;
    case Then::ClickAnother: Click(c.nextRow, c.nextCol); break;
  }
  EXPECT_EQ(grid().CurRow(), c.nextRow);
  EXPECT_EQ(grid().CurCol(), c.nextCol);
  TypeText(QString::fromUtf8(c.nextTyped));
  EXPECT_EQ(grid().CellValue(c.nextRow, c.nextCol), QString::fromUtf8(c.nextValue)) << "the next typing";
  if (c.nextRow != 1 || c.nextCol != c.col) {
    EXPECT_EQ(grid().CellValue(1, c.col), QString::fromUtf8(c.value)) << "the first cell keeps its value";
  }
  EXPECT_EQ(total->text(), QString()) << "no key reached the element after the grid";
  EXPECT_EQ(focusLeft, 0) << "the focus never left the grid on the way";
  w.other->setFocus();
  EXPECT_EQ(grid().GridValue(), QString::fromUtf8(c.packed));
}

INSTANTIATE_TEST_SUITE_P(
    Cells, GridTypingTable,
    ::testing::Values(
        TypingCase{"text, typing", 1, "Widget", "Widget", Then::Nothing, 1, 1, "s", "Widgets",
                   "1;1:Widgets|1;2:|1;3:|2;1:|2;2:|2;3:|3;1:|3;2:|3;3:"},
        TypingCase{"text, Enter moves down", 1, "Widget", "Widget", Then::Enter, 2, 1, "Gadget", "Gadget",
                   "1;1:Widget|1;2:|1;3:|2;1:Gadget|2;2:|2;3:|3;1:|3;2:|3;3:"},
        TypingCase{"text, Tab moves right", 1, "Widget", "Widget", Then::Tab, 1, 2, "pcs", "pcs",
                   "1;1:Widget|1;2:pcs|1;3:|2;1:|2;2:|2;3:|3;1:|3;2:|3;3:"},
        TypingCase{"text, a click on another cell", 1, "Widget", "Widget", Then::ClickAnother, 3, 2, "box", "box",
                   "1;1:Widget|1;2:|1;3:|2;1:|2;2:|2;3:|3;1:|3;2:box|3;3:"},
        TypingCase{"drop-down text, typing", 2, "pcs", "pcs", Then::Nothing, 1, 2, "!", "pcs!",
                   "1;1:|1;2:pcs!|1;3:|2;1:|2;2:|2;3:|3;1:|3;2:|3;3:"},
        TypingCase{"drop-down text, Enter moves down", 2, "pcs", "pcs", Then::Enter, 2, 2, "kg", "kg",
                   "1;1:|1;2:pcs|1;3:|2;1:|2;2:kg|2;3:|3;1:|3;2:|3;3:"},
        TypingCase{"drop-down text, Tab moves to the money cell", 2, "pcs", "pcs", Then::Tab, 1, 3, "37.50", "37.50",
                   "1;1:|1;2:pcs|1;3:37.50|2;1:|2;2:|2;3:|3;1:|3;2:|3;3:"},
        TypingCase{"drop-down text, a click on another cell", 2, "pcs", "pcs", Then::ClickAnother, 2, 1, "Gadget",
                   "Gadget", "1;1:|1;2:pcs|1;3:|2;1:Gadget|2;2:|2;3:|3;1:|3;2:|3;3:"},
        TypingCase{"money, typing", 3, "12.50", "12.50", Then::Nothing, 1, 3, "", "12.50",
                   "1;1:|1;2:|1;3:12.50|2;1:|2;2:|2;3:|3;1:|3;2:|3;3:"},
        TypingCase{"money, Enter moves down", 3, "12.50", "12.50", Then::Enter, 2, 3, "3", "3.00",
                   "1;1:|1;2:|1;3:12.50|2;1:|2;2:|2;3:3.00|3;1:|3;2:|3;3:"},
        TypingCase{"money, Tab from the last column goes on to the next row", 3, "12.50", "12.50", Then::Tab, 2, 1,
                   "Gadget", "Gadget", "1;1:|1;2:|1;3:12.50|2;1:Gadget|2;2:|2;3:|3;1:|3;2:|3;3:"},
        TypingCase{"money, a click on another cell", 3, "12.50", "12.50", Then::ClickAnother, 2, 1, "Gadget", "Gadget",
                   "1;1:|1;2:|1;3:12.50|2;1:Gadget|2;2:|2;3:|3;1:|3;2:|3;3:"}));

TEST_F(GridTyping, TypingIntoAFilledCellReplacesItAndF2AddsToIt) {
  grid().SetGridValue("1;1:Wid|1;2:|1;3:|2;1:Widget|2;2:|2;3:|3;1:|3;2:|3;3:");
  grid().Refresh();
  Click(2, 1);
  TypeText("Gadget");
  EXPECT_EQ(grid().CellValue(2, 1), "Gadget") << "one click and typing replace the value, as in a spreadsheet";
  Click(1, 1);
  Press(Qt::Key_F2);
  TypeText("get");
  EXPECT_EQ(grid().CellValue(1, 1), "Widget") << "F2 puts the caret after the value";
}

TEST_F(GridTyping, EnterFinishesTheCellAndCtrlEnterTypesALineBreak) {
  Click(1, 1);
  TypeText("Widget");
  Press(Qt::Key_Return);
  EXPECT_EQ(grid().CellValue(1, 1), "Widget") << "no line break stored";
  Click(3, 1);
  TypeText("Line one");
  Press(Qt::Key_Return, Qt::ControlModifier);
  TypeText("two");
  EXPECT_EQ(grid().CellValue(3, 1), "Line one\ntwo");
  EXPECT_EQ(grid().CurRow(), 3);
  Press(Qt::Key_Enter);
  EXPECT_EQ(grid().CurRow(), 3) << "the last row: the cell stays current";
  EXPECT_EQ(grid().CellValue(3, 1), "Line one\ntwo");
  w.other->setFocus();
  EXPECT_EQ(grid().GridValue(), "1;1:Widget|1;2:|1;3:|2;1:|2;2:|2;3:|3;1:Line one\ntwo|3;2:|3;3:");
}

TEST_F(GridTyping, TabFromTheLastCellLeavesTheGridForTheNextElement) {
  Click(3, 3);
  TypeText("5");
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focus(), total) << "the grid is done: the next element takes the keys";
  EXPECT_EQ(grid().GridValue(), "1;1:|1;2:|1;3:|2;1:|2;2:|2;3:|3;1:|3;2:|3;3:5.00");
  Click(1, 2);
  Press(Qt::Key_Backtab);
  EXPECT_EQ(grid().CurCol(), 1) << "Shift+Tab moves left";
  EXPECT_EQ(Focus(), grid().Text1());
}

TEST_F(GridTyping, TabbedIntoTheGridStartsAtItsFirstCellWithWhatIsTyped) {
  Press(Qt::Key_Tab);  // from the widget before the grid
  ASSERT_EQ(Focus(), grid().PicSource());
  EXPECT_LT(grid().CurRow(), 1) << "Tab alone makes no cell current";
  TypeText("Widget");
  EXPECT_EQ(grid().CellValue(1, 1), "Widget");
  EXPECT_EQ(Focus(), grid().Text1());
  Press(Qt::Key_Tab);
  EXPECT_EQ(grid().CurCol(), 2) << "and goes on as after a click";
}

TEST_F(GridTyping, AKeyOnTheSurfaceOfATextCellGoesIntoItsEditor) {
  Click(1, 2);
  grid().PicSource()->setFocus();  // as a script of the grid may leave it
  TypeText("kg");
  EXPECT_EQ(grid().CellValue(1, 2), "kg");
  EXPECT_EQ(Focus(), grid().Text1());
}

}  // namespace
}  // namespace elements
