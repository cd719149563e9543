#include "platform/ui/command_bar.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "platform/ui/command_bar_control.h"
#include "platform/ui/command_bars.h"

namespace ui {

CommandBar::CommandBar(CommandBars* host, Kind kind, const QString& name, QWidget* widget)
    : QObject(host), host_(host), kind_(kind), name_(name), widget_(widget)
{
}

CommandBarControl* CommandBar::Add(ControlType type, int id, const QString& caption, bool beginGroup)
{
    auto* control = new CommandBarControl(this, type, id, caption);
    controls_ << control;
    Place(control, rest_ ? static_cast<QWidget*>(rest_) : widget_);
    control->SetBeginGroup(beginGroup);
    host_->ApplyIcon(control);
    return control;
}

void CommandBar::Place(CommandBarControl* control, QWidget* strip)
{
    strip->addAction(control->Separator());
    strip->addAction(control->Action());
    auto* toolBar = qobject_cast<QToolBar*>(strip);
    if (!toolBar)
        return;
    if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(control->Action()))) {
        if (control->Type() == ControlType::Popup)
            button->setPopupMode(QToolButton::InstantPopup);
        else if (control->Type() == ControlType::SplitButtonPopup)
            button->setPopupMode(QToolButton::MenuButtonPopup);
        if (control->size_.isValid())
            button->setFixedSize(control->size_);
    }
}

QWidget* CommandBar::WidgetOf(const CommandBarControl* control) const
{
    return rest_ && rest_->actions().contains(control->Action()) ? rest_ : widget_;
}

// The controls from `position` on, those there now and those added later, go to `strip`.
void CommandBar::GoOnIn(QToolBar* strip, int position)
{
    auto* first = static_cast<QToolBar*>(widget_);
    strip->setIconSize(first->iconSize());
    strip->setToolButtonStyle(first->toolButtonStyle());
    strip->setVisible(visible_);
    rest_ = strip;
    for (int i = position; i <= Count(); ++i) {
        CommandBarControl* control = controls_[i - 1];
        widget_->removeAction(control->Separator());
        widget_->removeAction(control->Action());
        Place(control, strip);
    }
    // The rows hold on to the strips' old sizes until told.
    widget_->updateGeometry();
    strip->updateGeometry();
}

void CommandBar::Remove(CommandBarControl* control)
{
    if (!controls_.removeOne(control))
        return;
    for (QWidget* strip : {widget_, static_cast<QWidget*>(rest_)}) {
        if (!strip)
            continue;
        strip->removeAction(control->Separator());
        strip->removeAction(control->Action());
    }
    if (CommandBar* popup = control->CommandBarPopup())
        popup->Widget()->deleteLater(); // the drop-down menu is not owned by the control
    delete control;
}

void CommandBar::RemoveAll()
{
    while (!controls_.isEmpty())
        Remove(controls_.last());
}

CommandBarControl* CommandBar::Control(int index) const
{
    return index >= 1 && index <= controls_.size() ? controls_[index - 1] : nullptr;
}

CommandBarControl* CommandBar::FindControl(const QString& caption) const
{
    for (CommandBarControl* control : controls_) {
        if (control->Caption() == caption)
            return control;
        if (CommandBar* popup = control->CommandBarPopup())
            if (CommandBarControl* found = popup->FindControl(caption))
                return found;
    }
    return nullptr;
}

CommandBarControl* CommandBar::FindControlById(int id) const
{
    for (CommandBarControl* control : controls_) {
        if (control->Id() == id)
            return control;
        if (CommandBar* popup = control->CommandBarPopup())
            if (CommandBarControl* found = popup->FindControlById(id))
                return found;
    }
    return nullptr;
}

void CommandBar::SetVisible(bool visible)
{
    visible_ = visible;
    if (kind_ != Kind::Popup)
        widget_->setVisible(visible);
    if (rest_)
        rest_->setVisible(visible);
}

void CommandBar::SetIconSize(QSize size)
{
    if (auto* toolBar = qobject_cast<QToolBar*>(widget_))
        toolBar->setIconSize(size);
    if (rest_)
        rest_->setIconSize(size);
}

void CommandBar::SetCaptionsBelowIcons(bool below)
{
    const Qt::ToolButtonStyle style = below ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly;
    if (auto* toolBar = qobject_cast<QToolBar*>(widget_))
        toolBar->setToolButtonStyle(style);
    if (rest_)
        rest_->setToolButtonStyle(style);
}

void CommandBar::ShowPopup(QPoint globalPos)
{
    if (auto* menu = qobject_cast<QMenu*>(widget_))
        menu->popup(globalPos);
}

} // namespace ui
