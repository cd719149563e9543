// Every command every window of the program offers is either guarded by the one table of rights or
// on its short list of commands that need no right: the windows are built as the program builds
// them, and every control of their command bars, task panels and context menus, every button,
// action and shortcut is looked up. A command a window gains later fails here until it is given
// its right or listed as free, so no right can be forgotten on a new road.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>

#include "app_fixture.h"
#include "frame/right_commands.h"
#include "offered_commands.h"

namespace {

using app_test::ProgramTest;

class CommandWalk : public ProgramTest {};

TEST_F(CommandWalk, EveryCommandOfEveryWindowIsGuardedOrFree) {
  QStringList unknown;
  int walked = 0;
  ForEachWindow([&](const QString& window, QWidget* widget, const QStringList& more) {
    ++walked;
    std::vector<app_test::Offered> offered = app_test::OfferedCommands(widget);
    for (const QString& command : more) offered.push_back({command, QStringLiteral("脚本或导航"), {}, true});
    // A window that offers nothing was not read: its commands would go unchecked.
    EXPECT_FALSE(offered.empty()) << window.toStdString();
    for (const app_test::Offered& command : offered)
      if (!frame::CommandKnown(window, command.command))
        unknown << QStringLiteral("%1 %2（%3）").arg(window, command.command, command.where);
  });
  unknown.removeDuplicates();
  EXPECT_GT(walked, 0);
  EXPECT_TRUE(unknown.isEmpty()) << "commands in neither the table of rights nor the free list:\n"
                                 << unknown.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
