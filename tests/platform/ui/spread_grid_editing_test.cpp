// The grid's cells as a clerk edits them: one line per text cell with the spreadsheet's keys,
// an open editor that repaints leave alone, number and date cells that store what was typed or
// refuse it with one message, and the dates of a column shown one way.
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/ui/cell_texts.h"
#include "platform/ui/date_cell_editor.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/spread_view.h"
#include "support/typed_text.h"

namespace {

using ui::SpreadCellType;
using ui::SpreadGrid;

struct Sheet {
  Sheet(int rows, int cols) {
    grid.SetMaxCols(cols);
    grid.SetMaxRows(rows);
    grid.resize(600, 300);
    grid.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }
  QModelIndex Index(int col, int row) const { return grid.View()->model()->index(row - 1, col - 1); }
  QString Shown(int col, int row) const { return Index(col, row).data(Qt::DisplayRole).toString(); }
  // F2 on a cell, as a user opens its editor from the keyboard; gives the editor.
  QLineEdit* Open(int col, int row) {
    grid.SetActiveCell(col, row);
    grid.View()->setFocus();
    QTest::keyClick(grid.View(), Qt::Key_F2);
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
  }
  QPoint Current() const { return {grid.ActiveCol(), grid.ActiveRow()}; }
  SpreadGrid grid;
};

struct KeyCase {
  const char* what;
  SpreadCellType type;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* stored;  // the cell's text after the key
  QPoint current;      // the current cell after it
};

class CellKeysTest : public ::testing::TestWithParam<KeyCase> {};

// "Beta Co" in the middle cell of three by three; F2, End, " Ltd", then the key.
TEST_P(CellKeysTest, ATextCellEditsOneLineAndItsKeysCommitMoveOrCancel) {
  const KeyCase& c = GetParam();
  Sheet s(3, 3);
  s.grid.SetCellType(2, -1, c.type);
  s.grid.SetText(2, 2, QStringLiteral("Beta Co"));
  QLineEdit* edit = s.Open(2, 2);
  ASSERT_NE(edit, nullptr) << c.what << ": a one-line editor";
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, QStringLiteral(" Ltd"));
  QTest::keyClick(edit, c.key, c.modifiers);
  QCoreApplication::processEvents();
  EXPECT_EQ(s.grid.Text(2, 2), QString::fromUtf8(c.stored)) << c.what;
  EXPECT_EQ(s.Current(), c.current) << c.what;
  EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << c.what << ": the editor is closed";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CellKeysTest,
    ::testing::Values(
        KeyCase{"Enter commits and moves down", SpreadCellType::Edit, Qt::Key_Return, {}, "Beta Co Ltd", {2, 3}},
        KeyCase{"the keypad's Enter as well", SpreadCellType::Edit, Qt::Key_Enter, Qt::KeypadModifier, "Beta Co Ltd", {2, 3}},
        KeyCase{"Tab commits and moves right", SpreadCellType::Edit, Qt::Key_Tab, {}, "Beta Co Ltd", {3, 2}},
        KeyCase{"Shift+Tab commits and moves left", SpreadCellType::Edit, Qt::Key_Backtab, Qt::ShiftModifier, "Beta Co Ltd", {1, 2}},
        KeyCase{"Esc keeps the old text", SpreadCellType::Edit, Qt::Key_Escape, {}, "Beta Co", {2, 2}},
        KeyCase{"a multi-line cell: Enter stores no line break", SpreadCellType::MultiLine, Qt::Key_Return, {}, "Beta Co Ltd", {2, 3}},
        KeyCase{"a multi-line cell: Tab stores no tab", SpreadCellType::MultiLine, Qt::Key_Tab, {}, "Beta Co Ltd", {3, 2}},
        KeyCase{"a multi-line cell: Esc keeps the old text", SpreadCellType::MultiLine, Qt::Key_Escape, {}, "Beta Co", {2, 2}}));

TEST(CellEditingTest, EnterOnTheLastRowAndTabInTheLastColumnStayInTheSheet) {
  Sheet s(2, 2);
  QLineEdit* edit = s.Open(2, 2);
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, QStringLiteral("last"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(s.grid.Text(2, 2), QStringLiteral("last"));
  EXPECT_EQ(s.Current(), QPoint(2, 2));
  s.grid.SetColHidden(2, true);
  edit = s.Open(1, 1);
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, QStringLiteral("first"));
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(s.grid.Text(1, 1), QStringLiteral("first"));
  EXPECT_EQ(s.Current(), QPoint(1, 1)) << "a hidden column is no cell to move to";
}

TEST(CellEditingTest, ALineBreakOfAMultiLineTextIsKeptShownAndTypedWithAltEnter) {
  Sheet s(2, 1);
  s.grid.SetCellType(1, -1, SpreadCellType::MultiLine);
  s.grid.SetText(1, 1, QStringLiteral("北京市\r\n海淀区"));
  EXPECT_EQ(s.Shown(1, 1), QStringLiteral("北京市\r\n海淀区")) << "the cell's text is what it holds";
  QLineEdit* edit = s.Open(1, 1);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QStringLiteral("北京市\u21B5海淀区"));
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClick(edit, Qt::Key_Return, Qt::AltModifier);
  QTest::keyClicks(edit, QStringLiteral("No. 8"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(s.grid.Text(1, 1), QStringLiteral("北京市\r\n海淀区\r\nNo. 8")) << "breaks of the kind the text had";

}

TEST(CellEditingTest, ATextWithALineBreakPaintsOnOneLineWithTheBreakMarked) {
  Sheet s(3, 2);
  s.grid.SetCellType(1, -1, SpreadCellType::MultiLine);
  s.grid.SetColWidth(1, 2400);
  s.grid.SetText(1, 2, QStringLiteral("Beta Co Ltd\n"));
  s.grid.SetText(1, 3, QStringLiteral("Beta Co Ltd\u21B5"));
  s.grid.SetActiveCell(2, 1);
  const QImage shot = s.grid.View()->viewport()->grab().toImage();
  const QRect broken = s.grid.View()->visualRect(s.Index(1, 2)), marked = s.grid.View()->visualRect(s.Index(1, 3));
  ASSERT_EQ(broken.size(), marked.size());
  EXPECT_EQ(shot.copy(broken), shot.copy(marked)) << "the break shows as the mark, the name whole beside it";
}

TEST(CellEditingTest, RepaintingTheRowsOfAnOpenEditorLeavesItsTypingAlone) {
  Sheet s(3, 2);
  s.grid.SetText(2, 2, QStringLiteral("Beta Co"));
  QLineEdit* edit = s.Open(2, 2);
  ASSERT_NE(edit, nullptr);
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, QStringLiteral(" Ltd"));
  // The pointer passes over the rows on its way to a button: each is repainted in its colour.
  for (int row : {1, 2, 3, 2}) s.grid.RefreshRows(row, row);
  s.grid.SetText(1, 2, QStringLiteral("另一格"));
  QCoreApplication::processEvents();
  EXPECT_EQ(edit->text(), QStringLiteral("Beta Co Ltd"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(s.grid.Text(2, 2), QStringLiteral("Beta Co Ltd"));
}

// ---- number cells ----

std::shared_ptr<data::Recordset> Amounts() {
  auto rs = data::Recordset::Create();
  rs->Fields().Append(QStringLiteral("金额"), data::AdoType::Currency);
  rs->Fields().Append(QStringLiteral("数量"), data::AdoType::Double);
  rs->Open();
  rs->AddNew();
  rs->Fields().Item(0).SetValue(automation::Variant(QStringLiteral("10")));
  rs->Fields().Item(1).SetValue(automation::Variant(QStringLiteral("2")));
  rs->Update();
  return rs;
}

TEST(CellEditingTest, ANumberItsFieldCannotKeepIsRefusedNamingTheColumnAndTheEditorStays) {
  Sheet s(1, 1);
  auto rs = Amounts();
  s.grid.SetDataSource(rs);
  s.grid.SetCellType(-1, -1, SpreadCellType::Number);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  QLineEdit* edit = s.Open(2, 1);
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("99999999999999999"));
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("“数量”"))) << replies.LastRequest().prompt.toStdString();
  EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), edit) << "the typing stays to be mended";
  QTest::keyClick(edit, Qt::Key_Escape);
  rs->MoveFirst();
  EXPECT_EQ(rs->Fields().Item(1).Value().toDouble(), 2.0);

  edit = s.Open(1, 1);
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("922337203685477.5807"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(replies.Requests().size(), 1) << "the largest amount is taken";
  rs->MoveFirst();
  EXPECT_EQ(rs->Fields().Item(0).Value().rawCurrency(), INT64_C(9223372036854775807)) << "exactly as typed";
}

// Accepts every message box that shows while it lives, as a clerk reads it and presses 确定 once
// it has come to the front (so the editor has lost the focus to it), and keeps their texts.
class BoxWatcher {
 public:
  BoxWatcher() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      // A box the platform never brings to the front is answered all the same, after a while.
      if (QApplication::activeWindow() != box && ++waited_ < 200) return;
      waited_ = 0;
      if (seen_.isEmpty() || seen_.back() != box) {
        seen_.push_back(box);
        texts.push_back(box->text());
      }
      if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
    });
    timer_.start();
  }
  QStringList texts;

 private:
  QTimer timer_;
  int waited_ = 0;
  QList<QPointer<QMessageBox>> seen_;
};

// `commit` meets the amount 99999999999999999 typed into `edit`: one real box names 金额, and the
// editor stays open with the focus and the typing while nothing reaches the recordset.
void ExpectRefusedAndKept(Sheet& s, const QPointer<QLineEdit>& edit, data::Recordset& rs, const std::function<void()>& commit) {
  {
    BoxWatcher boxes;
    commit();
    QTest::qWait(100);  // time for a second box, were one queued
    ASSERT_EQ(boxes.texts.size(), 1) << "one refusal, one message: " << boxes.texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("“金额”"))) << boxes.texts[0].toStdString();
  }
  ASSERT_FALSE(edit.isNull()) << "the editor stays open";
  EXPECT_EQ(s.grid.focusWidget(), edit) << "and has the focus of its window back";
  EXPECT_EQ(edit->text(), QStringLiteral("99999999999999999")) << "as the clerk left it";
  rs.MoveFirst();
  EXPECT_EQ(rs.Fields().Item(0).Value().toDouble(), 10.0) << "nothing was committed";
}

TEST(CellEditingTest, ARefusedNumberCommittedByEnterOrTabShowsOneRealBoxAndTheEditorWaitsWithTheTyping) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
    Sheet s(1, 1);
    auto rs = Amounts();
    s.grid.SetDataSource(rs);
    s.grid.SetCellType(-1, -1, SpreadCellType::Number);
    s.grid.activateWindow();
    QPointer<QLineEdit> edit = s.Open(1, 1);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("99999999999999999"));
    ASSERT_NO_FATAL_FAILURE(ExpectRefusedAndKept(s, edit, *rs, [&] { QTest::keyClick(edit, key); }));

    // The refused text waits selected, as a spreadsheet leaves it: the amount typed again replaces it.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("99999999999999999"));
    QTest::keyClicks(edit, QStringLiteral("1234.5"));
    QTest::keyClick(edit, key);
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields().Item(0).Value().rawCurrency(), INT64_C(12345000)) << "the sound amount is stored";
    EXPECT_EQ(s.grid.Text(1, 1), QStringLiteral("1234.5"));
  }
}

TEST(CellEditingTest, ACommandThatCommitsTheCellFirstStopsAtARefusalWithOneRealBoxAndTheTypingKept) {
  Sheet s(1, 1);
  auto rs = Amounts();
  s.grid.SetDataSource(rs);
  s.grid.SetCellType(-1, -1, SpreadCellType::Number);
  s.grid.activateWindow();
  EXPECT_TRUE(s.grid.CommitEdit()) << "no cell open: nothing to stop";
  QPointer<QLineEdit> edit = s.Open(1, 1);
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("99999999999999999"));
  ASSERT_NO_FATAL_FAILURE(
      ExpectRefusedAndKept(s, edit, *rs, [&] { EXPECT_FALSE(s.grid.CommitEdit()) << "the command that asked stops"; }));

  EXPECT_EQ(edit->selectedText(), QStringLiteral("99999999999999999")) << "the refused text waits selected";
  QTest::keyClicks(edit, QStringLiteral("1234.5"));
  EXPECT_TRUE(s.grid.CommitEdit());
  rs->MoveFirst();
  EXPECT_EQ(rs->Fields().Item(0).Value().rawCurrency(), INT64_C(12345000)) << "the sound amount is stored";
  EXPECT_EQ(s.Current(), QPoint(1, 1)) << "in the cell it was typed into";
  EXPECT_TRUE(edit.isNull() || !edit->isVisible()) << "the editor closed";
}

// ---- a date with its time in a narrow column ----

struct FitCase {
  const char* what;
  const char* shown;
  const char* room;    // the text whose width is the room
  const char* fitted;
};

class DateFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(DateFitTest, ADateWithItsTimeShowsWhatFitsNeverACutTime) {
  const FitCase& c = GetParam();
  const QFontMetrics metrics(QApplication::font());
  EXPECT_EQ(ui::FittingDateText(QString::fromUtf8(c.shown), metrics, metrics.horizontalAdvance(QString::fromUtf8(c.room))),
            QString::fromUtf8(c.fitted))
      << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Fits, DateFitTest,
    ::testing::Values(FitCase{"room for all of it", "2027-04-25 10:30:00", "2027-04-25 10:30:00", "2027-04-25 10:30:00"},
                      FitCase{"room for the minutes", "2027-04-25 10:30:00", "2027-04-25 10:30:0", "2027-04-25 10:30"},
                      FitCase{"room for the day", "2027-04-25 10:30:00", "2027-04-25 10:3", "2027-04-25"},
                      FitCase{"less room than the day needs: the day, cut by the grid", "2027-04-25 10:30:00", "2027", "2027-04-25"},
                      FitCase{"a text that is no date stays", "待定 2027-04-25 10:30", "待定", "待定 2027-04-25 10:30"},
                      FitCase{"a day alone stays", "2027-04-25", "2027", "2027-04-25"}));

// The grid's delegate, its painting options opened to the test.
struct DelegateProbe : ui::SpreadDelegate {
  using SpreadDelegate::SpreadDelegate;
  QString ShownIn(QTableView* view, const QModelIndex& index) const {
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.widget = view;
    option.rect = view->visualRect(index);
    initStyleOption(&option, index);
    return option.text;
  }
};

TEST(CellEditingTest, ANarrowColumnOfDatesWithTimesShowsWhatFitsAndTheEditorTheWholeTime) {
  Sheet s(2, 2);
  s.grid.SetCellType(1, -1, SpreadCellType::Date);
  s.grid.SetText(1, 1, QStringLiteral("2026-05-20 10:30"));
  s.grid.SetText(1, 2, QStringLiteral("2027-04-25"));
  s.grid.SetText(2, 1, QStringLiteral("2027-04-25 10:30:00"));  // a text column shows its text as it is
  const QFontMetrics metrics(s.grid.View()->font());
  // As wide as the day and a little: a template's date column, made before a time was typed into it.
  s.grid.SetColWidth(1, (metrics.horizontalAdvance(QStringLiteral("2027-04-25")) + 16) * 15);
  s.grid.SetColWidth(2, (metrics.horizontalAdvance(QStringLiteral("2027-04-25")) + 16) * 15);
  const DelegateProbe probe(&s.grid);
  EXPECT_EQ(probe.ShownIn(s.grid.View(), s.Index(1, 1)), QStringLiteral("2026-05-20"));
  EXPECT_EQ(probe.ShownIn(s.grid.View(), s.Index(1, 2)), QStringLiteral("2027-04-25"));
  EXPECT_EQ(probe.ShownIn(s.grid.View(), s.Index(2, 1)), QStringLiteral("2027-04-25 10:30:00"));
  s.grid.SetColWidth(1, (metrics.horizontalAdvance(QStringLiteral("2027-04-25 10:30:00")) + 16) * 15);
  EXPECT_EQ(probe.ShownIn(s.grid.View(), s.Index(1, 1)), QStringLiteral("2026-05-20 10:30:00")) << "widened: all of it";
  QLineEdit* edit = s.Open(1, 1);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QStringLiteral("2026-05-20 10:30:00")) << "the editor shows the time whole";
}

// ---- what a typed number or date stores ----

// How the editor opens: F2 (its text all selected), F2 then End, F2 then Delete (emptied), or the
// first character typed on the cell itself.
enum class Opening { F2, F2ThenEnd, F2ThenDelete, TypingOver };

struct TypedCase {
  const char* what;
  SpreadCellType type;
  const char* before;  // the cell's text
  Opening opening;
  const char* typed;   // nothing typed: ""
  Qt::Key key;
  const char* stored;  // the cell's text after the key; nullptr: refused, naming the column
};

class TypedCellTest : public ::testing::TestWithParam<TypedCase> {};

// Column 1 of a sheet with two rows, headed 金额 (two decimals shown, thousands grouped, a bill's
// range) or 出票日期.
TEST_P(TypedCellTest, ATypedNumberOrDateIsStoredAsTypedOrRefusedOnceNamingTheColumn) {
  const TypedCase& c = GetParam();
  Sheet s(2, 1);
  ui::SpreadCellFormat format;
  format.type = c.type;
  QString column = QStringLiteral("出票日期");
  if (c.type == SpreadCellType::Number) {
    column = QStringLiteral("金额");
    format.decimals = 2;
    format.thousands = true;
    format.range.minimum = QStringLiteral("-999999999999.99");
    format.range.maximum = QStringLiteral("999999999999.99");
  }
  s.grid.SetCellFormat(1, -1, format);
  s.grid.SetText(1, 0, column);
  s.grid.SetText(1, 1, QString::fromUtf8(c.before));
  QSignalSpy changes(&s.grid, &SpreadGrid::Change);
  ui::ScriptedReplies replies;
  if (!c.stored) replies.Push(ui::vbOK);
  const QString typed = QString::fromUtf8(c.typed);
  QLineEdit* edit = nullptr;
  if (c.opening == Opening::TypingOver) {
    s.grid.SetActiveCell(1, 1);
    s.grid.View()->setFocus();
    QTest::keyClicks(s.grid.View(), typed.left(1));
    edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr) << c.what << ": typing opens the editor";
    test_support::TypeText(edit, typed.mid(1));
  } else {
    edit = s.Open(1, 1);
    ASSERT_NE(edit, nullptr) << c.what;
    if (c.opening == Opening::F2ThenEnd) QTest::keyClick(edit, Qt::Key_End);
    if (c.opening == Opening::F2ThenDelete) QTest::keyClick(edit, Qt::Key_Delete);
    test_support::TypeText(edit, typed);
  }
  const QString left = edit->text();
  QTest::keyClick(edit, c.key);
  QCoreApplication::processEvents();
  if (c.stored) {
    EXPECT_EQ(s.grid.Text(1, 1), QString::fromUtf8(c.stored)) << c.what;
    EXPECT_TRUE(replies.Requests().isEmpty()) << c.what << ": no message";
    EXPECT_EQ(changes.size(), QString::fromUtf8(c.stored) == QString::fromUtf8(c.before) ? 0 : 1) << c.what;
    return;
  }
  ASSERT_EQ(replies.Requests().size(), 1) << c.what << ": one message";
  EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("“%1”").arg(column)))
      << c.what << ": " << replies.LastRequest().prompt.toStdString();
  EXPECT_EQ(QApplication::focusWidget(), edit) << c.what << ": the editor waits";
  EXPECT_EQ(edit->text(), left) << c.what << ": with the typing whole";
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(s.grid.Text(1, 1), QString::fromUtf8(c.before)) << c.what << ": the cell keeps its value";
  EXPECT_EQ(changes.size(), 0) << c.what;
}

constexpr SpreadCellType kNumber = SpreadCellType::Number;
constexpr SpreadCellType kDate = SpreadCellType::Date;

INSTANTIATE_TEST_SUITE_P(
    Typed, TypedCellTest,
    ::testing::Values(
        TypedCase{"a decimal comma", kNumber, "100", Opening::F2, "1,5", Qt::Key_Return, nullptr},
        TypedCase{"an exponent", kNumber, "100", Opening::F2, "1e3", Qt::Key_Return, nullptr},
        TypedCase{"an exponent, committed by Tab", kNumber, "100", Opening::F2, "1e3", Qt::Key_Tab, nullptr},
        TypedCase{"more places than the column shows", kNumber, "100", Opening::F2, "0.001", Qt::Key_Return, nullptr},
        TypedCase{"the places the column shows", kNumber, "100", Opening::F2, "0.01", Qt::Key_Return, "0.01"},
        TypedCase{"thousands grouped as shown", kNumber, "100", Opening::F2, "1,234.50", Qt::Key_Return, "1234.50"},
        TypedCase{"a comma in a wrong place", kNumber, "100", Opening::F2, "12,34", Qt::Key_Return, nullptr},
        TypedCase{"spaces around the number", kNumber, "100", Opening::F2, " 12 ", Qt::Key_Return, "12"},
        TypedCase{"a negative amount", kNumber, "100", Opening::F2, "-5", Qt::Key_Tab, "-5"},
        TypedCase{"typed over without F2", kNumber, "100", Opening::TypingOver, "250.5", Qt::Key_Return, "250.5"},
        TypedCase{"letters", kNumber, "100", Opening::F2, "12a", Qt::Key_Return, nullptr},
        TypedCase{"emptied", kNumber, "100", Opening::F2ThenDelete, "", Qt::Key_Return, ""},
        TypedCase{"more places than the column shows, from an import, left as it opened", kNumber, "12.3456", Opening::F2, "",
                  Qt::Key_Return, "12.3456"},
        TypedCase{"more places than the column shows, left by Tab", kNumber, "12.3456", Opening::F2, "", Qt::Key_Tab, "12.3456"},
        TypedCase{"a figure held grouped, left as it opened", kNumber, "1,234.5", Opening::F2, "", Qt::Key_Return, "1,234.5"},
        TypedCase{"a date with dashes", kDate, "2026-03-02", Opening::F2, "2026-05-20", Qt::Key_Return, "2026-05-20"},
        TypedCase{"another with dashes", kDate, "2026-03-02", Opening::F2, "2026-04-15", Qt::Key_Return, "2026-04-15"},
        TypedCase{"month and day of one digit", kDate, "2026-03-02", Opening::F2, "2026-5-20", Qt::Key_Return, "2026-05-20"},
        TypedCase{"slashes", kDate, "2026-03-02", Opening::F2, "2026/5/20", Qt::Key_Tab, "2026-05-20"},
        TypedCase{"points", kDate, "2026-03-02", Opening::F2, "2026.5.20", Qt::Key_Return, "2026-05-20"},
        TypedCase{"eight digits", kDate, "2026-03-02", Opening::F2, "20260520", Qt::Key_Return, "2026-05-20"},
        TypedCase{"in Chinese", kDate, "2026-03-02", Opening::F2, "2026年5月20日", Qt::Key_Return, "2026-05-20"},
        TypedCase{"typed over without F2", kDate, "2026-03-02", Opening::TypingOver, "2026-04-15", Qt::Key_Return, "2026-04-15"},
        TypedCase{"with a time", kDate, "2026-03-02", Opening::F2, "2026-05-20 10:30", Qt::Key_Return, "2026-05-20 10:30:00"},
        TypedCase{"no such day", kDate, "2026-03-02", Opening::F2, "2026-02-30", Qt::Key_Return, nullptr},
        TypedCase{"a two-digit year", kDate, "2026-03-02", Opening::F2, "26-5-20", Qt::Key_Return, nullptr},
        TypedCase{"words", kDate, "2026-03-02", Opening::F2, "待定", Qt::Key_Tab, nullptr},
        TypedCase{"appended to the date shown", kDate, "2026-03-02", Opening::F2ThenEnd, "5", Qt::Key_Return, nullptr},
        TypedCase{"left as it opened", kDate, "2026-3-2", Opening::F2, "", Qt::Key_Return, "2026-3-2"},
        TypedCase{"emptied", kDate, "2026-03-02", Opening::F2ThenDelete, "", Qt::Key_Return, ""},
        TypedCase{"an empty date left empty by Tab", kDate, "", Opening::F2, "", Qt::Key_Tab, ""},
        TypedCase{"an empty date left empty by Enter", kDate, "", Opening::F2, "", Qt::Key_Return, ""},
        TypedCase{"an empty date given one", kDate, "", Opening::F2, "2026-05-20", Qt::Key_Tab, "2026-05-20"},
        TypedCase{"a cell that holds no date, left as it opened", kDate, "待定", Opening::F2, "", Qt::Key_Tab, "待定"}));

// ---- date cells ----

struct DateCase {
  const char* what;
  std::vector<const char*> stored;
  std::vector<const char*> shown;
};

class DateColumnTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateColumnTest, AColumnShowsAllItsDatesOneWay) {
  const DateCase& c = GetParam();
  Sheet s(int(c.stored.size()), 1);
  s.grid.SetCellType(1, -1, SpreadCellType::Date);
  for (size_t r = 0; r < c.stored.size(); ++r) s.grid.SetText(1, int(r) + 1, QString::fromUtf8(c.stored[r]));
  for (size_t r = 0; r < c.shown.size(); ++r)
    EXPECT_EQ(s.Shown(1, int(r) + 1), QString::fromUtf8(c.shown[r])) << c.what << ", row " << r + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DateColumnTest,
    ::testing::Values(
        DateCase{"days alone", {"2026-3-1", "2026-12-31"}, {"2026-03-01", "2026-12-31"}},
        DateCase{"one time shows every time", {"2026-3-1 10:30:00", "2026-12-31"}, {"2026-03-01 10:30:00", "2026-12-31 00:00:00"}},
        DateCase{"a second before midnight", {"2026-12-31 23:59:59"}, {"2026-12-31 23:59:59"}},
        DateCase{"the day of date zero", {"0:00:00", "2026-3-1"}, {"1899-12-30", "2026-03-01"}},
        DateCase{"an empty cell and a text that is no date", {"", "待定", "2026-3-1"}, {"", "待定", "2026-03-01"}}));

TEST(CellEditingTest, ADateWithATimeKeepsItsTimeThroughTheEditor) {
  Sheet s(2, 1);
  s.grid.SetCellType(1, -1, SpreadCellType::Date);
  s.grid.SetText(1, 1, QStringLiteral("2026-3-1 10:30:00"));
  QLineEdit* edit = s.Open(1, 1);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QStringLiteral("2026-03-01 10:30:00")) << "the editor shows what the column shows";
  edit->setCursorPosition(9);  // in the day
  QTest::keyClick(edit, Qt::Key_Up);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(s.grid.Text(1, 1), QStringLiteral("2026-03-02 10:30:00"));
}

TEST(CellEditingTest, UpAndDownStepThePartOfTheDateUnderTheCaret) {
  Sheet s(2, 1);
  s.grid.SetCellType(1, -1, SpreadCellType::Date);
  s.grid.SetText(1, 1, QStringLiteral("2026-03-02"));
  QLineEdit* edit = s.Open(1, 1);
  ASSERT_NE(edit, nullptr);
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->text(), QStringLiteral("2026-03-03")) << "at the end: the day";
  edit->setCursorPosition(6);
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_EQ(edit->text(), QStringLiteral("2026-02-03")) << "in the month";
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->text(), QStringLiteral("2027-02-03")) << "in the year";
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(s.grid.Text(1, 1), QStringLiteral("2027-02-03"));

  edit = s.Open(1, 2);
  ASSERT_NE(edit, nullptr);
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))) << "an empty date starts from today";
}

TEST(CellEditingTest, TheCalendarPicksTheDayAndKeepsTheTime) {
  Sheet s(2, 1);
  s.grid.SetCellType(1, -1, SpreadCellType::Date);
  s.grid.SetText(1, 1, QStringLiteral("2026-03-02 10:30:00"));
  auto* edit = qobject_cast<ui::DateCellEditor*>(s.Open(1, 1));
  ASSERT_NE(edit, nullptr);
  QTest::keyClick(edit, Qt::Key_F4);
  QCalendarWidget* calendar = edit->Calendar();
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(calendar));
  EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 2)) << "it opens on the cell's day";
  calendar->setSelectedDate(QDate(2026, 3, 18));
  emit calendar->clicked(QDate(2026, 3, 18));
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), edit) << "the editor is still open";
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(s.grid.Text(1, 1), QStringLiteral("2026-03-18 10:30:00"));
}

TEST(CellEditingTest, ADoubleClickOnAnEmptyDateLeavesNoEdit) {
  Sheet s(2, 2);
  s.grid.SetCellType(1, -1, SpreadCellType::Date);
  QSignalSpy changes(&s.grid, &SpreadGrid::Change);
  const QPoint at = s.grid.View()->visualRect(s.Index(1, 1)).center();
  QTest::mouseClick(s.grid.View()->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(s.grid.View()->viewport(), Qt::LeftButton, {}, at);
  ASSERT_NE(s.grid.View()->viewport()->findChild<QLineEdit*>(), nullptr) << "the double-click opens the editor";
  // The window opened by the double-click takes the focus; here the grid itself does.
  s.grid.View()->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(s.grid.Text(1, 1), QString());
  EXPECT_EQ(changes.size(), 0) << "no edit waits to be saved";
}

}  // namespace
