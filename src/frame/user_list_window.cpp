#include "frame/user_list_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/user_edit_dialog.h"
#include "frame/user_rights_window.h"
#include "platform/data/command.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_resources.h"
#include "platform/ui/tree_view.h"

namespace frame {

Frm系统管理_用户管理::Frm系统管理_用户管理(QWidget* parent) : QDialog(parent), command_(std::make_unique<data::Command>()) {
  setWindowTitle(QStringLiteral("用户管理"));
  TreeView1 = new ui::TreeView(this);
  TreeView1->setHeaderHidden(true);
  TreeView1->SetImageList({ui::LoadProgramIcon()});
  BtnAdd = new QPushButton(QStringLiteral("新增用户"), this);
  BtnModify = new QPushButton(QStringLiteral("修改用户"), this);
  BtnDel = new QPushButton(QStringLiteral("删除用户"), this);
  BtnSet = new QPushButton(QStringLiteral("权限设置"), this);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {BtnAdd, BtnModify, BtnDel, BtnSet}) buttons->addWidget(button);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(TreeView1, 1);
  layout->addLayout(buttons);
  resize(420, 320);
  // A click selects, also on the node that the reload selected; the keys move the selection.
  connect(TreeView1, &ui::TreeView::NodeClick, this, [this](QTreeWidgetItem* node) { NodeSelected(node); });
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) { NodeSelected(node); });
  connect(BtnAdd, &QPushButton::clicked, this, GuardedSlot([this] { AddClicked(); }));
  connect(BtnModify, &QPushButton::clicked, this, GuardedSlot([this] { ModifyClicked(); }));
  connect(BtnDel, &QPushButton::clicked, this, GuardedSlot([this] { DeleteClicked(); }));
  connect(BtnSet, &QPushButton::clicked, this, GuardedSlot([this] { RightsClicked(); }));
  command_->SetActiveConnection(MDIFrm::Instance().ConStr);
  command_->ActiveConnection()->CursorLocation = data::adUseClient;
  LoadUsers();
}

Frm系统管理_用户管理::~Frm系统管理_用户管理() {
  if (const auto connection = command_->ActiveConnection(); connection && connection->State() == data::adStateOpen)
    connection->Close();
}

void Frm系统管理_用户管理::LoadUsers() {
  SetFormIcon(this);
  const QSignalBlocker blocker(TreeView1);
  TreeView1->Clear();
  for (auto rs = command_->Execute(QStringLiteral("select 用户名称 from 系统登录表")); !rs->Eof(); rs->MoveNext()) {
    const QString name = rs->Fields().Item(0).Value().toString();
    TreeView1->Add(nullptr, name, name, 1, 1);
  }
  if (TreeView1->topLevelItemCount() > 0) TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
  BtnModify->setEnabled(false);
  BtnDel->setEnabled(false);
}

QString Frm系统管理_用户管理::SelectedUser() const {
  const QTreeWidgetItem* node = TreeView1->currentItem();
  return node ? node->text(0) : QString();
}

void Frm系统管理_用户管理::NodeSelected(QTreeWidgetItem* node) {
  const bool ordinary = node && node->text(0) != kAdministrator;
  BtnModify->setEnabled(ordinary);
  BtnDel->setEnabled(ordinary);
}

void Frm系统管理_用户管理::AddClicked() {
  Frm系统管理_用户管理_子项 dialog(&MDIFrm::Instance());
  dialog.PrepareAdd();
  dialog.exec();
  if (dialog.ResultDlg) LoadUsers();
}

void Frm系统管理_用户管理::ModifyClicked() {
  Frm系统管理_用户管理_子项 dialog(&MDIFrm::Instance());
  dialog.PrepareRename(SelectedUser());
  dialog.exec();
  if (dialog.ResultDlg) LoadUsers();
}

void Frm系统管理_用户管理::DeleteClicked() {
  const QString name = SelectedUser();
  if (name.isEmpty() || name == kAdministrator) return;
  if (ui::MsgBox(QStringLiteral("确定删除用户\"%1\"吗？").arg(name), ui::vbOKCancel | ui::vbQuestion) == ui::vbOK)
    command_->Execute(QStringLiteral("DELETE * FROM 系统登录表 WHERE 用户名称=%1").arg(data::SqlText(name)));
  LoadUsers();
}

void Frm系统管理_用户管理::RightsClicked() {
  const QString name = SelectedUser();
  if (name.isEmpty()) return;
  Frm系统管理_用户权限 rights(name, &MDIFrm::Instance());
  rights.exec();
}

}  // namespace frame
