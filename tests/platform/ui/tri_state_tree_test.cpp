#include "platform/ui/tri_state_tree.h"

#include <gtest/gtest.h>

#include "platform/ui/tree_view.h"
#include "qt_printers.h"

namespace ui {
namespace {

// 全部权限 ─┬─ 票据设计 ─┬─ 保存
//           │            └─ 删除
//           └─ 系统 ─────┬─ 备份
//                        └─ 恢复
class TriStateTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.SetImageList(CheckPictures());
        root = tree.Add(nullptr, "root", "全部权限", kChecked, kChecked);
        design = tree.Add(root, "design", "票据设计", kChecked, kChecked);
        save = tree.Add(design, "save", "保存", kChecked, kChecked);
        remove = tree.Add(design, "remove", "删除", kChecked, kChecked);
        system = tree.Add(root, "system", "系统", kChecked, kChecked);
        backup = tree.Add(system, "backup", "备份", kChecked, kChecked);
        restore = tree.Add(system, "restore", "恢复", kChecked, kChecked);
    }

    // Loads leaf states and recomputes the groups as the rights window does.
    void Load(std::initializer_list<int> leafStates)
    {
        QList<QTreeWidgetItem*> leaves = {save, remove, backup, restore};
        int i = 0;
        for (int state : leafStates) {
            SetCheckState(tree, leaves[i], state);
            UpdateParentNode(tree, leaves[i++]);
        }
    }

    QList<int> States() const
    {
        QList<int> states;
        for (QTreeWidgetItem* node : tree.Nodes())
            states << tree.Image(node);
        return states;
    }

    TreeView tree;
    QTreeWidgetItem *root, *design, *save, *remove, *system, *backup, *restore;
};

constexpr int C = kChecked, U = kUnchecked, P = kPartlyChecked;

TEST_F(TriStateTreeTest, GroupsFollowTheirMembers)
{
    struct Case {
        std::initializer_list<int> leaves;
        QList<int> expected; // root, design, save, remove, system, backup, restore
    };
    const Case cases[] = {
        {{C, C, C, C}, {C, C, C, C, C, C, C}},
        {{U, U, U, U}, {U, U, U, U, U, U, U}},
        {{C, U, C, C}, {P, P, C, U, C, C, C}},
        {{U, U, C, C}, {P, U, U, U, C, C, C}},
        {{U, U, U, C}, {P, U, U, U, P, U, C}},
    };
    for (const Case& c : cases) {
        Load(c.leaves);
        EXPECT_EQ(States(), c.expected);
    }
}

TEST_F(TriStateTreeTest, SelectedPictureFollowsTheState)
{
    Load({C, U, C, C});
    EXPECT_EQ(tree.SelectedImage(design), kPartlyChecked);
    EXPECT_EQ(tree.SelectedImage(remove), kUnchecked);
}

TEST_F(TriStateTreeTest, ClickingTheRootSetsEverything)
{
    Load({C, U, C, U});
    ToggleCheckNode(tree, root); // partly -> checked
    EXPECT_EQ(States(), (QList<int>{C, C, C, C, C, C, C}));
    ToggleCheckNode(tree, root); // checked -> unchecked
    EXPECT_EQ(States(), (QList<int>{U, U, U, U, U, U, U}));
}

TEST_F(TriStateTreeTest, ClickingAPartlyCheckedGroupChecksItThenUnchecksIt)
{
    Load({C, U, U, U});
    ToggleCheckNode(tree, design);
    EXPECT_EQ(States(), (QList<int>{P, C, C, C, U, U, U}));
    EXPECT_TRUE(design->isExpanded());
    ToggleCheckNode(tree, design);
    EXPECT_EQ(States(), (QList<int>{U, U, U, U, U, U, U}));
}

TEST_F(TriStateTreeTest, ClickingALeafChangesOnlyItAndTheGroupsAbove)
{
    Load({C, C, C, C});
    ToggleCheckNode(tree, backup);
    EXPECT_EQ(States(), (QList<int>{P, C, C, C, P, U, C}));
    ToggleCheckNode(tree, backup);
    EXPECT_EQ(States(), (QList<int>{C, C, C, C, C, C, C}));
}

TEST(TriStateTree, DeepTreesAreRecomputedToTheTop)
{
    TreeView tree;
    QTreeWidgetItem* node = tree.Add(nullptr, "0", "0", kChecked, kChecked);
    QTreeWidgetItem* top = node;
    for (int depth = 1; depth <= 15; ++depth)
        node = tree.Add(node, QString::number(depth), QString::number(depth), kChecked, kChecked);
    ToggleCheckNode(tree, node);
    EXPECT_EQ(tree.Image(top), kUnchecked);
}

TEST(TriStateTree, PicturesAreFourteenPixelsInStateOrder)
{
    const QList<QIcon> pictures = CheckPictures();
    ASSERT_EQ(pictures.size(), 3);
    for (const QIcon& picture : pictures)
        EXPECT_EQ(picture.availableSizes().value(0), QSize(14, 14));
    const QImage unchecked = pictures[kUnchecked - 1].pixmap(14, 14).toImage();
    const QImage partly = pictures[kPartlyChecked - 1].pixmap(14, 14).toImage();
    EXPECT_EQ(unchecked.pixelColor(7, 7), QColor(Qt::white));
    EXPECT_NE(partly.pixelColor(7, 7), QColor(Qt::white));
}

} // namespace
} // namespace ui
