#include "frame/rights_ticks.h"

#include <algorithm>

#include "frame/rights.h"
#include "platform/ui/tri_state_tree.h"

namespace frame {

namespace {

bool HasChildren(const RightNode& node) {
  const auto& tree = RightsTree();
  return std::any_of(tree.begin(), tree.end(), [&](const RightNode& n) { return n.parent == node.key; });
}

}  // namespace

QHash<QString, int> TicksOfRights(const std::function<bool(const QString& column)>& held) {
  const auto& tree = RightsTree();
  const QStringList groupRights = GroupRightColumns();
  QHash<QString, int> ticks;
  // Members follow their group in the tree, so walking it backwards meets every member first.
  for (auto node = tree.rbegin(); node != tree.rend(); ++node) {
    if (!HasChildren(*node)) {
      ticks.insert(node->key, held(RightColumn(node->key)) ? ui::kChecked : ui::kUnchecked);
      continue;
    }
    bool allChecked = true, allUnchecked = true;
    for (const RightNode& member : tree) {
      if (member.parent != node->key) continue;
      allChecked &= ticks.value(member.key) == ui::kChecked;
      allUnchecked &= ticks.value(member.key) == ui::kUnchecked;
    }
    int tick = allChecked ? ui::kChecked : allUnchecked ? ui::kUnchecked : ui::kPartlyChecked;
    if (tick == ui::kUnchecked && groupRights.contains(node->key) && held(node->key)) tick = ui::kPartlyChecked;
    ticks.insert(node->key, tick);
  }
  return ticks;
}

std::vector<RightValue> RightsOfTicks(const std::function<int(const QString& key)>& tick) {
  std::vector<RightValue> rights;
  for (const RightNode& node : RightsTree())
    if (!HasChildren(node)) rights.push_back({RightColumn(node.key), tick(node.key) == ui::kChecked});
  for (const QString& group : GroupRightColumns()) rights.push_back({group, tick(group) != ui::kUnchecked});
  return rights;
}

QStringList ShownRightColumns() {
  QStringList columns;
  for (const RightValue& right : RightsOfTicks([](const QString&) { return int(ui::kUnchecked); })) columns << right.column;
  return columns;
}

}  // namespace frame
