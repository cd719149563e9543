/*
 * Presents the tree of property items to Qt's views as two columns, keeping no rows of its own.
 * Each index carries a pointer to its item, so text, fonts and flags are read from the item on
 * demand, and the root is represented by the invalid index. Since views hold on to such indexes,
 * insertions and removals must be bracketed by the begin and end calls.
 */
#include "platform/ui/property_grid_model.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace ui {

PropertyItem* PropertyGridModel::ItemOf(const QModelIndex& index)
{
    return static_cast<PropertyItem*>(index.internalPointer());
}

// Item numbers count from 1 and rows from 0, so item 3 of a category gets row 2. A null item or
// the root gives the invalid index, Qt's top level.
QModelIndex PropertyGridModel::IndexOf(const PropertyItem* item, int column) const
{
    if (!item || item == root_)
        return {};
    return createIndex(item->Number() - 1, column, const_cast<PropertyItem*>(item));
}

QModelIndex PropertyGridModel::index(int row, int column, const QModelIndex& parent) const
{
    const PropertyItem* owner = parent.isValid() ? ItemOf(parent) : root_;
    // A null item here means the row is out of range.
    PropertyItem* item = owner->Item(row + 1);
    if (!item || column < 0 || column > 1)
        return {};
    return createIndex(row, column, item);
}

QModelIndex PropertyGridModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    return IndexOf(ItemOf(index)->Parent());
}

int PropertyGridModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children, in line with parent(), which answers with column 0 through
    // IndexOf's default.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return (parent.isValid() ? ItemOf(parent) : root_)->Count();
}

int PropertyGridModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant PropertyGridModel::data(const QModelIndex& index, int role) const
{
    const PropertyItem* item = ItemOf(index);
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? item->Caption() : item->ShownText();
    case Qt::EditRole:
        return item->Value();
    // Screen readers (and tests) find a row by its item's name: the caption without the blanks that
    // indent it; the value cell says whose value it shows.
    case Qt::AccessibleTextRole:
        return index.column() == 0 ? item->Caption().trimmed() : item->ShownText();
    case Qt::AccessibleDescriptionRole:
        return index.column() == 0 ? item->Description() : item->Caption().trimmed();
    case Qt::ToolTipRole:
        return item->Description();
    case Qt::FontRole:
        if (item->IsCategory()) {
            QFont font = QApplication::font();
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
        if (item->ReadOnly())
            return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::BackgroundRole:
        if (item->IsCategory())
            return QApplication::palette().color(QPalette::Button);
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags PropertyGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const PropertyItem* item = ItemOf(index);
    // These kinds take their value from a chooser, so the view must not open an in-place editor
    // for them.
    const bool chosen = item->Kind() == PropertyKind::Colour || item->Kind() == PropertyKind::Font ||
                        item->Kind() == PropertyKind::Picture;
    if (index.column() == 1 && !item->IsCategory() && !item->ReadOnly() && !chosen &&
        item->Flags() != kFlagsNoEdit && item->ButtonCount() == 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}

void PropertyGridModel::BeginRemove(PropertyItem* item)
{
    // The row comes from the item's number and parent, so this must run while the item is still in
    // the tree.
    const int row = item->Number() - 1;
    beginRemoveRows(IndexOf(item->Parent()), row, row);
}

void PropertyGridModel::Refresh(PropertyItem* item)
{
    // Covers both cells of this row, but not its children.
    emit dataChanged(IndexOf(item, 0), IndexOf(item, 1));
}

}  // namespace ui
