// Rights × roads: every guarded command a window of the program offers on a widget, run as the clerk
// 出纳 who lacks one of its rights, is refused with one warning naming that right, and nothing is
// stored, opened or shown; run with every right, it is not refused. The windows are built as the
// program builds them (app_fixture.cpp), so a command added later is run here as soon as the table
// guards it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "app_fixture.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "offered_commands.h"
#include "platform/ui/dialog_responder.h"
#include "platform/ui/message_box.h"

namespace {

using app_test::ProgramTest;

// Every message the clerk meets, each answered as a careful clerk does: 否, 取消, or OK when that is
// all the box offers; any other dialog (a file to choose) cancelled.
class Prompts : public ui::DialogResponder {
 public:
  Prompts() : previous_(ui::InstallDialogResponder(this)) {}
  ~Prompts() override { ui::InstallDialogResponder(previous_); }
  ui::DialogReply Answer(const ui::DialogRequest& request) override {
    shown << (request.kind == ui::DialogKind::MessageBox ? request.prompt : QStringLiteral("<%1>").arg(ui::DialogKindName(request.kind)));
    if (request.kind != ui::DialogKind::MessageBox) return ui::DialogReply::Cancel();
    ui::DialogReply reply;
    const int buttons = request.buttons & 7;
    reply.button = buttons == ui::vbYesNo || buttons == ui::vbYesNoCancel ? ui::vbNo : buttons == ui::vbOKOnly ? ui::vbOK : ui::vbCancel;
    return reply;
  }
  QStringList shown;

 private:
  ui::DialogResponder* previous_;
};

// Every window a command opens over the one under test: named, then closed unanswered.
class OpenedWindows {
 public:
  explicit OpenedWindows(QWidget* underTest) : underTest_(underTest) {
    before_ = Children();
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == underTest_ || qobject_cast<QMessageBox*>(modal)) return;
      opened << modal->windowTitle();
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      else modal->close();
    });
    timer_.start(20);
  }
  // The modal windows closed and the windows the frame's area gained.
  QStringList Opened() {
    QStringList all = opened;
    for (QMdiSubWindow* sub : frame::MDIFrm::Instance().MdiArea()->subWindowList())
      if (!before_.contains(sub)) all << sub->windowTitle();
    return all;
  }
  QStringList opened;

 private:
  static QList<QMdiSubWindow*> Children() { return frame::MDIFrm::Instance().MdiArea()->subWindowList(); }
  QPointer<QWidget> underTest_;
  QList<QMdiSubWindow*> before_;
  QTimer timer_;
};

class CommandRoads : public ProgramTest {};

TEST_F(CommandRoads, EveryGuardedCommandIsRefusedWithoutEachOfItsRightsNamingItAndNothingHappens) {
  int runs = 0;
  ForEachWindow([&](const QString& window, QWidget* widget, const QStringList&) {
    const QPointer<QWidget> alive = widget;
    for (const app_test::Offered& offered : app_test::OfferedCommands(widget)) {
      if (!alive) break;  // a command closed the window
      const QStringList rights = frame::RightsOfCommand(window, offered.command);
      if (rights.isEmpty() || !offered.run || !offered.enabled) continue;
      for (const QString& right : rights) {
        SCOPED_TRACE((window + QLatin1Char(' ') + offered.command + QStringLiteral(" without ") + right).toStdString());
        LogInClerk({right});
        const QString before = Stored();
        {
          Prompts prompts;
          OpenedWindows windows(widget->window());
          offered.run();
          EXPECT_EQ(prompts.shown.join(QLatin1Char('|')).toStdString(), Refusal(window, offered.command, right).toStdString());
          EXPECT_TRUE(windows.Opened().isEmpty()) << windows.Opened().join(QLatin1Char(',')).toStdString();
        }
        EXPECT_EQ(Stored(), before);
        ++runs;
      }
    }
    frame::MDIFrm::Instance().SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
  });
  EXPECT_GT(runs, 0);
}

// The windows whose commands were first guarded here; the others have their own tables of roads
// with the right held (main_window_rights_test, designer, bill entry, data table and online tests).
bool NewlyGuarded(const QString& window) {
  return !QStringList{frame::kMainWindowCommands, frame::kDesignerCommands, frame::kBillEntryCommands,
                      frame::kDataTableCommands, frame::kOnlineTemplateCommands}
              .contains(window);
}

TEST_F(CommandRoads, WithItsRightsEachGuardedCommandGoesOnUnrefused) {
  int runs = 0;
  ForEachWindow([&](const QString& window, QWidget* widget, const QStringList&) {
    if (!NewlyGuarded(window)) return;
    const QPointer<QWidget> alive = widget;
    for (const app_test::Offered& offered : app_test::OfferedCommands(widget)) {
      if (!alive) break;  // a command closed the window
      const QStringList rights = frame::RightsOfCommand(window, offered.command);
      if (rights.isEmpty() || !offered.run || !offered.enabled) continue;
      SCOPED_TRACE((window + QLatin1Char(' ') + offered.command).toStdString());
      LogInClerk({});
      Prompts prompts;
      OpenedWindows windows(widget->window());
      offered.run();
      for (const QString& prompt : prompts.shown) EXPECT_FALSE(prompt.contains(QStringLiteral("权限！"))) << prompt.toStdString();
      ++runs;
    }
    frame::MDIFrm::Instance().SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
  });
  EXPECT_GT(runs, 0);
}

}  // namespace
