#include "platform/ui/tri_state_tree.h"

#include <QPainter>
#include <QPixmap>

#include "platform/ui/tree_view.h"

namespace ui {
namespace {

QIcon CheckPicture(int state)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(28, 81, 128));
    p.setBrush(state == kPartlyChecked ? QColor(60, 140, 60) : QColor(Qt::white));
    p.drawRect(0, 0, 13, 13);
    if (state == kChecked) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(33, 161, 33), 2));
        p.drawPolyline(QPolygonF({QPointF(3, 7), QPointF(6, 10), QPointF(11, 3.5)}));
    }
    return QIcon(pixmap);
}

int GroupState(const QTreeWidgetItem* group, const TreeView& tree)
{
    bool allChecked = true, allUnchecked = true;
    for (int i = 0; i < group->childCount(); ++i) {
        const int state = tree.Image(group->child(i));
        allChecked &= state == kChecked;
        allUnchecked &= state == kUnchecked;
    }
    return allChecked ? kChecked : allUnchecked ? kUnchecked : kPartlyChecked;
}

} // namespace

QList<QIcon> CheckPictures()
{
    return {CheckPicture(kChecked), CheckPicture(kUnchecked), CheckPicture(kPartlyChecked)};
}

void SetCheckState(TreeView& tree, QTreeWidgetItem* node, int state)
{
    tree.SetImage(node, state);
    tree.SetSelectedImage(node, state);
}

void SetChildNodes(TreeView& tree, QTreeWidgetItem* node, int state)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        SetCheckState(tree, child, state);
        SetChildNodes(tree, child, state);
    }
}

void UpdateParentNode(TreeView& tree, QTreeWidgetItem* node)
{
    for (QTreeWidgetItem* group = node->parent(); group; group = group->parent())
        SetCheckState(tree, group, GroupState(group, tree));
}

void ToggleCheckNode(TreeView& tree, QTreeWidgetItem* node)
{
    const int next = tree.Image(node) == kChecked ? kUnchecked : kChecked;
    SetChildNodes(tree, node, next);
    SetCheckState(tree, node, next);
    UpdateParentNode(tree, node);
    node->setExpanded(true);
}

} // namespace ui
