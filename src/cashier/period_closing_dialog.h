#pragma once
// Frm出纳管理_出纳结账: the modal dialog that closes the open month (结账) or reopens the one before
// (反结账) by the rules of period_closing.h, with the account set's backup first when asked for,
// and shows the new month in the frame's status bar.

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace data {
class Connection;
}

namespace cashier {

class Frm出纳管理_出纳结账 : public QDialog {
 public:
  explicit Frm出纳管理_出纳结账(QWidget* parent = nullptr);
  ~Frm出纳管理_出纳结账() override;

  QRadioButton* RadioButton1[2];  // 0 "结账", 1 "反结账"
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  void BtnOK_Click();

 private:
  std::shared_ptr<data::Connection> connection_;
};

// Whether the frame's journal entry window holds rows not yet saved.
bool EntryWindowUnsaved();

// Shows the dialog modally.
void OpenPeriodClosing();

}  // namespace cashier
