#pragma once
// The pictures of the reconciliation window's commands, drawn at 32 × 32 for the command ids of
// its menus and toolbar (the window's image manager).

#include <QIcon>

namespace cashier {

// The icon of a menu or toolbar id of Frm出纳管理_银行对账; a null icon for any other id.
QIcon ReconciliationIcon(int id);

}  // namespace cashier
