#pragma once
// The main window the frame shows until the template library provides its own: the main menu,
// a menu of the account-set and user commands, its own command on the account set, and the
// backup reminder and exit question when it closes.

#include <QWidget>

#include "platform/data/command.h"

class QLabel;

namespace ui {
class CommandBars;
}

namespace frame {

class MDIFrm;

class MainWindowStandIn : public QWidget {
 public:
  explicit MainWindowStandIn(MDIFrm& frame);
  ~MainWindowStandIn() override;

  ui::CommandBars* CommandBars1;
  data::Command& Command() { return command_; }

  // Runs a command of either menu by caption.
  void RunCommand(const QString& caption);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Reconnect();

  MDIFrm& frame_;
  data::Command command_;
  QLabel* company_;
};

}  // namespace frame
