#pragma once
// Frm出纳管理_现金盘点: the cash counted in the till against the cash journal of one account on one
// day. The book side (balance brought forward, the day's receipts and payments, the day's closing
// balance) comes from the account's adjusted opening balance and its rows; the dialog writes
// nothing.

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QPushButton>
#include <QStringList>
#include <memory>
#include <optional>

#include "cashier/amounts.h"
#include "cashier/date_boxes.h"

namespace data {
class Connection;
}
namespace ui {
class SpreadGrid;
}

namespace cashier {

// The enabled cash accounts as list items "代码 - 名称", in the order the database gives them.
QStringList CashAccountItems(data::Connection& connection);

struct DayBalance {
  Money broughtForward = 0;  // 日记账调整后余额 (from the account's start) + the debits − the credits dated before the day
  Money debit = 0, credit = 0;  // dated on the day
  Money closing = 0;
};
// The book balance of account `code` on `day`; nullopt when no account has the code.
std::optional<DayBalance> BookBalance(data::Connection& connection, const QString& code, const QDate& day);

// The difference cell: the count less the closing balance, "#,##0.00"; empty when they are equal
// or the count is no number.
QString CountDifference(const QString& count, const QString& closing);

class Frm出纳管理_现金盘点 : public QDialog {
 public:
  explicit Frm出纳管理_现金盘点(QWidget* parent = nullptr);
  ~Frm出纳管理_现金盘点() override;

  QComboBox* Combo1;
  DateBox* DateTimePicker1;  // read when Enter is pressed in it, the focus leaves it or a day is picked
  ui::SpreadGrid* fpSpread1;
  QPushButton* BtnExit;

  // The book of the chosen account on the day the box shows; with no such day the book side is
  // emptied after the one message naming the box, so no figures of another day stay beside it.
  void LoadBookBalance();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CellClicked(int col, int row);
  // The count in the cell, or in its editor while it is typed, against the closing balance.
  void CountChanged(int col, int row, const QString& count);

  std::shared_ptr<data::Connection> connection_;
  bool activated_ = false;
  bool refusing_ = false;  // the day's refusal shows: the box losing the focus to it reads nothing
};

// Shows the dialog modally.
void OpenCashCount();

}  // namespace cashier
