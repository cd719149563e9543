#include "frame/new_account_window.h"

#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "elements/text_box.h"
#include "frame/account_file_copy.h"
#include "frame/account_maintenance.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "frame/new_account_pruning.h"
#include "platform/automation/typed_dates.h"
#include "platform/data/command.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/data_error.h"
#include "platform/data/database_file.h"
#include "platform/data/held_files.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/month_box.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/tri_state_tree.h"

namespace frame {

namespace {

constexpr int kRowHeight = 18;
// The earliest start period a new set takes.
const QDate kFirstPeriod(1601, 1, 1);

void Warn(const QString& text) { ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation); }

}  // namespace

Frm系统管理_新建账套::Frm系统管理_新建账套(QWidget* parent) : QDialog(parent), command_(std::make_unique<data::Command>()) {
  setWindowTitle(QStringLiteral("新建账套"));
  SetFormIcon(this);
  CompanyName = new elements::STextBox(this);
  CompanyName->SetStatus(elements::Element::FillInState);
  CompanyName->setFixedHeight(24);
  DateTimePicker1 = new ui::MonthBox(QStringLiteral("启用期间："), QDate::currentDate(), this);
  TreeView1 = new ui::TreeView(this);
  TreeView1->setHeaderHidden(true);
  TreeView1->SetRowHeight(kRowHeight);
  BtnOK = new QPushButton(QStringLiteral("确  定"), this);
  BtnCancel = new QPushButton(QStringLiteral("取  消"), this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("单位名称："), CompanyName);
  form->addRow(QStringLiteral("启用期间："), DateTimePicker1);
  auto* frame = new QGroupBox(QStringLiteral("复制当前账套数据"), this);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(TreeView1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(frame, 1);
  layout->addLayout(buttons);
  resize(420, 520);
  layout->activate();
  CompanyName->Refresh();
  connect(TreeView1, &ui::TreeView::NodeCheck, this, [this](QTreeWidgetItem* node) { ui::ToggleCheckNode(*TreeView1, node); });
  connect(BtnOK, &QPushButton::clicked, this, GuardedSlot([this] { OkClicked(); }));
  connect(BtnCancel, &QPushButton::clicked, this, [this] {
    ResultDlg = false;
    reject();
  });
  command_->SetActiveConnection(MDIFrm::Instance().ConStr);
  command_->ActiveConnection()->CursorLocation = data::adUseClient;
  BuildKeepTree(*TreeView1, *command_->ActiveConnection());
}

Frm系统管理_新建账套::~Frm系统管理_新建账套() {
  if (const auto connection = command_->ActiveConnection(); connection && connection->State() == data::adStateOpen)
    connection->Close();
}

void Frm系统管理_新建账套::OkClicked() {
  if (CommandRefused(*command_->ActiveConnection(), kNewAccountSetCommands, QStringLiteral("确定"))) return;
  if (CompanyName->Text().isEmpty()) {
    Warn(QStringLiteral("单位名称不能为空！"));
    return;
  }
  // The period is judged before the file is asked for: a refused one stops the command.
  const std::optional<QDate> period = DateTimePicker1->Month(QStringLiteral("启用期间"), kFirstPeriod);
  if (!period) return;
  ui::CommonDialog dialog;
  dialog.DialogTitle = QStringLiteral("新建账套");
  dialog.Filter = QStringLiteral("Vantrel2016账套文件(*.P16)|*.P16");
  dialog.DefaultExt = QStringLiteral("P16");
  dialog.Flags = ui::cdlOFNExplorer | ui::cdlOFNAllowMultiselect | ui::cdlOFNNoChangeDir | ui::cdlOFNOverwritePrompt;
  if (!dialog.ShowSave()) return;
  const QString target = dialog.FileName;
  // The open set, under any name, or a file SQLite keeps beside it.
  if (data::IsHeldFile(target)) {
    Warn(QStringLiteral("新账套不能替换当前打开的账套，请另选文件！"));
    return;
  }
  ClearLeftWork(QFileInfo(target).absolutePath());
  if (const QString problem = MakeAccountSet(target, automation::MonthText(*period)); !problem.isEmpty()) {
    Warn(QStringLiteral("新建账套失败：%1").arg(problem));
    return;
  }
  NewAccountPath = target;
  ResultDlg = true;
  accept();
}

QString Frm系统管理_新建账套::MakeAccountSet(const QString& target, const QString& period) {
  // The new set is made and cleared beside the target, which it replaces only when complete.
  const WorkFolder folder(target);
  if (QString problem = folder.Problem(); !problem.isEmpty()) return problem;
  const QString work = folder.File(QStringLiteral("new.P16"));
  QStringList failures;
  try {
    CopyAccountSet(MDIFrm::Instance().CnDataSource, work);
    const auto connection =
        data::OpenConnection(data::ComposeConnectionString(work, QString::fromLatin1(data::kAccountSetPassword)));
    failures = PruneNewAccount(*TreeView1, *connection);
    connection->Execute(QStringLiteral("UPDATE 账套设置 SET 单位名称=%1,启用期间=%2,当前期间=%2")
                            .arg(data::SqlText(CompanyName->Text()), data::SqlText(period)));
    connection->Close();
  } catch (const data::DataError& e) {
    failures << e.description();
  }
  QString problem = failures.join(QLatin1Char('\n'));
  if (problem.isEmpty()) problem = ReplaceAccountFile(work, target);
  return problem;
}

}  // namespace frame
