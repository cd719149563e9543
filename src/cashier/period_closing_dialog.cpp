/*
 * Lets the user choose between closing and reopening, hands that choice to MovePeriod together
 * with two callbacks, one for the backup and one for unsaved entry rows, and shows the message
 * that comes back. The dialog holds its own connection from construction to destruction, and the
 * backup command and the period move both use it. A successful move updates the status bar before
 * the message appears.
 */
#include "cashier/period_closing_dialog.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "cashier/dialog_parts.h"
#include "cashier/entry_window.h"
#include "cashier/period_closing.h"
#include "frame/account_maintenance.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "platform/data/command.h"
#include "platform/data/connection.h"
#include "platform/ui/message_box.h"

namespace cashier {

Frm出纳管理_出纳结账::Frm出纳管理_出纳结账(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("出纳结账"));
  frame::SetFormIcon(this);
  QGroupBox* choice = OptionFrame(this, QString(), {QStringLiteral("结账"), QStringLiteral("反结账")}, RadioButton1);
  RadioButton1[0]->setChecked(true);
  auto* label1 = new QLabel(QStringLiteral("    执行出纳结账后，当前会计期间的现金日记账、银行存款日记账、银行对账单等数据将不能再进行修改。"
                                           "因此在结账之前应确保当前会计期间的所有业务已正确处理完毕。"),
                            this);
  label1->setWordWrap(true);
  label1->setMinimumWidth(360);
  QHBoxLayout* buttons = FootButtons(this, QStringLiteral("开  始"), BtnOK, BtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(choice);
  layout->addWidget(label1);
  layout->addLayout(buttons);

  connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  connect(BtnOK, &QPushButton::clicked, this, frame::GuardedSlot([this] { BtnOK_Click(); }));
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

Frm出纳管理_出纳结账::~Frm出纳管理_出纳结账() {
  if (connection_ && connection_->State() == data::adStateOpen) connection_->Close();
}

void Frm出纳管理_出纳结账::BtnOK_Click() {
  if (frame::CommandRefused(*connection_, frame::kPeriodClosingCommands, QStringLiteral("开始"))) return;
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  // Captures by reference, which holds because MovePeriod calls it before returning and does not
  // keep it.
  const auto backUp = [&] {
    data::Command command;
    command.SetActiveConnection(connection_);
    return frame::BackUpAcc(frame, command);
  };
  const PeriodMove move = MovePeriod(*connection_, RadioButton1[0]->isChecked(), backUp, EntryWindowUnsaved);
  if (move.moved) frame.SetPaneText(frame::kPeriodPane, move.period);
  ui::MsgBox(move.message, ui::vbInformation);
  // A refusal leaves the dialog open, so the user can switch the choice or try again.
  if (move.moved) accept();
}

bool EntryWindowUnsaved() {
  for (QMdiSubWindow* sub : frame::MDIFrm::Instance().MdiArea()->subWindowList()) {
    // Child windows of other kinds give a null cast and are skipped; one entry window with changes
    // is enough.
    if (const auto* entry = dynamic_cast<Frm出纳管理_数据录入*>(sub->widget()); entry && entry->DataChanged) return true;
  }
  return false;
}

void OpenPeriodClosing() {
  Frm出纳管理_出纳结账 dialog(&frame::MDIFrm::Instance());
  dialog.exec();
}

}  // namespace cashier
