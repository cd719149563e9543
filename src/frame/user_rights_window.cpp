#include "frame/user_rights_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/rights.h"
#include "frame/rights_ticks.h"
#include "platform/data/command.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/tri_state_tree.h"

namespace frame {

namespace {
constexpr int kRowHeight = 20;
}

Frm系统管理_用户权限::Frm系统管理_用户权限(const QString& user, QWidget* parent)
    : QDialog(parent), user_(user), command_(std::make_unique<data::Command>()) {
  setWindowTitle(QStringLiteral("权限设置 - ") + user);
  SetFormIcon(this);
  TreeView1 = new ui::TreeView(this);
  TreeView1->setHeaderHidden(true);
  TreeView1->SetImageList(ui::CheckPictures());
  TreeView1->SetRowHeight(kRowHeight);
  BtnOK = new QPushButton(QStringLiteral("确定"), this);
  BtnCancel = new QPushButton(QStringLiteral("取消"), this);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(TreeView1, 1);
  layout->addLayout(buttons);
  resize(420, 520);
  for (const RightNode& node : RightsTree())
    TreeView1->Add(node.parent.isEmpty() ? nullptr : TreeView1->Node(node.parent), node.key, node.caption, ui::kChecked,
                   ui::kChecked);
  connect(TreeView1, &ui::TreeView::NodeCheck, this, [this](QTreeWidgetItem* node) { ui::ToggleCheckNode(*TreeView1, node); });
  connect(BtnOK, &QPushButton::clicked, this, GuardedSlot([this] { OkClicked(); }));
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  command_->SetActiveConnection(MDIFrm::Instance().ConStr);
  command_->ActiveConnection()->CursorLocation = data::adUseClient;
  LoadRights();
}

Frm系统管理_用户权限::~Frm系统管理_用户权限() {
  if (const auto connection = command_->ActiveConnection(); connection && connection->State() == data::adStateOpen)
    connection->Close();
}

void Frm系统管理_用户权限::LoadRights() {
  const auto rs = command_->Execute(QStringLiteral("select * from 系统登录表 WHERE 用户名称=%1").arg(data::SqlText(user_)));
  // A Null right, a missing column and a missing row count as refused.
  const QHash<QString, int> ticks = TicksOfRights([&rs](const QString& column) {
    if (rs->Eof() || rs->Fields().IndexOf(column) < 0) return false;
    const automation::Variant value = rs->Fields().Item(column).Value();
    return !value.isNull() && value.toBool();
  });
  for (QTreeWidgetItem* node : TreeView1->Nodes())
    ui::SetCheckState(*TreeView1, node, ticks.value(ui::TreeView::Key(node), ui::kUnchecked));
}

void Frm系统管理_用户权限::OkClicked() {
  QStringList assignments;
  const auto rights = RightsOfTicks([this](const QString& key) { return TreeView1->Image(TreeView1->Node(key)); });
  for (const RightValue& right : rights)
    assignments << data::SqlName(right.column) + QLatin1Char('=') + (right.held ? QStringLiteral("-1") : QStringLiteral("0"));
  command_->Execute(QStringLiteral("UPDATE 系统登录表 SET %1 WHERE 用户名称=%2")
                        .arg(assignments.join(QLatin1Char(',')), data::SqlText(user_)));
  accept();
}

}  // namespace frame
