// A clerk filling a bill's line items: one click on a cell, then typing, Enter, Tab or a click on
// another cell, every key sent where the keyboard focus is, as a real keyboard sends it. What is
// typed lands in the cell clicked, Enter and Tab move on as in a spreadsheet, and nothing reaches
// the element that follows the grid (here a 合计 box).

#include "grid_fixture.h"
#include "support/typed_text.h"

#include "elements/grid/model/column_codes.h"
#include "elements/text_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <random>
#include "platform/ui/message_box.h"
#include <gtest/gtest.h>

namespace elements {
namespace {

// 品名 (text, 100 px), 单位 (drop-down with its text box, 80 px), 金额 (money 百 .. 分, 100 px).
QString LineItemColumns(const QString& firstType = kEditColumn) {
  QString style = ColStyleForColumnCount(3, 281);
  if (firstType != kEditColumn) style = ChangeColumnType(style, 1, firstType);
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
  // Each character to the widget with the keyboard focus then, as a keyboard or an input method
  // sends it (QTest's key tables know no Chinese).
  static void TypeText(const QString& text) {
    for (const QChar c : text) {
      if (c.unicode() < 128) QTest::keyClicks(Focus(), QString(c));
      else test_support::TypeText(Focus(), QString(c));
    }
  }
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Focus(), key, modifiers); }

  QLineEdit* total = nullptr;
  int focusLeft = 0;  // how often the focus went to a widget outside the grid
};

// What the clerk does after typing into the clicked cell.
enum class Then { Nothing, Enter, Tab, ShiftTab, Up, Down, Esc, ClickAnother };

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
  int row = 1;         // the row clicked
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.what; }

class GridTypingTable : public GridTyping, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(GridTypingTable, WhatIsTypedAfterOneClickLandsInTheCell) {
  const TypingCase& c = GetParam();
  Click(c.row, c.col);
  TypeText(QString::fromUtf8(c.typed));
  EXPECT_EQ(grid().CellValue(c.row, c.col), QString::fromUtf8(c.typed)) << "typed after one click";
  switch (c.then) {
    case Then::Nothing: break;
    case Then::Enter: Press(Qt::Key_Return); break;
    case Then::Tab: Press(Qt::Key_Tab); break;
    case Then::ShiftTab: Press(Qt::Key_Backtab, Qt::ShiftModifier); break;
    case Then::Up: Press(Qt::Key_Up); break;
    case Then::Down: Press(Qt::Key_Down); break;
    case Then::Esc: Press(Qt::Key_Escape); break;
    case Then::ClickAnother: Click(c.nextRow, c.nextCol); break;
  }
  EXPECT_EQ(grid().CellValue(c.row, c.col), QString::fromUtf8(c.value)) << "the cell after the key";
  EXPECT_EQ(grid().CurRow(), c.nextRow);
  EXPECT_EQ(grid().CurCol(), c.nextCol);
  TypeText(QString::fromUtf8(c.nextTyped));
  EXPECT_EQ(grid().CellValue(c.nextRow, c.nextCol), QString::fromUtf8(c.nextValue)) << "the next typing";
  if (c.nextRow != c.row || c.nextCol != c.col) {
    EXPECT_EQ(grid().CellValue(c.row, c.col), QString::fromUtf8(c.value)) << "the first cell keeps its value";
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
                   "1;1:|1;2:|1;3:12.50|2;1:Gadget|2;2:|2;3:|3;1:|3;2:|3;3:"},
        TypingCase{"text, Down moves down", 1, "Bolt", "Bolt", Then::Down, 2, 1, "X", "X",
                   "1;1:Bolt|1;2:|1;3:|2;1:X|2;2:|2;3:|3;1:|3;2:|3;3:"},
        TypingCase{"text, Up moves up", 1, "Bolt", "Bolt", Then::Up, 1, 1, "X", "X",
                   "1;1:X|1;2:|1;3:|2;1:Bolt|2;2:|2;3:|3;1:|3;2:|3;3:", 2},
        TypingCase{"text, Up on the first row stays, the cell finished", 1, "Bolt", "Bolt", Then::Up, 1, 1, "X", "X",
                   "1;1:X|1;2:|1;3:|2;1:|2;2:|2;3:|3;1:|3;2:|3;3:"},
        TypingCase{"text, Esc puts back what the cell held", 1, "Bolt", "", Then::Esc, 1, 1, "Nut", "Nut",
                   "1;1:Nut|1;2:|1;3:|2;1:|2;2:|2;3:|3;1:|3;2:|3;3:"},
        TypingCase{"drop-down text, Shift+Tab moves left", 2, "pcs", "pcs", Then::ShiftTab, 1, 1, "Bolt", "Bolt",
                   "1;1:Bolt|1;2:pcs|1;3:|2;1:|2;2:|2;3:|3;1:|3;2:|3;3:"},
        TypingCase{"drop-down text, Down moves down", 2, "pcs", "pcs", Then::Down, 3, 2, "kg", "kg",
                   "1;1:|1;2:|1;3:|2;1:|2;2:pcs|2;3:|3;1:|3;2:kg|3;3:", 2},
        TypingCase{"drop-down text, Esc puts back what the cell held", 2, "pcs", "", Then::Esc, 1, 2, "kg", "kg",
                   "1;1:|1;2:kg|1;3:|2;1:|2;2:|2;3:|3;1:|3;2:|3;3:"},
        TypingCase{"money, Shift+Tab moves left", 3, "12.50", "12.50", Then::ShiftTab, 1, 2, "pcs", "pcs",
                   "1;1:|1;2:pcs|1;3:12.50|2;1:|2;2:|2;3:|3;1:|3;2:|3;3:"},
        TypingCase{"money, Down moves down", 3, "12.50", "12.50", Then::Down, 2, 3, "3", "3.00",
                   "1;1:|1;2:|1;3:12.50|2;1:|2;2:|2;3:3.00|3;1:|3;2:|3;3:"},
        TypingCase{"money, Up moves up", 3, "12.50", "12.50", Then::Up, 1, 3, "3", "3.00",
                   "1;1:|1;2:|1;3:3.00|2;1:|2;2:|2;3:12.50|3;1:|3;2:|3;3:", 2},
        TypingCase{"money, Esc puts back what the cell held", 3, "12.50", "", Then::Esc, 1, 3, "", "",
                   "1;1:|1;2:|1;3:|2;1:|2;2:|2;3:|3;1:|3;2:|3;3:"}));

TEST_F(GridTyping, LeftRightHomeAndEndMoveTheCaretWithinTheCellText) {
  Click(1, 1);
  TypeText("Bolt");
  Press(Qt::Key_Left);
  Press(Qt::Key_Left);
  TypeText("-");
  Press(Qt::Key_Home);
  TypeText("M");
  Press(Qt::Key_End);
  TypeText("s");
  Press(Qt::Key_Right);  // at the end: nothing to pass
  TypeText("!");
  EXPECT_EQ(grid().CellValue(1, 1), "MBo-lts!");
  EXPECT_EQ(grid().CurRow(), 1) << "the caret keys leave the cell current";
  EXPECT_EQ(grid().CurCol(), 1);
}

TEST_F(GridTyping, AClickOutsidePacksTheCellsAndTheTypingGoesWhereTheClickWent) {
  Click(2, 1);
  TypeText("Bolt");
  QTest::mouseClick(total, Qt::LeftButton);
  EXPECT_EQ(Focus(), total);
  TypeText("44.50");
  EXPECT_EQ(total->text(), "44.50");
  EXPECT_EQ(grid().GridValue(), "1;1:|1;2:|1;3:|2;1:Bolt|2;2:|2;3:|3;1:|3;2:|3;3:");
}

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

// A clerk's random walk over three text columns: clicks, words, Enter, Shift+Enter, Up, Down,
// Tab, Shift+Tab and Esc. After every step each cell holds what a spreadsheet would hold, the
// current cell is where the keys took it and the keyboard is in its editor. A failing seed prints
// its steps.
class GridTypingWalk : public GridTyping, public ::testing::WithParamInterface<unsigned> {
 protected:
  void SetUp() override {
    GridTyping::SetUp();
    QString style = ColStyleForColumnCount(3, 281);
    for (int c = 1; c <= 3; ++c) style = SetColStyleKey(style, c, "1", "93");
    grid().SetColStyle(style);
    grid().Refresh();
  }
};

TEST_P(GridTypingWalk, EveryCellHoldsWhatWasTypedWhereTheKeysWent) {
  std::mt19937 random(GetParam());
  QString cells[4][4];  // [row][col], from 1
  int row = 0, col = 0;
  QString opened;      // the current cell's value when it became current
  bool fresh = true;  // the next typing replaces the cell (its text is selected)
  QStringList steps;
  const auto moveTo = [&](int r, int c) {
    row = r;
    col = c;
    opened = cells[r][c];
    fresh = true;
  };
  const QStringList words{"Bolt", "螺母", "12", "x", "Widget Co"};
  for (int step = 0; step < 60; ++step) {
    const int action = row == 0 ? 0 : int(random() % 9);
    switch (action) {
      case 0: {
        const int r = int(random() % 3) + 1, c = int(random() % 3) + 1;
        steps << QStringLiteral("click %1,%2").arg(r).arg(c);
        Click(r, c);
        moveTo(r, c);
        break;
      }
      case 1:
      case 2: {
        const QString word = words[int(random() % words.size())];
        steps << QStringLiteral("type %1").arg(word);
        TypeText(word);
        cells[row][col] = fresh ? word : cells[row][col] + word;
        fresh = false;
        break;
      }
      case 3:
      case 4: {
        const bool up = action == 3;
        const bool shift = random() % 2 == 0;
        steps << (shift ? (up ? QStringLiteral("Shift+Enter") : QStringLiteral("Enter")) : (up ? QStringLiteral("Up") : QStringLiteral("Down")));
        if (shift) Press(Qt::Key_Return, up ? Qt::ShiftModifier : Qt::NoModifier);
        else Press(up ? Qt::Key_Up : Qt::Key_Down);
        const int r = up ? row - 1 : row + 1;
        if (r >= 1 && r <= 3) moveTo(r, col);
        else fresh = true;  // no line that way: the cell stays, finished
        break;
      }
      case 5:
      case 6: {
        const bool back = action == 5;
        // The walk stays in the grid: Tab from its last cell would leave it.
        if ((back && row == 1 && col == 1) || (!back && row == 3 && col == 3)) continue;
        steps << (back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"));
        Press(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        int r = row, c = col + (back ? -1 : 1);
        if (c > 3) {
          c = 1;
          ++r;
        } else if (c < 1) {
          c = 3;
          --r;
        }
        moveTo(r, c);
        break;
      }
      default:
        steps << QStringLiteral("Esc");
        Press(Qt::Key_Escape);
        cells[row][col] = opened;
        fresh = true;
        break;
    }
    const QString trace = steps.join(QStringLiteral(", "));
    ASSERT_EQ(grid().CurRow(), row) << "seed " << GetParam() << ": " << trace.toStdString();
    ASSERT_EQ(grid().CurCol(), col) << "seed " << GetParam() << ": " << trace.toStdString();
    ASSERT_EQ(Focus(), grid().Text1()) << "seed " << GetParam() << ": " << trace.toStdString();
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c)
        ASSERT_EQ(grid().CellValue(r, c), cells[r][c])
            << "cell " << r << "," << c << ", seed " << GetParam() << ": " << trace.toStdString();
  }
  EXPECT_EQ(total->text(), QString()) << "nothing reached the box after the grid";
  EXPECT_EQ(focusLeft, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GridTypingWalk, ::testing::Range(1u, 21u));

// A first column that is a list-only drop-down (no text box of its own): the keys typed after one
// click pick the entry they begin, and a text that begins none is said, not dropped.
class ListOnlyTyping : public GridTyping {
 protected:
  void SetUp() override {
    GridTyping::SetUp();
    QString style = SetColStyleKey(LineItemColumns(kDropDownColumn), 1, "28", "1");
    style = SetColStyleKey(style, 1, "25", "1");
    style = SetColStyleKey(style, 1, "27", "Bolt\r\nNut\r\nWasher\r\n螺丝");
    grid().SetColStyle(style);
    grid().Refresh();
  }
};

TEST_F(ListOnlyTyping, TypingPicksTheEntryItBeginsAndTheKeysMoveOn) {
  Click(1, 1);
  ASSERT_EQ(Focus(), grid().PicSource()) << "no text box: the surface takes the keys";
  TypeText("n");
  EXPECT_EQ(grid().CellValue(1, 1), "Nut");
  TypeText("w");  // "nw" begins nothing: the key starts afresh
  EXPECT_EQ(grid().CellValue(1, 1), "Washer");
  TypeText("A");
  EXPECT_EQ(grid().CellValue(1, 1), "Washer") << "\"wa\" still begins Washer";
  Press(Qt::Key_Tab);
  EXPECT_EQ(grid().CurCol(), 2);
  TypeText("pcs");
  Press(Qt::Key_Return);
  EXPECT_EQ(grid().CurRow(), 2);
  Click(2, 1);
  TypeText("螺");
  EXPECT_EQ(grid().CellValue(2, 1), "螺丝");
  Press(Qt::Key_Down);
  EXPECT_EQ(grid().CurRow(), 3) << "Down moves down";
  TypeText("b");
  Press(Qt::Key_Up);
  EXPECT_EQ(grid().CurRow(), 2) << "Up moves up";
  Press(Qt::Key_Escape);
  EXPECT_EQ(grid().CellValue(2, 1), "螺丝") << "nothing typed here since it became current";
  EXPECT_TRUE(replies.Requests().isEmpty());
  w.other->setFocus();
  EXPECT_EQ(grid().GridValue(), "1;1:Washer|1;2:pcs|1;3:|2;1:螺丝|2;2:|2;3:|3;1:Bolt|3;2:|3;3:");
}

TEST_F(ListOnlyTyping, ATextThatBeginsNoEntryIsSaidAndTheCellKeepsItsValueAndTheKeyboard) {
  Click(1, 1);
  TypeText("b");
  replies.Push(ui::vbOK);
  TypeText("x");  // "bx" and "x" begin nothing
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, "“bx”不在列表中，请从列表中选择。");
  EXPECT_EQ(grid().CellValue(1, 1), "Bolt");
  EXPECT_EQ(grid().CurRow(), 1);
  EXPECT_EQ(grid().CurCol(), 1);
  TypeText("n");
  EXPECT_EQ(grid().CellValue(1, 1), "Nut") << "the next key still goes into the cell";
  Press(Qt::Key_Escape);
  EXPECT_EQ(grid().CellValue(1, 1), "") << "Esc puts back the empty cell";
  EXPECT_EQ(total->text(), "");
}

}  // namespace
}  // namespace elements
