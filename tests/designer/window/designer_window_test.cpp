#include "designer/window/designer_test_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "platform/ui/command_bars.h"
#include "platform/ui/property_grid.h"
#include "platform/ui/property_item.h"
#include "support/as_a_user.h"

namespace designer {
namespace {

TEST_F(DesignerWindowTest, TheSampleChequeOpensWithItsCanvasRulersPickerAndElementList) {
  RegisterDesigner();
  library::Openers().designer(QStringLiteral("票据设计 - 银行支票"));
  Frm票据打印_票据设计* w = CurrentDesigner();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("票据设计 - 银行支票"));
  EXPECT_EQ(frame::MDIFrm::Instance().LoadCaption, QStringLiteral("票据设计 - 银行支票"));
  EXPECT_EQ(w->TemplateName(), QStringLiteral("银行支票"));
  EXPECT_EQ(w->BackPic->size(), QSize(960, 320));
  EXPECT_EQ(w->BackPic->pos(), QPoint(24, 24));
  EXPECT_EQ(w->RulerStep, 5);
  EXPECT_TRUE(w->MainPic->isVisible());
  ASSERT_EQ(w->ComboBox1->count(), 5);
  EXPECT_EQ(w->ComboBox1->itemText(0), QStringLiteral("<无>"));
  EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("<无>"));
  ASSERT_EQ(w->CtlCount(), 4);
  for (int i = 0; i < 4; ++i) {
    const CtlEntry& e = w->CtlList[size_t(i)];
    EXPECT_EQ(e.Name, w->ComboBox1->itemText(i + 1) + "_Name");
    EXPECT_EQ(e.SelState, -1);
    QWidget* control = w->BackPic->findChild<QWidget*>(e.Name);
    ASSERT_NE(control, nullptr) << e.Name.toStdString();
    EXPECT_EQ(control->geometry(), QRect(e.Left, e.Top, e.Width, e.Height)) << e.Name.toStdString();
  }
  EXPECT_EQ(w->DragState, QStringLiteral("Arrow"));
}

TEST_F(DesignerWindowTest, TheSameTemplateBringsItsWindowForwardAnotherOneReplacesIt) {
  Frm票据打印_票据设计* first = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  EXPECT_EQ(OpenDesigner(QStringLiteral("票据设计 - 银行支票")), first);
  account_->Execute(QStringLiteral("INSERT INTO 票据模板表 (票据模板名称, 票据种类, 空白背景, 页宽, 页高, 缩放背景) SELECT '空白', 票据种类, True, 210, 297, 100 FROM 票据模板表 WHERE 票据模板名称='银行支票'"));
  QPointer<Frm票据打印_票据设计> old = first;
  Frm票据打印_票据设计* second = OpenDesigner(QStringLiteral("票据设计 - 空白"));
  EXPECT_TRUE(old.isNull()) << "the window holding the old template is gone";
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->TemplateName(), QStringLiteral("空白"));
  EXPECT_EQ(second->BackPic->size(), QSize(840, 1188));
  EXPECT_EQ(second->BackPic->pos(), QPoint(19, 19));
  EXPECT_EQ(second->CtlCount(), 0);
  EXPECT_EQ(second->ComboBox1->count(), 1);
}

struct LabelCase {
  int p, step;
  double scale;
  int label;
};
class RulerLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(RulerLabels, CountMillimetresOnAPageAndPicturePixelsOnAPicture) {
  const LabelCase& c = GetParam();
  EXPECT_EQ(RulerLabel(c.p, c.step, c.scale), c.label) << c.p;
}
INSTANTIATE_TEST_SUITE_P(Cases, RulerLabels, ::testing::Values(
    LabelCase{19, 4, 100, 0}, LabelCase{59, 4, 100, 10}, LabelCase{99, 4, 100, 20},
    LabelCase{59, 4, 50, 20}, LabelCase{99, 4, 50, 40},
    LabelCase{24, 5, 100, 0}, LabelCase{74, 5, 100, 50}, LabelCase{124, 5, 100, 100},
    LabelCase{74, 5, 200, 25}, LabelCase{124, 5, 200, 50}));

TEST(RulerTicks, LongTicksEveryTenUnitsFromTheOriginAndNothingPastTheLimit) {
  const auto ticks = RulerTicks(4, 4000);
  std::vector<int> longTicks;
  for (const RulerTick& t : ticks) {
    if (t.length == 2) longTicks.push_back(t.at);
  }
  ASSERT_GE(longTicks.size(), 3u);
  EXPECT_EQ(longTicks[0], 19);
  EXPECT_EQ(longTicks[1], 59);
  EXPECT_EQ(longTicks[2], 99);
  EXPECT_LE(ticks.back().at, 4000);
  EXPECT_EQ(ticks.front().at, 3);
  EXPECT_EQ(ticks[9].length, 1) << "a medium tick half-way between labels, at unit 10";
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

TEST_F(DesignerWindowTest, ClicksSelectAndADragMovesBothElementsIntoTheirControlsAndRows) {
  Frm票据打印_票据设计& w = *OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  const int payee = IndexOf(w, "收款人"), amount = IndexOf(w, "金额");
  ASSERT_GE(payee, 0);
  ASSERT_GE(amount, 0);
  Press(w, {200, 110});
  DragTo(w, {200, 110});
  EXPECT_EQ(w.CtlList[size_t(payee)].SelState, 0);
  EXPECT_EQ(w.ComboBox1->currentText(), QStringLiteral("收款人"));
  EXPECT_TRUE(w.SFrame1->isVisible());
  Press(w, {700, 150}, 1);
  DragTo(w, {700, 150});
  EXPECT_EQ(w.CtlList[size_t(payee)].SelState, 1);
  EXPECT_EQ(w.CtlList[size_t(amount)].SelState, 0);
  EXPECT_EQ(w.ComboBox1->currentText(), QStringLiteral("<无>"));
  Press(w, {700, 150});
  w.BackPic_MouseMove(1, 0, 704, 151);
  EXPECT_EQ(w.Feedback->rects.size(), 2u) << "outlines while the button is down";
  EXPECT_EQ(w.BackPic->findChild<QWidget*>("收款人_Name")->pos(), QPoint(150, 104)) << "controls stay until the release";
  DragTo(w, {707, 153});
  EXPECT_TRUE(w.Feedback->rects.empty());
  EXPECT_EQ(w.BackPic->findChild<QWidget*>("收款人_Name")->geometry(), QRect(157, 107, 420, 28));
  EXPECT_EQ(w.BackPic->findChild<QWidget*>("金额_Name")->geometry(), QRect(607, 143, 330, 56));
  EXPECT_TRUE(w.Modified);
  // The rows hold the new places, pending until the save.
  w.rsctl->MoveFirst();
  w.rsctl->Find(QStringLiteral("控件名称='收款人'"));
  EXPECT_EQ((*w.rsctl)(QStringLiteral("M左边距")).Value().toDouble(), 157);
  EXPECT_EQ((*w.rsctl)(QStringLiteral("M顶边距")).Value().toDouble(), 107);
  EXPECT_EQ(account_->Execute(QStringLiteral("SELECT M左边距 FROM 模板明细表 WHERE 控件名称='收款人'"))->Fields().Item(0).Value().toDouble(), 150);
}

TEST_F(DesignerWindowTest, AClickOnEmptyCanvasThenTheRightHandleWidensTheElement) {
  Frm票据打印_票据设计& w = *OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  Press(w, {200, 110});
  DragTo(w, {200, 110});
  Press(w, {50, 300});
  DragTo(w, {50, 300});
  EXPECT_EQ(w.ComboBox1->currentText(), QStringLiteral("<无>"));
  Press(w, {200, 110});
  DragTo(w, {200, 110});
  Press(w, {572, 115});
  EXPECT_EQ(w.DragState, QStringLiteral("MouseSizeRight"));
  DragTo(w, {592, 115});
  EXPECT_EQ(w.BackPic->findChild<QWidget*>("收款人_Name")->geometry(), QRect(150, 104, 440, 28));
}

TEST_F(DesignerWindowTest, ABandFromBottomRightToTopLeftSelectsWhatItTouches) {
  Frm票据打印_票据设计& w = *OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  Press(w, {620, 200});
  DragTo(w, {140, 100});
  EXPECT_EQ(w.CtlList[size_t(IndexOf(w, "收款人"))].SelState, 0);
  EXPECT_NE(w.CtlList[size_t(IndexOf(w, "大写金额"))].SelState, -1);
  EXPECT_NE(w.CtlList[size_t(IndexOf(w, "金额"))].SelState, -1);
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

TEST_F(DesignerWindowTest, SavingWritesTheMovedElementsAndReopeningShowsTheSameGeometry) {
  Frm票据打印_票据设计* w = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  Press(*w, {200, 110});
  DragTo(*w, {207, 113});
  // 否 to positioning: the move is saved, the print place kept where it was set.
  const auto printLeft = [this] {
    return account_->Execute(QStringLiteral("SELECT p左边距 FROM 模板明细表 WHERE 控件名称='收款人'"))->Fields().Item(0).Value().toString();
  };
  const QString printedAt = printLeft();
  ui::ScriptedReplies replies;
  replies.Push(ui::vbNo);
  replies.Push(ui::vbOK);
  w->SaveCommand();
  ASSERT_EQ(replies.Requests().size(), 2u);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("1 个控件移动后尚未智能定位，是否定位？\n收款人"));
  EXPECT_EQ(replies.Requests()[1].prompt, QStringLiteral("保存成功！"));
  EXPECT_FALSE(w->Modified);
  EXPECT_EQ(RowGeometry(*account_, "收款人"), QRect(157, 107, 420, 28));
  EXPECT_EQ(printLeft(), printedAt);
  QPointer<Frm票据打印_票据设计> old = w;
  w->parentWidget()->close();
  EXPECT_EQ(replies.Requests().size(), 2u) << "nothing to save: no question";
  delete old.data();
  Frm票据打印_票据设计* again = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  const int payee = IndexOf(*again, "收款人");
  EXPECT_EQ(QRect(again->CtlList[size_t(payee)].Left, again->CtlList[size_t(payee)].Top, again->CtlList[size_t(payee)].Width,
                  again->CtlList[size_t(payee)].Height),
            QRect(157, 107, 420, 28));
  EXPECT_EQ(again->BackPic->findChild<QWidget*>("收款人_Name")->geometry(), QRect(157, 107, 420, 28));
}

// 票据设计 of the template whose designer is minimised to the area's foot brings that window back,
// maximised as it opened, with what it holds.
TEST_F(DesignerWindowTest, OpeningTheTemplateAgainBringsItsMinimisedWindowBack) {
  Frm票据打印_票据设计* w = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  Press(*w, {200, 110});
  DragTo(*w, {207, 113});
  auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  ASSERT_NE(sub, nullptr);
  sub->showMinimized();
  ASSERT_TRUE(sub->isMinimized());
  EXPECT_EQ(OpenDesigner(QStringLiteral("票据设计 - 银行支票")), w);
  EXPECT_FALSE(sub->isMinimized());
  EXPECT_TRUE(sub->isMaximized());
  EXPECT_EQ(frame::MDIFrm::Instance().MdiArea()->activeSubWindow(), sub);
  EXPECT_TRUE(w->Modified) << "the same window, its edit kept";
}

TEST_F(DesignerWindowTest, ClosingWithChangesAsksAndCancelKeepsEverything) {
  Frm票据打印_票据设计* w = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  Press(*w, {200, 110});
  DragTo(*w, {207, 113});
  ui::ScriptedReplies replies;
  replies.Push(ui::vbCancel);
  EXPECT_FALSE(w->parentWidget()->close());
  ASSERT_EQ(replies.Requests().size(), 1u);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("是否保存对模板的更改？"));
  ASSERT_EQ(CurrentDesigner(), w);
  EXPECT_TRUE(w->Modified);
  EXPECT_EQ(w->BackPic->findChild<QWidget*>("收款人_Name")->geometry(), QRect(157, 107, 420, 28));
  // Opening another template asks the same question first; Cancel keeps this window.
  replies.Push(ui::vbCancel);
  EXPECT_EQ(OpenDesigner(QStringLiteral("票据设计 - 其他")), w);
  EXPECT_EQ(RowGeometry(*account_, "收款人"), QRect(150, 104, 420, 28));
  replies.Push(ui::vbNo);
  w->parentWidget()->close();
  EXPECT_EQ(RowGeometry(*account_, "收款人"), QRect(150, 104, 420, 28)) << "No writes nothing";
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

// Past 254 queryable elements the save asks; No writes nothing and the changes stay pending, so
// closing still asks about them.
TEST_F(DesignerWindowTest, NoAtThe254QuestionKeepsTheChangesPending) {
  {
    Frm票据打印_票据设计* probe = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
    const int have = probe->QueryableCount();
    delete probe;
    for (int i = have; i < 255; ++i) {
      account_->Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, M左边距, M顶边距, M宽度, M高度) "
                                       "VALUES ('银行支票', '文本%1', '编辑框', 0, 0, 20, 10)").arg(i));
    }
  }
  Frm票据打印_票据设计* w = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  ASSERT_EQ(w->QueryableCount(), 255);
  Press(*w, {200, 110});
  DragTo(*w, {207, 113});
  ui::ScriptedReplies replies;
  replies.Push(ui::vbNo);
  w->SaveCommand();
  ASSERT_EQ(replies.Requests().size(), 1u);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("参与票据查询的控件数目已超过系统最大支持的254个，是否继续保存?"));
  EXPECT_TRUE(w->Modified);
  EXPECT_EQ(RowGeometry(*account_, "收款人"), QRect(150, 104, 420, 28));
  replies.Push(ui::vbCancel);
  EXPECT_FALSE(w->parentWidget()->close());
  EXPECT_EQ(replies.Requests().size(), 2u);
  // Yes at the close question asks about the count too; No there keeps the window and the edits.
  replies.Push(ui::vbYes);
  replies.Push(ui::vbNo);
  EXPECT_FALSE(w->parentWidget()->close());
  ASSERT_EQ(replies.Requests().size(), 4u);
  EXPECT_EQ(replies.Requests()[3].prompt, replies.Requests()[0].prompt);
  EXPECT_EQ(CurrentDesigner(), w);
  EXPECT_TRUE(w->Modified);
  EXPECT_EQ(RowGeometry(*account_, "收款人"), QRect(150, 104, 420, 28));
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

// Real mouse events on the element controls and the overlay reach the canvas's handlers.
TEST_F(DesignerWindowTest, MouseEventsOnTheControlsAndTheOverlaySelectAndMove) {
  Frm票据打印_票据设计* w = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  QApplication::setActiveWindow(&frame::MDIFrm::Instance());
  QWidget* payee = w->BackPic->findChild<QWidget*>(QStringLiteral("收款人_Name"));
  ASSERT_NE(payee, nullptr);
  QTest::mouseMove(payee, QPoint(50, 10));
  EXPECT_EQ(w->DragState, QStringLiteral("MouseDrag"));
  QTest::mousePress(payee, Qt::LeftButton, {}, QPoint(50, 10));
  QTest::mouseRelease(payee, Qt::LeftButton, {}, QPoint(50, 10));
  EXPECT_EQ(w->CtlList[size_t(IndexOf(*w, "收款人"))].SelState, 0);
  EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("收款人"));
  EXPECT_EQ(QApplication::focusWidget(), w->BackPic) << "a press gives the canvas the focus, where Delete acts";
  // The right handle (canvas x 572 .. 576) lies on the overlay: sizing goes through it.
  const QPoint handle(573, 117);
  QTest::mouseMove(w->SFrame1, handle);
  EXPECT_EQ(w->DragState, QStringLiteral("MouseSizeRight"));
  QTest::mousePress(w->SFrame1, Qt::LeftButton, {}, handle);
  QMouseEvent move(QEvent::MouseMove, QPointF(handle + QPoint(20, 0)), w->SFrame1->mapToGlobal(QPointF(handle + QPoint(20, 0))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w->SFrame1, &move);
  QTest::mouseRelease(w->SFrame1, Qt::LeftButton, {}, handle + QPoint(20, 0));
  EXPECT_EQ(payee->geometry(), QRect(150, 104, 440, 28));
}

TEST_F(DesignerWindowTest, TheWheelScrollsTheCanvasByItsAmount) {
  account_->Execute(QStringLiteral("INSERT INTO 票据模板表 (票据模板名称, 票据种类, 空白背景, 页宽, 页高, 缩放背景) SELECT '空白', 票据种类, True, 210, 297, 100 FROM 票据模板表 WHERE 票据模板名称='银行支票'"));
  Frm票据打印_票据设计* w = OpenDesigner(QStringLiteral("票据设计 - 空白"));
  QScrollBar* bar = w->Resizer1->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 300);
  bar->setValue(300);
  for (const auto& [delta, expected] : {std::pair{120, 180}, std::pair{-120, 300}, std::pair{-120, 420}}) {
    const QPoint at(100, 100);
    QWheelEvent wheel(at, w->Resizer1->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w->Resizer1->viewport(), &wheel);
    EXPECT_EQ(bar->value(), expected) << delta;
  }
  EXPECT_EQ(w->PicRulerH->y(), 24 - 420) << "the vertical ruler follows";
}

// Scrolled both ways, the rulers slide under their corner square, which shows only its own two
// lines on the rulers' background.
TEST_F(DesignerWindowTest, TheRulersSlideUnderTheirCornerSquare) {
  account_->Execute(QStringLiteral("INSERT INTO 票据模板表 (票据模板名称, 票据种类, 空白背景, 页宽, 页高, 缩放背景) SELECT '空白', 票据种类, True, 297, 297, 100 FROM 票据模板表 WHERE 票据模板名称='银行支票'"));
  Frm票据打印_票据设计* w = OpenDesigner(QStringLiteral("票据设计 - 空白"));
  w->resize(800, 600);
  w->Resizer1->horizontalScrollBar()->setValue(137);
  w->Resizer1->verticalScrollBar()->setValue(211);
  ASSERT_EQ(w->PicRulerW->x(), 24 - 137);
  ASSERT_EQ(w->PicRulerH->y(), 24 - 211);
  const QImage corner = w->MainPic->grab(QRect(0, 0, 24, 24)).toImage();
  const QColor background = w->PicRulerW->palette().color(QPalette::Base);
  const QColor line(84, 165, 213);
  int others = 0;
  for (int y = 0; y < corner.height(); ++y)
    for (int x = 0; x < corner.width(); ++x)
      if (const QColor c = corner.pixelColor(x, y); c != background && c != line) ++others;
  EXPECT_EQ(others, 0);
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

// The layout stops at three sizes (in pixels, 15 twips each): below the bars' height + 3 nothing
// moves; a MainPic narrower than 275 or lower than 24 moves alone; lower than 25 moves the
// scrolling area and the picker but not the right-hand panels. 1500 pixels hold the toolbar in
// one row, and the bars take 84; a narrower window gives them a second row.
TEST_F(DesignerWindowTest, TooSmallAWindowMovesOnlyWhatFits) {
  Frm票据打印_票据设计* w = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  w->resize(1500, 600);
  const QRect mainPic = w->MainPic->geometry(), resizer = w->Resizer1->geometry(), picker = w->ComboBox1->geometry(),
              pane = w->PropertyPane->geometry();
  EXPECT_EQ(mainPic, QRect(0, 84, 1497, 513));
  EXPECT_EQ(resizer, QRect(24, 24, 1222, 489));
  EXPECT_EQ(picker, QRect(1246, 0, 251, 24));
  EXPECT_EQ(pane, QRect(1247, 24, 250, 488));
  EXPECT_EQ(w->MovePic->geometry(), QRect(1247, 402, 250, 110));

  w->resize(1500, 86);
  EXPECT_EQ(w->MainPic->geometry(), mainPic);
  w->resize(270, 400);
  const int twoRows = w->CommandBars->height();
  EXPECT_GT(twoRows, 84 + 56);
  EXPECT_EQ(w->MainPic->geometry(), QRect(0, twoRows, 267, 400 - twoRows - 3));
  EXPECT_EQ(w->Resizer1->geometry(), resizer);
  w->resize(1500, 111);
  EXPECT_EQ(w->CommandBars->height(), 84);
  EXPECT_EQ(w->MainPic->geometry(), QRect(0, 84, 1497, 24));
  EXPECT_EQ(w->Resizer1->geometry(), QRect(24, 24, 1222, 0));
  EXPECT_EQ(w->ComboBox1->geometry(), picker);
  EXPECT_EQ(w->PropertyPane->geometry(), pane) << "the right-hand panels stay";
}

// The move pad takes the foot of the right-hand column while it shows: the sheet ends above it,
// so its last rows still take clicks, and gets the whole height back when the pad goes.
TEST_F(DesignerWindowTest, TheMovePadLiesBelowTheSheetNeverOverIt) {
  Frm票据打印_票据设计* w = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  w->resize(1500, 600);  // the toolbar in one row
  const QRect whole = w->PropertyPane->geometry();
  Press(*w, {200, 110});
  DragTo(*w, {200, 110});
  ASSERT_TRUE(w->MovePic->isVisible());
  const QRect pad = w->MovePic->geometry(), sheet = w->PropertyPane->geometry();
  EXPECT_EQ(pad, QRect(1247, 402, 250, 110));
  EXPECT_FALSE(sheet.intersects(pad));
  EXPECT_EQ(sheet, QRect(1247, 24, 250, 378));
  // A click on the sheet's lowest pixel reaches the sheet.
  const QPoint lowest(sheet.center().x(), sheet.bottom());
  QWidget* hit = w->MainPic->childAt(lowest);
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit == w->PropertyPane || w->PropertyPane->isAncestorOf(hit));
  w->resize(1500, 700);
  EXPECT_EQ(w->PropertyPane->geometry().bottom() + 1, w->MovePic->geometry().top());

  auto* grid = w->PropertyPane->findChild<ui::PropertyGrid*>();
  ASSERT_NE(grid, nullptr);
  grid->Select(grid->Category(1)->Item(2));  // another item picked in the sheet hides the pad
  EXPECT_TRUE(w->MovePic->isHidden());
  EXPECT_EQ(w->PropertyPane->geometry().height(), 588);
  EXPECT_EQ(w->PropertyPane->geometry().top(), whole.top());
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

// Delete removes the selection only while the canvas has the focus: in the picker's text it
// edits the text and asks nothing.
TEST_F(DesignerWindowTest, DeleteActsOnTheCanvasButNotInThePickersText) {
  Frm票据打印_票据设计* w = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  QApplication::setActiveWindow(&frame::MDIFrm::Instance());
  QWidget* payee = w->BackPic->findChild<QWidget*>(QStringLiteral("收款人_Name"));
  QTest::mouseMove(payee, QPoint(50, 10));
  QTest::mouseClick(payee, Qt::LeftButton, {}, QPoint(50, 10));
  ASSERT_EQ(w->CtlList[size_t(IndexOf(*w, "收款人"))].SelState, 0);

  ui::ScriptedReplies replies;
  w->ComboBox1->lineEdit()->setFocus();
  QKeyEvent inPicker(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(w, &inPicker);  // as if the text box had let the key through
  QTest::keyClick(w->ComboBox1->lineEdit(), Qt::Key_Delete);
  EXPECT_TRUE(replies.Requests().empty());
  EXPECT_EQ(w->CtlCount(), 4);
  // Nor while a value of the property sheet is edited.
  auto* grid = w->PropertyPane->findChild<ui::PropertyGrid*>();
  ASSERT_NE(grid, nullptr);
  grid->Edit(grid->Category(1)->Item(1));
  ASSERT_NE(grid->OpenEditor(), nullptr);
  grid->OpenEditor()->setFocus();
  QTest::keyClick(grid->OpenEditor(), Qt::Key_End);  // the caret after the name: Delete removes nothing
  QTest::keyClick(grid->OpenEditor(), Qt::Key_Delete);
  EXPECT_TRUE(replies.Requests().empty());
  EXPECT_EQ(w->CtlCount(), 4);

  w->BackPic->setFocus();
  replies.Push(ui::vbOK);
  QTest::keyClick(w->BackPic, Qt::Key_Delete);
  ASSERT_EQ(replies.Requests().size(), 1u);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("确定删除选中的控件吗？"));
  EXPECT_EQ(w->CtlCount(), 3);
  EXPECT_EQ(IndexOf(*w, "收款人"), -1);
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

QList<int> Shown(ui::PropertyItem* category) {
  QList<int> values;
  for (int i = 1; i <= 4; ++i) values << category->Item(i)->Value().toInt();
  return values;
}

// A drag of the element in the sheet rewrites its 位置 items and their ranges, and a date's
// 日期间隔 item, even when the picker keeps the same name.
TEST_F(DesignerWindowTest, TheSheetFollowsADragOfItsElement) {
  Frm票据打印_票据设计& w = *OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  Press(w, {200, 110});
  DragTo(w, {200, 110});
  ui::PropertyItem* position = PositionCategoryOf(w);
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(Shown(position), (QList<int>{150, 104, 420, 28}));
  Press(w, {200, 110});
  EXPECT_EQ(w.BackPic->cursor().shape(), Qt::SizeAllCursor);
  DragTo(w, {207, 113});
  EXPECT_EQ(Shown(position), (QList<int>{157, 107, 420, 28}));
  Press(w, {579, 121});
  ASSERT_EQ(w.DragState, QStringLiteral("MouseSizeRight"));
  EXPECT_EQ(w.BackPic->cursor().shape(), Qt::SizeHorCursor);
  DragTo(w, {599, 121});
  EXPECT_EQ(Shown(position), (QList<int>{157, 107, 440, 28}));
  EXPECT_EQ(position->Item(1)->UpperLimit(), 960 - 440);
  EXPECT_EQ(position->Item(3)->UpperLimit(), 960 - 157);

  const CtlEntry date = w.CtlList[size_t(IndexOf(w, "出票日期"))];
  auto* control = dynamic_cast<automation::Object*>(w.BackPic->findChild<QWidget*>(date.Name));
  ASSERT_NE(control, nullptr);
  const QString before = control->Get(QStringLiteral("CtlSplit")).toString();
  Press(w, {date.Left + 10, date.Top + date.Height / 2});
  DragTo(w, {date.Left + 10, date.Top + date.Height / 2});
  ASSERT_EQ(w.ComboBox1->currentText(), QStringLiteral("出票日期"));
  position = PositionCategoryOf(w);
  ASSERT_NE(position, nullptr);
  const QPoint handle(date.Left + date.Width + 2, date.Top + date.Height / 2);
  Press(w, handle);
  ASSERT_EQ(w.DragState, QStringLiteral("MouseSizeRight"));
  DragTo(w, handle + QPoint(12, 0));
  const QString after = control->Get(QStringLiteral("CtlSplit")).toString();
  EXPECT_NE(after, before);
  EXPECT_EQ(position->Item(3)->Value().toInt(), date.Width + 12);
  auto* grid = w.PropertyPane->findChild<ui::PropertyGrid*>();
  EXPECT_EQ(grid->Category(1)->Item(7)->Caption().trimmed(), QStringLiteral("日期间隔"));
  EXPECT_EQ(grid->Category(1)->Item(7)->Value().toString(), after);
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

// A value refused in the sheet, answered in a real box: the designer stays the window in front
// and on top, also with 主界面 open behind it in the frame.
TEST_F(DesignerWindowTest, ARefusalInTheSheetLeavesTheDesignerInFront) {
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  auto* main = new QWidget;
  main->setWindowTitle(QStringLiteral("主界面"));
  new QLineEdit(main);
  frame.AddChild(main)->showMaximized();
  Frm票据打印_票据设计* w = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  Draw(*w, QStringLiteral("检查框"), {600, 300}, {640, 320});
  auto* sheet = w->PropertyPane->findChild<ui::PropertyGrid*>();
  ASSERT_NE(sheet, nullptr);
  ui::PropertyItem* marks = SheetItemOf(*w, QStringLiteral("类型"));
  ASSERT_NE(marks, nullptr);

  test_support::AnsweredInside boxes;
  sheet->Edit(marks);
  auto* combo = qobject_cast<QComboBox*>(sheet->OpenEditor());
  ASSERT_NE(combo, nullptr);
  combo->setFocus();
  combo->lineEdit()->selectAll();
  combo->lineEdit()->insert(QStringLiteral("√"));
  test_support::InEventLoop([&] { QTest::keyClick(combo->lineEdit(), Qt::Key_Return); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.prompts.isEmpty() && !QApplication::activeModalWidget(); }, 30000));
  QCoreApplication::processEvents();
  EXPECT_EQ(boxes.prompts, QStringList{QStringLiteral("类型只能必须为两个或三个字符！")});
  // The window manager gives the frame back its activation; Qt gives the focus back to the
  // widget that had it, or to the first one of the frame when that one has gone.
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_TRUE(w->isAncestorOf(QApplication::focusWidget()));
  ASSERT_NE(frame.MdiArea()->activeSubWindow(), nullptr);
  EXPECT_EQ(frame.MdiArea()->activeSubWindow()->widget(), w);
  EXPECT_EQ(frame.MdiArea()->subWindowList(QMdiArea::StackingOrder).last()->widget(), w);
}

}  // namespace
}  // namespace designer
