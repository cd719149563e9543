#include "platform/ui/task_panel.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "qt_printers.h"

namespace ui {
namespace {

QIcon Picture(Qt::GlobalColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// A panel like the main window's template panel.
class TaskPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel.SetImageList({Picture(Qt::red), Picture(Qt::green)});
        common = panel.AddGroup(11, "常用任务");
        query = common->AddLinkItem(1101, "票据查询", 1);
        design = common->AddLinkItem(1102, "票据设计", 2);
        operations = panel.AddGroup(13, "操作任务");
        rename = operations->AddLinkItem(1306, "重命名票夹", 16);
        search = panel.AddGroup(14, "模板搜索")->AddControlItem(8, "搜索内容", 8);
        panel.resize(200, 600);
        panel.show();
    }

    TaskPanel panel;
    TaskPanelGroup* common = nullptr;
    TaskPanelGroup* operations = nullptr;
    TaskPanelItem* query = nullptr;
    TaskPanelItem* design = nullptr;
    TaskPanelItem* rename = nullptr;
    TaskPanelItem* search = nullptr;
};

TEST_F(TaskPanelTest, GroupsAndItemsByPositionAndId)
{
    ASSERT_EQ(panel.GroupCount(), 3);
    EXPECT_EQ(panel.Group(1), common);
    EXPECT_EQ(panel.Group(4), nullptr);
    EXPECT_EQ(panel.FindGroup(13), operations);
    EXPECT_EQ(common->ItemCount(), 2);
    EXPECT_EQ(common->Item(2), design);
    EXPECT_EQ(common->Item(0), nullptr);
    EXPECT_EQ(panel.FindItem(1306), rename);
    EXPECT_EQ(panel.Group(4 - 1)->Item(1), search) << "the first item of the fourth group";
    EXPECT_EQ(common->Caption(), "常用任务");
}

TEST_F(TaskPanelTest, ClickingALinkRaisesItemClickWithTheCurrentCaption)
{
    QSignalSpy clicks(&panel, &TaskPanel::ItemClick);
    QTest::mouseClick(design->Widget(), Qt::LeftButton);
    rename->SetCaption("重命名票据");
    QTest::mouseClick(rename->Widget(), Qt::LeftButton);
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks[0][0].value<TaskPanelItem*>()->Caption(), "票据设计");
    EXPECT_EQ(clicks[1][0].value<TaskPanelItem*>()->Caption(), "重命名票据");
    EXPECT_EQ(static_cast<QToolButton*>(rename->Widget())->text(), "重命名票据");
}

TEST_F(TaskPanelTest, ItemsTakeTheirIconsFromTheImageList)
{
    auto iconColor = [](TaskPanelItem* item) {
        return static_cast<QToolButton*>(item->Widget())->icon().pixmap(16, 16).toImage().pixelColor(8, 8);
    };
    EXPECT_EQ(iconColor(query), QColor(Qt::red));
    EXPECT_EQ(iconColor(design), QColor(Qt::green));
    EXPECT_TRUE(static_cast<QToolButton*>(rename->Widget())->icon().isNull()) << "no 16th icon";
    panel.SetImageList({Picture(Qt::blue)});
    EXPECT_EQ(iconColor(query), QColor(Qt::blue));
}

TEST_F(TaskPanelTest, GroupsOpenAndCloseByTheirCaption)
{
    EXPECT_TRUE(common->Expanded());
    EXPECT_TRUE(query->Widget()->isVisible());
    QTest::mouseClick(common->Header(), Qt::LeftButton);
    EXPECT_FALSE(common->Expanded());
    EXPECT_FALSE(query->Widget()->isVisible());
    common->SetExpanded(true);
    EXPECT_TRUE(query->Widget()->isVisible());
}

TEST_F(TaskPanelTest, AControlItemHostsTheWindowsWidget)
{
    auto* box = new QLineEdit;
    search->SetControl(box);
    EXPECT_EQ(search->Control(), box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(search->Widget()->isAncestorOf(box));

    QSignalSpy clicks(&panel, &TaskPanel::ItemClick);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 0) << "clicks inside the hosted widget are its own";
    EXPECT_EQ(query->Control(), nullptr);
}

} // namespace
} // namespace ui
