#pragma once
// The user data tables "[资料表_" + name + "]" and their catalogue 资料总表 on an account set,
// without widgets: what the data-table window reads to show a table, and the structure
// operations it runs. Each structure operation is one transaction: the catalogue, the table and
// the template links change together or not at all, and a failure throws with what failed.
// Every name and value goes into the statements through SqlName / SqlText.

#include <QString>
#include <QStringList>
#include <vector>

namespace data {
class Connection;
}

namespace records {

struct DataTableTab {
  QString name;
  bool protectedTable = false;  // 保护 of the table's ID row: the tab shows icon 303
};

struct DataTableColumn {
  QString name;
  double width = 0;  // pixels
  bool shown = true;
  bool unique = false;
};

// "[资料表_name]"; throws for a name SqlName refuses.
QString DataTableSql(const QString& table);

// Why a typed table or column name cannot be used, or empty when it can: brackets and control
// characters have no quoting in Jet names; a quote is fine (values are doubled).
QString NameRefusal(const QString& name);

// Adds the column 分类 to 资料总表 when an older account set lacks it.
void EnsureCategoryColumn(data::Connection& account);

// The tabs: the ID rows with a 表排序, in that order.
std::vector<DataTableTab> ReadTabs(data::Connection& account);
// The table's first category column, empty when it has none.
QString ReadTableCategory(data::Connection& account, const QString& table);
// The distinct values of the column as node texts, in the order read; Null gives none.
QStringList ReadCategoryValues(data::Connection& account, const QString& table, const QString& column);
// " ORDER BY …" from 资料排序 (" ORDER BY ID ASC" without keys); keys whose catalogue row is
// gone are skipped.
QString ReadTableOrder(data::Connection& account, const QString& table);
// The catalogue rows of the table by 排序, the ID row first.
std::vector<DataTableColumn> ReadTableColumns(data::Connection& account, const QString& table);
// 账套设置.资料表行高 in pixels.
double ReadDataRowHeight(data::Connection& account);
void StoreDataRowHeight(data::Connection& account, double pixels);
void StoreColumnWidth(data::Connection& account, const QString& table, const QString& column, double pixels);
bool ColumnUnique(data::Connection& account, const QString& table, const QString& column);

// The name test: a catalogued table of that name in any letter case.
bool TableNameTaken(data::Connection& account, const QString& name);
bool TableProtected(data::Connection& account, const QString& table);
bool ColumnProtected(data::Connection& account, const QString& table, const QString& column);
// 保护 on every catalogue row of the table.
void SetTableProtection(data::Connection& account, const QString& table, bool protect);

// The structure operations; `tabCount` is the new table's 表排序.
void CreateDataTable(data::Connection& account, const QString& name, int tabCount);
// The catalogue, the table (rows and autonumber kept) and the templates' 关联表名 follow.
void RenameDataTable(data::Connection& account, const QString& from, const QString& to);
// The columns (and rows when `withRows`) and every catalogue row but 分类, 表排序 = tabCount.
void CopyDataTable(data::Connection& account, const QString& source, const QString& name, bool withRows, int tabCount);
void DropDataTable(data::Connection& account, const QString& name);
// A TEXT(255) column at the catalogue's end of the table.
void AddDataColumn(data::Connection& account, const QString& table, const QString& column);
// The catalogue row keeps its place and flags; the values move; the templates' 关联列名 follow.
void RenameDataColumn(data::Connection& account, const QString& table, const QString& from, const QString& to);
void DropDataColumn(data::Connection& account, const QString& table, const QString& column);

// The reorder dialog's lists: the folders of 票据种类表 by 排序, or the data tables by 表排序
// (also those without one), and the order written back as 0, 1, 2, …
QStringList ReadOrderList(data::Connection& account, bool folders);
void SaveOrderList(data::Connection& account, bool folders, const QStringList& names);

// The first row (1-based) of `column` whose whole text equals `text`, 0 for none.
int FirstDuplicateRow(const QStringList& column, const QString& text);

}  // namespace records
