#include "platform/ui/task_panel.h"

#include <QFontMetrics>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {
constexpr int kIconSize = 16;
}

TaskPanelItem::TaskPanelItem(TaskPanelGroup* group, Type type, int id, const QString& caption, int iconIndex)
    : QObject(group), group_(group), type_(type), id_(id), caption_(caption), iconIndex_(iconIndex)
{
    if (type == Type::Link) {
        link_ = new QToolButton(group);
        link_->setText(caption);
        link_->setAutoRaise(true);
        link_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        link_->setIconSize(QSize(kIconSize, kIconSize));
        // A line of its font or its icon, whichever is taller: a panel of many items fits.
        link_->setFixedHeight(qMax(kIconSize, QFontMetrics(link_->font()).height()) + 2);
        link_->setCursor(Qt::PointingHandCursor);
        link_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        link_->setStyleSheet(QStringLiteral("QToolButton { text-align: left; border: none; }"
                                            "QToolButton:hover { text-decoration: underline; }"));
        connect(link_, &QToolButton::clicked, this, [this] { group_->Panel()->Raise(this); });
        widget_ = link_;
    } else {
        widget_ = new QWidget(group);
        auto* host = new QVBoxLayout(widget_);
        host->setContentsMargins(0, 0, 0, 0);
    }
    UpdateIcon();
}

void TaskPanelItem::SetCaption(const QString& caption)
{
    caption_ = caption;
    if (link_)
        link_->setText(caption);
}

void TaskPanelItem::SetIconIndex(int index)
{
    iconIndex_ = index;
    UpdateIcon();
}

void TaskPanelItem::UpdateIcon()
{
    if (link_)
        link_->setIcon(group_->Panel()->Icon(iconIndex_));
}

void TaskPanelItem::SetControl(QWidget* control)
{
    if (type_ != Type::Control || control_ == control)
        return;
    if (control_)
        widget_->layout()->removeWidget(control_);
    control_ = control;
    if (control_) {
        widget_->layout()->addWidget(control_);
        control_->show();
    }
}

TaskPanelGroup::TaskPanelGroup(TaskPanel* panel, int id, const QString& caption)
    : QWidget(panel->widget()), panel_(panel), id_(id), header_(new QToolButton(this)), body_(new QWidget(this)),
      itemsLayout_(new QVBoxLayout(body_))
{
    header_->setText(caption);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setArrowType(Qt::DownArrow);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont bold = header_->font();
    bold.setBold(true);
    header_->setFont(bold);
    connect(header_, &QToolButton::clicked, this, [this] { SetExpanded(!expanded_); });

    header_->setFixedHeight(QFontMetrics(bold).height() + 6);
    itemsLayout_->setContentsMargins(8, 2, 4, 4);
    itemsLayout_->setSpacing(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(body_);
}

QString TaskPanelGroup::Caption() const
{
    return header_->text();
}

void TaskPanelGroup::SetCaption(const QString& caption)
{
    header_->setText(caption);
}

void TaskPanelGroup::SetExpanded(bool expanded)
{
    expanded_ = expanded;
    body_->setVisible(expanded);
    header_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
}

TaskPanelItem* TaskPanelGroup::AddLinkItem(int id, const QString& caption, int iconIndex)
{
    return Add(TaskPanelItem::Type::Link, id, caption, iconIndex);
}

TaskPanelItem* TaskPanelGroup::AddControlItem(int id, const QString& caption, int iconIndex)
{
    return Add(TaskPanelItem::Type::Control, id, caption, iconIndex);
}

TaskPanelItem* TaskPanelGroup::Add(TaskPanelItem::Type type, int id, const QString& caption, int iconIndex)
{
    auto* item = new TaskPanelItem(this, type, id, caption, iconIndex);
    items_ << item;
    itemsLayout_->addWidget(item->Widget());
    return item;
}

TaskPanelItem* TaskPanelGroup::Item(int index) const
{
    return index >= 1 && index <= items_.size() ? items_[index - 1] : nullptr;
}

TaskPanelItem* TaskPanelGroup::FindItem(int id) const
{
    for (TaskPanelItem* item : items_)
        if (item->Id() == id)
            return item;
    return nullptr;
}

TaskPanel::TaskPanel(QWidget* parent)
    : QScrollArea(parent)
{
    auto* content = new QWidget;
    groupsLayout_ = new QVBoxLayout(content);
    groupsLayout_->setContentsMargins(4, 4, 4, 4);
    groupsLayout_->setSpacing(6);
    groupsLayout_->addStretch(1);
    setWidget(content);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

TaskPanelGroup* TaskPanel::AddGroup(int id, const QString& caption)
{
    auto* group = new TaskPanelGroup(this, id, caption);
    groups_ << group;
    groupsLayout_->insertWidget(groupsLayout_->count() - 1, group); // before the stretch
    return group;
}

TaskPanelGroup* TaskPanel::Group(int index) const
{
    return index >= 1 && index <= groups_.size() ? groups_[index - 1] : nullptr;
}

TaskPanelGroup* TaskPanel::FindGroup(int id) const
{
    for (TaskPanelGroup* group : groups_)
        if (group->Id() == id)
            return group;
    return nullptr;
}

TaskPanelItem* TaskPanel::FindItem(int id) const
{
    for (TaskPanelGroup* group : groups_)
        if (TaskPanelItem* item = group->FindItem(id))
            return item;
    return nullptr;
}

void TaskPanel::SetImageList(const QList<QIcon>& icons)
{
    icons_ = icons;
    for (TaskPanelGroup* group : groups_)
        for (int i = 1; i <= group->ItemCount(); ++i)
            group->Item(i)->UpdateIcon();
}

} // namespace ui
