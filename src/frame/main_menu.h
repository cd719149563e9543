#pragma once
// The main window's menu bar: "文件(&F)" (打开账套, 退出) and "帮助(&H)" (帮助手册, Tavrix官网,
// 关于 + the product name), and what its items do, chosen by the clicked item's caption.

#include <QString>
#include <functional>

class QWidget;

namespace ui {
class CommandBars;
}

namespace frame {

class MDIFrm;

void BuildMainMenu(ui::CommandBars& bars);

// Runs a main-menu command by caption; other captions do nothing. After "打开账套" has shown
// the login window and the frame has opened the account set it names, `afterOpen` runs (the
// main window reconnects its command and reloads its folders); when the account set cannot
// be opened the command ends there, silently.
void RunMainMenuCommand(MDIFrm& frame, QWidget* mainWindow, const QString& caption,
                        const std::function<void()>& afterOpen);

// Opens the login window over the frame to choose another account set, then reopens the
// account set it leaves in the frame. False when that account set cannot be opened.
bool OpenAnotherAccount(MDIFrm& frame);

}  // namespace frame
