// The property grid in the designer window: a click on one element shows its sheet, a click on
// empty canvas or a selection of several empties it, the name list's entry picks the row, and
// an edit in the grid reaches the row, the control and the saved template.

#include <QDir>

#include "designer/window/designer_test_fixture.h"
#include "platform/system/program_folder.h"
#include "platform/ui/property_grid.h"
#include "platform/ui/task_panel.h"

namespace designer {
namespace {

class DesignerSheetTest : public DesignerWindowTest {
protected:
  void SetUp() override {
    DesignerWindowTest::SetUp();
    system_layer::SetProgramFolder(QStringLiteral(VD_SOURCE_DIR "/resources"));
    window_ = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
    window_->show();
  }
  void Click(QPoint at, int shift = 0) {
    Press(*window_, at, shift);
    DragTo(*window_, at);
  }
  ui::PropertyGrid* Grid() const { return window_->PropertyPane->findChild<ui::PropertyGrid*>(); }
  QString Name() const {
    ui::PropertyItem* display = Grid() ? Grid()->Category(1) : nullptr;
    return display ? display->Item(1)->ShownText() : QString();
  }
  ui::PropertyItem* Item(const QString& caption) const {
    for (int c = 1; c <= Grid()->CategoryCount(); ++c)
      for (int i = 1; i <= Grid()->Category(c)->Count(); ++i)
        if (Grid()->Category(c)->Item(i)->Caption() == "  " + caption) return Grid()->Category(c)->Item(i);
    return nullptr;
  }

  Frm票据打印_票据设计* window_ = nullptr;
};

TEST_F(DesignerSheetTest, AClickOnAnElementFillsTheSheetAndEmptyCanvasEmptiesIt) {
  Click({200, 110});
  EXPECT_EQ(window_->ComboBox1->currentText(), QStringLiteral("收款人"));
  ASSERT_NE(Grid(), nullptr);
  EXPECT_EQ(Name(), QStringLiteral("收款人"));
  EXPECT_GE(Grid()->CategoryCount(), 5);
  EXPECT_TRUE(Grid()->isVisible());

  Click({50, 300});
  EXPECT_EQ(Grid()->CategoryCount(), 0);

  Click({200, 110});
  Click({700, 150}, 1);  // a second element: several selected, the task panel instead
  EXPECT_EQ(window_->ComboBox1->currentText(), QStringLiteral("<无>"));
  EXPECT_EQ(Grid()->CategoryCount(), 0);
  EXPECT_FALSE(window_->TaskPanel1->isHidden());
}

TEST_F(DesignerSheetTest, TheThirdEntryOfTheNameListShowsTheThirdRow) {
  window_->ComboBox1->setCurrentIndex(3);
  const QString third = window_->ComboBox1->itemText(3);
  EXPECT_EQ(Name(), third);
  EXPECT_EQ(window_->rsctl->Fields().Item(QStringLiteral("控件名称")).Value().toString(), third);
  window_->rsctl->MoveFirst();
  window_->rsctl->Move(2);
  EXPECT_EQ(window_->rsctl->Fields().Item(QStringLiteral("控件名称")).Value().toString(), third);
  window_->ComboBox1->setCurrentIndex(0);
  EXPECT_EQ(Grid()->CategoryCount(), 0);
}

TEST_F(DesignerSheetTest, TickingPrintedIsSavedAndReopened) {
  Click({200, 110});
  ui::PropertyItem* printed = Item(QStringLiteral("是否打印"));
  ASSERT_NE(printed, nullptr);
  const int before = printed->Button(1).IconIndex;
  Grid()->PressButton(printed, 1);
  EXPECT_EQ(printed->Button(1).IconIndex, before ? 0 : 1);
  EXPECT_TRUE(window_->Modified);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);  // "保存成功！"
  window_->SaveCommand();
  const auto row = account_->Execute(QStringLiteral("SELECT p是否打印 FROM 模板明细表 WHERE 控件名称='收款人'"));
  EXPECT_EQ(int(row->Fields().Item(0).Value().toDouble()), before ? 0 : 1);

  QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
  window_->grab().save(QStringLiteral(VD_TEST_OUTPUT_DIR "/designer_property_sheet.png"));
}

TEST_F(DesignerSheetTest, ARenameReselectsTheElementUnderItsNewName) {
  Click({200, 110});
  ui::PropertyItem* name = Item(QStringLiteral("名称"));
  Grid()->Commit(name, QStringLiteral("受款人"));
  EXPECT_EQ(window_->ComboBox1->currentText(), QStringLiteral("受款人"));
  EXPECT_NE(window_->BackPic->findChild<QWidget*>(QStringLiteral("受款人_Name")), nullptr);
  EXPECT_EQ(window_->BackPic->findChild<QWidget*>(QStringLiteral("收款人_Name")), nullptr);
  EXPECT_EQ(Name(), QStringLiteral("受款人"));
  Click({50, 300});
  Click({200, 110});
  EXPECT_EQ(window_->ComboBox1->currentText(), QStringLiteral("受款人"));
  EXPECT_EQ(Name(), QStringLiteral("受款人"));
}

}  // namespace
}  // namespace designer
