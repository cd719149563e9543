#include "frame/settings_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "frame/backup_folder.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "platform/automation/typed_numbers.h"
#include "platform/data/command.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/choice_dialogs.h"
#include "platform/ui/message_box.h"
#include "platform/ui/up_down_buddy.h"

namespace frame {

namespace {

constexpr int kMaxBackupDays = 365;
const automation::NumberRange kBackupDays = automation::WholeNumbers(0, kMaxBackupDays);
// The folder box is wide enough for an ordinary folder, and grows for the folder it shows up to a
// width that keeps the dialog on any screen.
constexpr int kFolderBoxChars = 36;
constexpr int kMaxFolderBoxWidth = 560;
constexpr int kBoxPadding = 16;  // frame and text margins of a line edit

// Yes/No as Jet stores True, so that "=-1" finds it.
int YesNo(const QCheckBox* box) { return box->isChecked() ? -1 : 0; }

}  // namespace

automation::BoxNumber ReadBackupDays(const QString& typed) {
  return automation::ReadBoxNumber(typed, kBackupDays, QStringLiteral("备份计划间隔"));
}

Frm系统管理_账套设置::Frm系统管理_账套设置(QWidget* parent) : QDialog(parent), command_(std::make_unique<data::Command>()) {
  BuildControls();
  SetFormIcon(this);
  command_->SetActiveConnection(MDIFrm::Instance().ConStr);
  command_->ActiveConnection()->CursorLocation = data::adUseClient;
  LoadSettings();
}

Frm系统管理_账套设置::~Frm系统管理_账套设置() {
  if (const auto connection = command_->ActiveConnection(); connection && connection->State() == data::adStateOpen)
    connection->Close();
}

void Frm系统管理_账套设置::BuildControls() {
  setWindowTitle(QStringLiteral("账套设置"));
  CompanyName = new QLineEdit(this);
  ExitBackUp = new QCheckBox(QStringLiteral("退出提醒备份"), this);
  DayEdit = new QLineEdit(this);
  DayEdit->setMaximumWidth(DayEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + kBoxPadding);
  HUpDown = new QSpinBox(this);
  HUpDown->setRange(0, kMaxBackupDays);
  HUpDown->setAccessibleName(QStringLiteral("备份计划间隔增减"));
  ui::AttachUpDown(HUpDown, DayEdit, kBackupDays);
  BackPath = new QLineEdit(this);
  BtnPath = new QPushButton(QStringLiteral("..."), this);
  BtnPath->setFixedWidth(BtnPath->fontMetrics().horizontalAdvance(BtnPath->text()) + 2 * kBoxPadding);
  EndBackUp = new QCheckBox(QStringLiteral("结账前备份"), this);
  LblFirst = new QLabel(this);
  LblNow = new QLabel(this);
  SaveAutoAdd = new QCheckBox(QStringLiteral("保存后连续编号累加1"), this);
  PrtSaveNote = new QCheckBox(QStringLiteral("打印后自动保存票据"), this);
  AllowMin = new QCheckBox(QStringLiteral("允许最小化到任务栏"), this);
  OpenTaobao = new QCheckBox(QStringLiteral("开启网店打印管理功能"), this);
  BtnOK = new QPushButton(QStringLiteral("确定"), this);
  BtnCancel = new QPushButton(QStringLiteral("取消"), this);

  auto* name = new QFormLayout;
  name->addRow(QStringLiteral("单位名称："), CompanyName);

  auto* backup = new QGroupBox(QStringLiteral("备份参数"), this);
  auto* backupLayout = new QFormLayout(backup);
  backupLayout->addRow(ExitBackUp);
  auto* days = new QHBoxLayout;
  days->addWidget(new QLabel(QStringLiteral("每隔"), this));
  days->addWidget(DayEdit);
  days->addWidget(HUpDown);
  days->addWidget(new QLabel(QStringLiteral("天"), this));
  days->addStretch();
  // The captions name the boxes beside them (a row's own caption names only a single box).
  auto* daysCaption = new QLabel(QStringLiteral("备份计划间隔："), this);
  daysCaption->setBuddy(DayEdit);
  backupLayout->addRow(daysCaption, days);
  auto* path = new QHBoxLayout;
  path->addWidget(BackPath, 1);
  path->addWidget(BtnPath);
  auto* pathCaption = new QLabel(QStringLiteral("备 份 路 径 ："), this);
  pathCaption->setBuddy(BackPath);
  backupLayout->addRow(pathCaption, path);

  auto* cashier = new QGroupBox(QStringLiteral("出纳管理参数"), this);
  auto* cashierLayout = new QFormLayout(cashier);
  cashierLayout->addRow(EndBackUp);
  cashierLayout->addRow(QStringLiteral("启用期间："), LblFirst);
  cashierLayout->addRow(QStringLiteral("当前期间："), LblNow);

  auto* printing = new QGroupBox(QStringLiteral("票据打印参数"), this);
  auto* printingLayout = new QVBoxLayout(printing);
  for (QCheckBox* box : {SaveAutoAdd, PrtSaveNote, AllowMin, OpenTaobao}) printingLayout->addWidget(box);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(name);
  layout->addWidget(backup);
  layout->addWidget(cashier);
  layout->addWidget(printing);
  layout->addLayout(buttons);

  connect(BtnOK, &QPushButton::clicked, this, GuardedSlot([this] { OkClicked(); }));
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnPath, &QPushButton::clicked, this, &Frm系统管理_账套设置::PathClicked);
}

void Frm系统管理_账套设置::LoadSettings() {
  const auto rs = command_->Execute(QStringLiteral("Select * From 账套设置"));
  auto field = [&](const char* name) { return rs->Fields().Item(QString::fromUtf8(name)).Value(); };
  auto text = [&](const char* name) {
    const automation::Variant v = field(name);
    return v.isNull() ? QString() : v.toString();
  };
  auto flag = [&](const char* name) {
    const automation::Variant v = field(name);
    return !v.isNull() && v.toBool();
  };
  CompanyName->setText(text("单位名称"));
  PrtSaveNote->setChecked(flag("打印后自动保存票据"));
  LblFirst->setText(text("启用期间"));
  LblNow->setText(text("当前期间"));
  EndBackUp->setChecked(flag("结账前备份"));
  const automation::Variant days = field("备份周期");
  const int shownDays = days.isNumeric() ? qBound(0, int(days.toLong()), kMaxBackupDays) : 0;
  HUpDown->setValue(shownDays);
  DayEdit->setText(QString::number(shownDays));
  ExitBackUp->setChecked(flag("退出提醒备份"));
  storedBackPath_ = text("备份路径");
  BackPath->setText(ResolveBackupFolder(storedBackPath_));
  BackPath->setCursorPosition(0);
  const QFontMetrics metrics(BackPath->font());
  BackPath->setMinimumWidth(qBound(metrics.averageCharWidth() * kFolderBoxChars,
                                   metrics.horizontalAdvance(BackPath->text()) + kBoxPadding, kMaxFolderBoxWidth));
  AllowMin->setChecked(flag("允许最小化到任务栏"));
  OpenTaobao->setChecked(flag("开启网店打印管理功能"));
  SaveAutoAdd->setChecked(flag("保存后自动编号累加1"));
}

void Frm系统管理_账套设置::OkClicked() {
  if (CommandRefused(*command_->ActiveConnection(), kSettingsCommands, QStringLiteral("确定"))) return;
  const QString company = CompanyName->text();
  if (company.isEmpty()) {
    ui::MsgBox(QStringLiteral("单位名称不能为空！"), ui::vbOKOnly | ui::vbExclamation);
    return;
  }
  if (BackPath->text().isEmpty() || !QFileInfo(BackPath->text()).isDir()) {
    ui::MsgBox(QStringLiteral("备份路径错误，请检查！"), ui::vbOKOnly | ui::vbExclamation);
    return;
  }
  const automation::BoxNumber backupDays = ReadBackupDays(DayEdit->text());
  if (!backupDays) {
    ui::MsgBox(backupDays.refusal, ui::vbOKOnly | ui::vbExclamation);
    DayEdit->setFocus();
    return;
  }
  // A folder left as shown keeps the row's own form, so an empty one stays portable.
  const QString backPath =
      BackPath->text() == ResolveBackupFolder(storedBackPath_) ? storedBackPath_ : BackPath->text();
  command_->Execute(QStringLiteral("UPDATE 账套设置 SET 单位名称=%1,打印后自动保存票据=%2,结账前备份=%3,备份周期=%4,"
                                   "退出提醒备份=%5,备份路径=%6,允许最小化到任务栏=%7,开启网店打印管理功能=%8,"
                                   "保存后自动编号累加1=%9")
                        .arg(data::SqlText(company), QString::number(YesNo(PrtSaveNote)), QString::number(YesNo(EndBackUp)),
                             QString::number(backupDays.toWhole()), QString::number(YesNo(ExitBackUp)), data::SqlText(backPath),
                             QString::number(YesNo(AllowMin)), QString::number(YesNo(OpenTaobao)),
                             QString::number(YesNo(SaveAutoAdd))));
  MDIFrm::Instance().SetPaneText(kCompanyPane, company);
  accept();
}

void Frm系统管理_账套设置::PathClicked() {
  if (const auto folder = ui::BrowseForFolder(QStringLiteral("备份路径"), BackPath->text())) BackPath->setText(*folder);
}

}  // namespace frame
