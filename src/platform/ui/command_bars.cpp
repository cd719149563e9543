#include "platform/ui/command_bars.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace ui {

CommandBars::CommandBars(QWidget* parent)
    : QWidget(parent), rows_(new QVBoxLayout(this))
{
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    auto* menuBar = new QMenuBar(this);
    rows_->addWidget(menuBar);
    menuBar_ = new CommandBar(this, CommandBar::Kind::MenuBar, QStringLiteral("Menu Bar"), menuBar);
    bars_ << menuBar_;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

CommandBar* CommandBars::AddToolBar(const QString& name)
{
    auto* bar = new CommandBar(this, CommandBar::Kind::ToolBar, name, AddToolBarRow(name, -1));
    bars_ << bar;
    return bar;
}

// A new QToolBar alone in a new row at `index` of the rows (-1: the last).
QToolBar* CommandBars::AddToolBarRow(const QString& name, int index)
{
    auto* toolBar = new QToolBar(name, this);
    toolBar->setMovable(false);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(toolBar, 0, Qt::AlignTop);
    row->addStretch(1);
    rows_->insertLayout(index, row);
    return toolBar;
}

CommandBar* CommandBars::AddPopupBar(const QString& name)
{
    auto* bar = new CommandBar(this, CommandBar::Kind::Popup, name, new QMenu(name, this));
    popups_ << bar;
    return bar;
}

CommandBar* CommandBars::Item(int index) const
{
    return index >= 1 && index <= bars_.size() ? bars_[index - 1] : nullptr;
}

void CommandBars::ForEachControl(const std::function<void(CommandBarControl*)>& visit) const
{
    std::function<void(const CommandBar*)> walk = [&](const CommandBar* bar) {
        for (int i = 1; i <= bar->Count(); ++i) {
            CommandBarControl* control = bar->Control(i);
            visit(control);
            if (control->CommandBarPopup())
                walk(control->CommandBarPopup());
        }
    };
    for (const CommandBar* bar : bars_)
        walk(bar);
    for (const CommandBar* bar : popups_)
        walk(bar);
}

CommandBarControl* CommandBars::FindControl(const QString& caption) const
{
    for (const CommandBar* bar : bars_)
        if (CommandBarControl* found = bar->FindControl(caption))
            return found;
    for (const CommandBar* bar : popups_)
        if (CommandBarControl* found = bar->FindControl(caption))
            return found;
    return nullptr;
}

void CommandBars::SetIcon(int id, const QIcon& icon)
{
    icons_.insert(id, icon);
    ForEachControl([&](CommandBarControl* control) {
        if (control->Id() == id)
            control->SetIcon(icon);
    });
}

void CommandBars::ApplyIcon(CommandBarControl* control) const
{
    const auto found = icons_.constFind(control->Id());
    if (found != icons_.constEnd())
        control->SetIcon(*found);
}

void CommandBars::DockRightOf(CommandBar* bar, CommandBar* leftNeighbour)
{
    if (bar->BarKind() != CommandBar::Kind::ToolBar || leftNeighbour->BarKind() != CommandBar::Kind::ToolBar)
        return;
    docked_.insert(bar->Widget(), leftNeighbour->Widget());
    FitDockedBars();
}

void CommandBars::WrapToolBar(CommandBar* bar, int position)
{
    if (bar->BarKind() != CommandBar::Kind::ToolBar || bar->rest_ || position < 2 || position > bar->Count())
        return;
    QToolBar* strip = AddToolBarRow(bar->Name(), rows_->indexOf(RowOf(bar->Widget())) + 1);
    bar->GoOnIn(strip, position);
    docked_.insert(strip, bar->Widget());
    FitDockedBars();
}

QBoxLayout* CommandBars::RowOf(QWidget* bar) const
{
    for (int i = 0; i < rows_->count(); ++i)
        if (auto* row = qobject_cast<QBoxLayout*>(rows_->itemAt(i)->layout()); row && row->indexOf(bar) >= 0)
            return row;
    return nullptr;
}

void CommandBars::FitDockedBars()
{
    bool moved = false;
    for (auto it = docked_.cbegin(); it != docked_.cend(); ++it) {
        QWidget* bar = it.key();
        QWidget* left = it.value();
        QBoxLayout* leftRow = RowOf(left);
        QBoxLayout* barRow = RowOf(bar);
        if (!leftRow || !barRow)
            continue;
        const bool sideBySide = left->sizeHint().width() + bar->sizeHint().width() <= width();
        if (sideBySide == (barRow == leftRow))
            continue;
        moved = true;
        barRow->removeWidget(bar);
        if (sideBySide) {
            leftRow->insertWidget(leftRow->indexOf(left) + 1, bar, 0, Qt::AlignTop);
            if (barRow->count() == 1 && !barRow->itemAt(0)->widget()) { // only the stretch is left
                rows_->removeItem(barRow);
                delete barRow;
            }
        } else {
            auto* row = new QHBoxLayout;
            row->setSpacing(0);
            row->addWidget(bar, 0, Qt::AlignTop);
            row->addStretch(1);
            rows_->insertLayout(rows_->indexOf(leftRow) + 1, row);
        }
    }
    if (moved)
        emit RowsChanged();
}

bool CommandBars::event(QEvent* event)
{
    // A width change, or a bar that grew or shrank (controls shown, hidden, added).
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        FitDockedBars();
    return QWidget::event(event);
}

void CommandBars::SetFontSize(int points)
{
    QFont font = this->font();
    font.setPointSize(points);
    setFont(font);
    ForEachControl([&](CommandBarControl* control) {
        if (CommandBar* popup = control->CommandBarPopup())
            popup->Widget()->setFont(font);
    });
    for (CommandBar* popup : popups_)
        popup->Widget()->setFont(font);
}

} // namespace ui
