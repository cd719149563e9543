// The journal entry grid takes a clerk's keys as every grid of the program does: what is typed after
// one click goes into the cell, Enter commits and moves down, Tab right, Shift+Tab left, Esc cancels, a click elsewhere commits; a typed amount or
// date is stored as typed or refused once, in a real message box, with the editor left as it was.
// Driven offscreen with real mouse clicks and key presses into the window shown in the frame.

#include <QApplication>
#include <QCalendarWidget>
#include <QPointer>
#include <QTest>

#include "cashier/cashier_fixture.h"
#include "cashier/entry_window.h"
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
  // Mended and committed: stored as typed, the row's last cell done.
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("1,234.50"));
  Press(editor, Qt::Key_Return);
  EXPECT_EQ(boxes.prompts.size(), 1);
  EXPECT_EQ(Stored(cashier::k借方金额), QStringLiteral("1,234.50"));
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
