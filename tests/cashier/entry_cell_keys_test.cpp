// The journal entry grid takes a clerk's keys as every grid of the program does: what is typed after
// one click goes into the cell, Enter commits and moves down, Tab right, Shift+Tab left, Esc cancels, a click elsewhere commits; a typed amount or
// date is stored as typed or refused once, in a real message box, with the editor left as it was.
// Driven offscreen with real mouse clicks and key presses into the window shown in the frame.

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <optional>

#include "cashier/cashier_fixture.h"
#include "cashier/entry_window.h"
#include "cashier/grid_printing.h"
#include "cashier/voucher_rows.h"
#include "frame/mdi_frame.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/recordset.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_replies.h"
#include "support/as_a_user.h"

namespace {

using cashier::Frm出纳管理_数据录入;

class EntryCellKeys : public cashier_test::AccountSetTest {
 protected:
  void SetUp() override {
    AccountSetTest::SetUp();
    ShowInFrame(QStringLiteral("2016年01月"), QStringLiteral("张会计"));
    Exec(QStringLiteral("INSERT INTO 账户管理 (账户类别,账户代码,账户名称,启用日期) VALUES ('银行存款','1002','基本户',#2016-01-01#)"));
    frame::MDIFrm& frame = frame::MDIFrm::Instance();
    frame.show();
    entry_ = cashier::OpenCashierEntry(QStringLiteral("银行日记账录入"), QString(), [] { return QStringLiteral("1002"); });
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    entry_->RunCommand(QStringLiteral("新增"));
  }
  void TearDown() override {
    cashier_test::CloseEntryWindow(entry_);
    frame::MDIFrm::Destroy();
    AccountSetTest::TearDown();
  }

  ui::FlexGrid& Grid() { return *entry_->MSHFlexGrid1; }
  QPoint CellCentre(int row, int col) { return Grid().visualRect(Grid().Cells().index(row, col)).center(); }
  // The clerk's one click opens the cell's editor, which takes the keys that follow.
  QLineEdit* Click(int row, int col) {
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(row, col));
    return OpenLine();
  }
  QLineEdit* OpenLine() {
    for (QLineEdit* editor : {entry_->STextBox1, static_cast<QLineEdit*>(entry_->SDateBox1)})
      if (editor->isVisible()) return editor;
    return nullptr;
  }
  // Types a text key by key, as a keyboard with an input method gives it (any characters).
  static void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  // A key pressed as the program's loop delivers it: a box it opens runs its own loop inside.
  static void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    test_support::InEventLoop([&] { QTest::keyClick(widget, key, modifiers); });
  }
  // The batch's value of a cell of the first row, as the grid shows a stored value.
  QString Stored(int field) {
    data::Recordset& rows = *entry_->Batch()->Records();
    rows.MoveFirst();
    const automation::Variant value = rows.Fields().Item(field).Value();
    return value.isNull() ? QStringLiteral("∅") : cashier::FieldDisplayText(field, value);
  }

  QPointer<Frm出纳管理_数据录入> entry_;
};

TEST_F(EntryCellKeys, ACommaThatGroupsNoThousandsIsRefusedOnceInARealBoxAndTheEditorKeepsTheText) {
  test_support::AnsweredInside boxes;
  QLineEdit* editor = Click(1, cashier::k借方金额);
  ASSERT_EQ(editor, entry_->STextBox1);
  QTest::keyClicks(editor, QStringLiteral("1,5"));
  Press(editor, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 30000));
  EXPECT_EQ(boxes.prompts, QStringList{QStringLiteral("第1行的借方金额“1,5”不是可以保存的金额：逗号只能每三位数字分隔一次，如1,234.50！")});
  EXPECT_FALSE(boxes.unanswered);
  EXPECT_TRUE(editor->isVisible()) << "the editor stays for the amount to be mended";
  EXPECT_EQ(editor->text(), QStringLiteral("1,5"));
  EXPECT_EQ(Stored(cashier::k借方金额), QStringLiteral("∅")) << "neither 15 nor 1.5";
  // The refused text waits selected, as a spreadsheet leaves it: the amount typed again replaces
  // it, and Tab stores it as typed.
  EXPECT_EQ(editor->selectedText(), QStringLiteral("1,5"));
  QTest::keyClicks(editor, QStringLiteral("15"));
  Press(editor, Qt::Key_Tab);
  EXPECT_EQ(boxes.prompts.size(), 1);
  EXPECT_EQ(Stored(cashier::k借方金额), QStringLiteral("15.00")) << "not 1,515";
}

TEST_F(EntryCellKeys, EscCancelsTheEditAndAClickElsewhereThenCommitsNothing) {
  ui::ScriptedReplies replies;
  QLineEdit* editor = Click(1, cashier::k贷方金额);
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("777"));
  Press(editor, Qt::Key_Escape);
  EXPECT_FALSE(editor->isVisible());
  QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(1, cashier::k摘要));
  EXPECT_EQ(Stored(cashier::k贷方金额), QStringLiteral("∅"));
  EXPECT_EQ(Grid().TextMatrix(1, cashier::k贷方金额), QString()) << "the cell keeps its old value";
  // A click elsewhere does commit what is typed.
  QLineEdit* summary = Click(1, cashier::k摘要);
  ASSERT_NE(summary, nullptr);
  Type(summary, QStringLiteral("货款"));
  QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(1, cashier::k借方金额));
  EXPECT_EQ(Stored(cashier::k摘要), QStringLiteral("货款"));
  EXPECT_TRUE(replies.Requests().isEmpty());
}

TEST_F(EntryCellKeys, TabMovesRightShiftTabLeftAndEnterDown) {
  ui::ScriptedReplies replies;
  entry_->RunCommand(QStringLiteral("新增"));
  QLineEdit* editor = Click(1, cashier::k摘要);
  ASSERT_NE(editor, nullptr);
  Type(editor, QStringLiteral("房租"));
  Press(editor, Qt::Key_Tab);
  EXPECT_EQ(Stored(cashier::k摘要), QStringLiteral("房租"));
  const int right = Grid().Col();
  EXPECT_GT(right, cashier::k摘要);
  EXPECT_EQ(Grid().Row(), 1);
  QWidget* next = QApplication::focusWidget();
  ASSERT_NE(next, nullptr);
  Press(next, Qt::Key_Backtab);
  EXPECT_EQ(Grid().Col(), cashier::k摘要);
  ASSERT_EQ(OpenLine(), entry_->STextBox1);
  EXPECT_EQ(entry_->STextBox1->selectedText(), QStringLiteral("房租")) << "the keys that follow replace the cell";
  Press(entry_->STextBox1, Qt::Key_Return);
  EXPECT_EQ(Grid().Row(), 2);
  EXPECT_EQ(Grid().Col(), cashier::k摘要);
  EXPECT_TRUE(replies.Requests().isEmpty());
}

TEST_F(EntryCellKeys, AKeyTypedOnTheGridItselfStartsItsCurrentCell) {
  ui::ScriptedReplies replies;
  QLineEdit* editor = Click(1, cashier::k摘要);
  ASSERT_NE(editor, nullptr);
  Press(editor, Qt::Key_Escape);
  ASSERT_EQ(QApplication::focusWidget(), &Grid()) << "Esc leaves the keys with the grid";
  for (const QChar c : QStringLiteral("货款")) Type(QApplication::focusWidget(), QString(c));  // where the keys go
  ASSERT_EQ(OpenLine(), entry_->STextBox1);
  EXPECT_EQ(entry_->STextBox1->text(), QStringLiteral("货款"));
  Press(entry_->STextBox1, Qt::Key_Escape);
  entry_->Batch()->SetText(1, cashier::k摘要, QStringLiteral("房租"));
  Grid().SetTextMatrix(1, cashier::k摘要, QStringLiteral("房租"));
  Press(&Grid(), Qt::Key_F2);
  ASSERT_EQ(OpenLine(), entry_->STextBox1);
  Type(entry_->STextBox1, QStringLiteral("费"));
  Press(entry_->STextBox1, Qt::Key_Return);
  EXPECT_EQ(Stored(cashier::k摘要), QStringLiteral("房租费")) << "F2 puts the caret after the value";
  EXPECT_TRUE(replies.Requests().isEmpty());
}

struct TypedDate {
  const char* typed;
  const char* stored;  // nullptr: refused
};

TEST_F(EntryCellKeys, ADateTypedInTheUsualFormsIsStoredAsTyped) {
  const TypedDate cases[] = {{"2016-01-15", "2016-01-15"}, {"2016-1-15", "2016-01-15"}, {"2016/1/15", "2016-01-15"},
                             {"20160115", "2016-01-15"},   {"2016-02-30", nullptr},     {"一月十五", nullptr}};
  for (const TypedDate& c : cases) {
    SCOPED_TRACE(c.typed);
    test_support::AnsweredInside boxes;
    // The row holds another date first, so a date left unchanged shows.
    entry_->Batch()->SetText(1, cashier::k日期, QStringLiteral("2016-12-01"));
    Grid().SetTextMatrix(1, cashier::k日期, QStringLiteral("2016-12-01"));
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(1, cashier::k摘要));
    QLineEdit* editor = Click(1, cashier::k日期);
    ASSERT_EQ(editor, entry_->SDateBox1);
    Type(editor, QString::fromUtf8(c.typed));
    Press(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 30000));
    if (c.stored) {
      EXPECT_TRUE(boxes.prompts.isEmpty()) << boxes.prompts.join(QLatin1Char('/')).toStdString();
      EXPECT_EQ(Stored(cashier::k日期), QString::fromUtf8(c.stored));
    } else {
      EXPECT_EQ(boxes.prompts, QStringList{cashier::RefusedTextWarning(1, cashier::k日期, QString::fromUtf8(c.typed))});
      EXPECT_EQ(Stored(cashier::k日期), QStringLiteral("2016-12-01"));
      EXPECT_EQ(editor->text(), QString::fromUtf8(c.typed));
      Press(editor, Qt::Key_Escape);
      // The window manager gives the frame back its activation once the box has gone.
      frame::MDIFrm::Instance().activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&frame::MDIFrm::Instance()));
    }
  }
}

TEST_F(EntryCellKeys, AnEmptiedDateStaysEmptyAndSavingNamesIt) {
  ui::ScriptedReplies replies;
  QLineEdit* editor = Click(1, cashier::k日期);
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Delete);
  Press(editor, Qt::Key_Return);
  EXPECT_EQ(Stored(cashier::k日期), QStringLiteral("∅")) << "never today's date";
  replies.Push(ui::vbOK);
  entry_->RunCommand(QStringLiteral("保存"));
  ASSERT_FALSE(replies.Requests().isEmpty());
  EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("第1行的日期为空！"));
}

// How the clerk leaves a date stepped with Up or Down: Enter, Tab, a click on another cell, or 保存.
enum class Leaving { Enter, Tab, Click, Save };

struct SteppedDate {
  const char* what;
  const char* typed;  // over the date the cell holds, 2016-01-24; nothing typed: ""
  Qt::Key step;
  const char* kept;   // what the editor shows after the step, and the date the row keeps
  Leaving leaving;
};

void PrintTo(const SteppedDate& c, std::ostream* os) { *os << c.what; }

class SteppedDateTest : public EntryCellKeys, public ::testing::WithParamInterface<SteppedDate> {};

TEST_P(SteppedDateTest, ADateSteppedWithUpOrDownIsTheDateKept) {
  const SteppedDate& c = GetParam();
  test_support::AnsweredInside boxes;
  Grid().SetTextMatrix(1, cashier::k日期, QStringLiteral("2016-01-24"));
  QLineEdit* editor = Click(1, cashier::k日期);
  ASSERT_EQ(editor, entry_->SDateBox1);
  if (*c.typed) {
    editor->selectAll();
    Type(editor, QString::fromUtf8(c.typed));
  }
  Press(editor, c.step);
  EXPECT_EQ(editor->text(), QString::fromUtf8(c.kept)) << "the editor shows the day stepped to";
  switch (c.leaving) {
    case Leaving::Enter: Press(editor, Qt::Key_Return); break;
    case Leaving::Tab: Press(editor, Qt::Key_Tab); break;
    case Leaving::Click: QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(1, cashier::k摘要)); break;
    // The row has no summary yet: 保存 names that, and the row keeps its date all the same.
    case Leaving::Save: test_support::InEventLoop([&] { entry_->RunCommand(QStringLiteral("保存")); }); break;
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 30000));
  EXPECT_EQ(Stored(cashier::k日期), QString::fromUtf8(c.kept));
  EXPECT_EQ(Grid().TextMatrix(1, cashier::k日期), QString::fromUtf8(c.kept)) << "the grid shows the date kept";
  EXPECT_FALSE(boxes.unanswered);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SteppedDateTest,
    ::testing::Values(SteppedDate{"typed, Up, Enter", "2016-01-25", Qt::Key_Up, "2016-01-26", Leaving::Enter},
                      SteppedDate{"typed, Up, Tab", "2016-01-25", Qt::Key_Up, "2016-01-26", Leaving::Tab},
                      SteppedDate{"typed, Up, a click on another cell", "2016-01-25", Qt::Key_Up, "2016-01-26", Leaving::Click},
                      SteppedDate{"typed, Up, 保存", "2016-01-25", Qt::Key_Up, "2016-01-26", Leaving::Save},
                      SteppedDate{"typed with slashes, Down, Enter", "2016/1/9", Qt::Key_Down, "2016-01-08", Leaving::Enter},
                      SteppedDate{"the cell's own date, Down, Enter", "", Qt::Key_Down, "2016-01-23", Leaving::Enter}));

TEST_F(EntryCellKeys, APickedCalendarDateIsStored) {
  ui::ScriptedReplies replies;
  QLineEdit* editor = Click(1, cashier::k日期);
  ASSERT_EQ(editor, entry_->SDateBox1);
  entry_->SDateBox1->ShowCalendar();
  QCalendarWidget* calendar = entry_->SDateBox1->Calendar();
  ASSERT_NE(calendar, nullptr);
  calendar->setSelectedDate(QDate(2016, 3, 8));
  emit calendar->clicked(QDate(2016, 3, 8));
  EXPECT_EQ(Stored(cashier::k日期), QStringLiteral("2016-03-08"));
  EXPECT_EQ(editor->text(), QStringLiteral("2016-03-08"));
}

// How the clerk leaves a cell typed after one click: not at all (the keys are in its editor), Enter,
// Tab, or a click on another cell.
enum class After { Typing, Enter, Tab, Click };

struct TypedCell {
  const char* what;
  int col;
  const char* typed;
  const char* stored;  // the line's value once the cell is left
  After after;
  int nextRow, nextCol;  // the cell whose editor then has the keys
};

void PrintTo(const TypedCell& c, std::ostream* os) { *os << c.what; }

class TypedCellTest : public EntryCellKeys, public ::testing::WithParamInterface<TypedCell> {};

TEST_P(TypedCellTest, WhatIsTypedAfterOneClickGoesIntoTheCell) {
  const TypedCell& c = GetParam();
  ui::ScriptedReplies replies;
  entry_->RunCommand(QStringLiteral("新增"));  // a second line for Enter to move to
  QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(1, c.col));
  QWidget* editor = QApplication::focusWidget();
  ASSERT_TRUE(editor == entry_->STextBox1 || editor == entry_->SDateBox1 || editor == entry_->SComboBox1)
      << "the cell's editor has the keys after one click";
  // Keys go where the focus is, as a keyboard sends them.
  Type(editor, QString::fromUtf8(c.typed));
  switch (c.after) {
    case After::Typing: break;
    case After::Enter: Press(editor, Qt::Key_Return); break;
    case After::Tab: Press(editor, Qt::Key_Tab); break;
    case After::Click: QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(c.nextRow, c.nextCol)); break;
  }
  if (c.after == After::Typing) {
    if (QLineEdit* line = OpenLine()) {
      EXPECT_EQ(line->text(), QString::fromUtf8(c.typed));
    }
    EXPECT_EQ(QApplication::focusWidget(), editor) << "the editor keeps the keys";
  } else {
    EXPECT_EQ(Stored(c.col), QString::fromUtf8(c.stored));
  }
  EXPECT_EQ(Grid().Row(), c.nextRow);
  EXPECT_EQ(Grid().Col(), c.nextCol);
  QWidget* next = QApplication::focusWidget();
  EXPECT_TRUE(next == entry_->STextBox1 || next == entry_->SDateBox1 || next == entry_->SComboBox1)
      << "the next cell's editor has the keys";
  EXPECT_TRUE(replies.Requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cells, TypedCellTest,
    ::testing::Values(
        TypedCell{"date, typing", cashier::k日期, "2016-01-15", "", After::Typing, 1, cashier::k日期},
        TypedCell{"date, Enter", cashier::k日期, "2016-01-15", "2016-01-15", After::Enter, 2, cashier::k日期},
        TypedCell{"date, Tab", cashier::k日期, "2016-01-15", "2016-01-15", After::Tab, 1, cashier::k凭证字},
        TypedCell{"date, a click on another cell", cashier::k日期, "2016-01-15", "2016-01-15", After::Click, 1, cashier::k摘要},
        TypedCell{"summary, typing", cashier::k摘要, "货款", "", After::Typing, 1, cashier::k摘要},
        TypedCell{"summary, Enter", cashier::k摘要, "货款", "货款", After::Enter, 2, cashier::k摘要},
        TypedCell{"summary, Tab", cashier::k摘要, "货款", "货款", After::Tab, 1, cashier::k结算方式},
        TypedCell{"summary, a click on another cell", cashier::k摘要, "货款", "货款", After::Click, 1, cashier::k借方金额},
        TypedCell{"debit, typing", cashier::k借方金额, "1,234.50", "", After::Typing, 1, cashier::k借方金额},
        TypedCell{"debit, Enter", cashier::k借方金额, "1,234.50", "1,234.50", After::Enter, 2, cashier::k借方金额},
        TypedCell{"debit, Tab", cashier::k借方金额, "1,234.50", "1,234.50", After::Tab, 1, cashier::k贷方金额},
        TypedCell{"debit, a click on another cell", cashier::k借方金额, "1,234.50", "1,234.50", After::Click, 1, cashier::k摘要},
        TypedCell{"credit, typing", cashier::k贷方金额, "88.40", "", After::Typing, 1, cashier::k贷方金额},
        TypedCell{"credit, Enter", cashier::k贷方金额, "88.40", "88.40", After::Enter, 2, cashier::k贷方金额},
        TypedCell{"credit, Tab", cashier::k贷方金额, "88.40", "88.40", After::Tab, 1, cashier::k备注},
        TypedCell{"credit, a click on another cell", cashier::k贷方金额, "88.40", "88.40", After::Click, 1, cashier::k摘要},
        TypedCell{"voucher word, typing", cashier::k凭证字, "付", "", After::Typing, 1, cashier::k凭证字},
        TypedCell{"voucher word, Enter", cashier::k凭证字, "付", "付", After::Enter, 2, cashier::k凭证字},
        TypedCell{"voucher word, Tab", cashier::k凭证字, "付", "付", After::Tab, 1, cashier::k凭证号},
        TypedCell{"voucher word, a click on another cell", cashier::k凭证字, "付", "付", After::Click, 1, cashier::k摘要},
        TypedCell{"settlement, typing", cashier::k结算方式, "电", "", After::Typing, 1, cashier::k结算方式},
        TypedCell{"settlement, Enter", cashier::k结算方式, "电", "电汇", After::Enter, 2, cashier::k结算方式},
        TypedCell{"settlement, Tab", cashier::k结算方式, "电", "电汇", After::Tab, 1, cashier::k结算号},
        TypedCell{"settlement, a click on another cell", cashier::k结算方式, "电", "电汇", After::Click, 1, cashier::k摘要}));

}  // namespace

namespace {

// Every way a clerk leaves a cell, after typing an amount into it with one click: the value
// stored, the one refusal a bad amount gets on a way out of the cell (none for Esc, none when the
// focus goes to another window, which does not leave the cell), and where the keys typed next
// land: in the editor the focus shows, or, when the grid has the focus, in its current cell.
enum class Way { Enter, Tab, ShiftTab, Up, Down, Esc, ClickCell, ClickTitle, Button, ClickOutside };

struct LeftAmount {
  const char* what;
  Way way;
  const char* typed;
  const char* stored;  // the line's 借方金额 afterwards; "∅" none
  bool refused;
  int row, col;        // the cell whose editor takes the next key; -1: the box outside the window
  const char* holds;   // that editor's text after the key "9" (a refused text waits selected)
};

void PrintTo(const LeftAmount& c, std::ostream* os) { *os << c.what; }

class LeftAmountTest : public EntryCellKeys, public ::testing::WithParamInterface<LeftAmount> {};

TEST_P(LeftAmountTest, TheCellIsLeftWithItsValueStoredOrRefusedOnceAndTheNextKeyGoesWhereTheFocusShows) {
  const LeftAmount& c = GetParam();
  test_support::AnsweredInside boxes;
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  auto* outside = new QLineEdit;  // a box in another window of the frame
  frame.AddChild(outside)->show();
  cashier::BringForward(entry_);
  entry_->RunCommand(QStringLiteral("新增"));
  entry_->RunCommand(QStringLiteral("新增"));  // three lines: the second has a line above and below
  QLineEdit* editor = Click(2, cashier::k借方金额);
  ASSERT_EQ(editor, entry_->STextBox1);
  Type(editor, QString::fromUtf8(c.typed));
  test_support::InEventLoop([&] {
    switch (c.way) {
      case Way::Enter: QTest::keyClick(editor, Qt::Key_Return); break;
      case Way::Tab: QTest::keyClick(editor, Qt::Key_Tab); break;
      case Way::ShiftTab: QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier); break;
      case Way::Up: QTest::keyClick(editor, Qt::Key_Up); break;
      case Way::Down: QTest::keyClick(editor, Qt::Key_Down); break;
      case Way::Esc: QTest::keyClick(editor, Qt::Key_Escape); break;
      case Way::ClickCell: QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(2, cashier::k摘要)); break;
      case Way::ClickTitle: QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(0, cashier::k贷方金额)); break;
      case Way::Button: {
        // 导出 asks for a file once the cell is left; the clerk cancels.
        std::optional<ui::ScriptedReplies> cancelled;
        if (!c.refused) cancelled.emplace().PushCancel();
        entry_->RunCommand(QStringLiteral("导出"));
        break;
      }
      case Way::ClickOutside: QTest::mouseClick(outside, Qt::LeftButton); break;
    }
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 30000));
  const QStringList refusal{cashier::RefusedTextWarning(2, cashier::k借方金额, QString::fromUtf8(c.typed))};
  EXPECT_EQ(boxes.prompts, c.refused ? refusal : QStringList()) << "one refusal, on leaving the cell";
  EXPECT_FALSE(boxes.unanswered);
  // The window manager gives the frame back its activation once a box has gone.
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  data::Recordset& rows = *entry_->Batch()->Records();
  rows.MoveFirst();
  rows.MoveNext();
  const automation::Variant value = rows.Fields().Item(cashier::k借方金额).Value();
  const QString stored = value.isNull() ? QStringLiteral("∅") : cashier::FieldDisplayText(cashier::k借方金额, value);
  if (c.way != Way::ClickOutside || !c.refused) {
    EXPECT_EQ(stored, QString::fromUtf8(c.stored));
  }
  if (c.refused) {
    EXPECT_EQ(QApplication::focusWidget(), entry_->STextBox1) << "the editor keeps the keys";
    EXPECT_EQ(entry_->STextBox1->text(), QString::fromUtf8(c.typed)) << "the typing is kept";
  }
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  Type(focus, QStringLiteral("9"));
  if (c.row < 0) {
    EXPECT_EQ(focus, outside);
    EXPECT_EQ(outside->text(), QString::fromUtf8(c.holds));
  } else {
    QLineEdit* open = OpenLine();
    ASSERT_NE(open, nullptr) << "the key opened or went into an editor";
    EXPECT_EQ(QApplication::focusWidget(), open);
    EXPECT_EQ(open->text(), QString::fromUtf8(c.holds));
    EXPECT_EQ(Grid().Row(), c.row);
    EXPECT_EQ(Grid().Col(), c.col);
  }
  // Back in the window, nothing typed is dropped by its activation.
  cashier::BringForward(entry_);
  QApplication::processEvents();
  if (c.way == Way::ClickOutside) {
    EXPECT_EQ(Grid().TextMatrix(2, cashier::k借方金额), QString::fromUtf8(c.typed)) << "left as typed";
  }
  delete outside->parentWidget();
}

constexpr int kDebit = cashier::k借方金额;

INSTANTIATE_TEST_SUITE_P(
    Ways, LeftAmountTest,
    ::testing::Values(
        LeftAmount{"good, Enter", Way::Enter, "12.5", "12.50", false, 3, kDebit, "9"},
        LeftAmount{"good, Tab", Way::Tab, "12.5", "12.50", false, 2, cashier::k贷方金额, "9"},
        LeftAmount{"good, Shift+Tab", Way::ShiftTab, "12.5", "12.50", false, 2, cashier::k结算号, "9"},
        LeftAmount{"good, Up", Way::Up, "12.5", "12.50", false, 1, kDebit, "9"},
        LeftAmount{"good, Down", Way::Down, "12.5", "12.50", false, 3, kDebit, "9"},
        LeftAmount{"good, Esc", Way::Esc, "12.5", "∅", false, 2, kDebit, "9"},
        LeftAmount{"good, a click on another cell", Way::ClickCell, "12.5", "12.50", false, 2, cashier::k摘要, "9"},
        LeftAmount{"good, a click on the title row", Way::ClickTitle, "12.5", "12.50", false, 2, kDebit, "9"},
        LeftAmount{"good, a window's button", Way::Button, "12.5", "12.50", false, 2, kDebit, "12.59"},
        LeftAmount{"good, a click outside the window", Way::ClickOutside, "12.5", "12.50", false, -1, 0, "9"},
        LeftAmount{"bad, Enter", Way::Enter, "1,5", "∅", true, 2, kDebit, "9"},
        LeftAmount{"bad, Tab", Way::Tab, "1,5", "∅", true, 2, kDebit, "9"},
        LeftAmount{"bad, Shift+Tab", Way::ShiftTab, "1,5", "∅", true, 2, kDebit, "9"},
        LeftAmount{"bad, Up", Way::Up, "1,5", "∅", true, 2, kDebit, "9"},
        LeftAmount{"bad, Down", Way::Down, "1,5", "∅", true, 2, kDebit, "9"},
        LeftAmount{"bad, Esc", Way::Esc, "1,5", "∅", false, 2, kDebit, "9"},
        LeftAmount{"bad, a click on another cell", Way::ClickCell, "1,5", "∅", true, 2, kDebit, "9"},
        LeftAmount{"bad, a click on the title row", Way::ClickTitle, "1,5", "∅", true, 2, kDebit, "9"},
        LeftAmount{"bad, a window's button", Way::Button, "1,5", "∅", true, 2, kDebit, "9"},
        LeftAmount{"bad, a click outside the window", Way::ClickOutside, "1,5", "∅", false, -1, 0, "9"}));

}  // namespace

namespace {

// A hand's clicks and keys as the window system queues them for the program: delivered to the
// frame's window in order, each to what is under the mouse or has the focus when the loop gets to
// it, however far behind the hand the loop has fallen.
class QueuedHand {
 public:
  explicit QueuedHand(QWidget& window) : window_(*window.windowHandle()), top_(window) {}
  void Click(QWidget* widget, const QPoint& at) {
    const QPointF local = widget->mapTo(&top_, at);
    const QPointF global = widget->mapToGlobal(at);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
      Queue(new QMouseEvent(type, local, local, global, Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
  }
  void Type(const QString& text) {
    for (const QChar c : text) Key(Qt::Key_unknown, QString(c));
  }
  void Key(Qt::Key key, const QString& text = QString()) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) Queue(new QKeyEvent(type, key, Qt::NoModifier, text));
  }
  // Lets the loop catch up with everything queued, and with what that work queued in turn.
  void Deliver() {
    auto done = std::make_shared<bool>(false);
    QTimer::singleShot(0, [done] { *done = true; });  // runs once the queue before it is through
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }, 30000));
    QApplication::processEvents();
  }

 private:
  void Queue(QEvent* event) {
    QSpontaneKeyEvent::setSpontaneous(event);
    QCoreApplication::postEvent(&window_, event);
  }
  QWindow& window_;
  QWidget& top_;
};

// The journal typed line by line with clicks while the loop lags behind: each line's clicks and
// keys wait in the queue before the loop gets to the first. Every value lands in the cell clicked
// before it, whenever the editor of the cell before closes.
TEST_F(EntryCellKeys, ValuesTypedAfterClicksLandInTheCellsClickedHoweverLateTheLoopGetsToThem) {
  ui::ScriptedReplies replies;
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  const struct {
    const char* date;
    const char* summary;
    const char* settlement;  // typed into the list, which takes the item it begins
    const char* taken;
    const char* debit;
    const char* shown;  // the amount as the grid shows a stored one
  } lines[] = {{"2016-01-05", "收销售款", "现金", "现金", "1,200.00", "1,200.00"},
               {"2016-01-06", "付办公用品", "网", "网上银行", "35.5", "35.50"},
               {"2016-01-07", "付广告费", "转", "转账支票", "880", "880.00"},
               {"2016-01-08", "收货款", "电", "电汇", "0.5", "0.50"}};
  QueuedHand hand(frame);
  int row = 0;
  for (const auto& line : lines) {
    if (++row > 1) entry_->RunCommand(QStringLiteral("新增"));
    for (const auto& [col, text] : std::initializer_list<std::pair<int, const char*>>{
             {cashier::k日期, line.date}, {cashier::k摘要, line.summary}, {cashier::k结算方式, line.settlement},
             {cashier::k借方金额, line.debit}}) {
      hand.Click(Grid().viewport(), CellCentre(row, col));
      hand.Type(QString::fromUtf8(text));
    }
    hand.Click(Grid().viewport(), CellCentre(row, cashier::k备注));  // leaves the amount
    hand.Deliver();
  }
  EXPECT_TRUE(replies.Requests().isEmpty());
  data::Recordset& rows = *entry_->Batch()->Records();
  ASSERT_EQ(rows.RecordCount(), long(std::size(lines)));
  rows.MoveFirst();
  for (const auto& line : lines) {
    SCOPED_TRACE(line.summary);
    const auto stored = [&](int field) {
      const automation::Variant value = rows.Fields().Item(field).Value();
      return value.isNull() ? QStringLiteral("∅") : cashier::FieldDisplayText(field, value);
    };
    EXPECT_EQ(stored(cashier::k日期), QString::fromUtf8(line.date));
    EXPECT_EQ(stored(cashier::k摘要), QString::fromUtf8(line.summary));
    EXPECT_EQ(stored(cashier::k结算方式), QString::fromUtf8(line.taken));
    EXPECT_EQ(stored(cashier::k借方金额), QString::fromUtf8(line.shown));
    EXPECT_TRUE(stored(cashier::k备注).isEmpty() || stored(cashier::k备注) == QStringLiteral("∅")) << "nothing typed into 备注";
    rows.MoveNext();
  }
}

}  // namespace
