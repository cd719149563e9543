// Pictures of the designer for people reading about the program, saved in the test output
// folder: the sample cheque, a multiple selection with the layout task panel, a blank A4 page.
// scripts/screenshots runs these under Xvfb.

#include "designer/window/designer_test_fixture.h"

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>

#include "platform/ui/task_panel.h"

namespace designer {
namespace {

class DesignerScreenshots : public DesignerWindowTest {
protected:
  void Save(Frm票据打印_票据设计& w, const char* name) {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
    const QString path = QDir(QStringLiteral(VD_TEST_OUTPUT_DIR)).filePath(QString::fromUtf8(name));
    QWidget* shown = w.parentWidget() ? w.parentWidget() : &w;
    EXPECT_TRUE(shown->grab().save(path)) << path.toStdString();
  }
};

TEST_F(DesignerScreenshots, SampleChequeMultipleSelectionAndBlankPage) {
  Frm票据打印_票据设计* w = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  Save(*w, "designer_cheque.png");
  Press(*w, {620, 200});
  DragTo(*w, {140, 100});
  ASSERT_TRUE(w->TaskPanel1->isVisible());
  Save(*w, "designer_selection.png");
  delete w;
  account_->Execute(QStringLiteral("INSERT INTO 票据模板表 (票据模板名称, 票据种类, 空白背景, 页宽, 页高, 缩放背景, 背景颜色) "
                                   "SELECT '空白', 票据种类, True, 210, 297, 100, 16777215 FROM 票据模板表 WHERE 票据模板名称='银行支票'"));
  Frm票据打印_票据设计* blank = OpenDesigner(QStringLiteral("票据设计 - 空白"));
  ASSERT_EQ(blank->BackPic->size(), QSize(840, 1188));
  Save(*blank, "designer_blank_a4.png");
}

}  // namespace
}  // namespace designer
