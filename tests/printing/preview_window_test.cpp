// The preview window walked as a user would: toolbar per mode, page navigation, zoom and the
// position adjustment of a single bill.

#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "elements/picture/picture_object.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/scripted_replies.h"
#include "printing/frm_preview.h"
#include "printing/preview_view_layout.h"
#include "printing/preview_window.h"
#include "printing/printing_fixture.h"

namespace {

using printing::FrmPreview;
using printing::PreviewWindow;

// The window member is destroyed before the PrintingFixture base, so the window is gone by the
// time that base resets the FrmPreview it was built on. A test sets the caption and draws its
// items first, through Bill, Run or by hand, then calls Open, and from there drives the toolbar by
// the captions given to Execute.
class PreviewWalk : public ::testing::Test, public printing_test::PrintingFixture {
 protected:
  FrmPreview& p = FrmPreview::Instance();
  std::unique_ptr<PreviewWindow> window;

  void Open() {
    window = std::make_unique<PreviewWindow>(p);
    window->show();
    QVERIFY_TRUE();
  }
  // Handles the events that are pending, so that showing the window takes effect; it checks
  // nothing itself.
  static void QVERIFY_TRUE() { QCoreApplication::processEvents(); }
  // A picture of the window in the build folder.
  void Shot(const QString& name) {
    // qWait goes on handling events for 20 ms, so that pending paints are done before the window
    // is grabbed.
    QTest::qWait(20);
    QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
    window->grab().save(QDir(QStringLiteral(VD_TEST_OUTPUT_DIR)).filePath(name));
  }

  // Toolbar items are numbered from 1. The result is in ascending order, so a test can compare it
  // with a literal list.
  std::vector<int> VisibleItems() const {
    std::vector<int> visible;
    for (int i = 1; i <= 25; ++i)
      if (window->Item(i)->Visible()) visible.push_back(i);
    return visible;
  }
  // Stores a 200 x 90 mm template without shift and a default printer, then prepares the preview
  // for it. The caption is set before OnePagePrintSet because it carries the template's name.
  // ClearDim empties the item lists, so a test has to draw its items after this call. The position
  // frames start switched off.
  void Bill() {
    AddTemplate(QStringLiteral("支票"), 200, 90, 0, 0);
    AddScheme(QStringLiteral("票据机"), true, 10, 10);
    p.SetCaption(printing::kBillCaption + QStringLiteral("支票"));
    p.OnePagePrintSet();
    p.ClearDim();
    p.PageCount = 1;
    p.ModifyNote = false;
  }
  // Needs no stored template: the page size is set directly on the preview.
  void Run(int pages) {
    p.SetCaption(printing::kContinuousCaption + QStringLiteral("收据"));
    p.PageWidth = 200;
    p.PageHeight = 90;
    p.ClearDim();
    p.PageCount = pages;
    // The last argument is the page, counted from 0, so each page gets one text of its own.
    for (int n = 0; n < pages; ++n)
      p.DrawText(QStringLiteral("第%1张").arg(n + 1), 20, 20, 50, 10, QStringLiteral("宋体"), 12, false, false, false,
                 false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, QString(), n);
  }
  // A click on the page picture at a point of the bill, in millimetres.
  void ClickAt(double xMm, double yMm) {
    // An inch is 1440 twips or 25.4 mm, and a pixel is 15 twips. The margins are added because the
    // page shows its items shifted by them. At zoom 1 without margins, 46 mm is 2607.9 twips,
    // which truncates to pixel 173.
    const double twipsPerMm = 1440 / 25.4;
    const QPoint at(int((xMm + p.LeftMargin) * twipsPerMm * p.Zoom / 15), int((yMm + p.TopMargin) * twipsPerMm * p.Zoom / 15));
    QTest::mouseClick(window->Picture(), Qt::LeftButton, {}, at);
  }
};

TEST_F(PreviewWalk, ASingleBillShowsNoNavigationAndTheAdjustmentOnlyAfterAsked) {
  Bill();
  // Something to see in the picture: two filled fields and a line under the first.
  p.DrawText(QStringLiteral("张三"), 40, 20, 80, 8, QStringLiteral("宋体"), 12, false, false, false, false, 0, 0, 0, 0, 2, 0,
             0, 0, 0, 0, 0, QStringLiteral("收款人"), 0);
  p.DrawText(QStringLiteral("壹仟贰佰叁拾肆元零伍分"), 40, 40, 100, 8, QStringLiteral("宋体"), 12, false, false, false, false,
             0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, QStringLiteral("大写金额"), 0);
  p.DrawLine(40, 28, 120, 28, 0, 0, 1, false, 0, 0, QString(), 0);
  Open();
  // Items 3 to 11, the page navigation, are hidden for a single bill, and so are 19 to 24 until
  // the adjustment is asked for.
  EXPECT_EQ(VisibleItems(), (std::vector<int>{1, 2, 12, 13, 14, 15, 16, 17, 18, 25}));
  window->Execute(QStringLiteral("调整"));
  EXPECT_TRUE(window->Item(18)->Checked());
  // Ten items were visible before, so 调整 brings in six more. Those numbered 20 to 24 stay disabled
  // until 位置框 switches the frames on.
  EXPECT_EQ(VisibleItems().size(), 16u);
  for (int i = 20; i <= 24; ++i) EXPECT_FALSE(window->Item(i)->Enabled()) << i;
  window->Execute(QStringLiteral("位置框"));
  EXPECT_TRUE(p.ModifyNote);
  for (int i = 20; i <= 24; ++i) EXPECT_TRUE(window->Item(i)->Enabled()) << i;
  // The same command switches the frames off again and disables the movement items with them.
  window->Execute(QStringLiteral("位置框"));
  EXPECT_FALSE(p.ModifyNote);
  EXPECT_FALSE(window->Item(20)->Enabled());
  Shot(QStringLiteral("preview_bill.png"));
}

TEST_F(PreviewWalk, ARunNavigatesItsPagesAndReportsShowTheSameToolbar) {
  Run(3);
  Open();
  EXPECT_EQ(VisibleItems(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 25}));
  // Items 3 and 4 lead back and 10 and 11 lead forward, so on the first of three pages only the
  // forward pair is enabled.
  EXPECT_FALSE(window->Item(3)->Enabled());
  EXPECT_FALSE(window->Item(4)->Enabled());
  EXPECT_TRUE(window->Item(10)->Enabled());
  EXPECT_EQ(window->Item(8)->Caption(), QStringLiteral("3"));
  window->Execute(QStringLiteral("后页"));
  // PageNO counts from 0 while the toolbar counts from 1: page index 1 shows as "2".
  EXPECT_EQ(p.PageNO, 1);
  EXPECT_EQ(window->Item(6)->Caption(), QStringLiteral("2"));
  EXPECT_EQ(window->Item(6)->Type(), ui::ControlType::Edit);
  EXPECT_EQ(window->Item(6)->Text(), QStringLiteral("2"));  // the page-number box shows it
  EXPECT_TRUE(window->Item(3)->Enabled());
  window->Execute(QStringLiteral("末页"));
  EXPECT_EQ(p.PageNO, 2);
  EXPECT_FALSE(window->Item(10)->Enabled());
  EXPECT_FALSE(window->Item(11)->Enabled());
  EXPECT_TRUE(window->Item(4)->Enabled());
  window->Execute(QStringLiteral("75%"));
  EXPECT_EQ(window->ZoomPaneText(), QStringLiteral("显示比例:75%"));
  EXPECT_DOUBLE_EQ(p.Zoom, 0.75);
  window->Execute(QStringLiteral("放大"));
  EXPECT_DOUBLE_EQ(p.Zoom, 1);
  Shot(QStringLiteral("preview_continuous.png"));
}

TEST_F(PreviewWalk, OnePageDisablesAllNavigation) {
  Run(1);
  Open();
  for (int i : {3, 4, 10, 11}) EXPECT_FALSE(window->Item(i)->Enabled()) << i;
  EXPECT_EQ(window->Item(6)->Caption(), QStringLiteral("1"));
  EXPECT_EQ(window->Item(8)->Caption(), QStringLiteral("1"));
}

// Follows a money amount through selecting, nudging and saving. Its ten digits are ten text items
// that share the control name 金额, so they have to move together and be stored as one element. The
// stamp picture lies behind them, to show which of two overlapping items a click takes.
TEST_F(PreviewWalk, ATextWinsOverAPictureAndAMoneyElementMovesAndSavesAsOne) {
  Bill();
  AddElement(QStringLiteral("支票"), QStringLiteral("金额"), 30, 40);
  AddElement(QStringLiteral("支票"), QStringLiteral("印章"), 25, 35);
  QImage seal(20, 20, QImage::Format_RGB32);
  seal.fill(QColor(230, 120, 120));
  p.DrawPicture(elements::StdPicture::Create(seal), 35, 25, 30, 20, 0, 0,
                QStringLiteral("印章"), 0);
  // Digit n covers 40 + 4n to 44 + 4n mm across and 30 to 36 mm down, all inside the picture's 35
  // to 65 by 25 to 45 mm.
  for (int digit = 0; digit < 10; ++digit)
    p.DrawText(QString::number(digit), 40 + 4 * digit, 30, 4, 6, QStringLiteral("宋体"), 10, false, false, false, false, 0,
               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("金额"), 0);
  Open();
  ClickAt(46, 32);  // inside the picture too: the text is chosen
  EXPECT_EQ(p.SelectedTextIndex, -1);  // frames are off: nothing is selected
  window->Execute(QStringLiteral("调整"));
  window->Execute(QStringLiteral("位置框"));
  ClickAt(46, 32);
  // 46 mm across falls between 44 and 48, so the digit with index 1 is hit. The picture under the
  // same point stays unselected.
  EXPECT_EQ(p.SelectedTextIndex, 1);
  EXPECT_EQ(p.SelectedPictureIndex, -1);
  for (int i = 0; i < 4; ++i) window->Execute(QStringLiteral("向右"));
  window->Execute(QStringLiteral("向上"));
  // Each nudge is 0.5 mm: four to the right give 2, one up gives -0.5. Only one digit was clicked,
  // yet all ten carry the shift.
  for (const printing::DrawTextItem& item : p.TextItems()) {
    EXPECT_DOUBLE_EQ(item.MoveX, 2);
    EXPECT_DOUBLE_EQ(item.MoveY, -0.5);
  }
  EXPECT_DOUBLE_EQ(p.PictureItems()[0].MoveX, 0);
  Shot(QStringLiteral("preview_adjust.png"));

  ui::ScriptedReplies replies;
  // The answer is queued before the command, because the message box is answered from this queue
  // while Execute runs.
  replies.Push(ui::vbOK);
  window->Execute(QStringLiteral("保存"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
  // The stored position is the old one plus the shift: 40 + 2 across and 30 - 0.5 down. The stamp
  // was not moved and keeps its 35.
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT P左边距 FROM 模板明细表 WHERE 控件名称='金额'")), 42);
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT P顶边距 FROM 模板明细表 WHERE 控件名称='金额'")), 29.5);
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT P左边距 FROM 模板明细表 WHERE 控件名称='印章'")), 35);
  // Saving folds the shift into X and clears MoveX; if the shift stayed, the next save would add
  // it a second time.
  EXPECT_DOUBLE_EQ(p.TextItems()[0].X, 42);
  EXPECT_DOUBLE_EQ(p.TextItems()[0].MoveX, 0);
  EXPECT_TRUE(p.ModifyNote);

  // The page set-up dialog closing does not activate the window again: the note survives.
  p.OpenPrintSettings = [](const QString& caption, bool directionEnabled, long*) {
    EXPECT_EQ(caption, QStringLiteral("页面设置 - 支票"));
    EXPECT_TRUE(directionEnabled);
    return false;
  };
  window->Execute(QStringLiteral("页面"));
  EXPECT_TRUE(p.ModifyNote);

  // A picture alone under the mouse is chosen; a nudged picture takes the position just saved.
  ClickAt(36, 26);
  // The digits now begin at 42 mm across and 29.5 mm down, so the point (36, 26) lies in the
  // picture only.
  EXPECT_EQ(p.SelectedPictureIndex, 0);
  window->Execute(QStringLiteral("向右"));
  replies.Push(ui::vbOK);
  window->Execute(QStringLiteral("保存"));
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT P左边距 FROM 模板明细表 WHERE 控件名称='印章'")), 35.5);
  EXPECT_DOUBLE_EQ(p.PictureItems()[0].X, 35.5);
}

TEST_F(PreviewWalk, PrintingFromTheWindowLeavesThePageWhereItShowsAndPicksThere) {
  // The sheet takes this sideways bill 55 mm lower than it shows (居中 on A4: the 210 mm across
  // the sheet less its 100 mm, halved).
  AddTemplate(QStringLiteral("支票"), 200, 100, 2, 3, true, QStringLiteral("居中"));
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  AddElement(QStringLiteral("支票"), QStringLiteral("金额"), 30, 40);
  p.SetCaption(printing::kBillCaption + QStringLiteral("支票"));
  p.OnePagePrintSet();
  p.ClearDim();
  p.PageCount = 1;
  p.ModifyNote = false;
  p.DrawText(QStringLiteral("1"), 40, 30, 4, 6, QStringLiteral("宋体"), 10, false, false, false, false, 0, 0, 0, 0, 0, 0, 0,
             0, 0, 0, 0, QStringLiteral("金额"), 0);
  Open();
  window->Execute(QStringLiteral("调整"));
  window->Execute(QStringLiteral("位置框"));
  window->Execute(QStringLiteral("打印"));
  ASSERT_EQ(Jobs().size(), 1);
  EXPECT_TRUE(p.PrintDlg);
  // The margins are again the template's own shift of 2 and 3 mm. If the sheet's 55 mm stayed in
  // them after the job, the page on screen and the hit test would no longer agree.
  EXPECT_DOUBLE_EQ(p.LeftMargin, 2);
  EXPECT_DOUBLE_EQ(p.TopMargin, 3);
  // A click on the element where the page shows it, with the template's shift, picks it.
  const double twipsPerPixel = 15, twipsPerMm = 1440 / 25.4;
  // The shift is written out here because ClickAt adds whatever margins the preview holds and
  // would follow a wrong one. The digit shows at 42 to 46 mm across and 33 to 39 mm down, and the
  // click goes to (43, 35).
  QTest::mouseClick(window->Picture(), Qt::LeftButton, {},
                    QPoint(int((41 + 2) * twipsPerMm * p.Zoom / twipsPerPixel), int((32 + 3) * twipsPerMm * p.Zoom / twipsPerPixel)));
  EXPECT_EQ(p.SelectedTextIndex, 0);
}

TEST_F(PreviewWalk, SavingWithNothingMovedRunsNoUpdateAndStillSaysSo) {
  Bill();
  AddElement(QStringLiteral("支票"), QStringLiteral("金额"), 30, 40);
  p.DrawText(QStringLiteral("1"), 40, 30, 4, 6, QStringLiteral("宋体"), 10, false, false, false, false, 0, 0, 0, 0, 0, 0, 0,
             0, 0, 0, 0, QStringLiteral("金额"), 0);
  Open();
  window->Execute(QStringLiteral("调整"));
  window->Execute(QStringLiteral("位置框"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->Execute(QStringLiteral("保存"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
  // The element keeps the 40 mm it was added with, while the success message appears all the same.
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT P左边距 FROM 模板明细表 WHERE 控件名称='金额'")), 40);
}

TEST_F(PreviewWalk, AReportPreviewShowsItsFirstPage) {
  p.SetCaption(printing::kReportCaption + QStringLiteral("票据查询 - 支票"));
  p.RowHeight = 300;
  p.ColHeaderRows = 1;
  p.ClearDim();
  p.GridHeaderStr = QStringLiteral("支票登记簿");
  p.DrawColHeader(QStringLiteral("票号"), 3000, 0);
  for (int r = 0; r < 60; ++r) p.DrawCell(QStringLiteral("%1").arg(r + 1), r, 0, 0, 0);
  // PrintSet is called once the header and all sixty rows are in. They do not fit on one page,
  // which is why the toolbar gives a total of 2.
  ASSERT_TRUE(p.PrintSet());
  Open();
  EXPECT_EQ(window->Item(8)->Caption(), QStringLiteral("2"));
  EXPECT_FALSE(window->Item(18)->Visible());
  Shot(QStringLiteral("preview_report.png"));
}

// The first four numbers go to PlacePage in this order; the flags and the last two numbers are the
// results expected from it.
struct PlaceCase {
  const char* what;
  double VW, VH, PW, PH;
  bool horizontal, vertical;
  double left, top;
};

class PagePlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PagePlacement, PlacesThePageAndItsScrollBars) {
  const PlaceCase& c = GetParam();
  const printing::ViewLayout layout = printing::PlacePage(c.VW, c.VH, c.PW, c.PH);
  EXPECT_EQ(layout.horizontal, c.horizontal) << c.what;
  EXPECT_EQ(layout.vertical, c.vertical) << c.what;
  EXPECT_DOUBLE_EQ(layout.left, c.left) << c.what;
  EXPECT_DOUBLE_EQ(layout.top, c.top) << c.what;
}

// A page that fits is centred: (10000 - 6000) / 2 = 2000. One that reaches 600 twips short of the
// view's size gets a scroll bar and starts at 600: 9400 is exactly 10000 - 600 and already counts.
// The bar then narrows the other direction by 270 twips, so the centred side is (8000 - 270 -
// 4000) / 2 = 1865.
INSTANTIATE_TEST_SUITE_P(
    Cases, PagePlacement,
    ::testing::Values(PlaceCase{"a small page is centred", 10000, 8000, 6000, 4000, false, false, 2000, 2000},
                      PlaceCase{"exactly 600 twips narrower counts as too wide", 10000, 8000, 9400, 4000, true, false,
                                600, 1865},
                      PlaceCase{"too tall", 10000, 8000, 6000, 9000, false, true, 1865, 600},
                      PlaceCase{"too large both ways", 10000, 8000, 12000, 9000, true, true, 600, 600}));

TEST(PagePlacement, TheLargestScrollValueBringsTheFarEdge600TwipsInside) {
  const printing::ViewLayout layout = printing::PlacePage(10000, 8000, 12000, 4000);
  // 3200 / 15 is 213.33 and is cut to 213 whole pixels. The lost third of a pixel is the 5 twips
  // in the next check: 600 - 3195 + 12000 = 9405.
  EXPECT_EQ(layout.horizontalMax, 213);  // (12000 - 10000 + 1200) / 15
  EXPECT_DOUBLE_EQ(600 - 15 * layout.horizontalMax + 12000, 10000 - 600 + 5);
}

}  // namespace
