#include <QTest>

#include "dialogs/dialogs_fixture.h"
#include "dialogs/sort_dialog.h"
#include "dialogs/sort_order_store.h"
#include "elements/choice/combo_box.h"
#include "platform/data/data_error.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/scripted_replies.h"

namespace dialogs_test {
namespace {

using dialogs::Frm公共_排序;

const QStringList kColumns{"A", "B", "C", "D", "E"};

class SortDialogTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    AddTemplate(QStringLiteral("支票"), kColumns, kColumns);
    for (const QString& name : kColumns) {
      Db().Execute(QStringLiteral("INSERT INTO 资料总表 (表名, 列名) VALUES ('客户', %1)").arg(data::SqlText(name)));
    }
  }
  QString ElementId(const QString& name) {
    return Scalar(QStringLiteral("SELECT 模板明细ID FROM 模板明细表 WHERE 控件名称='%1'").arg(name));
  }
  void Store(const QString& name, const QString& direction) {
    Db().Execute(QStringLiteral("INSERT INTO 查询排序 (票据模板名称, 控件名称ID, 排序) VALUES ('支票', %1, '%2')")
                     .arg(ElementId(name), direction));
  }
  // Opens the dialog as the stored-bill window does, with the candidates given.
  std::unique_ptr<Frm公共_排序> Open(const QString& caption = QStringLiteral("票据查询 - 支票"),
                                     const QStringList& candidates = kColumns) {
    auto dialog = std::make_unique<Frm公共_排序>();
    dialog->setWindowTitle(caption);
    dialog->MSHFlexGrid1->SetRows(0);
    for (const QString& name : candidates) dialog->MSHFlexGrid1->AddItem(name);
    ShowActive(*dialog);
    return dialog;
  }
  static QStringList Column(ui::FlexGrid* grid, int col) {
    QStringList texts;
    for (int r = 0; r < grid->Rows(); ++r) texts << grid->TextMatrix(r, col);
    return texts;
  }
  static void ClickCell(ui::FlexGrid* grid, int row, int col) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Cells().index(row, col)).center());
  }
  static void DoubleClickCell(ui::FlexGrid* grid, int row, int col) {
    const QPoint at = grid->visualRect(grid->Cells().index(row, col)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
  }
};

TEST_F(SortDialogTest, StoredOrderOpensInTheChosenListAndTheRestStayInTheirOrder) {
  Store("A", "DESC");
  Store("B", "ASC");
  auto dialog = Open();
  EXPECT_EQ(Column(dialog->MSHFlexGrid2, 0), (QStringList{"A", "B"}));
  EXPECT_EQ(Column(dialog->MSHFlexGrid2, 1), (QStringList{"↓降", "↑升"}));
  EXPECT_EQ(Column(dialog->MSHFlexGrid1, 0), (QStringList{"C", "D", "E"}));
  EXPECT_FALSE(dialog->PendingChange());
  SavePicture(*dialog, QStringLiteral("sort_dialog"));
  dialog->BtnCancel->click();
  EXPECT_FALSE(dialog->DialogResult) << "nothing changed: no question, nothing stored";
}

TEST_F(SortDialogTest, ChosenOrderIsStoredInAscendingIdAndGivesTheOrderClause) {
  auto dialog = Open();
  DoubleClickCell(dialog->MSHFlexGrid1, 2, 0);  // C
  DoubleClickCell(dialog->MSHFlexGrid1, 0, 0);  // A
  EXPECT_EQ(Column(dialog->MSHFlexGrid1, 0), (QStringList{"B", "D", "E"}));
  ClickCell(dialog->MSHFlexGrid2, 0, 1);
  ASSERT_TRUE(dialog->SComboBox1->isVisible());
  // The direction editor lies over its cell: one pixel (15 twips) down, two pixels less high
  // and less wide.
  const QRect cell(dialog->MSHFlexGrid2->pos() + QPoint(dialog->MSHFlexGrid2->CellLeft(), dialog->MSHFlexGrid2->CellTop()) / 15,
                   QSize(dialog->MSHFlexGrid2->CellWidth(), dialog->MSHFlexGrid2->CellHeight()) / 15);
  EXPECT_EQ(dialog->SComboBox1->geometry(), cell.adjusted(0, 1, -2, -1));
  dialog->SComboBox1->SetListIndex(1);  // ↓降
  EXPECT_EQ(Column(dialog->MSHFlexGrid2, 1), (QStringList{"↓降", "↑升"}));
  dialog->BtnOK->click();
  EXPECT_TRUE(dialog->DialogResult);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Rows("SELECT 控件名称ID, 排序 FROM 查询排序 WHERE 票据模板名称='支票' ORDER BY ID"),
            (QStringList{ElementId("C") + "|DESC", ElementId("A") + "|ASC"}));
  EXPECT_EQ(dialogs::SortOrderClause(Db(), "票据查询", "支票"), " ORDER BY [C] DESC,[A] ASC");
  // The other two modes of the template share the list.
  auto batch = Open(QStringLiteral("批量套打 - 支票"));
  EXPECT_EQ(Column(batch->MSHFlexGrid2, 0), (QStringList{"C", "A"}));
}

// The stored-bill window's round: its visible headers as candidates, the order stored, its grid
// reloaded with the order clause.
TEST_F(SortDialogTest, TheCallersGridReloadsInTheStoredOrder) {
  const QStringList columns{"收款人", "金额", "用途", "日期", "编号"};
  AddTemplate(QStringLiteral("账单"), columns, columns);
  for (const char* row : {"'张2', '300'", "'张1', '100'", "'张3', '100'", "'张1', '300'", "'张2', '200'"})
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_账单] (收款人, 金额) VALUES (%1)").arg(row));
  CallerGrid caller(db_, QStringLiteral("票据查询_账单"));
  caller.Load({}, dialogs::SortOrderClause(Db(), "票据查询", "账单"));
  EXPECT_EQ(caller.Column("收款人"), (QStringList{"张2", "张1", "张3", "张1", "张2"})) << "in ID order";

  auto dialog = Open(QStringLiteral("票据查询 - 账单"), caller.VisibleHeaders());
  EXPECT_EQ(Column(dialog->MSHFlexGrid1, 0), columns);
  DoubleClickCell(dialog->MSHFlexGrid1, 1, 0);  // 金额
  DoubleClickCell(dialog->MSHFlexGrid1, 0, 0);  // 收款人
  ClickCell(dialog->MSHFlexGrid2, 0, 1);
  dialog->SComboBox1->SetListIndex(1);  // ↓降
  dialog->BtnOK->click();
  ASSERT_TRUE(dialog->DialogResult);

  caller.Load({}, dialogs::SortOrderClause(Db(), "票据查询", "账单"));
  EXPECT_EQ(caller.Column("金额"), (QStringList{"300", "300", "200", "100", "100"}));
  EXPECT_EQ(caller.Column("收款人"), (QStringList{"张1", "张2", "张2", "张1", "张3"}));
}

TEST_F(SortDialogTest, AnEmptyChosenListDeletesTheOrderAndTheGridFallsBackToId) {
  Store("A", "DESC");
  auto dialog = Open(QStringLiteral("票据查询 - 支票"), {"A"});
  EXPECT_EQ(dialog->MSHFlexGrid1->Rows(), 0) << "every candidate moved";
  DoubleClickCell(dialog->MSHFlexGrid2, 0, 0);
  EXPECT_EQ(dialog->MSHFlexGrid2->Rows(), 0);
  EXPECT_EQ(Column(dialog->MSHFlexGrid1, 0), (QStringList{"A"}));
  dialog->BtnOK->click();
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 查询排序"), "0");
  EXPECT_EQ(dialogs::SortOrderClause(Db(), "票据查询", "支票"), " ORDER BY ID ASC");
}

TEST_F(SortDialogTest, AStoredColumnTheCallerDidNotOfferIsDroppedAtTheNextStore) {
  Store("E", "DESC");
  Store("A", "ASC");
  auto dialog = Open(QStringLiteral("票据查询 - 支票"), {"A", "B"});
  EXPECT_EQ(Column(dialog->MSHFlexGrid2, 0), (QStringList{"A"}));
  dialog->BtnOK->click();
  EXPECT_EQ(Rows("SELECT 排序 FROM 查询排序"), (QStringList{"ASC"}));
}

TEST_F(SortDialogTest, ArrowsFollowTheCurrentChosenRowAndAMoveKeepsBothCells) {
  Store("A", "DESC");
  Store("B", "ASC");
  Store("C", "ASC");
  auto dialog = Open();
  ClickCell(dialog->MSHFlexGrid2, 0, 0);
  EXPECT_FALSE(dialog->BtnUp->isEnabled());
  EXPECT_TRUE(dialog->BtnDown->isEnabled());
  dialog->BtnDown->click();
  EXPECT_EQ(Column(dialog->MSHFlexGrid2, 0), (QStringList{"B", "A", "C"}));
  EXPECT_EQ(Column(dialog->MSHFlexGrid2, 1), (QStringList{"↑升", "↓降", "↑升"}));
  EXPECT_EQ(dialog->MSHFlexGrid2->Row(), 1);
  dialog->BtnDown->click();
  EXPECT_EQ(dialog->MSHFlexGrid2->Row(), 2);
  EXPECT_TRUE(dialog->BtnUp->isEnabled());
  EXPECT_FALSE(dialog->BtnDown->isEnabled());
  dialog->BtnDel->click();
  dialog->BtnDel->click();
  dialog->BtnDel->click();
  EXPECT_FALSE(dialog->BtnUp->isEnabled());
  EXPECT_FALSE(dialog->BtnDown->isEnabled());
}

TEST_F(SortDialogTest, ClosingAfterAChangeAsksAndCancelKeepsTheDialogOpen) {
  struct Case { int answer; bool open; bool result; QString stored; };
  const Case cases[] = {
      {ui::vbCancel, true, false, "0"},
      {ui::vbNo, false, false, "0"},
      {ui::vbYes, false, true, "1"},
  };
  for (const Case& c : cases) {
    Db().Execute(QStringLiteral("DELETE FROM 查询排序"));
    auto dialog = Open();
    ClickCell(dialog->MSHFlexGrid1, 0, 0);
    dialog->BtnAdd->click();
    ui::ScriptedReplies replies;
    replies.Push(c.answer);
    dialog->BtnCancel->click();
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.LastRequest().prompt, "是否保存对数据更改？");
    EXPECT_EQ(replies.LastRequest().icon, ui::vbInformation);
    EXPECT_EQ(dialog->isVisible(), c.open);
    EXPECT_EQ(dialog->DialogResult, c.result);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 查询排序"), c.stored);
  }
}

TEST_F(SortDialogTest, ClickingFromRowToRowCountsAsAChange) {
  Store("A", "DESC");
  Store("B", "ASC");
  auto dialog = Open();
  ClickCell(dialog->MSHFlexGrid2, 1, 0);
  EXPECT_TRUE(dialog->PendingChange());
  ui::ScriptedReplies replies;
  replies.Push(ui::vbNo);
  dialog->close();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(dialog->DialogResult);
}

TEST_F(SortDialogTest, DataTablesKeepTheirOrderInTheirOwnTableAndNamesMayHoldQuotes) {
  Db().Execute(QStringLiteral("INSERT INTO 资料总表 (表名, 列名) VALUES ('客户''s', 'A')"));
  dialogs::WriteSortOrder(Db(), "资料表", "客户's", {{"A", "DESC"}});
  dialogs::WriteSortOrder(Db(), "资料表", "客户", {{"B", "ASC"}, {"E", "DESC"}});
  EXPECT_EQ(dialogs::SortOrderClause(Db(), "资料表", "客户's"), " ORDER BY [A] DESC");
  EXPECT_EQ(dialogs::SortOrderClause(Db(), "资料表", "客户"), " ORDER BY [B] ASC,[E] DESC");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 查询排序"), "0");
  auto dialog = Open(QStringLiteral("资料表 - 客户"));
  EXPECT_EQ(Column(dialog->MSHFlexGrid2, 0), (QStringList{"B", "E"}));
}

TEST_F(SortDialogTest, AFailingStoreRollsBackNamesTheErrorAndReportsNothingStored) {
  Store("A", "DESC");
  auto dialog = Open();
  DoubleClickCell(dialog->MSHFlexGrid1, 0, 0);
  Db().Execute(QStringLiteral("DROP TABLE 查询排序"));  // the store cannot write now
  Db().Execute(QStringLiteral("CREATE TABLE 查询排序 (ID AUTOINCREMENT, 票据模板名称 TEXT(255), 控件名称ID LONG)"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  dialog->BtnOK->click();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_TRUE(replies.LastRequest().prompt.startsWith("保存排序失败："));
  EXPECT_FALSE(dialog->DialogResult);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 查询排序"), "0");
}

TEST_F(SortDialogTest, OnlyTheTwoDirectionTextsReachTheDirectionCell) {
  auto dialog = Open();
  DoubleClickCell(dialog->MSHFlexGrid1, 0, 0);
  ClickCell(dialog->MSHFlexGrid2, 0, 1);
  dialog->SComboBox1->SetValue(QStringLiteral("随便"));
  EXPECT_EQ(dialog->MSHFlexGrid2->TextMatrix(0, 1), "↑升");
  dialog->SComboBox1->SetValue(QStringLiteral("↓降"));
  EXPECT_EQ(dialog->MSHFlexGrid2->TextMatrix(0, 1), "↓降");
}

}  // namespace
}  // namespace dialogs_test
