#include "platform/ui/tree_view.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace ui {
namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;

// Gives every row the tree's row height.
class RowHeightDelegate : public QStyledItemDelegate {
public:
    RowHeightDelegate(const TreeView* tree, QObject* parent)
        : QStyledItemDelegate(parent), tree_(tree)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (tree_->RowHeight() > 0)
            size.setHeight(tree_->RowHeight());
        return size;
    }

private:
    const TreeView* tree_;
};

} // namespace

TreeView::TreeView(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setItemDelegate(new RowHeightDelegate(this, this));
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { emit NodeClick(item); });
}

void TreeView::SetImageList(const QList<QIcon>& images)
{
    images_ = images;
    for (QTreeWidgetItem* node : std::as_const(nodes_))
        UpdateIcon(node);
}

void TreeView::SetRowHeight(int pixels)
{
    rowHeight_ = pixels;
    setUniformRowHeights(pixels > 0);
    doItemsLayout();
}

QTreeWidgetItem* TreeView::Add(QTreeWidgetItem* parent, const QString& key, const QString& text, int image,
                               int selectedImage)
{
    if (!key.isEmpty() && keys_.contains(key))
        return nullptr;
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    node->setText(0, text);
    node->setData(0, kKeyRole, key);
    node->setData(0, kImageRole, image);
    node->setData(0, kSelectedImageRole, selectedImage);
    UpdateIcon(node);
    nodes_ << node;
    if (!key.isEmpty())
        keys_.insert(key, node);
    return node;
}

void TreeView::Clear()
{
    nodes_.clear();
    keys_.clear();
    clear();
}

QString TreeView::Key(const QTreeWidgetItem* node)
{
    return node->data(0, kKeyRole).toString();
}

int TreeView::Image(const QTreeWidgetItem* node) const
{
    return node->data(0, kImageRole).toInt();
}

int TreeView::SelectedImage(const QTreeWidgetItem* node) const
{
    return node->data(0, kSelectedImageRole).toInt();
}

void TreeView::SetImage(QTreeWidgetItem* node, int image)
{
    node->setData(0, kImageRole, image);
    UpdateIcon(node);
}

void TreeView::SetSelectedImage(QTreeWidgetItem* node, int image)
{
    node->setData(0, kSelectedImageRole, image);
    UpdateIcon(node);
}

void TreeView::UpdateIcon(QTreeWidgetItem* node)
{
    // The selected picture shows while the node is selected.
    const QIcon normal = images_.value(Image(node) - 1);
    const QIcon selected = images_.value(SelectedImage(node) - 1);
    QIcon icon;
    for (const QSize& size : normal.availableSizes())
        icon.addPixmap(normal.pixmap(size), QIcon::Normal);
    for (const QSize& size : selected.availableSizes())
        icon.addPixmap(selected.pixmap(size), QIcon::Selected);
    node->setIcon(0, icon);
}

} // namespace ui
