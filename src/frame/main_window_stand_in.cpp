#include "frame/main_window_stand_in.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "frame/account_maintenance.h"
#include "frame/guarded_call.h"
#include "frame/main_menu.h"
#include "frame/mdi_frame.h"
#include "frame/system_commands.h"
#include "platform/data/connection.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/program_title.h"

namespace frame {

MainWindowStandIn::MainWindowStandIn(MDIFrm& frame) : frame_(frame) {
  setWindowTitle(ui::ProgramTitle());
  SetFormIcon(this);
  Reconnect();
  CommandBars1 = new ui::CommandBars(this);
  BuildMainMenu(*CommandBars1);
  ui::CommandBar* system =
      CommandBars1->ActiveMenuBar()->Add(ui::ControlType::Popup, 0, QStringLiteral("系统管理(&S)"))->CommandBarPopup();
  for (const QString& caption : SystemCommandCaptions()) system->Add(ui::ControlType::Button, 0, caption);
  company_ = new QLabel(QStringLiteral("模板库尚未建成：请从“系统管理”菜单管理账套与用户。"), this);
  company_->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CommandBars1);
  layout->addWidget(company_, 1);
  connect(CommandBars1, &ui::CommandBars::Execute, this, [this](ui::CommandBarControl* control) {
    const QString caption = control->Caption();
    Guarded([&] { RunCommand(caption); });
  });
}

MainWindowStandIn::~MainWindowStandIn() {
  if (const auto connection = command_.ActiveConnection(); connection && connection->State() == data::adStateOpen)
    connection->Close();
}

void MainWindowStandIn::Reconnect() {
  if (const auto connection = command_.ActiveConnection(); connection && connection->State() == data::adStateOpen)
    connection->Close();
  command_.SetActiveConnection(frame_.ConStr);
  command_.ActiveConnection()->CursorLocation = data::adUseClient;
}

void MainWindowStandIn::RunCommand(const QString& caption) {
  if (RunSystemCommand(frame_, command_, caption, {})) return;
  RunMainMenuCommand(frame_, this, caption, [this] { Reconnect(); });
}

void MainWindowStandIn::closeEvent(QCloseEvent* event) {
  if (!ConfirmLeaving(frame_, command_)) {
    event->ignore();
    return;
  }
  event->accept();
  // Closing the main window alone ends the program as closing the frame does.
  if (!frame_.Closing()) {
    MDIFrm* frame = &frame_;
    QTimer::singleShot(0, frame, [frame] { frame->close(); });
  }
}

}  // namespace frame
