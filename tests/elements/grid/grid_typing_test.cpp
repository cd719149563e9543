// A clerk filling a bill's line items: one click on a cell, then typing, a key (Enter, Tab, the
// arrows, Esc) or a click on another cell, every key sent where the keyboard focus is, as a real
// keyboard sends it. What is typed lands in the cell clicked, the keys move on as in a
// spreadsheet, and nothing reaches the element that follows the grid (here a 合计 box).

#include "grid_fixture.h"
#include "support/grid_keys.h"

#include "elements/grid/model/column_codes.h"
#include "elements/text_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <random>
#include <tuple>
#include "platform/ui/message_box.h"
#include <gtest/gtest.h>

namespace elements {
namespace {

using test_support::PressAtFocus;
using test_support::Then;
using test_support::TypeAtFocus;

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
  static QWidget* Focus() { return QApplication::focusWidget(); }

  QLineEdit* total = nullptr;
  int focusLeft = 0;  // how often the focus went to a widget outside the grid
};

// A kind of column the clerk types into: what she types after one click, what she adds when she
// goes on typing, and what she types where the keys take her next, with the value it makes there.
struct ColumnKind {
  const char* what;
  int col;
  const char* typed;
  const char* more;  // typed on in the same cell: it adds to the value
  const char* next;
  const char* nextValue;  // the value `next` makes in a cell of this kind
};

const ColumnKind kKinds[] = {
    {"text", 1, "Widget", "s", "Gadget", "Gadget"},
    {"drop-down text", 2, "pcs", "!", "kg", "kg"},
    {"money", 3, "12.50", "", "3", "3.00"},
};

// A way on after the typing, and the cell it makes current from the clicked one (row 2, so that
// there is a line above and below): Tab and Shift+Tab go on to the next and previous line past
// the last and first columns. Only Esc takes back what was typed.
struct Move {
  const char* what;
  Then then;
  std::function<QPoint(int col)> next;  // (column, row)
};

const Move kMoves[] = {
    {"typing goes on", Then::Nothing, [](int col) { return QPoint(col, 2); }},
    {"Enter moves down", Then::Enter, [](int col) { return QPoint(col, 3); }},
    {"Down moves down", Then::Down, [](int col) { return QPoint(col, 3); }},
    {"Up moves up", Then::Up, [](int col) { return QPoint(col, 1); }},
    {"Tab moves right", Then::Tab, [](int col) { return col < 3 ? QPoint(col + 1, 2) : QPoint(1, 3); }},
    {"Shift+Tab moves left", Then::ShiftTab, [](int col) { return col > 1 ? QPoint(col - 1, 2) : QPoint(3, 1); }},
    {"Esc puts back what the cell held", Then::Esc, [](int col) { return QPoint(col, 2); }},
    {"a click on another cell", Then::ClickAnother, [](int col) { return QPoint(col % 3 + 1, 3); }},
};

void PrintTo(const ColumnKind& kind, std::ostream* os) { *os << kind.what; }
void PrintTo(const Move& move, std::ostream* os) { *os << move.what; }

class GridTypingTable : public GridTyping, public ::testing::WithParamInterface<std::tuple<ColumnKind, Move>> {};

TEST_P(GridTypingTable, WhatIsTypedAfterOneClickLandsInTheCellAndTheKeysMoveOn) {
  const auto& [kind, move] = GetParam();
  QString cells[4][4];  // [row][col], from 1: what the clerk expects each cell to hold
  Click(2, kind.col);
  TypeAtFocus(QString::fromUtf8(kind.typed));
  EXPECT_EQ(grid().CellValue(2, kind.col), QString::fromUtf8(kind.typed)) << "typed after one click";
  const QPoint next = move.next(kind.col);
  if (!test_support::PressKeyOf(move.then) && move.then == Then::ClickAnother) Click(next.y(), next.x());
  cells[2][kind.col] = move.then == Then::Esc ? QString() : QString::fromUtf8(kind.typed);
  EXPECT_EQ(grid().CellValue(2, kind.col), cells[2][kind.col]) << "the cell after the key";
  EXPECT_EQ(QPoint(grid().CurCol(), grid().CurRow()), next) << "the current cell (column, row)";

  const ColumnKind& there = kKinds[next.x() - 1];
  if (move.then == Then::Nothing) {
    TypeAtFocus(QString::fromUtf8(kind.more));
    cells[2][kind.col] += QString::fromUtf8(kind.more);
  } else {
    TypeAtFocus(QString::fromUtf8(there.next));
    cells[next.y()][next.x()] = QString::fromUtf8(there.nextValue);
  }
  QStringList packed;
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) {
      EXPECT_EQ(grid().CellValue(r, c), cells[r][c]) << "cell " << r << "," << c;
      packed << QStringLiteral("%1;%2:%3").arg(r).arg(c).arg(cells[r][c]);
    }
  EXPECT_EQ(total->text(), QString()) << "no key reached the element after the grid";
  EXPECT_EQ(focusLeft, 0) << "the focus never left the grid on the way";
  w.other->setFocus();
  EXPECT_EQ(grid().GridValue(), packed.join(QLatin1Char('|')));
}

INSTANTIATE_TEST_SUITE_P(Cells, GridTypingTable, ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kMoves)),
                         [](const ::testing::TestParamInfo<GridTypingTable::ParamType>& info) {
                           return std::to_string(info.index);
                         });

TEST_F(GridTyping, UpOnTheFirstLineLeavesTheCellCurrentAndFinished) {
  Click(1, 1);
  TypeAtFocus("Bolt");
  PressAtFocus(Qt::Key_Up);
  EXPECT_EQ(QPoint(grid().CurCol(), grid().CurRow()), QPoint(1, 1)) << "no line above";
  TypeAtFocus("X");
  EXPECT_EQ(grid().CellValue(1, 1), "X") << "the next typing starts the cell afresh";
  EXPECT_EQ(focusLeft, 0);
}

TEST_F(GridTyping, LeftRightHomeAndEndMoveTheCaretWithinTheCellText) {
  Click(1, 1);
  TypeAtFocus("Bolt");
  PressAtFocus(Qt::Key_Left);
  PressAtFocus(Qt::Key_Left);
  TypeAtFocus("-");
  PressAtFocus(Qt::Key_Home);
  TypeAtFocus("M");
  PressAtFocus(Qt::Key_End);
  TypeAtFocus("s");
  PressAtFocus(Qt::Key_Right);  // at the end: nothing to pass
  TypeAtFocus("!");
  EXPECT_EQ(grid().CellValue(1, 1), "MBo-lts!");
  EXPECT_EQ(grid().CurRow(), 1) << "the caret keys leave the cell current";
  EXPECT_EQ(grid().CurCol(), 1);
}

TEST_F(GridTyping, AClickOutsidePacksTheCellsAndTheTypingGoesWhereTheClickWent) {
  Click(2, 1);
  TypeAtFocus("Bolt");
  QTest::mouseClick(total, Qt::LeftButton);
  EXPECT_EQ(Focus(), total);
  TypeAtFocus("44.50");
  EXPECT_EQ(total->text(), "44.50");
  EXPECT_EQ(grid().GridValue(), "1;1:|1;2:|1;3:|2;1:Bolt|2;2:|2;3:|3;1:|3;2:|3;3:");
}

TEST_F(GridTyping, TypingIntoAFilledCellReplacesItAndF2AddsToIt) {
  grid().SetGridValue("1;1:Wid|1;2:|1;3:|2;1:Widget|2;2:|2;3:|3;1:|3;2:|3;3:");
  grid().Refresh();
  Click(2, 1);
  TypeAtFocus("Gadget");
  EXPECT_EQ(grid().CellValue(2, 1), "Gadget") << "one click and typing replace the value, as in a spreadsheet";
  Click(1, 1);
  PressAtFocus(Qt::Key_F2);
  TypeAtFocus("get");
  EXPECT_EQ(grid().CellValue(1, 1), "Widget") << "F2 puts the caret after the value";
}

TEST_F(GridTyping, EnterFinishesTheCellAndCtrlEnterTypesALineBreak) {
  Click(1, 1);
  TypeAtFocus("Widget");
  PressAtFocus(Qt::Key_Return);
  EXPECT_EQ(grid().CellValue(1, 1), "Widget") << "no line break stored";
  Click(3, 1);
  TypeAtFocus("Line one");
  PressAtFocus(Qt::Key_Return, Qt::ControlModifier);
  TypeAtFocus("two");
  EXPECT_EQ(grid().CellValue(3, 1), "Line one\ntwo");
  EXPECT_EQ(grid().CurRow(), 3);
  PressAtFocus(Qt::Key_Enter);
  EXPECT_EQ(grid().CurRow(), 3) << "the last row: the cell stays current";
  EXPECT_EQ(grid().CellValue(3, 1), "Line one\ntwo");
  w.other->setFocus();
  EXPECT_EQ(grid().GridValue(), "1;1:Widget|1;2:|1;3:|2;1:|2;2:|2;3:|3;1:Line one\ntwo|3;2:|3;3:");
}

TEST_F(GridTyping, TabFromTheLastCellLeavesTheGridForTheNextElement) {
  Click(3, 3);
  TypeAtFocus("5");
  PressAtFocus(Qt::Key_Tab);
  EXPECT_EQ(Focus(), total) << "the grid is done: the next element takes the keys";
  EXPECT_EQ(grid().GridValue(), "1;1:|1;2:|1;3:|2;1:|2;2:|2;3:|3;1:|3;2:|3;3:5.00");
  Click(1, 2);
  PressAtFocus(Qt::Key_Backtab);
  EXPECT_EQ(grid().CurCol(), 1) << "Shift+Tab moves left";
  EXPECT_EQ(Focus(), grid().Text1());
}

TEST_F(GridTyping, TabbedIntoTheGridStartsAtItsFirstCellWithWhatIsTyped) {
  PressAtFocus(Qt::Key_Tab);  // from the widget before the grid
  ASSERT_EQ(Focus(), grid().PicSource());
  EXPECT_LT(grid().CurRow(), 1) << "Tab alone makes no cell current";
  TypeAtFocus("Widget");
  EXPECT_EQ(grid().CellValue(1, 1), "Widget");
  EXPECT_EQ(Focus(), grid().Text1());
  PressAtFocus(Qt::Key_Tab);
  EXPECT_EQ(grid().CurCol(), 2) << "and goes on as after a click";
}

TEST_F(GridTyping, AKeyOnTheSurfaceOfATextCellGoesIntoItsEditor) {
  Click(1, 2);
  grid().PicSource()->setFocus();  // as a script of the grid may leave it
  TypeAtFocus("kg");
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
        TypeAtFocus(word);
        cells[row][col] = fresh ? word : cells[row][col] + word;
        fresh = false;
        break;
      }
      case 3:
      case 4: {
        const bool up = action == 3;
        const bool shift = random() % 2 == 0;
        steps << (shift ? (up ? QStringLiteral("Shift+Enter") : QStringLiteral("Enter")) : (up ? QStringLiteral("Up") : QStringLiteral("Down")));
        if (shift) PressAtFocus(Qt::Key_Return, up ? Qt::ShiftModifier : Qt::NoModifier);
        else PressAtFocus(up ? Qt::Key_Up : Qt::Key_Down);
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
        PressAtFocus(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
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
        PressAtFocus(Qt::Key_Escape);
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
  TypeAtFocus("n");
  EXPECT_EQ(grid().CellValue(1, 1), "Nut");
  TypeAtFocus("w");  // "nw" begins nothing: the key starts afresh
  EXPECT_EQ(grid().CellValue(1, 1), "Washer");
  TypeAtFocus("A");
  EXPECT_EQ(grid().CellValue(1, 1), "Washer") << "\"wa\" still begins Washer";
  PressAtFocus(Qt::Key_Tab);
  EXPECT_EQ(grid().CurCol(), 2);
  TypeAtFocus("pcs");
  PressAtFocus(Qt::Key_Return);
  EXPECT_EQ(grid().CurRow(), 2);
  Click(2, 1);
  TypeAtFocus("螺");
  EXPECT_EQ(grid().CellValue(2, 1), "螺丝");
  EXPECT_TRUE(grid().ListOpen()) << "the list shows the entry the keys found";
  PressAtFocus(Qt::Key_Return);
  EXPECT_EQ(grid().CurRow(), 2) << "Return takes the entry lit in the open list";
  EXPECT_EQ(grid().CurCol(), 2) << "and the keys go on to the line's next cell";
  EXPECT_FALSE(grid().ListOpen());
  TypeAtFocus("kg");
  Click(2, 1);
  PressAtFocus(Qt::Key_Return);
  EXPECT_EQ(grid().CurRow(), 3) << "with the list closed Return moves down";
  EXPECT_EQ(grid().CurCol(), 1);
  TypeAtFocus("b");
  PressAtFocus(Qt::Key_Escape);
  EXPECT_FALSE(grid().ListOpen());
  EXPECT_EQ(grid().CellValue(3, 1), "Bolt") << "Esc closes the list, the cell keeps its value";
  EXPECT_TRUE(replies.Requests().isEmpty());
  w.other->setFocus();
  EXPECT_EQ(grid().GridValue(), "1;1:Washer|1;2:pcs|1;3:|2;1:螺丝|2;2:kg|2;3:|3;1:Bolt|3;2:|3;3:");
}

TEST_F(ListOnlyTyping, ATextThatBeginsNoEntryIsSaidAndTheCellKeepsItsValueAndTheKeyboard) {
  Click(1, 1);
  TypeAtFocus("b");
  replies.Push(ui::vbOK);
  TypeAtFocus("x");  // "bx" and "x" begin nothing
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, "“bx”不在列表中，请从列表中选择。");
  EXPECT_EQ(grid().CellValue(1, 1), "Bolt");
  EXPECT_EQ(grid().CurRow(), 1);
  EXPECT_EQ(grid().CurCol(), 1);
  TypeAtFocus("n");
  EXPECT_EQ(grid().CellValue(1, 1), "Nut") << "the next key still goes into the cell";
  PressAtFocus(Qt::Key_Escape);
  EXPECT_EQ(grid().CellValue(1, 1), "Nut") << "the first Esc closes the list";
  PressAtFocus(Qt::Key_Escape);
  EXPECT_EQ(grid().CellValue(1, 1), "") << "the next puts back the empty cell";
  EXPECT_EQ(total->text(), "");
}

}  // namespace
}  // namespace elements
