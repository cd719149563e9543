#pragma once
// Frm出纳管理_对账设置: the conditions the automatic match demands besides opposite directions and an
// equal amount, and whether the reconciliation shows its two grids side by side, in the one row of
// 对账设置. The dialog writes nothing before 确  定; the reconciliation window reads the row again
// at each automatic match and each layout.

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace data {
class Connection;
}

namespace cashier {

struct MatchSettings {
  bool 日期相同 = false, 摘要相同 = false, 结算方式相同 = false, 结算号相同 = false;
  bool 左右排列 = true;  // false: one above the other (上下排列)
};

// The row of 对账设置; an account set without it reads as the defaults above.
MatchSettings ReadMatchSettings(data::Connection& connection);
// Writes the row (the four conditions as 1 or 0, the arrangement as -1 or 0, 上下排列 the opposite
// of 左右排列); a missing row is made.
void WriteMatchSettings(data::Connection& connection, const MatchSettings& settings);

class Frm出纳管理_对账设置 : public QDialog {
 public:
  explicit Frm出纳管理_对账设置(QWidget* parent = nullptr);
  ~Frm出纳管理_对账设置() override;

  bool ResultDlg = false;
  QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4;
  QRadioButton* RadioButton1[2];  // 0 "左右排列", 1 "上下排列"
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

 private:
  void BtnOK_Click();

  std::shared_ptr<data::Connection> connection_;
};

}  // namespace cashier
