#pragma once
// What the rights window shows for a user's stored rights, and what its ticks store. Every leaf
// of the rights tree is one right, ticked when held. The sub-groups 票据查询, 票据设计, 批量套打 and
// 资料表 are rights as well (opening their window): such a group is held while its node is ticked or
// partly ticked, and a held one shows at least partly ticked even with no member ticked, so the
// administrator sees every right the user holds and can take it away.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace frame {

// The tick (ui::TriState: checked, unchecked, partly checked) of every node of the rights tree,
// by key, for a user who holds a right column when `held(column)` is true.
QHash<QString, int> TicksOfRights(const std::function<bool(const QString& column)>& held);

// One right column and whether the user holds it.
struct RightValue {
  QString column;
  bool held;
};
// Every right the window writes, leaves in tree order then the group rights, as the ticks
// `tick(key)` of the window's nodes give them.
std::vector<RightValue> RightsOfTicks(const std::function<int(const QString& key)>& tick);

// The columns of every right the window shows, in the order RightsOfTicks gives them.
QStringList ShownRightColumns();

}  // namespace frame
