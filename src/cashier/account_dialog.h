#pragma once
// Frm出纳管理_账户管理: adds or edits one cash or bank account with its opening balances. For a
// bank account it shows the items outstanding at the start and the adjusted opening balances
// of both sides, recomputed whenever the user leaves a balance field that holds a sound amount
// (shown then with its thousands grouped; an amount the account cannot hold stays as typed, and
// 确  定 refuses it naming the field). The opener sets ID, the
// kind in AccItem and the caption ("新增账户" or "修改账户"), shows it modally and reads ResultDlg.

#include <QDialog>
#include <QGroupBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "cashier/date_boxes.h"

namespace data {
class Connection;
}

namespace cashier {

class Frm出纳管理_账户管理 : public QDialog {
 public:
  explicit Frm出纳管理_账户管理(QWidget* parent = nullptr);
  ~Frm出纳管理_账户管理() override;

  QString ID;
  bool ResultDlg = false;

  QLineEdit* AccNo;
  QLineEdit* AccName;
  QLineEdit* AccItem;
  DateBox* DateTimePicker1;
  QComboBox* ComboBox2;
  QLineEdit* K1;
  QLineEdit* K2;
  QLineEdit *R1, *R2, *R3, *R4;
  QLineEdit *D1, *D2, *D3, *D4;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Form_Activate();
  // The journal side (R) or the statement side (D) from its opening balance and the sums.
  void Recompute(bool journalSide);
  void BtnOK_Click();

  std::shared_ptr<data::Connection> connection_;
  bool activated_ = false;
};

}  // namespace cashier
