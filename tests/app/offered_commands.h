#pragma once
// What a built window offers a user to do, read from its widgets as they stand: every control of
// its command bars (menus, tool bars, context menus), every other action and shortcut, every push
// or tool button and every task-panel item, each with the text the user sees, less accelerator
// marks and blanks ("添  加" is 添加, "文件(&F)" is 文件).

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace app_test {

struct Offered {
  QString command;  // as the user reads it, without "&" and blanks
  QString where;    // the kind of widget that offers it, for the failure message
  // Runs the command as a click on its widget does; empty for what no click runs (a shortcut).
  std::function<void()> run;
  bool enabled = true;  // a disabled or hidden control runs nothing for the user either
};

// The commands `window` and its children offer.
std::vector<Offered> OfferedCommands(QWidget* window);

// A caption as the table of rights knows a command: "&" marks, "(&X)" and blanks removed.
QString CommandText(const QString& caption);

}  // namespace app_test
