/*
 * Keeps a start number, an end number and a count in step while the user types, then hands the
 * three texts to RequestNumbers and writes the run it returns. Edits to the end or the count
 * decide through endLeads_ which of the two Follow derives from the other; an edit to the start
 * keeps that choice. The caller must set the caption before the dialog is used, because the
 * template name is read from it, and reads DialogResult afterwards.
 */
#include "records/bill_registration_dialog.h"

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
#include "records/bill_registration.h"
#include "records/record_caption.h"

namespace records {

Frm票据管理_票据登记::Frm票据管理_票据登记(QWidget* parent) : QDialog(parent) {
  setModal(true);
  setWindowIcon(QIcon(ui::BinFile(QStringLiteral("MyIcon.ico"))));
  FText = new QLineEdit(this);
  FText->setPlaceholderText(QStringLiteral("号码前后缀可以为字母"));
  FText->setToolTip(QStringLiteral("号码前后缀可以为字母"));
  FText->setAccessibleName(QStringLiteral("起始号码"));
  EText = new QLineEdit(this);
  EText->setPlaceholderText(QStringLiteral("设置张数后可不填"));
  EText->setToolTip(QStringLiteral("设置张数后可不填"));
  EText->setAccessibleName(QStringLiteral("截止号码"));
  NoteNO = new QLineEdit(QStringLiteral("25"), this);
  NoteNO->setAccessibleName(QStringLiteral("票据张数"));
  WidUpDown = new dialogs::UpDown(this);
  WidUpDown->SetMax(999);
  WidUpDown->SetValue(25);
  WidUpDown->setFixedWidth(18);
  BtnOK = new QPushButton(QStringLiteral("确  定"), this);
  BtnCancel = new QPushButton(QStringLiteral("取  消"), this);
  FText->setMinimumWidth(200);

  auto* count = new QHBoxLayout;
  count->addWidget(NoteNO, 1);
  count->addWidget(WidUpDown);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("起始号码："), this), 0, 0);
  layout->addWidget(FText, 0, 1);
  layout->addWidget(new QLabel(QStringLiteral("截止号码："), this), 1, 0);
  layout->addWidget(EText, 1, 1);
  layout->addWidget(new QLabel(QStringLiteral("票据张数："), this), 2, 0);
  layout->addLayout(count, 2, 1);
  layout->addLayout(buttons, 3, 0, 1, 2);

  // Connected after SetValue(25) above, so setting the first value cannot run Follow on a
  // half-built dialog.
  connect(WidUpDown, &dialogs::UpDown::Changed, this, [this](int value) {
    NoteNO->setText(QString::number(value));
    endLeads_ = false;
    Follow();
  });
  // textEdited reports typing but not setText, so what Follow writes into the boxes does not come
  // back as an edit and change the lead.
  connect(NoteNO, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (const std::optional<long> n = RegistrationCount(text)) WidUpDown->SetValue(int(*n));
    endLeads_ = false;
    Follow();
  });
  connect(EText, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Emptying the end box gives the lead back to the count, so Follow fills it again at once when
    // the start and count allow.
    endLeads_ = !text.isEmpty();
    Follow();
  });
  connect(FText, &QLineEdit::textEdited, this, [this] { Follow(); });
  connect(BtnOK, &QPushButton::clicked, this, frame::GuardedSlot([this] { RegisterNumbers(); }));
  connect(BtnCancel, &QPushButton::clicked, this, [this] {
    DialogResult = false;
    reject();
  });
}

Frm票据管理_票据登记::~Frm票据管理_票据登记() = default;

QString Frm票据管理_票据登记::TemplateName() const { return TemplateOf(windowTitle()); }

// When the count leads, an end that cannot be worked out (no start, no room) leaves the old text
// in EText; only a count of 0 clears it. RequestNumbers compares the two again on 确  定.
void Frm票据管理_票据登记::Follow() {
  if (endLeads_) {
    const std::optional<long> count = RegistrationCountTo(FText->text(), EText->text());
    if (!count) return;  // they disagree until one is mended; 确  定 names both
    // A Changed signal here would run the handler that clears endLeads_ and would take the lead
    // from the end number being typed.
    const QSignalBlocker quiet(WidUpDown);
    WidUpDown->SetValue(int(*count));
    NoteNO->setText(QString::number(*count));
  } else if (const std::optional<long> count = RegistrationCount(NoteNO->text())) {
    if (const std::optional<QString> end = RegistrationEnd(FText->text(), *count)) EText->setText(*end);
    else if (*count < 1) EText->clear();
  }
}

void Frm票据管理_票据登记::RegisterNumbers() {
  // Opened on the first click and kept, so a retry after a refusal uses the same connection.
  if (!connection_) {
    connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
    connection_->CursorLocation = data::adUseClient;
  }
  if (frame::CommandRefused(*connection_, frame::kRegistrationCommands, QStringLiteral("确定"))) return;
  const RequestedNumbers requested = RequestNumbers(FText->text(), EText->text(), NoteNO->text());
  if (!requested.refusal.isEmpty()) {
    ui::MsgBox(requested.refusal, ui::vbExclamation);
    return;
  }
  // The namespace must be written out: inside the class the plain name finds this method, which
  // takes no arguments.
  const SaveOutcome outcome = records::RegisterNumbers(*connection_, TemplateName(), requested.numbers);
  if (!outcome.saved) {
    ui::MsgBox(SaveFailureText(outcome), ui::vbExclamation);
    return;
  }
  DialogResult = true;
  accept();
}

}  // namespace records
