#pragma once

#include <QIcon>
#include <QList>
#include <QScrollArea>
#include <QString>

class QToolButton;
class QVBoxLayout;

namespace ui {

class TaskPanel;
class TaskPanelGroup;

// An item of a task panel group: a link (a clickable caption with its icon) or a
// control item that hosts a widget of the window.
class TaskPanelItem : public QObject {
    Q_OBJECT
public:
    enum class Type { Link, Control };

    Type ItemType() const { return type_; }
    int Id() const { return id_; }
    TaskPanelGroup* Group() const { return group_; }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // Number (1-based) of the icon in the panel's image list; 0 for none.
    int IconIndex() const { return iconIndex_; }
    void SetIconIndex(int index);

    // Control items: the hosted widget, which the item takes into the group.
    QWidget* Control() const { return control_; }
    void SetControl(QWidget* control);

    // The widget that stands for the item in the group (the link button, or the host).
    QWidget* Widget() const { return widget_; }

private:
    friend class TaskPanelGroup;
    friend class TaskPanel;
    TaskPanelItem(TaskPanelGroup* group, Type type, int id, const QString& caption, int iconIndex);
    void UpdateIcon();

    TaskPanelGroup* group_;
    Type type_;
    int id_;
    QString caption_;
    int iconIndex_;
    QWidget* widget_ = nullptr;
    QToolButton* link_ = nullptr;
    QWidget* control_ = nullptr;
};

// A group of the panel: a caption that opens and closes it, and its items.
class TaskPanelGroup : public QWidget {
    Q_OBJECT
public:
    int Id() const { return id_; }
    TaskPanel* Panel() const { return panel_; }

    QString Caption() const;
    void SetCaption(const QString& caption);

    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded);

    TaskPanelItem* AddLinkItem(int id, const QString& caption, int iconIndex = 0);
    TaskPanelItem* AddControlItem(int id, const QString& caption, int iconIndex = 0);

    int ItemCount() const { return int(items_.size()); }
    // Items by position, 1-based; nullptr when out of range.
    TaskPanelItem* Item(int index) const;
    TaskPanelItem* FindItem(int id) const;

    QToolButton* Header() const { return header_; }

private:
    friend class TaskPanel;
    friend class TaskPanelItem;
    TaskPanelGroup(TaskPanel* panel, int id, const QString& caption);
    TaskPanelItem* Add(TaskPanelItem::Type type, int id, const QString& caption, int iconIndex);

    TaskPanel* panel_;
    int id_;
    bool expanded_ = true;
    QToolButton* header_;
    QWidget* body_;
    QVBoxLayout* itemsLayout_;
    QList<TaskPanelItem*> items_;
};

// A panel of groups of task items, one below the other, scrolling when they do not
// fit. A click on a link raises ItemClick with the item; windows act on its caption.
class TaskPanel : public QScrollArea {
    Q_OBJECT
public:
    explicit TaskPanel(QWidget* parent = nullptr);

    TaskPanelGroup* AddGroup(int id, const QString& caption);
    int GroupCount() const { return int(groups_.size()); }
    // Groups by position, 1-based; nullptr when out of range.
    TaskPanelGroup* Group(int index) const;
    TaskPanelGroup* FindGroup(int id) const;
    // The first item with the id in any group.
    TaskPanelItem* FindItem(int id) const;

    // The icons of the items, numbered from 1.
    void SetImageList(const QList<QIcon>& icons);
    QIcon Icon(int index) const { return icons_.value(index - 1); }

signals:
    void ItemClick(ui::TaskPanelItem* item);

private:
    friend class TaskPanelItem;
    void Raise(TaskPanelItem* item) { emit ItemClick(item); }

    QVBoxLayout* groupsLayout_;
    QList<TaskPanelGroup*> groups_;
    QList<QIcon> icons_;
};

} // namespace ui
