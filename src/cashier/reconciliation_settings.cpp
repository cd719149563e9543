/*
 * Reads and writes the single row of matching conditions and grid arrangement, and offers a dialog
 * to edit it. The dialog fills its boxes from ReadMatchSettings when constructed and passes them
 * to WriteMatchSettings on confirmation. ResultDlg then tells the opener whether the row was
 * written, so that it can lay itself out again.
 */
#include "cashier/reconciliation_settings.h"

#include "cashier/dialog_parts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"

namespace cashier {

MatchSettings ReadMatchSettings(data::Connection& connection) {
  MatchSettings settings;
  const auto rs = connection.Execute(QStringLiteral("SELECT * FROM 对账设置"));
  if (!rs->Eof()) {
    // Fields are fetched by name, so the table's column order does not matter; the order of the
    // initialiser below must follow the members of MatchSettings.
    const auto flag = [&](const char* name) { return rs->Fields().Item(QString::fromUtf8(name)).Value().toBool(); };
    settings = {flag("日期相同"), flag("摘要相同"), flag("结算方式相同"), flag("结算号相同"), flag("左右排列")};
  }
  rs->Close();
  return settings;
}

// Updates first and inserts only when the update touched no row, so repeated saves do not add
// rows. 上下排列 is derived from 左右排列 on each write, which keeps the two from agreeing.
void WriteMatchSettings(data::Connection& connection, const MatchSettings& s) {
  const auto one = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
  const auto boolean = [](bool on) { return on ? QStringLiteral("-1") : QStringLiteral("0"); };
  long written = 0;
  connection.Execute(QStringLiteral("UPDATE 对账设置 SET 日期相同=%1,摘要相同=%2,结算方式相同=%3,结算号相同=%4,左右排列=%5,上下排列=%6")
                         .arg(one(s.日期相同), one(s.摘要相同), one(s.结算方式相同), one(s.结算号相同), boolean(s.左右排列),
                              boolean(!s.左右排列)),
                     &written);
  // The match reads the row as a scalar: there must be exactly one.
  if (written == 0) {
    connection.Execute(QStringLiteral("INSERT INTO 对账设置 (日期相同,摘要相同,结算方式相同,结算号相同,左右排列,上下排列) "
                                      "VALUES (%1,%2,%3,%4,%5,%6)")
                           .arg(one(s.日期相同), one(s.摘要相同), one(s.结算方式相同), one(s.结算号相同), boolean(s.左右排列),
                                boolean(!s.左右排列)));
  }
}

Frm出纳管理_对账设置::Frm出纳管理_对账设置(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("对账设置"));
  frame::SetFormIcon(this);
  const auto check = [this](const QString& text, const QString& name) {
    auto* box = new QCheckBox(text, this);
    box->setAccessibleName(name);
    return box;
  };
  CheckBox1 = check(QStringLiteral("日期相同"), QStringLiteral("CheckBox1"));
  CheckBox2 = check(QStringLiteral("摘要相同"), QStringLiteral("CheckBox2"));
  CheckBox3 = check(QStringLiteral("结算方式相同"), QStringLiteral("CheckBox3"));
  CheckBox4 = check(QStringLiteral("结算号相同"), QStringLiteral("CheckBox4"));
  auto* frame1 = new QGroupBox(QStringLiteral("自动对账条件"), this);
  auto* conditions = new QVBoxLayout(frame1);
  auto* checks = new QHBoxLayout;
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4}) checks->addWidget(box);
  conditions->addLayout(checks);
  conditions->addWidget(new QLabel(QStringLiteral("基本条件：借贷方向相反，金额相等。"), frame1));

  QGroupBox* frame2 = OptionFrame(this, QStringLiteral("表格位置"), {QStringLiteral("左右排列"), QStringLiteral("上下排列")}, RadioButton1);
  QHBoxLayout* buttons = FootButtons(this, QStringLiteral("确  定"), BtnOK, BtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame1);
  layout->addWidget(frame2);
  layout->addLayout(buttons);

  connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  const MatchSettings settings = ReadMatchSettings(*connection_);
  CheckBox1->setChecked(settings.日期相同);
  CheckBox2->setChecked(settings.摘要相同);
  CheckBox3->setChecked(settings.结算方式相同);
  CheckBox4->setChecked(settings.结算号相同);
  // The stored flag maps to an index: side by side checks button 0, one above the other checks
  // button 1. The boxes and buttons must exist by now, as they are filled from the row here.
  RadioButton1[settings.左右排列 ? 0 : 1]->setChecked(true);

  connect(BtnOK, &QPushButton::clicked, this, frame::GuardedSlot([this] { BtnOK_Click(); }));
  // 取  消 and the close box alike leave the table as it was.
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  // QDialog emits rejected for the cancel button, Escape and the close box alike, so one handler
  // covers these ways out.
  connect(this, &QDialog::rejected, this, [this] { ResultDlg = false; });
}

Frm出纳管理_对账设置::~Frm出纳管理_对账设置() {
  if (connection_ && connection_->State() == data::adStateOpen) connection_->Close();
}

void Frm出纳管理_对账设置::BtnOK_Click() {
  if (frame::CommandRefused(*connection_, frame::kReconciliationSettingsCommands, QStringLiteral("确定"))) return;
  // The values are positional: the four boxes in the order of the four conditions, then the
  // arrangement.
  WriteMatchSettings(*connection_, {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(),
                                    CheckBox4->isChecked(), RadioButton1[0]->isChecked()});
  // Set only after the write has returned; if the write throws, the dialog stays open and
  // ResultDlg remains false.
  ResultDlg = true;
  accept();
}

}  // namespace cashier
