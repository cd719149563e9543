#include "offered_commands.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "designer/dialogs/spin_buttons.h"
#include "dialogs/up_down.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/spread_grid_tabs.h"
#include "platform/ui/task_panel.h"

namespace app_test {

namespace {

// Whether `widget` lies inside a widget of type T (itself included), below `top`.
template <class T>
bool Inside(const QObject* object, const QWidget* top) {
  for (const QObject* o = object; o && o != top; o = o->parent())
    if (dynamic_cast<const T*>(o)) return true;
  return false;
}

// The parts built inside a widget that takes input or scrolls (a line edit's clear button, a spin
// box's, an up-down's or a spin button's arrows, a tab bar's or a grid's sheet tabs' scroll buttons, a tool bar's
// extension button) offer no command of the window: they change the input or the view.
bool InputPart(const QObject* object, const QWidget* top) {
  return Inside<QAbstractSpinBox>(object, top) || Inside<QLineEdit>(object, top) || Inside<QTextEdit>(object, top) ||
         Inside<QTabBar>(object, top) || Inside<QCalendarWidget>(object, top) || Inside<ui::SpreadSheetTabs>(object, top) ||
         Inside<dialogs::UpDown>(object, top) || Inside<designer::SpinButtons>(object, top) || object->objectName().startsWith(QLatin1String("qt_"));
}

// A button that shows an arrow alone, by the direction it moves something.
QString ArrowCommand(const QToolButton* button) {
  switch (button->arrowType()) {
    case Qt::UpArrow: return QStringLiteral("向上");
    case Qt::DownArrow: return QStringLiteral("向下");
    case Qt::LeftArrow: return QStringLiteral("向左");
    case Qt::RightArrow: return QStringLiteral("向右");
    default: return QString();
  }
}

// Whether a command-bar control is offered now: it and its bar are shown, and so is the drop-down
// control whose bar holds it. A window hides the controls its mode does not offer.
bool Shown(const ui::CommandBarControl* control) {
  for (const ui::CommandBarControl* c = control; c; c = qobject_cast<const ui::CommandBarControl*>(c->Parent()->parent()))
    if (!c->Visible() || !c->Parent()->Visible()) return false;
  return true;
}

}  // namespace

QString CommandText(const QString& caption) {
  QString text = caption;
  text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
  text.remove(QLatin1Char('&'));
  text.remove(QRegularExpression(QStringLiteral("[\\s\\x{3000}]")));
  return text;
}

std::vector<Offered> OfferedCommands(QWidget* window) {
  std::vector<Offered> offered;
  QSet<const QObject*> seen;
  const auto add = [&](const QString& text, const QString& where, std::function<void()> run = {}, bool enabled = true) {
    const QString command = CommandText(text);
    if (!command.isEmpty()) offered.push_back({command, where, std::move(run), enabled});
  };
  // The command bars: a control that opens a drop-down is a menu, not a command.
  for (ui::CommandBarControl* control : window->findChildren<ui::CommandBarControl*>()) {
    if (control->Action()) seen << control->Action();
    if (control->Separator()) seen << control->Separator();
    // An edit box's caption is what is typed into it (the preview's page number).
    if (control->Type() == ui::ControlType::Popup || control->Type() == ui::ControlType::Label ||
        control->Type() == ui::ControlType::Edit || !Shown(control))
      continue;
    // Bill entry's custom bar holds the template's own buttons, named as the template names them.
    if (control->Parent()->Name() == QStringLiteral("自定义工具栏")) {
      add(QStringLiteral("自定义工具栏"), QStringLiteral("工具栏"));
      continue;
    }
    QPointer<QAction> action = control->Action();
    add(control->Caption(),
        control->Parent()->BarKind() == ui::CommandBar::Kind::ToolBar ? QStringLiteral("工具栏") : QStringLiteral("菜单"),
        [action] {
          if (action) action->trigger();
        },
        control->Enabled());
  }
  // The task panels: a link is a command; a group's header opens and closes the group.
  for (ui::TaskPanelItem* item : window->findChildren<ui::TaskPanelItem*>()) {
    if (item->ItemType() != ui::TaskPanelItem::Type::Link) continue;
    QPointer<QAbstractButton> link = qobject_cast<QAbstractButton*>(item->Widget());
    add(item->Caption(), QStringLiteral("任务面板"), [link] {
      if (link) link->click();
    });
  }
  for (QAction* action : window->findChildren<QAction*>()) {
    if (seen.contains(action) || action->isSeparator() || action->menu() || InputPart(action, window)) continue;
    // A tool bar's own action shows and hides it.
    if (auto* bar = qobject_cast<QToolBar*>(action->parent()); bar && bar->toggleViewAction() == action) continue;
    if (qobject_cast<QMenu*>(action->parent()) && seen.contains(qobject_cast<QMenu*>(action->parent())->menuAction())) continue;
    QPointer<QAction> held = action;
    add(action->text(), QStringLiteral("动作"), [held] {
      if (held) held->trigger();
    }, action->isEnabled());
    if (!action->shortcut().isEmpty()) add(action->text(), QStringLiteral("快捷键"));
  }
  for (QShortcut* shortcut : window->findChildren<QShortcut*>())
    add(shortcut->objectName().isEmpty() ? shortcut->key().toString() : shortcut->objectName(), QStringLiteral("快捷键"));
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button)) continue;
    if (InputPart(button, window) || Inside<ui::TaskPanelGroup>(button, window)) continue;
    if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->defaultAction()) continue;
    if (Inside<QToolBar>(button, window)) continue;
    QString text = button->text();
    if (auto* tool = qobject_cast<QToolButton*>(button); text.isEmpty() && tool) text = ArrowCommand(tool);
    if (text.isEmpty()) text = button->accessibleName();
    if (text.isEmpty()) text = button->toolTip();
    if (text.isEmpty()) {
      QStringList chain;
      for (QObject* o = button; o && o != window; o = o->parent()) chain << QString::fromUtf8(o->metaObject()->className()) + QLatin1Char(':') + o->objectName();
      text = QStringLiteral("<无名按钮 %1>").arg(chain.join(QLatin1Char('/')));
    }
    QPointer<QAbstractButton> held = button;
    // A hidden button is offered later (a wizard's page) or never (an element's save button
    // without its table): it runs nothing now.
    add(text, QStringLiteral("按钮"), [held] {
      if (held) held->click();
    }, button->isEnabled() && !button->isHidden());
  }
  return offered;
}

}  // namespace app_test
