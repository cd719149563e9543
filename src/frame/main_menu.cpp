#include "frame/main_menu.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "frame/about_window.h"
#include "frame/login_window.h"
#include "frame/mdi_frame.h"
#include "platform/data/data_error.h"
#include "platform/system/program_folder.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_title.h"

namespace frame {

void BuildMainMenu(ui::CommandBars& bars) {
  bars.SetFontSize(9);
  ui::CommandBar* menuBar = bars.ActiveMenuBar();
  ui::CommandBar* file = menuBar->Add(ui::ControlType::Popup, 0, QStringLiteral("文件(&F)"))->CommandBarPopup();
  file->Add(ui::ControlType::Button, 101, QStringLiteral("打开账套"));
  file->Add(ui::ControlType::Button, 103, QStringLiteral("退出"), true);
  ui::CommandBar* help = menuBar->Add(ui::ControlType::Popup, 0, QStringLiteral("帮助(&H)"))->CommandBarPopup();
  help->Add(ui::ControlType::Button, 201, QStringLiteral("帮助手册"));
  help->Add(ui::ControlType::Button, 202, QStringLiteral("Tavrix官网"), true);
  help->Add(ui::ControlType::Button, 204, QStringLiteral("关于") + ui::ProgramTitle());
}

bool OpenAnotherAccount(MDIFrm& frame) {
  {
    FrmLogin login(&frame);
    login.SetAccountEnabled(true);
    login.exec();
  }
  try {
    frame.AddAccount();
  } catch (const data::DataError&) {
    return false;
  }
  return true;
}

void RunMainMenuCommand(MDIFrm& frame, QWidget* mainWindow, const QString& caption,
                        const std::function<void()>& afterOpen) {
  if (caption == QStringLiteral("打开账套")) {
    if (OpenAnotherAccount(frame) && afterOpen) afterOpen();
  } else if (caption == QStringLiteral("退出")) {
    frame.close();
  } else if (caption == QStringLiteral("帮助手册")) {
    // No help file ships with the program: without one, or without a program that opens it, the
    // user is told so rather than nothing happening.
    const QString help = QDir(system_layer::ProgramFolder()).filePath(QStringLiteral("帮助.chm"));
    if (!QFileInfo::exists(help))
      ui::MsgBox(QStringLiteral("帮助文件“帮助.chm”没有安装，帮助手册暂不可用。"), ui::vbInformation);
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(help)))
      ui::MsgBox(QStringLiteral("没有可以打开帮助文件“帮助.chm”的程序。"), ui::vbInformation);
  } else if (caption == QStringLiteral("Tavrix官网")) {
    QDesktopServices::openUrl(QUrl(MakerWebAddress()));
  } else if (caption == QStringLiteral("关于") + ui::ProgramTitle()) {
    FrmAbout about(mainWindow);
    about.exec();
  }
}

}  // namespace frame
