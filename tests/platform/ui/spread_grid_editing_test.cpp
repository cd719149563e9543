// The grid's cells as a clerk edits them: one line per text cell with the spreadsheet's keys,
// an open editor that repaints leave alone, number cells that keep exactly what they take, and
// the dates of a column shown one way.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/ui/cell_texts.h"
#include "platform/ui/number_cells.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"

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

struct NumberCase {
  const char* what;
  ui::NumberRange range;
  const char* typed;
  bool taken;
};

class NumberRefusalTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberRefusalTest, ANumberIsTakenOnlyWhenItsColumnKeepsItExactly) {
  const NumberCase& c = GetParam();
  const std::optional<QString> refusal = ui::NumberRefusal(QString::fromUtf8(c.typed), c.range, QStringLiteral("金额"));
  EXPECT_EQ(!refusal.has_value(), c.taken) << c.what;
  if (refusal) {
    EXPECT_TRUE(refusal->contains(QStringLiteral("金额"))) << c.what << ": " << refusal->toStdString();
  }
}

const ui::NumberRange kMoney = ui::FieldNumberRange(data::AdoType::Currency);
const ui::NumberRange kDouble = ui::FieldNumberRange(data::AdoType::Double);
const ui::NumberRange kLong = ui::FieldNumberRange(data::AdoType::Integer);
ui::NumberRange BillColumn() {
  ui::NumberRange range;
  range.minimum = QStringLiteral("-999999999999.99");
  range.maximum = QStringLiteral("999999999999.99");
  return ui::Narrower(range, kDouble);
}
const ui::NumberRange kBill = BillColumn();

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberRefusalTest,
    ::testing::Values(
        NumberCase{"the largest money amount", kMoney, "922337203685477.5807", true},
        NumberCase{"one ten-thousandth more", kMoney, "922337203685477.5808", false},
        NumberCase{"the smallest money amount", kMoney, "-922337203685477.5808", true},
        NumberCase{"one ten-thousandth less", kMoney, "-922337203685477.5809", false},
        NumberCase{"seventeen nines of money", kMoney, "99999999999999999", false},
        NumberCase{"money with four places", kMoney, "12.3456", true},
        NumberCase{"money with five places", kMoney, "12.34567", false},
        NumberCase{"trailing zeros are no places", kMoney, "12.345600", true},
        NumberCase{"an exponent is no plain number", kMoney, "1e300", false},
        NumberCase{"a decimal comma is no number", kMoney, "1,5", false},
        NumberCase{"words are no number", kMoney, "一百", false},
        NumberCase{"an empty cell", kMoney, "", true},
        NumberCase{"a point with no digit", kMoney, ".", false},
        NumberCase{"a signed fraction", kMoney, "-.5", true},
        NumberCase{"fifteen digits keep exactly in a double", kDouble, "123456789012345", true},
        NumberCase{"seventeen nines do not", kDouble, "99999999999999999", false},
        NumberCase{"leading zeros count for nothing", kDouble, "000123.450", true},
        NumberCase{"a bill's number column: its bound", kBill, "999999999999.99", true},
        NumberCase{"a bill's number column: above it", kBill, "1000000000000", false},
        NumberCase{"a bill's number column: below it", kBill, "-999999999999.991", false},
        NumberCase{"a long's largest", kLong, "2147483647", true},
        NumberCase{"a long's overflow", kLong, "2147483648", false},
        NumberCase{"a long takes no fraction", kLong, "12.5", false}));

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
  s.grid.SetActiveCell(1, 1);
  s.grid.View()->setFocus();
  QTest::keyClick(s.grid.View(), Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(s.grid.Text(1, 1), QStringLiteral("2026-03-01 10:30:00"));
}

}  // namespace
