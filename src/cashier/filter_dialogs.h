#pragma once
// The six report filter dialogs. Each asks for the account, dates and switches of one family of
// reports and, on 确  定 after its checks, writes them as text into its target's members
// (ReportFilter) and sets ResultDlg; it builds no report itself. Run() loads the account list
// first: with no enabled account of the kind it says so and returns false without showing.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <memory>

#include "cashier/date_boxes.h"
#include "cashier/report_filter.h"
#include "platform/ui/month_box.h"

class QFormLayout;

namespace data {
class Connection;
}

namespace cashier {

class FilterDialog : public QDialog {
 public:
  ~FilterDialog() override;

  bool ResultDlg = false;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  // Fills the account lists, then shows the dialog modally; ResultDlg.
  bool Run();

 protected:
  FilterDialog(ReportFilter& target, QWidget* parent);
  // The kind of account the lists show: "现金", "银行存款", or empty for every enabled account.
  virtual QString AccountKind() const { return QStringLiteral("银行存款"); }
  // Checks the entries and writes the target; false (after its message) when a check fails.
  virtual bool Accept() = 0;

  QComboBox* AccountList(const QString& name);
  // A day box (date_boxes.h) and a month box (ui/month_box.h).
  DateBox* DayBox(const QString& name, const QDate& date);
  ui::MonthBox* MonthPicker(const QString& name, const QDate& date);
  QCheckBox* Switch(const QString& name, const QString& text);
  // A label and its fields in one row of the form.
  void Row(const QString& label, std::initializer_list<QWidget*> fields);
  // A refusal with the warning icon.
  static bool Refuse(const QString& message);

  ReportFilter& target_;
  PeriodDays period_;
  QFormLayout* form_;

 private:
  std::shared_ptr<data::Connection> connection_;
  std::vector<QComboBox*> lists_;
};

// Account, date range and the four display switches of the three books.
class Frm出纳管理_账簿过滤 : public FilterDialog {
 public:
  explicit Frm出纳管理_账簿过滤(ReportFilter& target, QWidget* parent = nullptr);
  QComboBox* Combo1;
  DateBox *DateTimePicker1, *DateTimePicker2;
  QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4;

 protected:
  QString AccountKind() const override;
  bool Accept() override;
};

// The day of the daily reports.
class Frm出纳管理_账表过滤 : public FilterDialog {
 public:
  explicit Frm出纳管理_账表过滤(ReportFilter& target, QWidget* parent = nullptr);
  DateBox* DateTimePicker1;

 protected:
  QString AccountKind() const override { return QString(); }
  bool Accept() override;
};

// A range of account codes and of months.
class Frm出纳管理_月报表过滤 : public FilterDialog {
 public:
  explicit Frm出纳管理_月报表过滤(ReportFilter& target, QWidget* parent = nullptr);
  QComboBox *Combo1, *Combo2;
  ui::MonthBox *DateTimePicker1, *DateTimePicker2;

 protected:
  QString AccountKind() const override { return QString(); }
  bool Accept() override;
};

// Bank account, day and the detail switch of the balance reconciliation statement.
class Frm出纳管理_余额调节表过滤 : public FilterDialog {
 public:
  explicit Frm出纳管理_余额调节表过滤(ReportFilter& target, QWidget* parent = nullptr);
  QComboBox* Combo1;
  DateBox* DateTimePicker1;
  QCheckBox* CheckBox1;

 protected:
  bool Accept() override;
};

// Bank account, cut-off day, days outstanding and the side of the long-outstanding items.
class Frm出纳管理_长期未达账过滤 : public FilterDialog {
 public:
  explicit Frm出纳管理_长期未达账过滤(ReportFilter& target, QWidget* parent = nullptr);
  QComboBox* Combo1;
  DateBox* DateTimePicker1;
  QLineEdit* EndDate;
  QScrollBar* VUpDown;  // steps the days by 1 between 0 and 100
  QButtonGroup* RadioButton1;  // 0 "银行未达账", 1 "企业未达账"

 protected:
  bool Accept() override;
};

// Bank account, date range and whether ticked lines are included, for the bank reconciliation.
class Frm出纳管理_对账过滤 : public FilterDialog {
 public:
  explicit Frm出纳管理_对账过滤(ReportFilter& target, QWidget* parent = nullptr);
  QComboBox* Combo1;
  DateBox *DateTimePicker1, *DateTimePicker2;
  QCheckBox* CheckBox1;

 protected:
  bool Accept() override;
};

// The filter dialog of a report or book caption for the main ledger window, run; true when
// confirmed. A caption without a filter gives false.
bool RunLedgerFilter(const QString& caption, QWidget* parent = nullptr);

}  // namespace cashier
