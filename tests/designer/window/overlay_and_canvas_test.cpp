// The overlay's picture and mask, and the canvas gestures around the commands: the line tool's
// live line, a box tool's band ending in a new element, the context menu, the task panel and
// move pad, and the element picker's text.

#include "designer/window/designer_test_fixture.h"

#include <QDir>
#include <QMenu>

#include "platform/ui/command_bar.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/task_panel.h"

namespace designer {
namespace {

// Checks the overlay's picture pixel by pixel, then drives a designer window with presses, moves
// and commands. The overlay tests add records with AddItem, call Draw, and only then read Image
// and mask. A record's first number is the selection state the canvas tests also read as SelState:
// 0 for the primary element, 1 for a further one, -1 for unselected. The canvas tests press at
// fixed points of the 银行支票 template and read the window's state back, so moving an element in that
// template can break them.
int Alpha(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }

void SavePicture(const QImage& image, const char* name) {
  // QImage::save creates no folders, so the path is made first. The tests save before their pixel
  // checks, so a failing run still leaves its picture to look at.
  QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
  image.save(QDir(QStringLiteral(VD_TEST_OUTPUT_DIR)).filePath(QString::fromUtf8(name)));
}

class OverlayTest : public ::testing::Test {
protected:
  OverlayTest() : frame(&host) { frame.setGeometry(0, 0, 200, 160); }
  // Must stay ahead of frame, which is built on it: members are destroyed in reverse order, so
  // frame goes first.
  QWidget host;
  SFrame frame;
};

TEST_F(OverlayTest, AnEmptyListLeavesTheOverlayClearAndTakingNoMouse) {
  frame.Clear();
  frame.Draw();
  // Only the part of the mask within the 200 × 160 widget counts; a region lying outside it
  // passes.
  EXPECT_TRUE(QRegion(frame.mask()).intersected(QRect(0, 0, 200, 160)).isEmpty());
  for (int y = 0; y < 160; y += 7)
    for (int x = 0; x < 200; x += 7) ASSERT_EQ(Alpha(frame.Image(), x, y), 0);
}

TEST_F(OverlayTest, HandlesOfThePrimaryAreBlackOnWhiteAndOfOthersWhiteOnBlack) {
  frame.AddItem(0, false, 20, 20, 28, 20, false);
  frame.AddItem(1, false, 100, 20, 29, 40, false);
  frame.AddItem(-1, false, 20, 100, 50, 30, false);
  frame.Draw();
  const QImage& image = frame.Image();
  SavePicture(image, "designer_overlay_handles.png");
  // Primary's top-left handle (16, 16)-(23, 23): outline black, inside white.
  EXPECT_EQ(image.pixel(16, 18), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(19, 19), qRgb(255, 255, 255));
  // 28 wide: no top middle handle; 29 wide: one at 100 + 14 - 2.
  EXPECT_EQ(Alpha(image, 20 + 14, 17), 0);
  EXPECT_EQ(image.pixel(112, 16), qRgb(255, 255, 255)) << "the further element's outline is white";
  EXPECT_EQ(image.pixel(115, 19), qRgb(0, 0, 0));
  // An unselected record paints nothing, not even its frame.
  for (int x = 15; x < 75; ++x) ASSERT_EQ(Alpha(image, x, 99), 0);
  // The mask is what was painted: the handle takes the mouse, the element's inside does not.
  EXPECT_TRUE(frame.mask().contains(QPoint(19, 19)));
  // (30, 30) is inside the element, which spans 20 to 47 across and 20 to 39 down, and clear of
  // its handles.
  EXPECT_FALSE(frame.mask().contains(QPoint(30, 30)));
}

TEST_F(OverlayTest, CrossingDottedFramesCancelWhereTheyMeet) {
  frame.AddItem(0, true, 10, 10, 40, 40, false);  // frame x 9..52, y 9..52
  frame.AddItem(1, true, 31, 30, 40, 40, false);  // frame x 30..73, y 29..72
  frame.Draw();
  const QImage& image = frame.Image();
  SavePicture(image, "designer_overlay_crossing.png");
  EXPECT_EQ(Alpha(image, 30, 50), 255) << "a dot of the second frame";
  EXPECT_EQ(Alpha(image, 20, 52), 255) << "a dot of the first frame";
  // The second frame's left column, x 30, meets the first frame's bottom row, y 52. Each has a dot
  // there, two pixels on from (30, 50) and ten from (20, 52), and painting both leaves the pixel
  // clear.
  EXPECT_EQ(Alpha(image, 30, 52), 0) << "both frames' dots at the crossing cancel";
  EXPECT_EQ(Alpha(image, 21, 52), 0) << "dots alternate";
}

TEST_F(OverlayTest, ALockedElementShowsItsPadlockAndFrameButNoHandles) {
  frame.AddItem(0, true, 40, 40, 60, 40, false);
  // The last flag marks a line, whose four numbers are its two ends, (150, 40) and (150, 120), not
  // a place and a size.
  frame.AddItem(1, true, 150, 40, 150, 120, true);
  frame.Draw();
  const QImage& image = frame.Image();
  SavePicture(image, "designer_overlay_padlock.png");
  EXPECT_EQ(image.pixel(37, 35), qRgb(0, 0, 0)) << "the black shackle at (37, 34)-(42, 39)";
  EXPECT_EQ(image.pixel(38, 35), qRgb(255, 255, 255)) << "with a white inside";
  EXPECT_EQ(image.pixel(39, 39), qRgb(255, 255, 255)) << "the primary's body is filled white";
  // The element's corner, 40 + 60 and 40 + 40. The dotted frame runs two pixels further out, at
  // 102 and 82, so it cannot colour this pixel.
  EXPECT_EQ(Alpha(image, 100, 80), 0) << "no bottom-right handle";
  EXPECT_EQ(Alpha(image, 40, 82), 255) << "the dotted frame stays, its bottom at 40 + 40 + 3 - 1";
  EXPECT_EQ(image.pixel(150, 40), qRgb(0, 0, 0)) << "a vertical line's padlock body is black for a further element";
}

using CanvasTest = DesignerWindowTest;

TEST_F(CanvasTest, TheLineToolShowsARedLineWhileStraightAndABlueOneOtherwise) {
  Frm票据打印_票据设计& w = *OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  w.ExecuteDesignerCommand(w.CommandBars->FindControl(QStringLiteral("直线")));
  Press(w, {40, 250});
  EXPECT_TRUE(w.SLine1().Visible);
  w.BackPic_MouseMove(1, 0, 140, 250);
  // Colours keep red in the low byte: 255 is red, and 16711680, which is 255 × 65536, is blue.
  EXPECT_EQ(w.SLine1().BorderColor, 255);
  EXPECT_EQ(QLine(w.SLine1().X1, w.SLine1().Y1, w.SLine1().X2, w.SLine1().Y2), QLine(40, 250, 140, 250));
  EXPECT_TRUE(w.Feedback->rects.empty()) << "no band for the line tool";
  w.BackPic_MouseMove(1, 0, 140, 270);
  EXPECT_EQ(w.SLine1().BorderColor, 16711680);
  w.BackPic_MouseUp(1, 0, 140, 270);
  EXPECT_FALSE(w.SLine1().Visible);
  EXPECT_TRUE(w.CurTool.isEmpty()) << "placing the element returns to the pointer";
  EXPECT_TRUE(w.CommandBars->Item(2)->Control(8)->Checked());
}

TEST_F(CanvasTest, ABoxToolDrawsABandWhateverLiesBelow) {
  Frm票据打印_票据设计& w = *OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  w.ExecuteDesignerCommand(w.CommandBars->FindControl(QStringLiteral("编辑框")));
  Press(w, {300, 120});  // over 收款人: the tool draws, it does not select
  EXPECT_EQ(w.DragState, QStringLiteral("Cross"));
  w.BackPic_MouseMove(1, 0, 250, 100);
  ASSERT_EQ(w.Feedback->rects.size(), 1u);
  // The drag runs up and to the left, yet the band's corners come out in order. A QRect made from
  // two points includes both, so this one is 51 × 21.
  EXPECT_EQ(w.Feedback->rects[0], QRect(QPoint(250, 100), QPoint(300, 120)));
  EXPECT_FALSE(w.SLine1().Visible);
  w.BackPic_MouseUp(1, 0, 250, 100);
  EXPECT_TRUE(w.Feedback->rects.empty());
  EXPECT_EQ(w.DragState, QStringLiteral("Arrow"));
  // The band became 编辑框0, the one selected element; 收款人 below it was not selected.
  for (const CtlEntry& e : w.CtlList) EXPECT_EQ(e.SelState, e.ElementName() == QStringLiteral("编辑框0") ? 0 : -1);
}

TEST_F(CanvasTest, ARightPressOpensTheContextMenuAndKeepsTheSelection) {
  Frm票据打印_票据设计& w = *OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  Press(w, {200, 110});
  // A release where the press was: together they make a click that selects 收款人 without moving it.
  DragTo(w, {200, 110});
  w.BackPic_MouseDown(2, 0, 600, 250);
  auto* menu = qobject_cast<QMenu*>(w.ContextMenu->Widget());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
  EXPECT_EQ(w.CtlList[size_t(IndexOf(w, "收款人"))].SelState, 0);
  // The right press starts no drag, so a later move cannot shift the selected element.
  EXPECT_FALSE(w.MouseIsDown);
}

TEST_F(CanvasTest, SeveralSelectedShowTheTaskPanelOneShowsTheMovePad) {
  Frm票据打印_票据设计& w = *OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  Press(w, {200, 110});
  EXPECT_TRUE(w.MovePic->isVisible());
  EXPECT_TRUE(w.TaskPanel1->isHidden());
  DragTo(w, {200, 110});
  // The 2 makes this press add to the selection instead of replacing it; 收款人 then drops from state
  // 0 to 1.
  Press(w, {700, 150}, 2);
  EXPECT_TRUE(w.TaskPanel1->isVisible()) << "shown as the press selects the second element";
  DragTo(w, {700, 150});
  EXPECT_TRUE(w.TaskPanel1->isVisible());
  // With several selected the picker names none of them. This change of its text must not clear
  // the selection, as choosing none otherwise does.
  EXPECT_EQ(w.ComboBox1->currentText(), QStringLiteral("<无>"));
  EXPECT_EQ(w.CtlList[size_t(IndexOf(w, "收款人"))].SelState, 1) << "the task panel keeps the selection";
  Press(w, {50, 300});
  EXPECT_TRUE(w.TaskPanel1->isHidden());
  DragTo(w, {50, 300});
  for (const CtlEntry& e : w.CtlList) EXPECT_EQ(e.SelState, -1);
}

TEST_F(CanvasTest, ThePickerNamesTheCurrentControlAndItsNoneClearsTheSelection) {
  Frm票据打印_票据设计& w = *OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  Press(w, {200, 110});
  DragTo(w, {200, 110});
  EXPECT_EQ(w.CurrentControl, w.BackPic->findChild<QWidget*>(QStringLiteral("收款人_Name")));
  w.ComboBox1->setEditText(QStringLiteral("金额"));
  EXPECT_EQ(w.CurrentControl, w.BackPic->findChild<QWidget*>(QStringLiteral("金额_Name"))) << "a typed name picks it";
  EXPECT_EQ(w.CtlList[size_t(IndexOf(w, "收款人"))].SelState, 0) << "the selection stays with the element clicked";
  // Only the start of 金额: a partial name matches no element.
  w.ComboBox1->setEditText(QStringLiteral("金"));
  EXPECT_EQ(w.CurrentControl, nullptr);
  EXPECT_EQ(w.CtlList[size_t(IndexOf(w, "收款人"))].SelState, -1) << "text naming no element clears the selection";
  w.PickerBusy = true;
  w.ComboBox1->setCurrentIndex(1);
  // Even with PickerBusy set, choosing an entry changes the current control. The expected name
  // comes from the entry itself, so the list's order does not matter.
  EXPECT_EQ(w.CurrentControl, w.BackPic->findChild<QWidget*>(w.ComboBox1->itemText(1) + "_Name"));
}

}  // namespace
}  // namespace designer
