#include "platform/ui/status_bar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "qt_printers.h"

namespace ui {
namespace {

// The frame's layout: a stretching text pane, a hidden progress pane, then fixed panes.
class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar.resize(800, 24);
        bar.AddPane(0)->SetText("就绪");
        bar.Pane(0)->SetStretch(true);
        progress = bar.AddProgressPane(1);
        progress->SetWidth(150);
        progress->SetVisible(false);
        for (int id = 2; id <= 4; ++id)
            bar.AddPane(id)->SetWidth(100);
        bar.show();
    }

    StatusBar bar;
    StatusBarProgressPane* progress = nullptr;
};

TEST_F(StatusBarTest, PanesAreAddressedByPosition)
{
    ASSERT_EQ(bar.PaneCount(), 5);
    EXPECT_EQ(bar.Pane(0)->Text(), "就绪");
    bar.Pane(3)->SetText("系统管理员");
    EXPECT_EQ(bar.Pane(3)->Text(), "系统管理员");
    EXPECT_EQ(bar.FindPane(3), bar.Pane(3));
    EXPECT_EQ(bar.Pane(5), nullptr);
    EXPECT_EQ(bar.Pane(-1), nullptr);
    EXPECT_EQ(bar.FindPane(99), nullptr);
}

TEST_F(StatusBarTest, WidthsVisibilityAndStretch)
{
    EXPECT_EQ(bar.Pane(2)->Widget()->width(), 100);
    EXPECT_FALSE(progress->Visible());
    EXPECT_FALSE(progress->Widget()->isVisible());
    // The stretching pane takes what the fixed panes leave.
    EXPECT_GT(bar.Pane(0)->Widget()->width(), 400);

    progress->SetVisible(true);
    QApplication::processEvents();
    EXPECT_TRUE(progress->Widget()->isVisible());
    EXPECT_EQ(progress->Widget()->width(), 150);
}

TEST_F(StatusBarTest, ProgressPaneKeepsRangeAndValue)
{
    progress->SetRange(0, 40);
    progress->SetValue(25);
    EXPECT_EQ(progress->Min(), 0);
    EXPECT_EQ(progress->Max(), 40);
    EXPECT_EQ(progress->Value(), 25);
}

TEST_F(StatusBarTest, AlignmentOfTextPanes)
{
    bar.Pane(2)->SetAlignment(Qt::AlignHCenter);
    EXPECT_TRUE(bar.Pane(2)->Alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(bar.Pane(0)->Alignment() & Qt::AlignLeft);
}

TEST_F(StatusBarTest, ClickingAPaneGivesItsPosition)
{
    QSignalSpy clicks(&bar, &StatusBar::PaneClick);
    QTest::mouseClick(bar.Pane(4)->Widget(), Qt::LeftButton);
    QTest::mouseClick(bar.Pane(0)->Widget(), Qt::LeftButton);
    QTest::mouseClick(bar.Pane(4)->Widget(), Qt::RightButton);
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks[0][0].toInt(), 4);
    EXPECT_EQ(clicks[1][0].toInt(), 0);
}

} // namespace
} // namespace ui
