#pragma once
// Users' rights: one Yes/No column of 系统登录表 per right, the tree in which the rights window
// shows them, and the rights check CheckLimit.

#include <QString>
#include <QStringList>
#include <vector>

namespace data {
class Command;
class Connection;
}  // namespace data

namespace frame {

// One node of the rights tree; the root has no parent. Leaves are rights.
struct RightNode {
  QString key;
  QString caption;
  QString parent;
};

// Every node of the rights tree, in the order the rights window adds them.
const std::vector<RightNode>& RightsTree();

// The rights of the tree's leaves as column names, in tree order.
QStringList TreeRightColumns();

// The sub-groups that are rights of their own besides their members: the right to open their
// window (票据查询, 票据设计, 批量套打, 资料表), a column named as the node's key.
QStringList GroupRightColumns();

// The column of a right's key or name: every "二维码" becomes "条形码".
QString RightColumn(const QString& right);

// Whether `user` holds `right`. A Null value, a missing column and a missing user row refuse.
bool RightGranted(data::Connection& connection, const QString& user, const QString& right);

// The rights check: true when `user` lacks `right`, after the warning
// 用户"{user}"没有"{right}"权限！ has been shown; false, silently, when the right is granted.
bool CheckLimit(data::Connection& connection, const QString& user, const QString& right);
// The same, the warning naming `shown` instead of the right's column, followed by `note` on a line
// of its own when one is given.
bool CheckLimit(data::Connection& connection, const QString& user, const QString& right, const QString& shown,
                const QString& note = {});
// The same for the logged-in user (the frame's user pane), on a window's command.
bool CheckLimit(data::Command& command, const QString& right);

}  // namespace frame
