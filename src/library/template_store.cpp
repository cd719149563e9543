#include "library/template_store.h"

#include <algorithm>

#include "library/field_values.h"
#include "library/library_sql.h"
#include "platform/data/connection.h"
#include "platform/data/jet_functions.h"
#include "platform/data/recordset.h"
#include "platform/data/schema_changes.h"
#include "platform/data/sql_quote.h"

namespace library {

namespace {

using data::SqlText;

// Tables that keep rows under a template's name without a relation to the template.
const char16_t* const kRowsByTemplateName[] = {u"查询排序", u"多票联查", u"汇总方案"};

// The columns of a template's row that the office sets on its own copy and a new definition of
// the template leaves as they are: the folder it keeps the template in, how its printer is set
// for the bill (the print settings window writes 打印机名称, 右移, 下移, 侧向 and 进纸位置
// together) and the layout of the stored-bill grid.
const char16_t* const kOfficeColumns[] = {u"票据种类", u"打印机名称", u"右移", u"下移", u"侧向", u"进纸位置", u"冻结列", u"行高"};

bool IsOfficeColumn(const QString& column) {
  return std::any_of(std::begin(kOfficeColumns), std::end(kOfficeColumns),
                     [&](const char16_t* office) { return column.compare(QString::fromUtf16(office), Qt::CaseInsensitive) == 0; });
}

void DropIfExists(data::Connection& connection, const QString& table) {
  if (TableExists(connection, table)) connection.Execute(QStringLiteral("DROP TABLE ") + data::SqlName(table));
}

// DeleteTemplate without a transaction of its own.
void DeleteTemplateRows(data::Connection& connection, const QString& name) {
  connection.Execute(QStringLiteral("DELETE * FROM 票据模板表 WHERE 票据模板名称=") + SqlText(name));  // its elements go with it
  for (const char16_t* table : kRowsByTemplateName)
    connection.Execute(QStringLiteral("DELETE * FROM %1 WHERE 票据模板名称=%2").arg(QString::fromUtf16(table), SqlText(name)));
  DropIfExists(connection, QStringLiteral("票据查询_") + name);
  DropIfExists(connection, QStringLiteral("批量套打_") + name);
}

// A record table copied under a new name, with its rows or (`emptyCopy`) as structure only,
// then given its key.
void CopyRecordTable(data::Connection& connection, const QString& prefix, const QString& from, const QString& to,
                     bool emptyCopy) {
  const QString source = data::SqlName(prefix + from);
  const QString target = data::SqlName(prefix + to);
  connection.Execute(QStringLiteral("SELECT * INTO %1 FROM %2%3")
                         .arg(target, source, emptyCopy ? QStringLiteral(" WHERE ID=0") : QString()));
  connection.Execute(QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (ID)").arg(target));
}

}  // namespace

namespace {

constexpr int kNameColumnWidth = 255;      // 票据种类 and 票据模板名称 are TEXT(255)
constexpr int kRecordTablePrefix = 5;      // "票据查询_", "批量套打_"
constexpr int kTableNameLength = 64;       // the longest table name
constexpr int kTemplateNameLength = kTableNameLength - kRecordTablePrefix;
constexpr int kShownNameLength = 24;       // a name quoted in a warning, so the box fits a screen

// The name as a warning quotes it: a long one is cut short.
QString Shown(const QString& name) {
  return name.size() <= kShownNameLength ? name : name.left(kShownNameLength) + QStringLiteral("…");
}

bool HasBracketOrControl(const QString& name) {
  for (const QChar c : name)
    if (c == u'[' || c == u']' || c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
  return false;
}

QString TooLong(const QString& what, int limit) {
  return QStringLiteral("%1不能超过%2个字符，请重新命名！").arg(what, QString::number(limit));
}

}  // namespace

QString FolderNameProblem(const QString& name) {
  if (name.size() > kNameColumnWidth) return TooLong(QStringLiteral("票夹名称"), kNameColumnWidth);
  if (HasBracketOrControl(name)) return QStringLiteral("名称\"%1\"不能含有方括号或控制字符，请重新命名！").arg(Shown(name));
  return QString();
}

QString TemplateNameProblem(const QString& name) {
  if (name.size() > kTemplateNameLength) return TooLong(QStringLiteral("票据名称"), kTemplateNameLength);
  if (HasBracketOrControl(name)) return QStringLiteral("名称\"%1\"不能含有方括号或控制字符，请重新命名！").arg(Shown(name));
  for (const QChar c : QStringLiteral(".!`"))
    if (name.contains(c))
      return QStringLiteral("票据名称\"%1\"含有\"%2\"：票据的记录表以票据名称命名，表名不能含有\".\"、\"!\"或\"`\"，请重新命名！")
          .arg(Shown(name), QString(c));
  return QString();
}

bool IsStorableName(const QString& name) { return !name.isEmpty() && TemplateNameProblem(name).isEmpty(); }

QString UnstorableNameMessage(const QString& name) { return TemplateNameProblem(name); }

QStringList FolderNames(data::Connection& connection) {
  return FirstColumn(connection, QStringLiteral("SELECT 票据种类 FROM 票据种类表 ORDER BY 排序 ASC"));
}

void AddFolder(data::Connection& connection, const QString& folder) {
  connection.Execute(QStringLiteral("INSERT INTO 票据种类表 SELECT %1 AS 票据种类, IIF((SELECT MAX(排序)+1 FROM 票据种类表) IS "
                                    "NULL,1,(SELECT MAX(排序)+1 FROM 票据种类表)) AS 排序 FROM 账套设置")
                         .arg(SqlText(folder)));
}

void RenameFolder(data::Connection& connection, const QString& oldName, const QString& newName) {
  connection.Execute(
      QStringLiteral("UPDATE 票据种类表 SET 票据种类=%1 WHERE 票据种类=%2").arg(SqlText(newName), SqlText(oldName)));
}

void DeleteFolder(data::Connection& connection, const QString& folder) {
  Transaction transaction(connection);
  for (const QString& name : TemplateNames(connection, folder)) DeleteTemplateRows(connection, name);
  connection.Execute(QStringLiteral("DELETE * FROM 票据种类表 WHERE 票据种类=") + SqlText(folder));
  transaction.Commit();
}

QStringList TemplateNames(data::Connection& connection, const QString& folder) {
  return FirstColumn(connection, QStringLiteral("SELECT 票据模板名称 FROM 票据模板表 WHERE 票据种类=%1 ORDER BY 票据模板名称 ASC")
                                     .arg(SqlText(folder)));
}

bool TemplateExists(data::Connection& connection, const QString& name) {
  return HasRow(connection, QStringLiteral("SELECT 票据模板名称 FROM 票据模板表 WHERE 票据模板名称=") + SqlText(name));
}

TemplateNameSet::TemplateNameSet(data::Connection& connection)
    : sorted_(FirstColumn(connection, QStringLiteral("SELECT 票据模板名称 FROM 票据模板表"))) {
  std::sort(sorted_.begin(), sorted_.end(), [](const QString& a, const QString& b) { return data::CompareJetText(a, b) < 0; });
}

bool TemplateNameSet::Contains(const QString& name) const {
  const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), name,
                                   [](const QString& a, const QString& b) { return data::CompareJetText(a, b) < 0; });
  return at != sorted_.end() && data::CompareJetText(*at, name) == 0;
}

QString FolderOfTemplate(data::Connection& connection, const QString& name) {
  const QStringList folders =
      FirstColumn(connection, QStringLiteral("SELECT 票据种类 FROM 票据模板表 WHERE 票据模板名称=") + SqlText(name));
  return folders.value(0);
}

void RenameTemplate(data::Connection& connection, const QString& oldName, const QString& newName) {
  Transaction transaction(connection);
  connection.Execute(QStringLiteral("UPDATE 票据模板表 SET 票据模板名称=%1 WHERE 票据模板名称=%2")
                         .arg(SqlText(newName), SqlText(oldName)));
  for (const char16_t* table : kRowsByTemplateName)
    connection.Execute(QStringLiteral("UPDATE %1 SET 票据模板名称=%2 WHERE 票据模板名称=%3")
                           .arg(QString::fromUtf16(table), SqlText(newName), SqlText(oldName)));
  for (const QString& prefix : {QStringLiteral("票据查询_"), QStringLiteral("批量套打_")}) {
    CopyRecordTable(connection, prefix, oldName, newName, false);
    connection.Execute(QStringLiteral("DROP TABLE ") + data::SqlName(prefix + oldName));
  }
  transaction.Commit();
}

void MoveTemplate(data::Connection& connection, const QString& name, const QString& folder) {
  connection.Execute(
      QStringLiteral("UPDATE 票据模板表 SET 票据种类=%1 WHERE 票据模板名称=%2").arg(SqlText(folder), SqlText(name)));
}

QString FreeCopyName(data::Connection& connection, const QString& name) {
  for (int n = 2;; ++n) {
    const QString copy = QStringLiteral("%1(%2)").arg(name, QString::number(n));
    if (!TemplateExists(connection, copy)) return copy;
  }
}

void CopyTemplate(data::Connection& connection, const QString& name, const QString& copy, const QString& folder) {
  Transaction transaction(connection);
  connection.Execute(
      QStringLiteral("INSERT INTO 票据模板表 SELECT %1 AS 票据种类,%2 AS 票据模板名称,背景图片,打印背景,缩放背景,模板图标,文件路径,"
                     "嵌入,空白背景,背景颜色,页宽,页高,像素宽,像素高,右移,下移,侧向,打印机名称,纸张大小,进纸位置,模板公式,模板代码,"
                     "冻结列,行高,模板版本,外来模板 FROM 票据模板表 WHERE 票据模板名称=%3")
          .arg(SqlText(folder), SqlText(copy), SqlText(name)));
  connection.Execute(
      QStringLiteral("INSERT INTO 模板明细表 SELECT %1 AS 票据模板名称,控件名称,M控件类型,M左边距,M顶边距,M宽度,M高度,M字体,M字体颜色,"
                     "M边框颜色,M背景颜色,M焦点颜色,M显示边框,M背景样式,M预置数据,M加锁,M只读,M可见,M启用,M必填,MT1,MT2,MT3,MT4,"
                     "MT5,MT6,MT7,MT8,MT9,MT10,MT11,MT12,MT13,MT14,MT15,MT16,MT17,MT18,MT19,MT20,MImage,p是否打印,p文本控制,"
                     "p字体,P字体颜色,p字符间隔,p文字方向,p宽度,p高度,p顶边距,p左边距,关联表名,关联列名,默认分组,分组,TAB,ZOrder,"
                     "回车转下一控件,新开票重置,运行代码,显示,列宽,排序 FROM 模板明细表 WHERE 票据模板名称=%2")
          .arg(SqlText(copy), SqlText(name)));
  CopyRecordTable(connection, QStringLiteral("票据查询_"), name, copy, true);
  CopyRecordTable(connection, QStringLiteral("批量套打_"), name, copy, true);
  transaction.Commit();
}

void ReplaceTemplateDefinition(data::Connection& connection, const FieldValues& row) {
  const QString name = row.Text(QStringLiteral("票据模板名称"));
  // Deleting the row would take the bill account and the linked schemes with it (the relations
  // cascade). So the new row is written as any imported row is (its defaults, its conversions)
  // under a name no template can have (no stored name holds a control character), then copied
  // over the stored row column by column, by name, but for the office's own columns.
  const QString scratch = QChar(0x01) + name;
  FieldValues written = row;
  written.Set(QStringLiteral("票据模板名称"), automation::Variant(scratch));
  AppendRow(connection, QStringLiteral("票据模板表"), written);
  QStringList assignments;
  for (const data::TableColumn& column : data::ReadTableColumns(connection.handle(), QStringLiteral("main"), QStringLiteral("票据模板表")))
    if (column.primaryKeyIndex == 0 && !IsOfficeColumn(column.name))
      assignments << QStringLiteral("%1=(SELECT %1 FROM 票据模板表 WHERE 票据模板名称=%2)").arg(data::SqlName(column.name), SqlText(scratch));
  connection.Execute(QStringLiteral("UPDATE 票据模板表 SET %1 WHERE 票据模板名称=%2").arg(assignments.join(QLatin1Char(',')), SqlText(name)));
  connection.Execute(QStringLiteral("DELETE * FROM 票据模板表 WHERE 票据模板名称=") + SqlText(scratch));
  connection.Execute(QStringLiteral("DELETE * FROM 模板明细表 WHERE 票据模板名称=") + SqlText(name));
}

void DeleteTemplate(data::Connection& connection, const QString& name) {
  Transaction transaction(connection);
  DeleteTemplateRows(connection, name);
  transaction.Commit();
}

}  // namespace library
