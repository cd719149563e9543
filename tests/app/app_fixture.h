#pragma once
// The program as VantrelDesk starts it, over a first account set with the sample cheque (a stored
// bill, a batch row, bill management on a second template, a cash and a bank account): every
// window's opener registered, the frame logged in as 系统管理员. ForEachWindow builds every
// window the program builds, one at a time, each in every mode it has, and hands it to a visitor
// with the word the table of rights knows it by.

#include <QString>
#include <QStringList>
#include <functional>

#include "records/records_fixture.h"

class QWidget;

namespace app_test {

class ProgramTest : public records_test::AccountTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // `more`: the commands the window offers that no widget shows (the script entries of "My").
  using Visitor = std::function<void(const QString& window, QWidget* widget, const QStringList& more)>;
  void ForEachWindow(const Visitor& visit);

  // Logs the clerk 出纳 in (the frame's user pane), holding every right the rights window shows but
  // those `withheld`.
  void LogInClerk(const QStringList& withheld);
  // Everything the account set holds that a command could store, as text.
  QString Stored();
  // The refusal of `right` to the clerk, naming it as the table shows it for `command` of `window`.
  static QString Refusal(const QString& window, const QString& command, const QString& right);

 private:
  // Shows the modal window `open` opens, hands it to `visit` under `window` and closes it; message
  // boxes on the way are answered with their default.
  void VisitModal(const QString& window, const std::function<void()>& open, const Visitor& visit);
  // The dialogs the windows open: the grid dialogs, the schemes, bill management, the designer's,
  // the account set's, the users', the login and the cashier's filters.
  void VisitDialogs(const Visitor& visit);
};

}  // namespace app_test
