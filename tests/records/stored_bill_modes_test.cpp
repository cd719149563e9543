// The shared stored-bill window re-bound to another mode or template by its openers: it shows the
// commands of the mode it has now, and a filter or tree node of the last one does not follow it.
#include <gtest/gtest.h>

#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/tree_view.h"
#include "records/stored_bill_window.h"
#include "window_fixture.h"

namespace records_test {
namespace {

using records::Frm票据打印_票据查询;

class StoredBillModesTest : public WindowTest {
 protected:
  // The captions of the tool bar buttons shown, and whether the menu 管理(&M) shows.
  static QStringList ShownButtons(Frm票据打印_票据查询* window) {
    QStringList captions;
    for (int i = 1; i <= window->toolbar->Count(); ++i)
      if (window->toolbar->Control(i)->Visible()) captions << window->toolbar->Control(i)->Caption();
    return captions;
  }
  static bool ManageMenuShown(Frm票据打印_票据查询* window) {
    return window->Bars()->ActiveMenuBar()->Control(4)->Visible();
  }
};

TEST_F(StoredBillModesTest, EachModeShowsItsOwnCommandsWhateverModeCameFirst) {
  AddManagementColumns();
  const QStringList marks{"号码登记", "出票", "报销", "核销", "作废"};
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  EXPECT_FALSE(ManageMenuShown(window));
  for (const QString& caption : marks) EXPECT_FALSE(ShownButtons(window).contains(caption)) << caption.toStdString();

  ASSERT_EQ(OpenWindow(QStringLiteral("票据管理 - 银行支票")), window);  // the same shared window
  EXPECT_TRUE(ManageMenuShown(window));
  for (const QString& caption : marks) EXPECT_TRUE(ShownButtons(window).contains(caption)) << caption.toStdString();
  EXPECT_FALSE(ShownButtons(window).contains(QStringLiteral("新增行")));  // the ledger adds no rows

  OpenWindow(QStringLiteral("批量套打 - 银行支票"));
  EXPECT_FALSE(ManageMenuShown(window));
  for (const QString& caption : marks) EXPECT_FALSE(ShownButtons(window).contains(caption)) << caption.toStdString();
  EXPECT_TRUE(ShownButtons(window).contains(QStringLiteral("新增行")));
}

TEST_F(StoredBillModesTest, ATreeNodeChosenInTheStoredBillsDoesNotEmptyTheBatchWindow) {
  AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
  AddCheque(QStringLiteral("乙"), 2, QStringLiteral("2026-01-02"));
  Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人,金额) VALUES ('丙',3)"));
  Db().Execute(QStringLiteral("UPDATE 模板明细表 SET 分类=-1 WHERE 票据模板名称='银行支票' AND 控件名称='收款人'"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  window->TreeView1_NodeClick(window->TreeView1()->Node(QStringLiteral("R乙")));
  ASSERT_EQ(ColumnTexts(window, QStringLiteral("收款人")), (QStringList{"乙"}));

  OpenWindow(QStringLiteral("批量套打 - 银行支票"));
  EXPECT_TRUE(window->TreeFilter.isEmpty());
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("收款人")), (QStringList{"丙"}));
  // And back: every stored bill again.
  OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("收款人")), (QStringList{"甲", "乙"}));
}

}  // namespace
}  // namespace records_test
