#pragma once
// FrmLogin, the login window: chooses the account set (the last one, from Login.ini, or a file
// picked in a dialog), lists its users, checks the version and the password, stores the user's
// login options and hands the account set and the user over to the frame.
//
// The first window of the program, shown modeless; later shown modally over the frame to open
// another account set (account box enabled), after a restore, or to switch the user (account
// box disabled). The window's flags outlive each showing, as they did for the one instance
// of the original window.

#include <QDialog>
#include <QTimer>
#include <memory>
#include <optional>

#include "platform/automation/object.h"

class QLabel;
class QPushButton;

namespace elements {
class SCheckBox;
class SComboBox;
class STextBox;
}  // namespace elements

namespace data {
class Connection;
}

namespace frame {

// The boxes are template elements in fill-in state; their events reach the window by name.
class FrmLogin : public QDialog, public automation::EventSink {
 public:
  // Runs the window's load: reads Login.ini (or takes `account`, the account box's text that a
  // caller sets), opens that account set and, at the first showing of a run, logs the last user
  // in at once when this machine keeps 自动登录 for that user and the set (and the password is
  // remembered here, or empty).
  explicit FrmLogin(QWidget* owner = nullptr, const QString& account = QString());
  ~FrmLogin() override;

  // The login flags kept for the whole run; tests start each run afresh.
  static void ResetRunState();

  // The account box's text; setting it opens the file it names.
  void SetAccountText(const QString& text);
  void SetAccountEnabled(bool enabled);
  // True once the window has handed the account set and the user over to the frame.
  bool HandedOver() const { return handedOver_; }

  // The controls, named as the window names them. AccName is read-only; its picture button
  // browses for a file. UserName lists the users (pick only). The two check boxes hold "0" or
  // "1"; their captions are the labels beside them.
  elements::SComboBox* AccName;
  elements::SComboBox* UserName;
  elements::STextBox* UserPsw;
  elements::SCheckBox* SCheckBox_Psw;
  elements::SCheckBox* SCheckBox_Login;
  QLabel* LblPsw;
  QLabel* LblLogin;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QLabel* LoginLbl;

  void OkClicked();
  void BrowseClicked();

 protected:
  void OnEvent(automation::Object& source, const QString& event, std::span<automation::Variant> args) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void AccountTextChanged();
  void PasswordGotFocus();
  void OpenAccount(const QString& path);
  void UserPicked();
  void ShowLoginOptions(const automation::Variant& storedPassword);
  bool TryAutoLogin();
  bool EnterMain();
  void FadeStep();
  void CloseConnection();

  std::shared_ptr<data::Connection> connection_;
  // The account box's text whose file was last opened (or found missing).
  std::optional<QString> handledAccount_;
  // The user whose remembered password stands in the box until it is edited.
  QString rememberedFor_;
  bool handedOver_ = false;
  QTimer fadeTimer_;
  int fadeLevel_ = 0;
};

}  // namespace frame
