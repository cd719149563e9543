#include "cashier/account_dialog.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cashier/account_store.h"
#include "cashier/opening_balances.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "platform/automation/typed_dates.h"
#include "platform/data/connection.h"
#include "platform/ui/message_box.h"

namespace cashier {

namespace {

const QColor kShade(255, 255, 218);

void Shade(QLineEdit* edit) {
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, kShade);
  palette.setColor(QPalette::Disabled, QPalette::Base, kShade);
  edit->setPalette(palette);
}

QLineEdit* Field(QWidget* parent, const QString& name, bool display = false) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setAccessibleName(name);
  if (display) {
    edit->setEnabled(false);
    Shade(edit);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  return edit;
}

}  // namespace

Frm出纳管理_账户管理::Frm出纳管理_账户管理(QWidget* parent) : QDialog(parent) {
  frame::SetFormIcon(this);
  AccNo = Field(this, QStringLiteral("AccNo"));
  AccName = Field(this, QStringLiteral("AccName"));
  AccItem = Field(this, QStringLiteral("AccItem"));
  AccItem->setReadOnly(true);
  Shade(AccItem);
  DateTimePicker1 = NewDateBox(this, QStringLiteral("DateTimePicker1"), QDate());
  ComboBox2 = new QComboBox(this);
  ComboBox2->setAccessibleName(QStringLiteral("ComboBox2"));
  ComboBox2->addItems({QStringLiteral("人民币"), QStringLiteral("美元"), QStringLiteral("港币"), QStringLiteral("欧元"), QStringLiteral("日元")});
  ComboBox2->setCurrentIndex(0);
  K1 = Field(this, QStringLiteral("K1"));
  K2 = Field(this, QStringLiteral("K2"));
  R1 = Field(this, QStringLiteral("R1"));
  R2 = Field(this, QStringLiteral("R2"), true);
  R3 = Field(this, QStringLiteral("R3"), true);
  R4 = Field(this, QStringLiteral("R4"), true);
  D1 = Field(this, QStringLiteral("D1"));
  D2 = Field(this, QStringLiteral("D2"), true);
  D3 = Field(this, QStringLiteral("D3"), true);
  D4 = Field(this, QStringLiteral("D4"), true);
  BtnOK = new QPushButton(QStringLiteral("确  定"), this);
  BtnCancel = new QPushButton(QStringLiteral("取  消"), this);

  const auto group = [this](const QString& title, const QList<std::pair<QString, QWidget*>>& rows) {
    auto* box = new QGroupBox(title, this);
    auto* form = new QFormLayout(box);
    for (const auto& [label, widget] : rows) form->addRow(label, widget);
    return box;
  };
  auto* grid = new QGridLayout;
  grid->addWidget(group(QStringLiteral("账户属性"), {{QStringLiteral("账户代码："), AccNo}, {QStringLiteral("账户名称："), AccName},
                                                 {QStringLiteral("账户类别："), AccItem}, {QStringLiteral("启用日期："), DateTimePicker1}}), 0, 0);
  grid->addWidget(group(QStringLiteral("开户信息"), {{QStringLiteral("币    别："), ComboBox2}, {QStringLiteral("开户银行："), K1},
                                                 {QStringLiteral("银行账号："), K2}}), 0, 1);
  grid->addWidget(group(QStringLiteral("日记账期初数"), {{QStringLiteral("启用期初余额："), R1}, {QStringLiteral("加：银收企未收"), R2},
                                                   {QStringLiteral("减：银付企未付"), R3}, {QStringLiteral("调整后余额："), R4}}), 1, 0);
  grid->addWidget(group(QStringLiteral("对账单期初数"), {{QStringLiteral("启用期初余额："), D1}, {QStringLiteral("加：企收银未收"), D2},
                                                   {QStringLiteral("减：企付银未付"), D3}, {QStringLiteral("调整后余额："), D4}}), 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  connect(R1, &QLineEdit::editingFinished, this, frame::GuardedSlot([this] { Recompute(true); }));
  connect(D1, &QLineEdit::editingFinished, this, frame::GuardedSlot([this] { Recompute(false); }));
  connect(BtnOK, &QPushButton::clicked, this, frame::GuardedSlot([this] { BtnOK_Click(); }));
  connect(BtnCancel, &QPushButton::clicked, this, [this] {
    ResultDlg = false;
    reject();
  });
}

Frm出纳管理_账户管理::~Frm出纳管理_账户管理() {
  if (connection_ && connection_->State() == data::adStateOpen) connection_->Close();
}

void Frm出纳管理_账户管理::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  frame::Guarded([this] { Form_Activate(); });
}

void Frm出纳管理_账户管理::Form_Activate() {
  if (!ID.isEmpty()) {
    if (const auto stored = LoadAccount(*connection_, ID.toInt())) {
      AccName->setText(stored->name);
      AccItem->setText(stored->kind);
      AccNo->setText(stored->code);
      ShowDay(DateTimePicker1, stored->startDate);
      if (const int i = ComboBox2->findText(stored->currency); i >= 0) ComboBox2->setCurrentIndex(i);
      if (stored->bank) K1->setText(*stored->bank);
      if (stored->bankAccount) K2->setText(*stored->bankAccount);
      R1->setText(StoredAmountText(stored->journalOpening));
      if (AccItem->text() == kBankKind) {
        D1->setText(StoredAmountText(stored->statementOpening));
        Recompute(false);
      }
      Recompute(true);
    }
  } else {
    const QString period = frame::MDIFrm::Instance().PaneText(frame::kPeriodPane);
    ShowDay(DateTimePicker1, FirstDayOfMonthText(period).value_or(QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)));
  }
  if (AccItem->text() == kCashKind) {
    for (QLineEdit* edit : {K1, K2, D1}) {
      edit->setEnabled(false);
      Shade(edit);
    }
  }
}

void Frm出纳管理_账户管理::Recompute(bool journalSide) {
  QLineEdit* opening = journalSide ? R1 : D1;
  // Only an amount the account holds as typed is shown grouped: any other text stays as typed,
  // for OK to refuse naming the field.
  const std::optional<Money> amount = ReadEntryAmount(opening->text());
  if (!amount) return;
  opening->setText(AmountText(*amount));
  QLineEdit* plus = journalSide ? R2 : D2;
  QLineEdit* minus = journalSide ? R3 : D3;
  if (AccItem->text() == kBankKind) {
    // A start date not yet typed whole counts from the book's start, as an account that starts with it.
    const QDate start = automation::ReadBoxDate(DateTimePicker1->text(), QString()).day;
    const QDate cutOff = OpeningCutOff(ReadBookPeriods(*connection_).start, start);
    // Shown whole, past what an amount holds too (items an older program let in): 确定 names the bound.
    const OutstandingTotals sums = ReadOutstandingTotals(*connection_, AccNo->text(), cutOff);
    const __int128 added = journalSide ? sums.银收企未收 : sums.企收银未收, taken = journalSide ? sums.银付企未付 : sums.企付银未付;
    plus->setText(WideAmountText(added));
    minus->setText(WideAmountText(taken));
    (journalSide ? R4 : D4)->setText(WideAmountText(__int128(*amount) + added - taken));
    return;
  }
  const Money total = SubtractMoney(AddMoney(*amount, ReadAmount(plus->text()).value_or(0)), ReadAmount(minus->text()).value_or(0));
  (journalSide ? R4 : D4)->setText(AmountText(total));
}

void Frm出纳管理_账户管理::BtnOK_Click() {
  if (frame::CommandRefused(*connection_, frame::kAccountDialogCommands, QStringLiteral("确定"))) return;
  const automation::BoxDate start = automation::ReadBoxDate(DateTimePicker1->text(), QStringLiteral("启用日期"));
  const AccountInput input{AccItem->text(), AccNo->text(), AccName->text(), ComboBox2->currentText(), K1->text(), K2->text(),
                           R1->text(),      D1->text(),    start.day};
  std::optional<int> id;
  if (windowTitle() != QStringLiteral("新增账户")) id = ID.toInt();
  // The start date is judged after the fields the account's checks name first.
  QString problem = CheckAccountInput(input);
  if (problem.isEmpty() && !start) problem = start.refusal;
  if (problem.isEmpty()) problem = SaveAccount(*connection_, id, input);
  if (!problem.isEmpty()) {
    ui::MsgBox(problem, problem == CodeTakenText(input.code) ? ui::vbOKOnly : ui::vbExclamation);
    if (problem == start.refusal) DateTimePicker1->setFocus();
    return;
  }
  ResultDlg = true;
  accept();
}

}  // namespace cashier
