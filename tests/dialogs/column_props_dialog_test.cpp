/*
 * Drives the column properties dialog through its grid, arrows, width editor and closing buttons,
 * then reads the database to see what was stored. A test usually inserts a column set, opens the
 * dialog for a context text, edits cells or moves rows, presses a button and queries the table
 * behind the set. The context goes into both the frame's LoadCaption and the window title, and
 * with it change the rows listed, the grid columns visible and the table written. Message boxes
 * are answered by replies queued beforehand.
 */
#include <QApplication>
#include <QTest>

#include "dialogs/column_props_dialog.h"
#include "dialogs/dialogs_fixture.h"
#include "elements/text_box.h"
#include "elements/text_editor.h"
#include "frame/mdi_frame.h"
#include "platform/ui/scripted_replies.h"

namespace dialogs_test {
namespace {

using dialogs::Frm公共_列属性;

class ColumnPropsDialogTest : public DialogsTest {
 protected:
  // The context is put into LoadCaption before the constructor runs, and the dialog is shown only
  // once its title is set. The caller owns the dialog; closing it only hides it, so tests go on
  // reading DialogResult and the grid afterwards.
  std::unique_ptr<Frm公共_列属性> Open(const QString& context) {
    frame::MDIFrm::Instance().LoadCaption = context;
    auto dialog = std::make_unique<Frm公共_列属性>();
    dialog->setWindowTitle(context);
    ShowActive(*dialog);
    return dialog;
  }
  // Cell 0 is the row number, which belongs to the position and not to the data, so tests that
  // follow a moved row compare from cell 1 with mid(1).
  static QStringList Row(ui::FlexGrid* grid, int row) {
    QStringList cells;
    for (int c = 0; c < grid->Cols(); ++c) cells << grid->TextMatrix(row, c);
    return cells;
  }
};

TEST_F(ColumnPropsDialogTest, CategoryIsExclusiveAndAMoveKeepsEveryCell) {
  AddTemplate("支票", {"A", "B", "C"}, {"A", "B", "C"});
  auto dialog = Open(QStringLiteral("票据查询 - 支票"));
  ui::FlexGrid* grid = dialog->MSHFlexGrid1;
  // Row 0 is the header, so three elements make four rows.
  ASSERT_EQ(grid->Rows(), 4);
  // A width of 0 hides a grid column. A template's set has no use for mark columns 2 and 3, which
  // a data table does show.
  EXPECT_EQ(grid->ColWidth(2), 0);
  EXPECT_EQ(grid->ColWidth(3), 0);
  // Column 6 is the category mark. Marking row 3 takes the mark from row 1, so no two rows carry
  // it together.
  dialog->CellDoubleClicked(1, 6);
  dialog->CellDoubleClicked(3, 6);
  EXPECT_EQ(grid->TextMatrix(1, 6), "");
  EXPECT_EQ(grid->TextMatrix(3, 6), "√");
  dialog->CellDoubleClicked(0, 6);
  EXPECT_EQ(grid->TextMatrix(0, 6), "分类") << "the header row does not change";
  SavePicture(*dialog, QStringLiteral("column_props_dialog"));
  grid->SetRow(3);
  EXPECT_FALSE(dialog->BtnDown->isEnabled());
  dialog->BtnUp->click();
  // All of C's cells travel with it to row 2, its category mark included, while cell 0 is numbered
  // by position and reads 2, not 3.
  EXPECT_EQ(Row(grid, 2).mid(1), (QStringList{"C", "", "", "√", "100", "√"}));
  EXPECT_EQ(grid->TextMatrix(2, 0), "2");
  dialog->BtnDown->click();
  EXPECT_EQ(Row(grid, 3).mid(1), (QStringList{"C", "", "", "√", "100", "√"}));
  dialog->BtnOK->click();
  EXPECT_TRUE(dialog->DialogResult);
  // C went up and came back down, so the order stored is 1, 2, 3 and the category is on C alone.
  EXPECT_EQ(Rows("SELECT 控件名称, 排序, 分类 FROM 模板明细表 WHERE 票据模板名称='支票' ORDER BY 排序"),
            (QStringList{"A|1|False", "B|2|False", "C|3|True"}));
}

TEST_F(ColumnPropsDialogTest, CancelAfterAChangeAsksAndNoWritesNothing) {
  AddTemplate("支票", {"A", "B"}, {"A", "B"});
  auto dialog = Open(QStringLiteral("票据查询 - 支票"));
  dialog->CellDoubleClicked(1, 4);
  dialog->MSHFlexGrid1->SetRow(2);
  ui::ScriptedReplies replies;
  // The reply is queued before the click because the question is asked, and must be answered,
  // while click() is still running.
  replies.Push(ui::vbNo);
  dialog->BtnCancel->click();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, "是否保存对数据更改？");
  EXPECT_FALSE(dialog->DialogResult);
  EXPECT_FALSE(dialog->isVisible());
  // AddTemplate gives the elements no 排序 and a save numbers rows from 1, so a count of 0 shows
  // that answering No wrote nothing.
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='支票' AND 排序>0"), "0");
}

TEST_F(ColumnPropsDialogTest, TheWidthEditorOpensOverTheCellWithTheKeysAndItsTextIsWrittenAsTyped) {
  AddTemplate("支票", {"A", "B"}, {"A", "B"});
  auto dialog = Open(QStringLiteral("票据查询 - 支票"));
  ui::FlexGrid* grid = dialog->MSHFlexGrid1;
  grid->SetRow(2);  // the first click of a double-click makes the cell current
  grid->SetCol(5);
  dialog->CellDoubleClicked(2, 5);
  ASSERT_TRUE(dialog->STextBox1->isVisible());
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(grid->Col(), 5);
  // visualRect() is in the viewport's coordinates. It is moved into the dialog's coordinates so
  // that it can be compared with the editor's geometry.
  const QRect cell = grid->visualRect(grid->Cells().index(2, 5)).translated(grid->viewport()->mapTo(dialog.get(), QPoint()));
  EXPECT_TRUE(cell.contains(dialog->STextBox1->geometry().center()));
  EXPECT_EQ(dialog->STextBox1->Value(), grid->TextMatrix(2, 5));

  // The double-click that opened the editor gave it the keys: no second click before typing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->STextBox1->Text1(); }, 30000));
  // Selects the old width first, so that 120 replaces it instead of being added to it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), "120");
  // Once the focus is back on the grid the cell must hold the typed text; the editor is only
  // required to disappear when the current row changes below.
  grid->setFocus();
  EXPECT_EQ(grid->TextMatrix(2, 5), "120");
  grid->SetRow(1);
  EXPECT_FALSE(dialog->STextBox1->isVisible()) << "leaving the cell hides the editor";
  dialog->BtnOK->click();
  EXPECT_TRUE(dialog->DialogResult);
  EXPECT_EQ(Scalar("SELECT 列宽 FROM 模板明细表 WHERE 票据模板名称='支票' AND 控件名称='B'"), "120");
}

// As in a spreadsheet: one click on a width and the digits typed replace it, without a
// double-click; the keys after the first go on into the same editor.
TEST_F(ColumnPropsDialogTest, OneClickOnAWidthAndTypingReplaceIt) {
  AddTemplate("支票", {"A", "B"}, {"A", "B"});
  auto dialog = Open(QStringLiteral("票据查询 - 支票"));
  ui::FlexGrid* grid = dialog->MSHFlexGrid1;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Cells().index(2, 5)).center());
  ASSERT_EQ(grid->Row(), 2);
  ASSERT_EQ(grid->Col(), 5);
  // The focus is looked up again for each key: the 1 goes to the grid and opens the editor, then 3
  // and 5 go to the editor, which ends with 135.
  for (const char* key : {"1", "3", "5"}) QTest::keyClicks(QApplication::focusWidget(), key);  // where the focus is
  EXPECT_TRUE(dialog->STextBox1->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), dialog->STextBox1->Text1());
  EXPECT_EQ(dialog->STextBox1->Text1()->text(), "135");
  // A click on another cell finishes the width; a key on a mark column opens nothing, changes nothing.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Cells().index(1, 2)).center());
  EXPECT_EQ(grid->TextMatrix(2, 5), "135");
  QTest::keyClicks(QApplication::focusWidget(), "7");
  EXPECT_EQ(grid->TextMatrix(1, 2), "");
  EXPECT_EQ(grid->TextMatrix(2, 5), "135");
  dialog->BtnOK->click();
  EXPECT_TRUE(dialog->DialogResult);
  EXPECT_EQ(Scalar("SELECT 列宽 FROM 模板明细表 WHERE 票据模板名称='支票' AND 控件名称='B'"), "135");
}

// The caller's column set after OK, read back as the grid windows rebuild their grids.
TEST_F(ColumnPropsDialogTest, DataTablesShowEveryMarkAndBillManagementNumbersTemplateRowsAfterTheFive) {
  for (const char* row : {"'ID', 0", "'名称', 1", "'地址', 2"})
    Db().Execute(QStringLiteral("INSERT INTO 资料总表 (表名, 列名, 排序) VALUES ('客户', %1)").arg(row));
  AddTemplate("支票", {"A", "B"}, {"A", "B"});
  struct Case {
    QString context, picture;
    QStringList names;
    QList<bool> shown;  // which of the seven grid columns are visible
    QString readBack;
    QStringList stored;
  };
  // A data table shows all seven grid columns and does not list ID. Bill management hides columns
  // 2 and 3 and lists five fixed rows before the template's elements, which puts A and B at
  // positions 6 and 7.
  const Case cases[] = {
      {"资料表 - 客户", "column_props_data_table", {"名称", "地址"}, {true, true, true, true, true, true, true},
       "SELECT 列名, 排序 FROM 资料总表 WHERE 表名='客户' ORDER BY 排序", {"ID|0", "名称|1", "地址|2"}},
      {"票据管理 - 支票", "column_props_bill_management", {"票据号码", "出票", "报销", "核销", "作废", "A", "B"},
       {true, true, false, false, true, true, true},
       "SELECT 控件名称, 排序 FROM 模板明细表 WHERE 票据模板名称='支票' ORDER BY 排序", {"A|6", "B|7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.context.toStdString());
    auto dialog = Open(c.context);
    ui::FlexGrid* grid = dialog->MSHFlexGrid1;
    QStringList names;
    for (int r = 1; r < grid->Rows(); ++r) names << grid->TextMatrix(r, 1);
    EXPECT_EQ(names, c.names);
    QList<bool> shown;
    for (int col = 0; col < grid->Cols(); ++col) shown << (grid->ColWidth(col) > 0);
    EXPECT_EQ(shown, c.shown);
    SavePicture(*dialog, c.picture);
    dialog->BtnOK->click();
    EXPECT_TRUE(dialog->DialogResult);
    // OK is pressed with nothing edited and still stores the order: A and B, inserted without one,
    // now read 6 and 7, while ID, which was not listed, keeps its 0.
    EXPECT_EQ(Rows(c.readBack), c.stored);
  }
}

TEST_F(ColumnPropsDialogTest, ACashierBookShowsNumberNameAndWidthOnly) {
  Db().Execute("DELETE FROM 列属性 WHERE 所属窗体='测试账'");
  Db().Execute("INSERT INTO 列属性 (所属窗体, 列名, 列宽, 排序) VALUES ('测试账', '日期', 80, 1)");
  Db().Execute("INSERT INTO 列属性 (所属窗体, 列名, 列宽, 排序) VALUES ('测试账', '摘要', 120, 2)");
  // The steps of Open are written out here because the arrows are hidden between construction and
  // the first showing.
  frame::MDIFrm::Instance().LoadCaption = QStringLiteral("测试账");
  auto dialog = std::make_unique<Frm公共_列属性>();
  dialog->BtnUp->hide();
  dialog->BtnDown->hide();
  dialog->setWindowTitle(QStringLiteral("测试账"));
  ShowActive(*dialog);
  ui::FlexGrid* grid = dialog->MSHFlexGrid1;
  QList<bool> shown;
  for (int c = 0; c < grid->Cols(); ++c) shown << (grid->ColWidth(c) > 0);
  // Only columns 0, 1 and 5 have a width above 0: the number, the name and the width.
  EXPECT_EQ(shown, (QList<bool>{true, true, false, false, false, true, false}));
  EXPECT_EQ(Row(grid, 2), (QStringList{"2", "摘要", "", "", "", "120", ""}));
  SavePicture(*dialog, QStringLiteral("column_props_cashier"));
  dialog->BtnOK->click();
  EXPECT_TRUE(dialog->DialogResult);
  EXPECT_EQ(Rows("SELECT 列名, 列宽, 排序 FROM 列属性 WHERE 所属窗体='测试账' ORDER BY 排序"),
            (QStringList{"日期|80|1", "摘要|120|2"}));
}

TEST_F(ColumnPropsDialogTest, TheArrowsFollowTheSelectedRow) {
  AddTemplate("支票", {"A", "B", "C"}, {"A", "B", "C"});
  auto dialog = Open(QStringLiteral("票据查询 - 支票"));
  ui::FlexGrid* grid = dialog->MSHFlexGrid1;
  struct Case {
    int row;
    bool up, down;
  };
  // Of three rows the first can only go down, the last only up, and the middle one either way.
  for (const Case& c : {Case{1, false, true}, Case{2, true, true}, Case{3, true, false}}) {
    grid->SetRow(c.row);
    EXPECT_EQ(dialog->BtnUp->isEnabled(), c.up) << c.row;
    EXPECT_EQ(dialog->BtnDown->isEnabled(), c.down) << c.row;
  }
}

TEST_F(ColumnPropsDialogTest, OneDataRowCannotMove) {
  AddTemplate("支票", {"A"}, {"A"});
  auto dialog = Open(QStringLiteral("票据查询 - 支票"));
  // The only data row is first and last at once, so neither arrow has anywhere to move it.
  dialog->MSHFlexGrid1->SetRow(1);
  EXPECT_FALSE(dialog->BtnUp->isEnabled());
  EXPECT_FALSE(dialog->BtnDown->isEnabled());
}

TEST_F(ColumnPropsDialogTest, YesToTheClosingQuestionWritesEveryRow) {
  AddTemplate("支票", {"A", "B"}, {"A", "B"});
  auto dialog = Open(QStringLiteral("票据查询 - 支票"));
  dialog->MSHFlexGrid1->SetRow(2);
  // Moving B from row 2 to row 1 also pushes A down, so both rows need a new number: B gets 1 and
  // A gets 2.
  dialog->BtnUp->click();
  ui::ScriptedReplies replies;
  replies.Push(ui::vbYes);
  // close() asks the question and runs the save before it returns, so the result and the table can
  // be checked right after it.
  dialog->close();
  EXPECT_EQ(replies.LastRequest().prompt, "是否保存对数据更改？");
  EXPECT_TRUE(dialog->DialogResult);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Rows("SELECT 控件名称, 排序 FROM 模板明细表 WHERE 票据模板名称='支票' ORDER BY 排序"),
            (QStringList{"B|1", "A|2"}));
}

TEST_F(ColumnPropsDialogTest, AWidthThatIsNoNumberIsRefusedBeforeAnyRowIsWritten) {
  AddTemplate("支票", {"A", "B"}, {"A", "B"});
  auto dialog = Open(QStringLiteral("票据查询 - 支票"));
  const QString query = QStringLiteral("SELECT 控件名称, 显示, 列宽 FROM 模板明细表 WHERE 票据模板名称='支票' ORDER BY 控件名称");
  const QStringList before = Rows(query);
  ui::FlexGrid* grid = dialog->MSHFlexGrid1;
  // Row 1 gets a valid change and row 2 a bad width. If rows were checked one by one while being
  // written, A would already be stored as hidden when row 2 failed; comparing the query with its
  // earlier result rules that out.
  grid->SetRow(1);
  grid->SetCol(4);
  grid->SetText("");  // A hidden
  grid->SetRow(2);
  grid->SetCol(5);
  grid->SetText("宽");
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  dialog->BtnOK->click();
  EXPECT_EQ(replies.LastRequest().prompt, "第2行的列宽不是有效的数字！");
  EXPECT_FALSE(dialog->DialogResult);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(Rows(query), before);
  // After the refusal the dialog is still open with its unsaved edits, so closing it asks again
  // and needs a reply of its own.
  replies.Push(ui::vbNo);
  dialog->close();
}

}  // namespace
}  // namespace dialogs_test
