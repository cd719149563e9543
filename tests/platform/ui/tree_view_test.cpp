#include "platform/ui/tree_view.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "qt_printers.h"

namespace ui {
namespace {

QIcon Picture(Qt::GlobalColor color)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(color);
    return QIcon(pixmap);
}

class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.SetImageList({Picture(Qt::red), Picture(Qt::blue)});
        root = tree.Add(nullptr, "root", "全部权限", 1, 1);
        group = tree.Add(root, "票据设计", "票据设计", 1, 2);
        leaf = tree.Add(group, "票据设计_保存", "保存", 2, 2);
        tree.resize(300, 300);
        tree.show();
    }

    TreeView tree;
    QTreeWidgetItem* root = nullptr;
    QTreeWidgetItem* group = nullptr;
    QTreeWidgetItem* leaf = nullptr;
};

TEST_F(TreeViewTest, NodesByKeyAndInTheOrderOfAdding)
{
    EXPECT_EQ(tree.Nodes(), (QList<QTreeWidgetItem*>{root, group, leaf}));
    EXPECT_EQ(tree.Node("票据设计"), group);
    EXPECT_EQ(TreeView::Key(leaf), "票据设计_保存");
    EXPECT_EQ(leaf->parent(), group);
    EXPECT_EQ(leaf->text(0), "保存");
    EXPECT_EQ(tree.Node("none"), nullptr);
}

TEST_F(TreeViewTest, AKeyIsUsedOnce)
{
    EXPECT_EQ(tree.Add(root, "票据设计", "again"), nullptr);
    EXPECT_EQ(root->childCount(), 1);
    EXPECT_NE(tree.Add(root, "", "a"), nullptr);
    EXPECT_NE(tree.Add(root, "", "b"), nullptr) << "nodes without keys do not clash";
}

TEST_F(TreeViewTest, PicturesByNumber)
{
    EXPECT_EQ(tree.Image(group), 1);
    EXPECT_EQ(tree.SelectedImage(group), 2);
    EXPECT_EQ(leaf->icon(0).pixmap(14, 14).toImage().pixelColor(5, 5), QColor(Qt::blue));
    tree.SetImage(leaf, 1);
    EXPECT_EQ(tree.Image(leaf), 1);
    EXPECT_EQ(leaf->icon(0).pixmap(14, 14).toImage().pixelColor(5, 5), QColor(Qt::red));
    tree.SetImage(leaf, 0);
    tree.SetSelectedImage(leaf, 0);
    EXPECT_TRUE(leaf->icon(0).isNull()) << "0 is no picture";
}

TEST_F(TreeViewTest, ClearRemovesNodesAndKeys)
{
    tree.Clear();
    EXPECT_TRUE(tree.Nodes().isEmpty());
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_NE(tree.Add(nullptr, "root", "again"), nullptr);
}

TEST_F(TreeViewTest, RowHeight)
{
    tree.SetRowHeight(20);
    EXPECT_EQ(tree.visualItemRect(root).height(), 20);
}

TEST_F(TreeViewTest, ClickOnANodeRaisesNodeClick)
{
    root->setExpanded(true);
    QSignalSpy clicks(&tree, &TreeView::NodeClick);
    const QRect rect = tree.visualItemRect(group);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rect.center());
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].value<QTreeWidgetItem*>(), group);
}

// In a tree whose pictures are check boxes the tick changes by the picture or the space bar: a
// click on the caption selects the node (NodeClick) and asks for no tick.
TEST_F(TreeViewTest, ThePictureOrTheSpaceBarAsksForATickTheCaptionOnlySelects)
{
    root->setExpanded(true);
    QSignalSpy checks(&tree, &TreeView::NodeCheck);
    QSignalSpy clicks(&tree, &TreeView::NodeClick);
    const QRect picture = tree.PictureRect(group);
    const QRect row = tree.visualItemRect(group);
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_TRUE(row.contains(picture));
    EXPECT_LE(picture.width(), 16);

    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(picture.right() + 20, row.center().y()));
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(checks.size(), 0) << "the caption asks for no tick";
    EXPECT_EQ(tree.currentItem(), group);

    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, picture.center());
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks[0][0].value<QTreeWidgetItem*>(), group);

    // Pressed on the picture and let go elsewhere: no tick, as with a check box.
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, picture.center());
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, QPoint(picture.right() + 20, row.center().y()));
    EXPECT_EQ(checks.size(), 1);

    tree.setCurrentItem(leaf);
    QTest::keyClick(&tree, Qt::Key_Space);
    ASSERT_EQ(checks.size(), 2);
    EXPECT_EQ(checks[1][0].value<QTreeWidgetItem*>(), leaf);
}

} // namespace
} // namespace ui
