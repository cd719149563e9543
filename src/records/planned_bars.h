#pragma once
// Builds a grid window's menus and its tool bar "系统" from a plan of the window's commands.

#include <QSize>

#include "records/record_commands.h"

namespace ui {
class CommandBar;
class CommandBars;
}  // namespace ui

namespace records {

// The menus in order, then the tool bar docked at the top with 32 × 32 icons, captions below
// them and buttons of `buttonSize`; the menu font is 9 points. Returns the tool bar.
ui::CommandBar* BuildPlannedBars(ui::CommandBars& bars, const CommandBarsPlan& plan, QSize buttonSize);

// Shows, enables and groups the items of bars built from a plan of the same shape as `plan`
// says: a window that changes its mode shows that mode's commands.
void ApplyPlannedBars(ui::CommandBars& bars, ui::CommandBar& toolbar, const CommandBarsPlan& plan);

}  // namespace records
