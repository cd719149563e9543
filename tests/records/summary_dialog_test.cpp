// The summary scheme dialog over a real stored-bill window: its rows, marks and kinds, its
// schemes through the message and input boxes, and the statement it hands to the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTimer>
#include <QPushButton>
#include <QTest>

#include "platform/data/recordset.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "records/stored_bill_window.h"
#include "records/summary_command.h"
#include "records/summary_dialog.h"
#include "window_fixture.h"

namespace {

using records::Frm票据打印_票据汇总;

// Drives the summary dialog through its grid, combo boxes and buttons, then checks the Result it
// fills and the scheme rows it stores. A test opens a stored-bill window, builds the dialog on it
// and finds rows by column name, because the grid's order comes from the window's visible columns.
// The tests of RunSummaryCommand meet the dialog as a modal one, so its answer has to be scheduled
// before the call. Replies to message and input boxes are likewise queued before the click that
// raises the box.
class SummaryDialogTest : public records_test::WindowTest {
 protected:
  // Searches from row 1, since row 0 stands for no column, and gives -1 when no row carries the
  // name.
  int RowOf(Frm票据打印_票据汇总& dialog, const QString& column) {
    for (int r = 1; r < dialog.MSHFlexGrid1->Rows(); ++r)
      if (dialog.MSHFlexGrid1->TextMatrix(r, 1) == column) return r;
    return -1;
  }
};

// Answers the summary dialog as soon as it opens: 金额 summed (合计), then 确定.
void SumAmountWhenTheDialogOpens() {
  // The zero timer fires only once an event loop runs, so this has to be called before the command
  // that opens the dialog; the dialog's own modal loop then delivers the callback.
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<Frm票据打印_票据汇总*>(QApplication::activeModalWidget());
    // ASSERT_NE returns from the lambda alone: it records the failure and skips the click, but
    // does not end the test that scheduled it.
    ASSERT_NE(dialog, nullptr);
    for (int r = 1; r < dialog->MSHFlexGrid1->Rows(); ++r)
      if (dialog->MSHFlexGrid1->TextMatrix(r, 1) == "金额") dialog->MSHFlexGrid1->SetTextMatrix(r, 3, "合计");
    // Ends the modal loop the way a user does, which lets the waiting command go on with the
    // Result.
    dialog->BtnOK->click();
  });
}

// The amounts are chosen so that each group and the total differ: 甲 gives 10.5 + 4 = 14.5, 乙 gives
// 2, and the 合计 row 16.5.
TEST_F(SummaryDialogTest, RowsMarksKindsAndTheStatement) {
  AddCheque("甲", 10.5, "2026-01-01");
  AddCheque("乙", 2, "2026-01-02");
  AddCheque("甲", 4, "2026-01-03");
  records::Frm票据打印_票据查询* window = OpenWindow("票据查询 - 银行支票");
  Frm票据打印_票据汇总 dialog(*window, "单票汇总", "票据查询 - 银行支票");
  dialog.show();

  // One row per visible column, in the grid's order, numbered.
  QStringList names;
  for (int r = 1; r < dialog.MSHFlexGrid1->Rows(); ++r) {
    EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(r, 0), QString::number(r));
    names << dialog.MSHFlexGrid1->TextMatrix(r, 1);
  }
  // The expected names are read from the window itself, so the check holds whatever columns the
  // template has and fails if a hidden one slips in.
  QStringList visible;
  for (int c = 1; c <= window->GridColumns(); ++c)
    if (!window->fpSpread1()->ColHidden(c)) visible << window->HeaderText(c);
  EXPECT_EQ(names, visible);
  const int payee = RowOf(dialog, "收款人"), amount = RowOf(dialog, "金额");
  ASSERT_GT(payee, 0);
  ASSERT_GT(amount, 0);

  // 合计 only for a double-precision column.
  EXPECT_EQ(dialog.KindsFor(amount), (QStringList{"<无>", "统计", "合计"}));
  EXPECT_EQ(dialog.KindsFor(payee), (QStringList{"<无>", "统计"}));

  // The grouping mark is exclusive and toggles.
  dialog.CellDblClick(amount, 2);
  dialog.CellDblClick(payee, 2);
  EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(amount, 2), "");
  EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(payee, 2), "√");

  // The kind editor opens over the cell and writes the choice.
  dialog.CellDblClick(amount, 3);
  ASSERT_TRUE(dialog.SComboBox1->isVisible());
  // Setting the index in code does not emit activated, which Qt keeps for a user's choice, so the
  // signal is emitted by hand. Index 2 of <无>, 统计, 合计 is 合计.
  dialog.SComboBox1->setCurrentIndex(2);
  emit dialog.SComboBox1->activated(2);
  EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(amount, 3), "合计");

  dialog.BtnOK->click();
  EXPECT_TRUE(dialog.DialogResult);
  EXPECT_EQ(dialog.Result.MyGroup, " GROUP BY [收款人]");
  EXPECT_EQ(window->MySum, "") << "the window summarised keeps its own statement";
  QStringList rows;
  for (auto rs = Db().Execute(dialog.Result.MySum); !rs->Eof(); rs->MoveNext())
    rows << rs->Fields().Item(0).Value().toString() + "=" + rs->Fields().Item(1).Value().toString();
  // Only the total has a fixed place, at the end. The groups are looked up with contains, because
  // GROUP BY promises no order among them.
  EXPECT_EQ(rows.last(), "合计=16.5");
  EXPECT_TRUE(rows.contains("甲=14.5"));
  EXPECT_TRUE(rows.contains("乙=2"));
}

// The 分组 cells tick as check boxes do: one click, a double-click once, the space bar on the
// current cell; the mark stays on one row at most.
TEST_F(SummaryDialogTest, AGroupCellTicksWithOneClickAsACheckBoxDoes) {
  records::Frm票据打印_票据查询* window = OpenWindow("票据查询 - 银行支票");
  Frm票据打印_票据汇总 dialog(*window, "单票汇总", "票据查询 - 银行支票");
  dialog.show();
  // The clicks below aim at cell rectangles, which need a window that is really laid out.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ui::FlexGrid& grid = *dialog.MSHFlexGrid1;
  const int payee = RowOf(dialog, "收款人"), amount = RowOf(dialog, "金额");
  ASSERT_GT(payee, 0);
  ASSERT_GT(amount, 0);
  // Takes the grid's row number as the model's row, and works the point out anew at each step in
  // case the grid has scrolled.
  const auto centre = [&](int row) { return grid.visualRect(grid.model()->index(row, 2)).center(); };
  enum class Hand { Click, DoubleClick, Space };
  // The steps share one dialog, so each expected pair of marks follows from the step before;
  // reordering or dropping a step changes what the later ones should show.
  const struct {
    const char* what;
    Hand hand;
    int row;
    const char* payeeMark;
    const char* amountMark;
  } steps[] = {
      {"one click ticks 收款人", Hand::Click, payee, "√", ""},
      {"one click on 金额 moves the mark there", Hand::Click, amount, "", "√"},
      {"one click on the ticked cell clears it", Hand::Click, amount, "", ""},
      {"a double-click ticks once", Hand::DoubleClick, payee, "√", ""},
      {"the space bar on 金额's cell moves the mark", Hand::Space, amount, "", "√"},
      {"and again clears it", Hand::Space, amount, "", ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    switch (step.hand) {
      case Hand::Click: QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(step.row)); break;
      case Hand::DoubleClick:
        // As the window system gives a double-click: a click, then a press that is a double-click.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(step.row));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centre(step.row));
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, centre(step.row));
        break;
      case Hand::Space:
        // The key acts on the current cell, and the double-click before it left that on 收款人, so
        // row and column are both set here.
        grid.SetRow(step.row);
        grid.SetCol(2);
        grid.setFocus();
        // Keys go to the grid itself, while the mouse events above go to its viewport, which is
        // where a Qt scroll area receives them.
        QTest::keyClick(&grid, Qt::Key_Space);
        break;
    }
    QApplication::processEvents();
    // Both rows are read after each step, so a mark that reaches the new row without leaving the
    // old one is caught.
    EXPECT_EQ(grid.TextMatrix(payee, 2), QString::fromUtf8(step.payeeMark));
    EXPECT_EQ(grid.TextMatrix(amount, 2), QString::fromUtf8(step.amountMark));
    // Waits out the double-click interval, so that the next click is one of its own.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
  }
}

// Result is filled with dummy texts first, so the empty strings afterwards prove that both the
// refused 确定 and the cancel button clear it, and not that it was empty all along.
TEST_F(SummaryDialogTest, NothingMarkedWarnsAndCancelClears) {
  records::Frm票据打印_票据查询* window = OpenWindow("票据查询 - 银行支票");
  Frm票据打印_票据汇总 dialog(*window, "单票汇总", "票据查询 - 银行支票");
  dialog.Result.MySum = "x";
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  dialog.BtnOK->click();
  EXPECT_EQ(replies.LastRequest().prompt, "汇总条件为空！");
  EXPECT_FALSE(dialog.DialogResult);
  EXPECT_EQ(dialog.Result.MySum, "");
  dialog.Result.MyGroup = "y";
  dialog.BtnCancel->click();
  EXPECT_EQ(dialog.Result.MyGroup, "");
  EXPECT_FALSE(dialog.DialogResult);
}

TEST_F(SummaryDialogTest, SchemesSavedOverwrittenLoadedAndDeleted) {
  records::Frm票据打印_票据查询* window = OpenWindow("票据查询 - 银行支票");
  {
    // The inner block destroys this dialog and its replies, so the dialog built after it can know
    // the scheme only from the account set.
    Frm票据打印_票据汇总 dialog(*window, "单票汇总", "票据查询 - 银行支票");
    dialog.show();
    const int amount = RowOf(dialog, "金额");
    dialog.MSHFlexGrid1->SetTextMatrix(amount, 3, "合计");
    ui::ScriptedReplies replies;
    // The name holds an apostrophe to exercise quoting in the SQL and the prompts. The order of
    // replies matters: the text answers the name prompt, vbOK the message that follows it.
    replies.PushText("月'报");
    replies.Push(ui::vbOK);
    dialog.BtnSave->click();
    EXPECT_EQ(replies.Requests()[0].prompt, "将方案保存为：");
    EXPECT_EQ(replies.LastRequest().prompt, "保存成功！");
    // Saving again under the name asks; No keeps the stored scheme.
    dialog.MSHFlexGrid1->SetTextMatrix(amount, 3, "统计");
    replies.PushText("月'报");
    replies.Push(ui::vbNo);
    dialog.BtnSave->click();
    EXPECT_EQ(replies.LastRequest().prompt, "方案\"月'报\"已存在，是否覆盖？");
    EXPECT_TRUE(replies.Failures().isEmpty());
  }
  Frm票据打印_票据汇总 dialog(*window, "单票汇总", "票据查询 - 银行支票");
  dialog.show();
  // One entry shows that the declined second save added no scheme beside the first.
  ASSERT_EQ(dialog.PlanCombo->count(), 1);
  dialog.PlanCombo->setCurrentIndex(0);
  emit dialog.PlanCombo->activated(0);
  // The grid held 统计 when the overwrite was declined, so reading 合计 here means the first save
  // survived.
  EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(RowOf(dialog, "金额"), 3), "合计");
  EXPECT_TRUE(dialog.BtnDel->isEnabled());

  ui::ScriptedReplies replies;
  replies.Push(ui::vbYes);
  dialog.BtnDel->click();
  EXPECT_EQ(replies.LastRequest().prompt, "确定删除方案\"月'报\"吗？");
  EXPECT_EQ(dialog.PlanCombo->count(), 0);
  // Deleting a scheme also clears its marks from the grid, not just its entry in the combo box.
  EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(RowOf(dialog, "金额"), 3), "");
  EXPECT_FALSE(dialog.BtnDel->isEnabled());
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 汇总方案"), "0");
}

TEST_F(SummaryDialogTest, RowsMoveWithTheirMarks) {
  records::Frm票据打印_票据查询* window = OpenWindow("票据查询 - 银行支票");
  Frm票据打印_票据汇总 dialog(*window, "单票汇总", "票据查询 - 银行支票");
  dialog.show();
  EXPECT_FALSE(dialog.BtnUp->isEnabled());
  const QString first = dialog.MSHFlexGrid1->TextMatrix(1, 1), second = dialog.MSHFlexGrid1->TextMatrix(2, 1);
  dialog.MSHFlexGrid1->SetTextMatrix(1, 3, "统计");
  dialog.MSHFlexGrid1->SetRow(1);
  // The current row was set from code, so the buttons are refreshed explicitly before they are
  // read.
  dialog.UpdateMoveButtons();
  EXPECT_FALSE(dialog.BtnUp->isEnabled());
  EXPECT_TRUE(dialog.BtnDown->isEnabled());
  dialog.BtnDown->click();
  EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(1, 1), second);
  EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(2, 1), first);
  EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(2, 3), "统计");
  // The number belongs to the position and not to the column: the row that was 1 reads 2 after
  // moving down, while its name and kind travel with it.
  EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(2, 0), "2");
  // The current row follows the moved one, so pressing the button again would carry the same
  // column further.
  EXPECT_EQ(dialog.MSHFlexGrid1->Row(), 2);
  EXPECT_TRUE(dialog.BtnUp->isEnabled());
}

}  // namespace

namespace {

// Three window kinds share the 单票汇总 caption and only the lookup becomes 多票汇总. A template name
// after the dash is carried over unchanged.
TEST(SummaryCaption, TheFourReplacementsInOrder) {
  EXPECT_EQ(records::SummaryCaption("票据查询 - 银行支票"), "单票汇总 - 银行支票");
  EXPECT_EQ(records::SummaryCaption("批量套打 - 银行支票"), "单票汇总 - 银行支票");
  EXPECT_EQ(records::SummaryCaption("票据管理"), "单票汇总");
  EXPECT_EQ(records::SummaryCaption("多票联查"), "多票汇总");
}

// Each amount equals the bill's ID, so a sum tells which bills went into it.
TEST_F(SummaryDialogTest, CommandTakesEveryRowOfSeveralBlocksAndOpensANewWindow) {
  for (int i = 1; i <= 6; ++i) AddCheque(i % 2 ? "甲" : "乙", i, "2026-01-01");
  records::Frm票据打印_票据查询* window = OpenWindow("票据查询 - 银行支票");
  // One block: every record.
  QTableView* view = window->fpSpread1()->findChild<QTableView*>();
  ASSERT_NE(view, nullptr);
  // Rows are counted from 1 as in the grid and turned into the model's rows from 0. A block covers
  // the first two columns, so one row of it is still more than one cell.
  const auto select = [view](int row, int row2, QItemSelectionModel::SelectionFlags how) {
    view->selectionModel()->select(QItemSelection(view->model()->index(row - 1, 0), view->model()->index(row2 - 1, 1)),
                                   how);
  };
  select(2, 3, QItemSelectionModel::ClearAndSelect);
  EXPECT_TRUE(records::SelectedRecordIds(*window).empty());
  // Two blocks, one of two rows: all three rows.
  select(5, 5, QItemSelectionModel::Select);
  EXPECT_EQ(records::SelectedRecordIds(*window), (std::vector<long>{2, 3, 5}));

  // Has to come before the command, which does not return until the dialog is closed.
  SumAmountWhenTheDialogOpens();
  records::Frm票据打印_票据查询* summary = records::RunSummaryCommand(*window);
  ASSERT_NE(summary, nullptr);
  EXPECT_NE(summary, window);
  EXPECT_EQ(summary->Caption(), "单票汇总 - 银行支票");
  EXPECT_EQ(Scalar(summary->MySum), "10");  // 2 + 3 + 5
  EXPECT_EQ(window->Caption(), "票据查询 - 银行支票");
}

TEST_F(SummaryDialogTest, ALookupsSelectedBlocksAreSummarisedWholeWithAWordSaying) {
  for (int i = 1; i <= 6; ++i) AddCheque(i % 2 ? "甲" : "乙", i, "2026-01-01");
  records::Frm票据打印_票据查询* window = OpenWindow("票据查询 - 银行支票");
  // The statement is set before the window is opened again as a lookup, which reuses the same
  // window and fills it from MySum. It selects no ID column.
  window->MySum = "SELECT '银行支票' AS 票据模板名称,[收款人] AS [收款人],[金额] AS [金额] FROM [票据查询_银行支票]";
  ASSERT_EQ(OpenWindow("多票联查"), window);
  ASSERT_EQ(window->GridRows(), 6);
  QTableView* view = window->fpSpread1()->findChild<QTableView*>();
  ASSERT_NE(view, nullptr);
  const auto select = [view](int row, QItemSelectionModel::SelectionFlags how) {
    view->selectionModel()->select(QItemSelection(view->model()->index(row - 1, 0), view->model()->index(row - 1, 1)), how);
  };
  // Two separate blocks, the kind of selection that limits the summary in an ordinary window.
  select(2, QItemSelectionModel::ClearAndSelect);
  select(5, QItemSelectionModel::Select);
  EXPECT_TRUE(records::SelectedRecordIds(*window).empty());  // a lookup's rows have no ID

  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  SumAmountWhenTheDialogOpens();
  records::Frm票据打印_票据查询* summary = records::RunSummaryCommand(*window);
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, "联查结果的行不能单独汇总，将汇总全部记录。");
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->Caption(), "多票汇总");
  // Summing just the selected rows would give 2 + 5 = 7.
  EXPECT_EQ(Scalar(summary->MySum), "21");  // 1 + 2 + … + 6
}

}  // namespace
