/*
 * Runs a modal dialog that adds a bill account for a template or edits an existing one, the window
 * title deciding which. The title and, for an edit, Cell1 must be set before the first show,
 * because that is when the controls are filled. Choosing a template reloads its date elements, and
 * confirming checks the input step by step before anything is written. The queries share one
 * connection opened on first use, and ResultDlg tells the caller whether an account was saved.
 */
#include "records/bill_account_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "dialogs/up_down.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_resources.h"
#include "records/bill_accounts.h"

namespace records {

// The days and date element controls start disabled; TemplateChosen enables them once a template
// with date elements is known. The text box and the up-down both start at 10 and have to be kept
// in step.
Frm票据管理_票据账户::Frm票据管理_票据账户(QWidget* parent) : QDialog(parent) {
  setModal(true);
  setWindowIcon(QIcon(ui::BinFile(QStringLiteral("MyIcon.ico"))));
  SComboBox1 = new QComboBox(this);
  SComboBox1->setAccessibleName(QStringLiteral("票据模板名称"));
  SComboBox1->setMinimumWidth(220);
  DateEdit = new QLineEdit(QStringLiteral("10"), this);
  DateEdit->setAccessibleName(QStringLiteral("到期提醒日期"));
  DateEdit->setEnabled(false);
  HUpDown = new dialogs::UpDown(this);
  HUpDown->SetMax(100);
  HUpDown->SetValue(10);
  HUpDown->setFixedWidth(18);
  HUpDown->setEnabled(false);
  SComboBox2 = new QComboBox(this);
  SComboBox2->setAccessibleName(QStringLiteral("关联"));
  SComboBox2->setEnabled(false);
  BtnOK = new QPushButton(QStringLiteral("确  定"), this);
  BtnCancel = new QPushButton(QStringLiteral("取  消"), this);

  auto* days = new QHBoxLayout;
  days->addWidget(DateEdit, 1);
  days->addWidget(HUpDown);
  days->addWidget(new QLabel(QStringLiteral("天"), this));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("票据模板名称："), this), 0, 0);
  layout->addWidget(SComboBox1, 0, 1);
  layout->addWidget(new QLabel(QStringLiteral("到期提醒日期："), this), 1, 0);
  layout->addLayout(days, 1, 1);
  layout->addWidget(new QLabel(QStringLiteral("关联："), this), 2, 0);
  layout->addWidget(SComboBox2, 2, 1);
  layout->addLayout(buttons, 3, 0, 1, 2);

  connect(SComboBox1, &QComboBox::currentTextChanged, this, frame::GuardedSlot([this] { TemplateChosen(); }));
  // textEdited is sent for the user's typing only, not for setText, so a number written by the
  // up-down does not come back through DaysChanged.
  connect(DateEdit, &QLineEdit::textEdited, this, frame::GuardedSlot([this] { DaysChanged(); }));
  connect(HUpDown, &dialogs::UpDown::Changed, this, [this](int value) { DateEdit->setText(QString::number(value)); });
  connect(BtnOK, &QPushButton::clicked, this, frame::GuardedSlot([this] { CreateBillAccount(); }));
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

Frm票据管理_票据账户::~Frm票据管理_票据账户() = default;

// Opens the connection at the first request and returns the same one afterwards. The main window
// must exist by then, since its ConStr is used.
data::Connection& Frm票据管理_票据账户::Account() {
  if (!connection_) {
    connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
    connection_->CursorLocation = data::adUseClient;
  }
  return *connection_;
}

// Read again on confirming, so the title must not change while the dialog is open; any title
// without this prefix means editing.
bool Frm票据管理_票据账户::Creating() const { return windowTitle().startsWith(QStringLiteral("新建")); }

void Frm票据管理_票据账户::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!activated_) frame::Guarded([this] { Form_Activate(); });
}

void Frm票据管理_票据账户::Form_Activate() {
  // Set before the queries, so a fill that fails part way is not started again by a later show.
  activated_ = true;
  // Clearing and filling the box would otherwise fire currentTextChanged and run TemplateChosen's
  // query for entries nobody picked.
  const QSignalBlocker quiet(SComboBox1);
  SComboBox1->clear();
  if (Creating()) {
    // Only templates without an account are offered: an account cannot be made twice.
    SComboBox1->addItems(TemplatesWithoutAccount(Account()));
    // Adding items to an empty box selects the first one. Clearing the selection makes the user
    // choose, and CreateBillAccount refuses an empty name.
    SComboBox1->setCurrentIndex(-1);
    return;
  }
  // An account keeps its template: the box only shows it, so the update always finds its row.
  SComboBox1->addItem(Cell1);
  SComboBox1->setEnabled(false);
  // Called directly because the box's signals are blocked here, and before the stored values are
  // shown, since findText needs the date elements in the list.
  TemplateChosen();
  if (const std::optional<BillAccount> stored = ReadBillAccount(Account(), Cell1)) {
    DateEdit->setText(stored->days);
    HUpDown->SetValue(stored->days.toInt());
    SComboBox2->setCurrentIndex(SComboBox2->findText(stored->dateElement));
  }
  // TemplateChosen disables these when the template has no date element; an existing account's
  // days can be edited even so.
  DateEdit->setEnabled(true);
  HUpDown->setEnabled(true);
}

// Replaces the previous template's elements and preselects the first, so an element of another
// template cannot stay chosen.
void Frm票据管理_票据账户::TemplateChosen() {
  SComboBox2->clear();
  const QStringList elements = DateElements(Account(), SComboBox1->currentText());
  SComboBox2->addItems(elements);
  SComboBox2->setCurrentIndex(elements.isEmpty() ? -1 : 0);
  // Without a date element there is nothing to be reminded of.
  for (QWidget* control : std::initializer_list<QWidget*>{DateEdit, HUpDown, SComboBox2}) control->setEnabled(!elements.isEmpty());
}

// Typing is judged on 确定, not key by key ("1," on the way to "1,000" is no number yet); a number
// typed is where the up-down steps from.
void Frm票据管理_票据账户::DaysChanged() {
  if (const automation::BoxNumber days = ReadReminderDays(DateEdit->text())) HUpDown->SetValue(int(days.toWhole()));
}

// Each failed check returns with the dialog still open and the input kept. ResultDlg and accept()
// come last, so an exception from the statements leaves the account unreported as saved.
void Frm票据管理_票据账户::CreateBillAccount() {
  if (frame::CommandRefused(Account(), Creating() ? frame::kNewBillAccountCommands : frame::kEditBillAccountCommands,
                            QStringLiteral("确定")))
    return;
  const BillAccount bill{SComboBox1->currentText(), DateEdit->text(), SComboBox2->currentText()};
  if (bill.templateName.isEmpty()) {
    ui::MsgBox(QStringLiteral("请选择票据模板！"), ui::vbExclamation);
    return;
  }
  if (const QString problem = DaysProblem(bill.days); !problem.isEmpty()) {
    ui::MsgBox(problem, ui::vbExclamation);
    return;
  }
  data::Connection& account = Account();
  if (Creating()) {
    // Checked before the question about stored records, so nobody is asked to give up data for a
    // template that is then refused.
    if (const std::optional<QString> name = ForbiddenColumn(account, bill.templateName)) {
      ui::MsgBox(QStringLiteral("模板中不能含有\"%1\"控件！").arg(*name), ui::vbExclamation);
      return;
    }
    // Creating the account empties the template's record table, so the question appears only when
    // it holds records, and any answer but yes changes nothing.
    if (StoredBillCount(account, bill.templateName) > 0 &&
        ui::MsgBox(QStringLiteral("模板\"%1\"已存在数据,创建票据管理需删除所有记录后,是否继续？").arg(bill.templateName),
                   ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
      return;
    // The qualifier is needed: inside the class the plain name finds the member function, which
    // takes no arguments.
    records::CreateBillAccount(account, bill);
  } else {
    UpdateBillAccount(account, bill);
  }
  ResultDlg = true;
  accept();
}

}  // namespace records
