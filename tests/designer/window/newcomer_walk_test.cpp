// A newcomer's first visit to the designer, in one go: the sample cheque picked in the main
// window and opened with 票据设计, two elements selected and moved, one widened, a band drawn,
// the template saved, closed and opened again, and the save question on a later close.

#include "designer/window/designer_test_fixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "library/main_frm.h"
#include "library/thumbnail_surface.h"
#include "platform/ui/task_panel.h"

namespace designer {
namespace {

struct Placed {
  QRect row, control, entry;
};

class NewcomerWalk : public DesignerWindowTest {
protected:
  void SetUp() override {
    DesignerWindowTest::SetUp();
    savedOpeners_ = library::Openers();
    RegisterDesigner();
  }
  void TearDown() override {
    main_.reset();
    library::Openers() = savedOpeners_;
    DesignerWindowTest::TearDown();
  }
  // The main window over the account, the sample picked by a click on its thumbnail, and the
  // designer opened by the task 票据设计.
  Frm票据打印_票据设计* OpenFromTheMainWindow() {
    main_ = std::make_unique<library::MainFrm>(frame::MDIFrm::Instance());
    main_->resize(1200, 800);
    main_->show();
    QApplication::processEvents();
    QTest::mouseClick(main_->DrawPic, Qt::LeftButton, {}, main_->DrawPic->Geometry().Cell(0, 0).center());
    EXPECT_EQ(main_->SelectedTemplate, QStringLiteral("银行支票"));
    main_->RunTaskCommand(QStringLiteral("票据设计"));
    return CurrentDesigner();
  }
  Placed Where(Frm票据打印_票据设计& w, const QString& name) {
    const CtlEntry& e = w.CtlList[size_t(IndexOf(w, name))];
    return {RowGeometry(*account_, name), w.BackPic->findChild<QWidget*>(name + "_Name")->geometry(),
            QRect(e.Left, e.Top, e.Width, e.Height)};
  }

  std::unique_ptr<library::MainFrm> main_;
  library::WindowOpeners savedOpeners_;
};

TEST_F(NewcomerWalk, FromTheMainWindowThroughSelectingMovingSizingAndSavingToTheReopenedTemplate) {
  Frm票据打印_票据设计* w = OpenFromTheMainWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("票据设计 - 银行支票"));
  EXPECT_EQ(w->BackPic->size(), QSize(960, 320));
  EXPECT_EQ(w->BackPic->pos(), QPoint(24, 24));
  // The long ticks of the top ruler count the picture's pixels: 0 at the canvas edge, then 50, 100 ...
  QList<int> labels;
  for (const RulerTick& t : RulerTicks(w->RulerStep, 4000))
    if (t.length == 2 && labels.size() < 4) labels << RulerLabel(t.at, w->RulerStep, 100);
  EXPECT_EQ(labels, (QList<int>{0, 50, 100, 150}));
  QStringList picker;
  for (int i = 0; i < w->ComboBox1->count(); ++i) picker << w->ComboBox1->itemText(i);
  EXPECT_EQ(picker, (QStringList{"<无>", "出票日期", "收款人", "大写金额", "金额"}));
  EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("<无>"));

  // 收款人 alone, shown in the picker, with the move pad.
  Press(*w, {200, 110});
  DragTo(*w, {200, 110});
  EXPECT_EQ(w->CtlList[size_t(IndexOf(*w, "收款人"))].SelState, 0);
  for (const char* other : {"大写金额", "金额", "出票日期"}) EXPECT_EQ(w->CtlList[size_t(IndexOf(*w, other))].SelState, -1) << other;
  EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("收款人"));
  EXPECT_TRUE(w->MovePic->isVisible());
  EXPECT_TRUE(w->TaskPanel1->isHidden());
  // Shift-click 金额: both selected, the layout task panel instead of the sheet.
  Press(*w, {700, 150}, 1);
  DragTo(*w, {700, 150});
  EXPECT_EQ(w->CtlList[size_t(IndexOf(*w, "金额"))].SelState, 0);
  EXPECT_EQ(w->CtlList[size_t(IndexOf(*w, "收款人"))].SelState, 1);
  EXPECT_TRUE(w->TaskPanel1->isVisible());
  EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("<无>"));
  // Both dragged by (7, 3).
  Press(*w, {700, 150});
  DragTo(*w, {707, 153});
  EXPECT_EQ(Where(*w, "收款人").control, QRect(157, 107, 420, 28));
  EXPECT_EQ(Where(*w, "金额").control, QRect(607, 143, 330, 56));
  // Empty canvas clears the selection; 收款人 again, widened by 20 at its right handle.
  Press(*w, {50, 300});
  DragTo(*w, {50, 300});
  for (const CtlEntry& e : w->CtlList) EXPECT_EQ(e.SelState, -1) << e.Name.toStdString();
  Press(*w, {200, 115});
  DragTo(*w, {200, 115});
  Press(*w, {579, 121});
  EXPECT_EQ(w->DragState, QStringLiteral("MouseSizeRight"));
  DragTo(*w, {599, 121});
  EXPECT_EQ(Where(*w, "收款人").control, QRect(157, 107, 440, 28));
  // A band from bottom right to top left takes 收款人, 大写金额 and 金额.
  Press(*w, {620, 200});
  DragTo(*w, {140, 100});
  for (const char* name : {"收款人", "大写金额", "金额"}) EXPECT_NE(w->CtlList[size_t(IndexOf(*w, name))].SelState, -1) << name;
  EXPECT_EQ(w->CtlList[size_t(IndexOf(*w, "出票日期"))].SelState, -1);
  EXPECT_TRUE(w->TaskPanel1->isVisible());

  // The save names the two moved elements, which still print where they were; 是 positions them.
  ui::ScriptedReplies replies;
  replies.Push(ui::vbYes);
  replies.Push(ui::vbOK);
  w->ExecuteDesignerCommand(w->ToolbarControl(2));  // 保存
  ASSERT_EQ(replies.Requests().size(), 2u);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("2 个控件移动后尚未智能定位，是否定位？\n收款人、金额"));
  EXPECT_EQ(replies.Requests()[1].prompt, QStringLiteral("保存成功！"));
  QMap<QString, Placed> saved;
  for (const char* name : {"收款人", "金额", "大写金额", "出票日期"}) saved[QString::fromUtf8(name)] = Where(*w, QString::fromUtf8(name));
  EXPECT_EQ(saved["收款人"].row, QRect(157, 107, 440, 28));
  EXPECT_EQ(saved["金额"].row, QRect(607, 143, 330, 56));
  // At 4 pixels a millimetre: 收款人 from 39.25 mm, 110 mm wide; 金额's eleven boxes 7.5 mm each.
  const auto printed = [this](const char* name) {
    const auto r = account_->Execute(
        QStringLiteral("SELECT p左边距, p顶边距, p宽度, p字符间隔 FROM 模板明细表 WHERE 控件名称='%1'").arg(QString::fromUtf8(name)));
    QStringList values;
    for (int i = 0; i < 4; ++i) values << r->Fields().Item(i).Value().toString();
    return values.join(QLatin1Char(' '));
  };
  EXPECT_EQ(printed("收款人").section(QLatin1Char(' '), 0, 2), QStringLiteral("39.25 26.75 110"));
  EXPECT_EQ(printed("金额"), QStringLiteral("151.75 35.75 82.5 7.5"));

  QPointer<Frm票据打印_票据设计> old = w;
  EXPECT_TRUE(w->parentWidget()->close());
  EXPECT_EQ(replies.Requests().size(), 2u) << "nothing left to save: no question";
  QApplication::processEvents();
  if (old) delete old.data();
  w = OpenFromTheMainWindow();
  ASSERT_NE(w, nullptr);
  for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
    const Placed now = Where(*w, it.key());
    EXPECT_EQ(now.row, it->row) << it.key().toStdString();
    EXPECT_EQ(now.control, it->row) << it.key().toStdString();
    EXPECT_EQ(now.entry, it->row) << it.key().toStdString();
  }

  // A change, then closing: the save question; Cancel keeps the window, the edit and the rows.
  Press(*w, {200, 115});
  DragTo(*w, {203, 115});
  replies.Push(ui::vbCancel);
  EXPECT_FALSE(w->parentWidget()->close());
  ASSERT_EQ(replies.Requests().size(), 3u);
  EXPECT_EQ(replies.Requests()[2].prompt, QStringLiteral("是否保存对模板的更改？"));
  EXPECT_EQ(CurrentDesigner(), w);
  EXPECT_TRUE(w->Modified);
  EXPECT_EQ(Where(*w, "收款人").control, QRect(160, 107, 440, 28));
  EXPECT_EQ(Where(*w, "收款人").row, QRect(157, 107, 440, 28)) << "nothing written";
}

}  // namespace
}  // namespace designer
