/*
 * Asks the user for the accounts, days and switches of a report and stores the answers in a
 * ReportFilter. The base class builds the buttons, fills the account lists and runs the dialog;
 * derived constructors add their fields with its helpers, and their Accept checks the input before
 * writing the filter. A refused or cancelled dialog therefore leaves the filter as it was.
 * RunLedgerFilter picks the dialog by report caption and works on the filter that LedgerFilter
 * returns.
 */
#include "cashier/filter_dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/ui/message_box.h"

namespace cashier {

namespace {

// The month of the frame's current period; this month when the pane names none.
PeriodDays CurrentPeriodDays() {
  if (const auto days = PeriodRange(frame::MDIFrm::Instance().PaneText(frame::kPeriodPane))) return *days;
  const QDate today = QDate::currentDate();
  // The result is dereferenced directly, so the text must have the form PeriodRange reads: June
  // 2024 gives "2024年06月".
  return *PeriodRange(QStringLiteral("%1年%2月").arg(today.year()).arg(today.month(), 2, 10, QLatin1Char('0')));
}

}  // namespace

// Keeps a reference to `target`, which must outlive the dialog. The form is still empty here;
// period_ is set before the derived constructors run, so they can take their starting dates from
// it.
FilterDialog::FilterDialog(ReportFilter& target, QWidget* parent) : QDialog(parent), target_(target), period_(CurrentPeriodDays()) {
  frame::SetFormIcon(this);
  BtnOK = new QPushButton(QStringLiteral("确  定"), this);
  BtnCancel = new QPushButton(QStringLiteral("取  消"), this);
  BtnOK->setDefault(true);
  form_ = new QFormLayout;
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form_);
  layout->addStretch();
  layout->addLayout(buttons);
  // Accept checks the fields and fills the filter, while accept is Qt's own and closes the window.
  // When Accept returns false the dialog stays open with the user's input.
  connect(BtnOK, &QPushButton::clicked, this, frame::GuardedSlot([this] {
            if (!Accept()) return;
            ResultDlg = true;
            accept();
          }));
  connect(BtnCancel, &QPushButton::clicked, this, [this] {
    ResultDlg = false;
    reject();
  });
}

// The connection is opened in Run only for dialogs with account lists, so it can be null here.
FilterDialog::~FilterDialog() {
  if (connection_ && connection_->State() == data::adStateOpen) connection_->Close();
}

// Fills the lists here and not in the constructor, because AccountKind is overridden by a derived
// class and may depend on a window title set after construction. The items are appended, so run a
// dialog once.
bool FilterDialog::Run() {
  // Esc and the title bar's close button skip the cancel button's slot, so the result has to be
  // false beforehand.
  ResultDlg = false;
  if (!lists_.empty()) {
    connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
    const QStringList items = EnabledAccountItems(*connection_, AccountKind());
    // Without an account to choose, the dialog is not shown and the caller gets the same false as
    // for a cancel.
    if (items.isEmpty()) {
      ui::MsgBox(NoAccountText(*connection_, AccountKind()), ui::vbInformation);
      return false;
    }
    // The lists get the same items in the same order, which lets the monthly report compare their
    // indexes.
    for (QComboBox* list : lists_) list->addItems(items);
    // A second list (the monthly report's to-account) starts on the last account.
    for (size_t i = 1; i < lists_.size(); ++i) lists_[i]->setCurrentIndex(int(items.size()) - 1);
  }
  exec();
  return ResultDlg;
}

// Registers the list in lists_, which makes Run open a connection and fill it. The order of the
// calls matters: lists after the first start on the last account.
QComboBox* FilterDialog::AccountList(const QString& name) {
  auto* list = new QComboBox(this);
  list->setAccessibleName(name);
  list->setMinimumContentsLength(18);
  // Keeps the width at the 18 characters set above, however long the account names are.
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  lists_.push_back(list);
  return list;
}

DateBox* FilterDialog::DayBox(const QString& name, const QDate& date) { return NewDateBox(this, name, date); }

ui::MonthBox* FilterDialog::MonthPicker(const QString& name, const QDate& date) { return new ui::MonthBox(name, date, this); }

// Switches start checked, so a dialog opens with its options turned on.
QCheckBox* FilterDialog::Switch(const QString& name, const QString& text) {
  auto* box = new QCheckBox(text, this);
  box->setObjectName(name);
  box->setChecked(true);
  return box;
}

// Puts 至 before a date or month box that is not the first field, so two date boxes read as "from 至
// to". Other pairs, such as the day count and its scroll bar, get no separator.
void FilterDialog::Row(const QString& label, std::initializer_list<QWidget*> fields) {
  auto* row = new QHBoxLayout;
  bool first = true;
  for (QWidget* field : fields) {
    if (!first && (qobject_cast<ui::MonthBox*>(field) || qobject_cast<DateBox*>(field))) row->addWidget(new QLabel(QStringLiteral("至"), this));
    row->addWidget(field);
    first = false;
  }
  row->addStretch();
  form_->addRow(label, row);
}

// Returns false so that an Accept can show the message and leave in one statement.
bool FilterDialog::Refuse(const QString& message) {
  ui::MsgBox(message, ui::vbExclamation);
  return false;
}

// The day range starts as the whole current period, from period_.first to period_.last.
Frm出纳管理_账簿过滤::Frm出纳管理_账簿过滤(ReportFilter& target, QWidget* parent) : FilterDialog(target, parent) {
  Combo1 = AccountList(QStringLiteral("Combo1"));
  DateTimePicker1 = DayBox(QStringLiteral("DateTimePicker1"), period_.first);
  DateTimePicker2 = DayBox(QStringLiteral("DateTimePicker2"), period_.last);
  CheckBox1 = Switch(QStringLiteral("CheckBox1"), QStringLiteral("显示明细记录"));
  CheckBox2 = Switch(QStringLiteral("CheckBox2"), QStringLiteral("显示本日合计"));
  CheckBox3 = Switch(QStringLiteral("CheckBox3"), QStringLiteral("显示本期合计"));
  CheckBox4 = Switch(QStringLiteral("CheckBox4"), QStringLiteral("显示本年累计"));
  Row(QStringLiteral("账户："), {Combo1});
  Row(QStringLiteral("日期："), {DateTimePicker1, DateTimePicker2});
  Row(QString(), {CheckBox1, CheckBox2});
  Row(QString(), {CheckBox3, CheckBox4});
}

// Reads the window title, which must be set before Run. Only 现金日记账 lists cash accounts; 银行日记账 and
// 银行对账单 both list bank accounts.
QString Frm出纳管理_账簿过滤::AccountKind() const {
  return windowTitle() == QStringLiteral("现金日记账") ? QStringLiteral("现金") : QStringLiteral("银行存款");
}

bool Frm出纳管理_账簿过滤::Accept() {
  const std::optional<QDate> from = BoxDay(DateTimePicker1, QStringLiteral("起始日期"));
  if (!from) return false;
  const std::optional<QDate> to = BoxDay(DateTimePicker2, QStringLiteral("终止日期"));
  if (!to) return false;
  // Equal dates pass, giving a range of one day. The filter is written only below this last check,
  // so a refusal cannot leave it half filled.
  if (*to < *from) return Refuse(QStringLiteral("终止日期不能小于起始日期！"));
  target_.MyAcc = AccountCodeOfItem(Combo1->currentText());
  target_.BeginDate = FilterDateText(*from);
  target_.EndDate = FilterDateText(*to);
  target_.c1 = SwitchText(CheckBox1->isChecked());
  target_.C2 = SwitchText(CheckBox2->isChecked());
  target_.C3 = SwitchText(CheckBox3->isChecked());
  target_.C4 = SwitchText(CheckBox4->isChecked());
  return true;
}

// Has no account list, so Run opens no connection and shows the dialog even when there are no
// accounts.
Frm出纳管理_账表过滤::Frm出纳管理_账表过滤(ReportFilter& target, QWidget* parent) : FilterDialog(target, parent) {
  DateTimePicker1 = DayBox(QStringLiteral("DateTimePicker1"), period_.last);
  Row(QStringLiteral("日期："), {DateTimePicker1});
}

// Sets BeginDate alone; the filter's other fields keep what they held before.
bool Frm出纳管理_账表过滤::Accept() {
  const std::optional<QDate> day = BoxDay(DateTimePicker1, QStringLiteral("日期"));
  if (!day) return false;
  target_.BeginDate = FilterDateText(*day);
  return true;
}

Frm出纳管理_月报表过滤::Frm出纳管理_月报表过滤(ReportFilter& target, QWidget* parent) : FilterDialog(target, parent) {
  Combo1 = AccountList(QStringLiteral("Combo1"));
  Combo2 = AccountList(QStringLiteral("Combo2"));
  // Both months start on the current period, and the second account list on the last account, so
  // the dialog opens on one month of the whole account list.
  DateTimePicker1 = MonthPicker(QStringLiteral("DateTimePicker1"), period_.first);
  DateTimePicker2 = MonthPicker(QStringLiteral("DateTimePicker2"), period_.first);
  // The 至 label is added by hand, because Row puts one only before date and month boxes.
  Row(QStringLiteral("账户："), {Combo1, new QLabel(QStringLiteral("至"), this), Combo2});
  Row(QStringLiteral("月份："), {DateTimePicker1, DateTimePicker2});
}

bool Frm出纳管理_月报表过滤::Accept() {
  const std::optional<QDate> from = DateTimePicker1->Month(QStringLiteral("起始月份"));
  if (!from) return false;
  const std::optional<QDate> to = DateTimePicker2->Month(QStringLiteral("终止月份"));
  if (!to) return false;
  if (*to < *from) return Refuse(QStringLiteral("终止月份不能小于起始月份！"));
  // Comparing positions works because both lists hold the same items. From position 2 to position
  // 0 is refused; the same position twice means one account.
  if (Combo2->currentIndex() < Combo1->currentIndex()) return Refuse(QStringLiteral("终止账户代码不能小于起始账户代码！"));
  target_.MyAcc = AccountCodeOfItem(Combo1->currentText());
  target_.MyAcc2 = AccountCodeOfItem(Combo2->currentText());
  target_.BeginDate = FilterDateText(*from);
  target_.EndDate = FilterDateText(*to);
  return true;
}

// Sets its own title, since RunLedgerFilter runs it without setting one.
Frm出纳管理_余额调节表过滤::Frm出纳管理_余额调节表过滤(ReportFilter& target, QWidget* parent) : FilterDialog(target, parent) {
  setWindowTitle(QStringLiteral("银行存款余额调节表"));
  Combo1 = AccountList(QStringLiteral("Combo1"));
  DateTimePicker1 = DayBox(QStringLiteral("DateTimePicker1"), period_.last);
  CheckBox1 = Switch(QStringLiteral("CheckBox1"), QStringLiteral("显示明细记录"));
  Row(QStringLiteral("账户："), {Combo1});
  Row(QStringLiteral("日期："), {DateTimePicker1});
  Row(QString(), {CheckBox1});
}

bool Frm出纳管理_余额调节表过滤::Accept() {
  const std::optional<QDate> day = BoxDay(DateTimePicker1, QStringLiteral("日期"));
  if (!day) return false;
  target_.MyAcc = AccountCodeOfItem(Combo1->currentText());
  // The single day goes into BeginDate; EndDate is not touched.
  target_.BeginDate = FilterDateText(*day);
  target_.c1 = SwitchText(CheckBox1->isChecked());
  return true;
}

Frm出纳管理_长期未达账过滤::Frm出纳管理_长期未达账过滤(ReportFilter& target, QWidget* parent) : FilterDialog(target, parent) {
  setWindowTitle(QStringLiteral("长期未达账"));
  Combo1 = AccountList(QStringLiteral("Combo1"));
  DateTimePicker1 = DayBox(QStringLiteral("DateTimePicker1"), period_.last);
  EndDate = new QLineEdit(QStringLiteral("0"), this);
  EndDate->setAccessibleName(QStringLiteral("EndDate"));
  EndDate->setMaximumWidth(80);
  VUpDown = new QScrollBar(Qt::Vertical, this);
  VUpDown->setAccessibleName(QStringLiteral("VUpDown"));
  VUpDown->setRange(-100, 0);  // upside down: the upper arrow raises the days
  VUpDown->setFixedHeight(EndDate->sizeHint().height());
  // The bar holds the days negated: one step up from 0 gives -1, shown as "1".
  connect(VUpDown, &QScrollBar::valueChanged, this, [this](int value) { EndDate->setText(QString::number(-value)); });
  // textEdited fires for typing only, not for setText, so the bar's slot above does not come back
  // here. Text that is no number from 0 to 100 leaves the bar where it is; Accept judges it later.
  connect(EndDate, &QLineEdit::textEdited, this, [this](const QString& text) {
    bool ok = false;
    const int days = text.toInt(&ok);
    if (!ok || days < 0 || days > 100) return;
    // Without the blocker the bar would rewrite the text while the user types: "07" would turn
    // into "7".
    const QSignalBlocker quiet(VUpDown);
    VUpDown->setValue(-days);
  });
  auto* box = new QGroupBox(QStringLiteral("报表类型"), this);
  auto* sides = new QHBoxLayout(box);
  RadioButton1 = new QButtonGroup(this);
  const QStringList texts = {QStringLiteral("银行未达账"), QStringLiteral("企业未达账")};
  for (int i = 0; i < texts.size(); ++i) {
    auto* button = new QRadioButton(texts[i], box);
    // The index becomes the button's id, which Accept reads: 0 is 银行未达账, 1 is 企业未达账.
    RadioButton1->addButton(button, i);
    sides->addWidget(button);
  }
  RadioButton1->button(0)->setChecked(true);
  Row(QStringLiteral("账户："), {Combo1});
  Row(QStringLiteral("日期："), {DateTimePicker1});
  Row(QStringLiteral("未达天数："), {EndDate, VUpDown});
  form_->addRow(box);
}

bool Frm出纳管理_长期未达账过滤::Accept() {
  const std::optional<QDate> day = BoxDay(DateTimePicker1, QStringLiteral("日期"));
  if (!day) return false;
  // DaysRefusal returns a message when it objects to the typed days, and nothing when they can be
  // used.
  if (const std::optional<QString> refusal = DaysRefusal(EndDate->text())) return Refuse(*refusal);
  target_.MyAcc = AccountCodeOfItem(Combo1->currentText());
  target_.BeginDate = FilterDateText(*day);
  // For this report EndDate carries the number of days as text, not a date.
  target_.EndDate = EndDate->text();
  // c1 holds the side here and not a display switch: "True" for 银行未达账, "False" for 企业未达账.
  target_.c1 = RadioButton1->checkedId() == 0 ? QStringLiteral("True") : QStringLiteral("False");
  return true;
}

// RunLedgerFilter does not create this dialog, so it sets its own title and whoever opens it
// supplies the filter.
Frm出纳管理_对账过滤::Frm出纳管理_对账过滤(ReportFilter& target, QWidget* parent) : FilterDialog(target, parent) {
  setWindowTitle(QStringLiteral("银行存款对账"));
  Combo1 = AccountList(QStringLiteral("Combo1"));
  DateTimePicker1 = DayBox(QStringLiteral("DateTimePicker1"), period_.first);
  DateTimePicker2 = DayBox(QStringLiteral("DateTimePicker2"), period_.last);
  CheckBox1 = Switch(QStringLiteral("CheckBox1"), QStringLiteral("包含已勾对记录"));
  Row(QStringLiteral("账户："), {Combo1});
  Row(QStringLiteral("日期："), {DateTimePicker1, DateTimePicker2});
  Row(QString(), {CheckBox1});
}

bool Frm出纳管理_对账过滤::Accept() {
  const std::optional<QDate> from = BoxDay(DateTimePicker1, QStringLiteral("起始日期"));
  if (!from) return false;
  const std::optional<QDate> to = BoxDay(DateTimePicker2, QStringLiteral("终止日期"));
  if (!to) return false;
  if (*to < *from) return Refuse(QStringLiteral("终止日期不能小于起始日期！"));
  target_.MyAcc = AccountCodeOfItem(Combo1->currentText());
  target_.BeginDate = FilterDateText(*from);
  target_.EndDate = FilterDateText(*to);
  // c1 tells whether records already checked off are included.
  target_.c1 = SwitchText(CheckBox1->isChecked());
  return true;
}

// Returns true only when the user confirmed. The dialog is destroyed on return, which also closes
// its connection, while the answers stay in the shared filter.
bool RunLedgerFilter(const QString& caption, QWidget* parent) {
  std::unique_ptr<FilterDialog> dialog;
  ReportFilter& target = LedgerFilter();
  if (caption == QStringLiteral("现金日记账") || caption == QStringLiteral("银行日记账") || caption == QStringLiteral("银行对账单")) {
    dialog = std::make_unique<Frm出纳管理_账簿过滤>(target, parent);
  } else if (caption == QStringLiteral("现金日报表") || caption == QStringLiteral("银行存款日报表") ||
             caption == QStringLiteral("银行对账日报表")) {
    dialog = std::make_unique<Frm出纳管理_账表过滤>(target, parent);
  } else if (caption == QStringLiteral("资金月报表")) {
    dialog = std::make_unique<Frm出纳管理_月报表过滤>(target, parent);
  } else if (caption == QStringLiteral("银行存款余额调节表")) {
    return Frm出纳管理_余额调节表过滤(target, parent).Run();
  } else if (caption == QStringLiteral("长期未达账")) {
    return Frm出纳管理_长期未达账过滤(target, parent).Run();
  } else {
    // An unknown caption shows nothing and looks like a cancel to the caller.
    return false;
  }
  // Must come before Run: the ledger dialog picks cash or bank accounts by this title.
  dialog->setWindowTitle(caption);
  return dialog->Run();
}

}  // namespace cashier
