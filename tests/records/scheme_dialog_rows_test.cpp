// The rows of the two scheme dialogs: the summary dialog's columns of a management window, the
// lookup dialog's template rows moved, deleted, and the move buttons as each click leaves them.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <memory>

#include "platform/ui/flex_grid.h"
#include "platform/ui/spread_grid.h"
#include "records/lookup_dialog.h"
#include "records/stored_bill_window.h"
#include "records/summary_dialog.h"
#include "window_fixture.h"

namespace {

using records::Frm票据打印_多票联查;
using records::Frm票据打印_票据汇总;

// Checks the rows of two dialogs by reading their grids back as text. The summary test opens a
// window on the fixture's data, builds the dialog on it, and compares the dialog's rows with the
// window's own headings. The lookup tests share a dialog filled with three template rows:
// CellClick chooses the current row, a button then acts on that row, and the grid is read again.
// Row 0 holds the titles in both grids, so template and column rows count from 1.
class SchemeDialogRowsTest : public records_test::WindowTest {};

// The management window's grid begins with ID and its five management columns: the summary
// offers the bill's own columns only, in the grid's order.
TEST_F(SchemeDialogRowsTest, TheSummaryOfAManagementWindowSkipsItsFirstSixColumns) {
  AddManagementColumns();
  AddCheque("甲", 1, "2026-01-01");
  records::Frm票据打印_票据查询* window = OpenWindow("票据管理 - 银行支票");
  ASSERT_EQ(window->Mode(), "票据管理");
  Frm票据打印_票据汇总 dialog(*window, "单票汇总", "票据管理 - 银行支票");
  QStringList rows, own, management;
  for (int r = 1; r < dialog.MSHFlexGrid1->Rows(); ++r) rows << dialog.MSHFlexGrid1->TextMatrix(r, 1);
  for (int c = 1; c <= window->GridColumns(); ++c) {
    if (c <= 6) management << window->HeaderText(c);
    else if (!window->fpSpread1()->ColHidden(c)) own << window->HeaderText(c);
  }
  // Stops the test here if the split at column 6 fell elsewhere, since the comparison below would
  // then rest on the wrong columns.
  ASSERT_EQ(management, (QStringList{"ID", "票据号码", "出票", "报销", "核销", "作废"}));
  EXPECT_EQ(rows, own);
  for (const QString& column : management) EXPECT_FALSE(rows.contains(column)) << column.toStdString();
  // Two empty lists would also compare equal, so one known column has to be there.
  EXPECT_TRUE(rows.contains("收款人"));
}

class LookupRowsTest : public records_test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    dialog = std::make_unique<Frm票据打印_多票联查>();
    // A child of a dialog that was not shown reports isVisible() false, and the hidden-editor
    // check would then pass for nothing.
    dialog->show();
    dialog->SetGrid({{"付给"}, {{"银行支票", {"收款人"}}, {"收据", {"付款人"}}, {"发票", {"客户"}}}});
  }
  // Joins both cells of a row, as in "银行支票/收款人", so a move that took only one cell along would
  // show. The titles are left out and need their own check.
  QStringList Templates() const {
    QStringList names;
    for (int r = 1; r < dialog->MSHFlexGrid1->Rows(); ++r)
      names << dialog->MSHFlexGrid1->TextMatrix(r, 0) + "/" + dialog->MSHFlexGrid1->TextMatrix(r, 1);
    return names;
  }
  // "↑" and "↓" as the user finds them enabled.
  std::pair<bool, bool> Moves() const { return {dialog->BtnUp->isEnabled(), dialog->BtnDown->isEnabled()}; }

  std::unique_ptr<Frm票据打印_多票联查> dialog;
};

TEST_F(LookupRowsTest, MoveButtonsFollowTheClickedRow) {
  EXPECT_EQ(Moves(), std::make_pair(false, false)) << "disabled until a cell is clicked";
  struct Case {
    int row, col;
    std::pair<bool, bool> moves;
  };
  // With three template rows, row 1 can only go down, row 2 both ways and row 3 only up; the title
  // row cannot move.
  for (const Case& c : {Case{1, 0, {false, true}}, Case{2, 1, {true, true}}, Case{3, 0, {true, false}},
                        Case{0, 1, {false, false}}}) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << ", column " << c.col);
    dialog->CellClick(c.row, c.col);
    EXPECT_EQ(Moves(), c.moves);
  }
  // The last case left both buttons disabled, so row 2 enables them again before the clearing is
  // tested.
  dialog->CellClick(2, 0);
  dialog->BtnAllClear->click();
  EXPECT_EQ(Moves(), std::make_pair(false, false)) << "全部清除 disables both";
}

TEST_F(LookupRowsTest, RowsMoveWithTheirCellsAndStayCurrent) {
  dialog->CellClick(2, 1);
  dialog->BtnUp->click();
  EXPECT_EQ(Templates(), (QStringList{"收据/付款人", "银行支票/收款人", "发票/客户"}));
  EXPECT_EQ(dialog->MSHFlexGrid1->Row(), 1);
  EXPECT_FALSE(dialog->SComboBox1->isVisible()) << "the editor is hidden by a move";
  dialog->BtnUp->click();  // row 1 stays
  EXPECT_EQ(Templates(), (QStringList{"收据/付款人", "银行支票/收款人", "发票/客户"}));
  // No cell is clicked between the two moves: 收据 goes from row 1 to 2 to 3 only if the current row
  // follows it.
  dialog->BtnDown->click();
  dialog->BtnDown->click();
  EXPECT_EQ(Templates(), (QStringList{"银行支票/收款人", "发票/客户", "收据/付款人"}));
  EXPECT_EQ(dialog->MSHFlexGrid1->Row(), 3);
  dialog->BtnDown->click();  // the last row stays
  EXPECT_EQ(Templates(), (QStringList{"银行支票/收款人", "发票/客户", "收据/付款人"}));
  EXPECT_EQ(dialog->MSHFlexGrid1->TextMatrix(0, 1), "付给") << "the title row never moves";
}

TEST_F(LookupRowsTest, DeleteRowRemovesTheCurrentTemplateRowNeverTheTitles) {
  dialog->CellClick(2, 0);
  dialog->BtnDelRow->click();
  EXPECT_EQ(Templates(), (QStringList{"银行支票/收款人", "发票/客户"}));
  dialog->CellClick(0, 1);
  dialog->BtnDelRow->click();
  EXPECT_EQ(Templates(), (QStringList{"银行支票/收款人", "发票/客户"}));
  EXPECT_EQ(dialog->MSHFlexGrid1->TextMatrix(0, 1), "付给");
  // Deleting from the bottom keeps the number of the remaining row valid.
  dialog->CellClick(2, 1);
  dialog->BtnDelRow->click();
  dialog->CellClick(1, 1);
  dialog->BtnDelRow->click();
  EXPECT_TRUE(Templates().isEmpty());
  EXPECT_EQ(dialog->MSHFlexGrid1->Rows(), 1);
}

}  // namespace
