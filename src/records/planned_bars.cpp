/*
 * Turns a CommandBarsPlan into real menus and a tool bar, and later brings those bars in line with
 * another plan. Controls are paired with plan entries purely by position, so both functions depend
 * on the plan's order and on nothing being inserted ahead of the planned controls. Hidden entries
 * still get a control, which keeps the positions equal between modes.
 */
#include "records/planned_bars.h"

#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/command_bars.h"

namespace records {

using ui::ControlType;

ui::CommandBar* BuildPlannedBars(ui::CommandBars& bars, const CommandBarsPlan& plan, QSize buttonSize) {
  bars.SetFontSize(9);
  ui::CommandBar* menuBar = bars.ActiveMenuBar();
  for (const BarMenu& menu : plan.menus) {
    ui::CommandBarControl* popup = menuBar->Add(ControlType::Popup, 0, menu.caption);
    for (const BarItem& item : menu.items) {
      ui::CommandBarControl* control = popup->CommandBarPopup()->Add(ControlType::Button, item.id, item.caption, item.group);
      control->SetVisible(item.visible);
      control->SetEnabled(item.enabled);
    }
    // The popup stays in the menu bar even when hidden, so ApplyPlannedBars can show it later.
    popup->SetVisible(menu.visible);
  }
  ui::CommandBar* toolbar = bars.AddToolBar(QStringLiteral("系统"));
  toolbar->SetIconSize(QSize(32, 32));
  toolbar->SetCaptionsBelowIcons(true);
  for (const BarItem& button : plan.toolbar) {
    ui::CommandBarControl* control = toolbar->Add(ControlType::Button, button.id, button.caption, button.group);
    control->SetSize(buttonSize.width(), buttonSize.height());
    control->SetVisible(button.visible);
    control->SetEnabled(button.enabled);
  }
  return toolbar;
}

void ApplyPlannedBars(ui::CommandBars& bars, ui::CommandBar& toolbar, const CommandBarsPlan& plan) {
  const auto apply = [](ui::CommandBarControl* control, const BarItem& item) {
    control->SetVisible(item.visible);
    control->SetEnabled(item.enabled);
    control->SetBeginGroup(item.group);
  };
  ui::CommandBar* menuBar = bars.ActiveMenuBar();
  // Control counts from 1 and the plan's vectors from 0, so plan.menus[0] belongs to Control(1).
  // The loop stops at the shorter side, leaving surplus controls as they are and ignoring surplus
  // plan entries.
  for (int m = 0; m < int(plan.menus.size()) && m < menuBar->Count(); ++m) {
    ui::CommandBarControl* popup = menuBar->Control(m + 1);
    const BarMenu& menu = plan.menus[size_t(m)];
    for (int i = 0; i < int(menu.items.size()) && i < popup->CommandBarPopup()->Count(); ++i)
      apply(popup->CommandBarPopup()->Control(i + 1), menu.items[size_t(i)]);
    popup->SetVisible(menu.visible);
  }
  // The tool bar is paired the same way: plan.toolbar[8] sets Control(9).
  for (int i = 0; i < int(plan.toolbar.size()) && i < toolbar.Count(); ++i) apply(toolbar.Control(i + 1), plan.toolbar[size_t(i)]);
}

}  // namespace records
