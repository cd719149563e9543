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

}  // namespace records
