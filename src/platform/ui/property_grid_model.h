#pragma once
// The item model and the value-cell delegate behind ui::PropertyGrid (not for other users).

#include <QAbstractItemModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <optional>

#include "platform/ui/property_item.h"

namespace ui {

class PropertyGrid;

// Column 0 the caption, column 1 the value; an index points at its PropertyItem.
class PropertyGridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    PropertyGridModel(PropertyItem* root, QObject* parent) : QAbstractItemModel(parent), root_(root) {}

    QModelIndex IndexOf(const PropertyItem* item, int column = 0) const;
    static PropertyItem* ItemOf(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The grid tells the views of its changes through these.
    void BeginInsert(PropertyItem* parent, int place) { beginInsertRows(IndexOf(parent), place, place); }
    void EndInsert() { endInsertRows(); }
    void BeginRemove(PropertyItem* item);
    void EndRemove() { endRemoveRows(); }
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void Refresh(PropertyItem* item);

private:
    PropertyItem* root_;
};

// Opens the editor the item's kind and flags ask for and commits through the grid once per
// edit: by Enter, by leaving the editor, by picking an entry (the same one as well) or, in a
// multi-line editor, by Ctrl+Enter.
class PropertyGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PropertyGridDelegate(PropertyGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QWidget* Editor() const { return editor_; }
    // A list item whose editor takes no typing: it opens with its list shown.
    static bool PicksFromList(const PropertyItem* item);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct Taken {
        PropertyItem* item;
        QVariant value;
    };
    // What the editor holds, once: nothing when it was taken before, when nothing is picked or
    // when a number cell refuses its text (the refusal is shown after the editor has gone).
    std::optional<Taken> TakeValue(QWidget* editor) const;
    // Closes the editor, then commits what it held.
    void CommitAndClose(QWidget* editor) const;
    void Finish(QWidget* editor) const;

    PropertyGrid* grid_;
    mutable QPointer<QWidget> editor_;
};

}  // namespace ui
