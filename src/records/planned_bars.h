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

}  // namespace records
