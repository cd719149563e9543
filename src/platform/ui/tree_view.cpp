#include "platform/ui/tree_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include <utility>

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

    // The box of the item's picture inside the cell `option.rect`, as the style draws it.
    QRect DecorationRect(QStyleOptionViewItem option, const QModelIndex& index) const
    {
        initStyleOption(&option, index);
        if (!(option.features & QStyleOptionViewItem::HasDecoration))
            return QRect();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        return style->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, widget);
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
    pressedPicture_ = nullptr;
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

QRect TreeView::PictureRect(const QTreeWidgetItem* node) const
{
    const QModelIndex index = indexFromItem(node);
    const QRect cell = visualRect(index);
    if (!index.isValid() || cell.isEmpty())
        return QRect();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = cell;
    const auto* delegate = dynamic_cast<const RowHeightDelegate*>(itemDelegate());
    return delegate ? delegate->DecorationRect(option, index) : QRect();
}

void TreeView::mousePressEvent(QMouseEvent* event)
{
    QTreeWidgetItem* node = itemAt(event->position().toPoint());
    pressedPicture_ = event->button() == Qt::LeftButton && node && PictureRect(node).contains(event->position().toPoint())
                          ? node
                          : nullptr;
    QTreeWidget::mousePressEvent(event);
}

void TreeView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidgetItem* pressed = std::exchange(pressedPicture_, nullptr);
    QTreeWidget::mouseReleaseEvent(event);
    // Pressed and let go on the same picture, as a check box is clicked.
    QTreeWidgetItem* node = itemAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && pressed && node == pressed && PictureRect(node).contains(event->position().toPoint()))
        emit NodeCheck(node);
}

void TreeView::keyPressEvent(QKeyEvent* event)
{
    // Only a tree of check boxes (one that listens for ticks) takes the space bar from the view.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && currentItem() &&
        isSignalConnected(QMetaMethod::fromSignal(&TreeView::NodeCheck))) {
        emit NodeCheck(currentItem());
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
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
