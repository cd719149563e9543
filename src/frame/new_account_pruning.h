#pragma once
// Emptying a fresh copy of an account set down to what the new-account-set window's keep tree
// keeps: a full clear when nothing is ticked, otherwise the statements of every unticked node.

#include <QString>
#include <QStringList>

namespace data {
class Connection;
}
namespace ui {
class TreeView;
}

namespace frame {

// Fills the keep tree from the account set on `connection`, every node unticked, root expanded.
void BuildKeepTree(ui::TreeView& tree, data::Connection& connection);

// Clears the new file on `connection` as the tree says. Each node is cleared on its own;
// the returned lines name every node (or table) that could not be cleared, with the reason.
QStringList PruneNewAccount(const ui::TreeView& tree, data::Connection& connection);

}  // namespace frame
