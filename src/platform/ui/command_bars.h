#pragma once

#include <functional>

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"

class QBoxLayout;
class QToolBar;
class QVBoxLayout;
class QHBoxLayout;

namespace ui {

// The command bars of a window: the menu bar and the toolbars, stacked at the top of
// the window (place this widget there), plus popups for context menus. Every click of
// a command, on any bar, raises Execute with the control; windows act on its caption.
class CommandBars : public QWidget {
    Q_OBJECT
public:
    explicit CommandBars(QWidget* parent = nullptr);

    CommandBar* ActiveMenuBar() const { return menuBar_; }
    CommandBar* AddToolBar(const QString& name);
    CommandBar* AddPopupBar(const QString& name);

    // Bars by position, 1-based: the menu bar first, then the toolbars in order.
    int Count() const { return int(bars_.size()); }
    CommandBar* Item(int index) const;

    // The first control with this caption on any bar.
    CommandBarControl* FindControl(const QString& caption) const;

    // Icons by control id (the image manager); controls with the id show it.
    void SetIcon(int id, const QIcon& icon);
    QIcon Icon(int id) const { return icons_.value(id); }

    // Puts a toolbar into the row of another, right of it. While the two do not fit the width
    // side by side, the bar takes the row below instead, so that no command of either hides
    // behind a toolbar's extension button.
    void DockRightOf(CommandBar* bar, CommandBar* leftNeighbour);
    // Lets a toolbar go on in a strip of its own from control `position` on; the strip keeps to
    // the bar's row by the rule of DockRightOf, so a bar wider than the window continues in the
    // row below. The bar stays one bar: its positions, captions and commands are unchanged.
    void WrapToolBar(CommandBar* bar, int position);

    void SetFontSize(int points);

signals:
    void Execute(ui::CommandBarControl* control);
    // A docked bar moved to a row of its own or back: the bars' height changed.
    void RowsChanged();

protected:
    bool event(QEvent* event) override;

private:
    friend class CommandBar;
    friend class CommandBarControl;
    void ApplyIcon(CommandBarControl* control) const;
    void Raise(CommandBarControl* control) { emit Execute(control); }
    void ForEachControl(const std::function<void(CommandBarControl*)>& visit) const;
    QBoxLayout* RowOf(QWidget* bar) const;
    QToolBar* AddToolBarRow(const QString& name, int index);
    void FitDockedBars();

    QVBoxLayout* rows_;
    CommandBar* menuBar_;
    QList<CommandBar*> bars_;     // menu bar and toolbars
    QList<CommandBar*> popups_;   // context menus
    QHash<int, QIcon> icons_;
    QHash<QWidget*, QWidget*> docked_;  // a toolbar (or strip) and the one whose row it joins
};

} // namespace ui
