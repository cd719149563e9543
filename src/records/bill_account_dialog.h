#pragma once
// Frm票据管理_票据账户: creates a bill account ("新建票据账户") or changes the reminder of one
// ("修改票据账户", the template in Cell1 and fixed). The statements are bill_accounts; the dialog
// asks, shows and calls.

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace data {
class Connection;
}
namespace dialogs {
class UpDown;
}

namespace records {

class Frm票据管理_票据账户 : public QDialog {
  // No Q_OBJECT: moc does not take the system's Chinese class names.
 public:
  explicit Frm票据管理_票据账户(QWidget* parent = nullptr);
  ~Frm票据管理_票据账户() override;

  QString Cell1;           // the template of the account to change
  bool ResultDlg = false;  // true once the account was saved

  QComboBox* SComboBox1 = nullptr;  // the template
  QLineEdit* DateEdit = nullptr;    // reminder days
  dialogs::UpDown* HUpDown = nullptr;
  QComboBox* SComboBox2 = nullptr;  // the date element
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;

  // Fills the controls for the caption's mode (the caption is set before the show).
  void Form_Activate();
  // The template chosen: its date elements are offered.
  void TemplateChosen();
  // The reminder days typed: a text that is no whole number of 0 or more is warned about.
  void DaysChanged();
  // 确  定: creates or changes the account.
  void CreateBillAccount();
  bool Creating() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  data::Connection& Account();
  std::shared_ptr<data::Connection> connection_;
  bool activated_ = false;
};

}  // namespace records
