#include "frame/new_account_pruning.h"

#include <QSet>

#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/tri_state_tree.h"

namespace frame {

namespace {

const QString kRoot = QStringLiteral("全部");

// The tables a full clear empties, in order.
const char* const kClearedTables[] = {"查询排序", "出纳凭证", "打印方案表", "多票联查", "关联方案", "过滤方案",
                                      "结算方式", "模板明细表", "票据管理", "票据模板表", "票据账户", "票据种类表",
                                      "凭证字",   "退回编号表", "打印认领表", "打印字体保留表", "页面设置", "账户管理", "资料总表", "资料排序"};

// Emptying the cashier's rows takes their ticks off first: the account set keeps a ticked row
// from being deleted on its own.
const QString kUntickAll = QStringLiteral("UPDATE 出纳凭证 SET 勾对=NULL,勾对日期=NULL");

const QString kOtherUsers = QStringLiteral("DELETE * FROM 系统登录表 WHERE 用户名称<>'系统管理员'");

QStringList TableNames(data::Connection& connection) {
  QStringList names;
  for (auto rs = connection.OpenSchema(data::adSchemaTables); !rs->Eof(); rs->MoveNext())
    names << rs->Fields().Item(QStringLiteral("TABLE_NAME")).Value().toString();
  return names;
}

QString DropIfPresent(const QSet<QString>& tables, const QString& table) {
  return tables.contains(table) ? QStringLiteral("DROP TABLE ") + data::SqlName(table) : QString();
}

// The statements that remove an unticked node's contents.
QStringList NodeStatements(const QString& key, const QString& text, const QSet<QString>& tables) {
  const QString prefix = key.left(2);
  if (prefix == QLatin1String("S_"))
    return {QStringLiteral("DELETE * FROM 票据种类表 WHERE 票据种类=") + data::SqlText(text)};
  if (prefix == QLatin1String("T_"))
    return {QStringLiteral("DELETE * FROM 票据模板表 WHERE 票据模板名称=") + data::SqlText(text),
            DropIfPresent(tables, QStringLiteral("票据查询_") + text), DropIfPresent(tables, QStringLiteral("批量套打_") + text)};
  if (prefix == QLatin1String("D_"))
    return {QStringLiteral("DELETE * FROM 资料总表 WHERE 表名=") + data::SqlText(text),
            DropIfPresent(tables, QStringLiteral("资料表_") + text)};
  static const QHash<QString, QStringList> fixed = {
      {QStringLiteral("出纳管理"), {QStringLiteral("DELETE * FROM 账户管理"), kUntickAll, QStringLiteral("DELETE * FROM 出纳凭证")}},
      {QStringLiteral("打印方案"), {QStringLiteral("DELETE * FROM 打印方案表")}},
      {QStringLiteral("用户"), {kOtherUsers}},
      {QStringLiteral("多票联查"), {QStringLiteral("DELETE * FROM 多票联查")}},
      {QStringLiteral("关联方案"), {QStringLiteral("DELETE * FROM 关联方案")}},
      {QStringLiteral("过滤方案"), {QStringLiteral("DELETE * FROM 过滤方案")}},
      {QStringLiteral("数据排序"), {QStringLiteral("DELETE * FROM 资料排序"), QStringLiteral("DELETE * FROM 查询排序")}},
  };
  return fixed.value(key);
}

// Runs the statements of one item in one transaction: all of them or none.
void RunItem(data::Connection& connection, const QStringList& statements, const QString& item, QStringList& failures) {
  connection.BeginTrans();
  try {
    for (const QString& statement : statements)
      if (!statement.isEmpty()) connection.Execute(statement);
    connection.CommitTrans();
  } catch (const data::DataError& e) {
    connection.RollbackTrans();
    failures << QStringLiteral("%1：%2").arg(item, e.description());
  }
}

bool IsRecordTable(const QString& name) {
  return (name.startsWith(QStringLiteral("资料表_")) && name.size() > 4) ||
         ((name.startsWith(QStringLiteral("票据查询_")) || name.startsWith(QStringLiteral("批量套打_"))) && name.size() > 5);
}

}  // namespace

void BuildKeepTree(ui::TreeView& tree, data::Connection& connection) {
  tree.Clear();
  tree.SetImageList(ui::CheckPictures());
  const int off = ui::kUnchecked;
  auto add = [&](QTreeWidgetItem* parent, const QString& key, const QString& text) { return tree.Add(parent, key, text, off, off); };
  QTreeWidgetItem* root = add(nullptr, kRoot, kRoot);
  QTreeWidgetItem* templates = add(root, QStringLiteral("票据模板"), QStringLiteral("票据模板"));
  for (auto rs = connection.Execute(QStringLiteral("SELECT 票据种类 FROM 票据种类表 ORDER BY 排序")); !rs->Eof(); rs->MoveNext()) {
    const QString folder = rs->Fields().Item(0).Value().toString();
    add(templates, QStringLiteral("S_") + folder, folder);
  }
  for (auto rs = connection.Execute(QStringLiteral("SELECT 票据种类,票据模板名称 FROM 票据模板表 ORDER BY 票据种类")); !rs->Eof();
       rs->MoveNext()) {
    const QString name = rs->Fields().Item(1).Value().toString();
    QTreeWidgetItem* folder = tree.Node(QStringLiteral("S_") + rs->Fields().Item(0).Value().toString());
    add(folder ? folder : templates, QStringLiteral("T_") + name, name);  // a template without its folder row
  }
  QTreeWidgetItem* dataTables = add(root, QStringLiteral("资料表"), QStringLiteral("资料表"));
  for (auto rs = connection.Execute(QStringLiteral(
           "SELECT 表名 FROM (SELECT DISTINCT 表名, (SELECT TOP 1 ID FROM 资料总表 WHERE 表名=A.表名 AND 列名='ID') AS ID "
           "FROM 资料总表 AS A) AS B ORDER BY ID"));
       !rs->Eof(); rs->MoveNext()) {
    const QString name = rs->Fields().Item(0).Value().toString();
    add(dataTables, QStringLiteral("D_") + name, name);
  }
  add(root, QStringLiteral("出纳管理"), QStringLiteral("出纳管理"));
  QTreeWidgetItem* system = add(root, QStringLiteral("系统管理"), QStringLiteral("系统管理"));
  add(system, QStringLiteral("打印方案"), QStringLiteral("打印方案"));
  add(system, QStringLiteral("用户"), QStringLiteral("用户"));
  QTreeWidgetItem* other = add(root, QStringLiteral("其他"), QStringLiteral("其他"));
  for (const char* key : {"多票联查", "关联方案", "过滤方案", "数据排序"})
    add(other, QString::fromUtf8(key), QString::fromUtf8(key));
  root->setExpanded(true);
}

QStringList PruneNewAccount(const ui::TreeView& tree, data::Connection& connection) {
  QStringList failures;
  const QStringList tableList = TableNames(connection);
  const QSet<QString> tables(tableList.begin(), tableList.end());
  const QTreeWidgetItem* root = tree.Node(kRoot);
  if (root && tree.Image(root) == ui::kUnchecked) {
    for (const QString& table : tableList) {
      if (!IsRecordTable(table)) continue;
      if (data::IsValidSqlName(table))
        RunItem(connection, {QStringLiteral("DROP TABLE ") + data::SqlName(table)}, table, failures);
      else
        failures << table;
    }
    for (const char* table : kClearedTables) {
      const QString name = QString::fromUtf8(table);
      QStringList statements = {QStringLiteral("DELETE * FROM ") + data::SqlName(name)};
      if (name == QStringLiteral("出纳凭证")) statements.prepend(kUntickAll);
      RunItem(connection, statements, name, failures);
    }
    RunItem(connection, {kOtherUsers}, QStringLiteral("用户"), failures);
    return failures;
  }
  for (QTreeWidgetItem* node : tree.Nodes()) {
    if (tree.Image(node) != ui::kUnchecked) continue;
    QStringList statements;
    try {
      statements = NodeStatements(ui::TreeView::Key(node), node->text(0), tables);
    } catch (const data::DataError& e) {  // a name no statement can hold
      failures << QStringLiteral("%1：%2").arg(node->text(0), e.description());
      continue;
    }
    if (!statements.isEmpty()) RunItem(connection, statements, node->text(0), failures);
  }
  return failures;
}

}  // namespace frame
