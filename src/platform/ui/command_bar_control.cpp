#include "platform/ui/command_bar_control.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "platform/ui/command_bar.h"
#include "platform/ui/command_bars.h"

namespace ui {

CommandBarControl::CommandBarControl(CommandBar* bar, ControlType type, int id, const QString& caption)
    : QObject(bar), bar_(bar), type_(type), id_(id), caption_(caption)
{
    switch (type) {
    case ControlType::Button:
        action_ = new QAction(caption, this);
        break;
    case ControlType::Popup:
    case ControlType::SplitButtonPopup: {
        auto* menu = new QMenu(caption, bar->Widget());
        popup_ = new CommandBar(bar->Host(), CommandBar::Kind::Popup, caption, menu);
        popup_->setParent(this);
        action_ = type == ControlType::Popup ? menu->menuAction() : new QAction(caption, this);
        action_->setMenu(menu);
        break;
    }
    case ControlType::Label: {
        auto* widgetAction = new QWidgetAction(this);
        widgetAction->setDefaultWidget(new QLabel(caption));
        action_ = widgetAction;
        break;
    }
    case ControlType::ComboBox: {
        auto* widgetAction = new QWidgetAction(this);
        combo_ = new QComboBox;
        widgetAction->setDefaultWidget(combo_);
        connect(combo_, &QComboBox::activated, this, [this] { bar_->Host()->Raise(this); });
        action_ = widgetAction;
        break;
    }
    case ControlType::Edit: {
        auto* widgetAction = new QWidgetAction(this);
        edit_ = new QLineEdit(caption);
        widgetAction->setDefaultWidget(edit_);
        action_ = widgetAction;
        break;
    }
    }
    action_->setText(caption);
    if (type == ControlType::Button || type == ControlType::SplitButtonPopup)
        connect(action_, &QAction::triggered, this, &CommandBarControl::Triggered);
    separator_ = new QAction(this);
    separator_->setSeparator(true);
    separator_->setVisible(false);
}

void CommandBarControl::Triggered()
{
    // Qt toggles a checkable action on a click; the check mark belongs to the window.
    action_->setChecked(checked_);
    bar_->Host()->Raise(this);
}

void CommandBarControl::SetCaption(const QString& caption)
{
    caption_ = caption;
    action_->setText(caption);
    if (type_ == ControlType::Label)
        if (auto* label = qobject_cast<QLabel*>(static_cast<QWidgetAction*>(action_)->defaultWidget()))
            label->setText(caption);
    if (edit_)
        edit_->setText(caption);
    if (popup_)
        popup_->Widget()->setWindowTitle(caption);
}

void CommandBarControl::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    action_->setEnabled(enabled);
}

void CommandBarControl::SetVisible(bool visible)
{
    visible_ = visible;
    action_->setVisible(visible);
    UpdateSeparator();
}

void CommandBarControl::SetChecked(bool checked)
{
    checked_ = checked;
    action_->setCheckable(checked || action_->isCheckable());
    action_->setChecked(checked);
}

void CommandBarControl::SetBeginGroup(bool beginGroup)
{
    beginGroup_ = beginGroup;
    UpdateSeparator();
}

void CommandBarControl::UpdateSeparator()
{
    separator_->setVisible(beginGroup_ && visible_);
}

void CommandBarControl::SetSize(int width, int height)
{
    size_ = QSize(width, height);
    if (auto* toolBar = qobject_cast<QToolBar*>(bar_->WidgetOf(this))) {
        if (QWidget* widget = toolBar->widgetForAction(action_)) {
            widget->setFixedSize(size_);
            toolBar->updateGeometry();  // its row holds on to the bar's old height until told
        }
    }
}

void CommandBarControl::SetIcon(const QIcon& icon)
{
    if (type_ != ControlType::Label && type_ != ControlType::ComboBox && type_ != ControlType::Edit)
        action_->setIcon(icon);
}

void CommandBarControl::AddItem(const QString& text)
{
    if (combo_)
        combo_->addItem(text);
}

void CommandBarControl::ClearItems()
{
    if (combo_)
        combo_->clear();
}

int CommandBarControl::ListCount() const
{
    return combo_ ? combo_->count() : 0;
}

QString CommandBarControl::List(int index) const
{
    return combo_ ? combo_->itemText(index) : QString();
}

int CommandBarControl::ListIndex() const
{
    return combo_ ? combo_->currentIndex() : -1;
}

void CommandBarControl::SetListIndex(int index)
{
    if (combo_)
        combo_->setCurrentIndex(index);
}

QString CommandBarControl::Text() const
{
    if (edit_)
        return edit_->text();
    return combo_ ? combo_->currentText() : caption_;
}

} // namespace ui
