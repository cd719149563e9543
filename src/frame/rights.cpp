#include "frame/rights.h"

#include <algorithm>

#include "frame/mdi_frame.h"
#include "platform/data/command.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/message_box.h"

namespace frame {

namespace {

// The tree as text: "group>" opens a group (key and caption, or "key=caption"), "<" closes it,
// anything else is a leaf whose key is the group's key + "_" + caption inside a sub-group and
// its caption alone directly under a top group, or "key=caption" there.
const char* const kTreeText =
    "全部权限> R票据打印=票据打印> 票据打印 "
    "票据查询> 修改 删除 导入 导出 汇总 汇总导出 连续套打 < "
    "票据设计> 模板属性 模板公式 模板代码 智能定位 新增 删除 直线 矩形 按钮 标签 编辑框 日期 下拉框 金额明细 "
    "间隔框 检查框 二维码 图片 表格 < "
    "批量套打> 新增 修改 删除 导入 导出 汇总 连续套打 < "
    "多票联查 多票联查_汇总=多票联查汇总 多票汇总> 导出 < "
    "资料表> 新增表 修改表 删除表 新增列 修改列 删除列 新增行 修改行 删除行 导入 导出 数据优化 保护 < "
    "新建票夹 删除票夹 导入模板 导出模板 新建票据 剪切票据 复制票据 粘贴票据 删除票据 重命名 模板搜索 < "
    "R票据管理=票据管理> 票据登记 领用票据 报销票据 核销票据 作废票据 新建票据账户 修改票据账户 删除票据账户 "
    "设置状态属性 < "
    "R出纳管理=出纳管理> 现金日记账 银行日记账 银行对账单 现金盘点 银行对账 出纳结账 账户管理 基础资料 出纳账表 < "
    "R系统管理=系统管理> 打印方案 新建账套 账套备份 账套恢复 账套整理 账套设置 VantrelUpdate < <";

std::vector<RightNode> BuildTree() {
  std::vector<RightNode> nodes;
  QStringList groups;  // keys of the open groups, outermost first
  for (const QString& word : QString::fromUtf8(kTreeText).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (word == QLatin1String("<")) {
      groups.removeLast();
      continue;
    }
    const QString parent = groups.isEmpty() ? QString() : groups.last();
    if (word.endsWith(QLatin1Char('>'))) {
      const QString name = word.chopped(1);
      const qsizetype eq = name.indexOf(QLatin1Char('='));
      const QString key = eq < 0 ? name : name.left(eq);
      nodes.push_back({key, eq < 0 ? name : name.mid(eq + 1), parent});
      groups << key;
      continue;
    }
    // Sub-groups sit three levels down (root, top group, sub-group).
    const bool inSubGroup = groups.size() == 3;
    const qsizetype eq = word.indexOf(QLatin1Char('='));
    if (!inSubGroup && eq > 0) nodes.push_back({word.left(eq), word.mid(eq + 1), parent});
    else nodes.push_back({inSubGroup ? parent + QLatin1Char('_') + word : word, word, parent});
  }
  return nodes;
}

}  // namespace

const std::vector<RightNode>& RightsTree() {
  static const std::vector<RightNode> tree = BuildTree();
  return tree;
}

QStringList TreeRightColumns() {
  QStringList keys;
  const auto& tree = RightsTree();
  for (const RightNode& node : tree) {
    const bool hasChildren = std::any_of(tree.begin(), tree.end(), [&](const RightNode& n) { return n.parent == node.key; });
    if (!hasChildren) keys << RightColumn(node.key);
  }
  return keys;
}

QStringList GroupRightColumns() {
  return {QStringLiteral("票据查询"), QStringLiteral("票据设计"), QStringLiteral("批量套打"), QStringLiteral("资料表")};
}

QString RightColumn(const QString& right) {
  QString column = right;
  return column.replace(QStringLiteral("二维码"), QStringLiteral("条形码"));
}

bool RightGranted(data::Connection& connection, const QString& user, const QString& right) {
  const QString column = RightColumn(right);
  // An account set without the right's column (made before the right existed) or without a row
  // for the user grants nothing, like a right withheld.
  const auto rs = connection.Execute(
      QStringLiteral("SELECT * FROM 系统登录表 WHERE 用户名称=%1").arg(data::SqlText(user)));
  if (rs->Eof() || rs->Fields().IndexOf(column) < 0) return false;
  const automation::Variant value = rs->Fields().Item(column).Value();
  return !value.isNull() && value.toDouble() != 0;
}

bool CheckLimit(data::Connection& connection, const QString& user, const QString& right) {
  return CheckLimit(connection, user, right, right);
}

bool CheckLimit(data::Connection& connection, const QString& user, const QString& right, const QString& shown,
                const QString& note) {
  if (RightGranted(connection, user, right)) return false;
  QString warning = QStringLiteral("用户\"%1\"没有\"%2\"权限！").arg(user, shown);
  if (!note.isEmpty()) warning += QLatin1Char('\n') + note;
  ui::MsgBox(warning, ui::vbOKOnly | ui::vbExclamation);
  return true;
}

bool CheckLimit(data::Command& command, const QString& right) {
  return CheckLimit(*command.ActiveConnection(), MDIFrm::Instance().UserName(), right);
}

}  // namespace frame
