#include <QTest>

#include "dialogs/column_props_dialog.h"
#include "dialogs/dialogs_fixture.h"
#include "frame/mdi_frame.h"
#include "platform/ui/scripted_replies.h"

namespace dialogs_test {
namespace {

using dialogs::Frm公共_列属性;

class ColumnPropsDialogTest : public DialogsTest {
 protected:
  std::unique_ptr<Frm公共_列属性> Open(const QString& context) {
    frame::MDIFrm::Instance().LoadCaption = context;
    auto dialog = std::make_unique<Frm公共_列属性>();
    dialog->setWindowTitle(context);
    ShowActive(*dialog);
    return dialog;
  }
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
  ASSERT_EQ(grid->Rows(), 4);
  EXPECT_EQ(grid->ColWidth(2), 0);
  EXPECT_EQ(grid->ColWidth(3), 0);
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
  EXPECT_EQ(Row(grid, 2).mid(1), (QStringList{"C", "", "", "√", "100", "√"}));
  EXPECT_EQ(grid->TextMatrix(2, 0), "2");
  dialog->BtnDown->click();
  EXPECT_EQ(Row(grid, 3).mid(1), (QStringList{"C", "", "", "√", "100", "√"}));
  dialog->BtnOK->click();
  EXPECT_TRUE(dialog->DialogResult);
  EXPECT_EQ(Rows("SELECT 控件名称, 排序, 分类 FROM 模板明细表 WHERE 票据模板名称='支票' ORDER BY 排序"),
            (QStringList{"A|1|False", "B|2|False", "C|3|True"}));
}

TEST_F(ColumnPropsDialogTest, CancelAfterAChangeAsksAndNoWritesNothing) {
  AddTemplate("支票", {"A", "B"}, {"A", "B"});
  auto dialog = Open(QStringLiteral("票据查询 - 支票"));
  dialog->CellDoubleClicked(1, 4);
  dialog->MSHFlexGrid1->SetRow(2);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbNo);
  dialog->BtnCancel->click();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, "是否保存对数据更改？");
  EXPECT_FALSE(dialog->DialogResult);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='支票' AND 排序>0"), "0");
}

}  // namespace
}  // namespace dialogs_test
