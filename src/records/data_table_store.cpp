/*
 * Reads and changes the user data tables of an account set together with 资料总表, the catalogue that
 * describes them. A user table has a catalogue row for each column, and its ID row also stands for
 * the table as a whole: tab order and table protection are read from there. The readers turn rows
 * into plain values, with Null becoming an empty text, 0 or false. The operations that take a new
 * name check it first, then run their statements in one transaction; an exception leaves before
 * Commit, so catalogue and tables stay in step.
 */
#include "records/data_table_store.h"

#include "library/library_sql.h"
#include "platform/automation/variant.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "records/category_tree.h"
#include "records/record_source.h"

namespace records {

using automation::Variant;
using data::SqlName;
using data::SqlText;

namespace {

QString TextOf(const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }
// Null and Empty count as false, so a catalogue flag that was never filled in reads as off.
bool TrueOf(const Variant& value) { return !value.isNull() && !value.isEmpty() && value.toBool(); }

// The catalogue rows of a table (and of one column).
QString OfTable(const QString& table) { return QStringLiteral(" WHERE 表名=") + SqlText(table); }
// Like OfTable it begins with a space, so it can be appended directly to a statement.
QString OfColumn(const QString& table, const QString& column) {
  return OfTable(table) + QStringLiteral(" AND 列名=") + SqlText(column);
}

// Turns the reason into a DataError, so callers of the store get a bad name reported the same way
// as a failed statement. It is called before the transaction is opened.
void Refuse(const QString& name) {
  const QString why = NameRefusal(name);
  if (!why.isEmpty()) throw data::DataError(0, why);
}

}  // namespace

// The prefix is joined on before quoting, so that prefix and name form one quoted identifier.
QString DataTableSql(const QString& table) { return SqlName(QStringLiteral("资料表_") + table); }

// The tests run in order and the first that fails gives the reason. Column names go through the
// same tests, so they keep to the shorter length too, although they carry no prefix.
QString NameRefusal(const QString& name) {
  // The table's name in the account set carries the prefix 资料表_ within Jet's 64 characters.
  const qsizetype longest = 64 - QStringLiteral("资料表_").size();
  // Must stay ahead of the next test, since front() may not be called on an empty string. A name
  // made only of spaces is refused here as well.
  if (name.trimmed().isEmpty()) return QStringLiteral("名称不能为空！");
  if (name.front().isSpace()) return QStringLiteral("名称不能以空格开头！");
  // The prefix has 4 characters, which leaves 60: a name of 60 characters passes and one of 61 is
  // refused.
  if (name.size() > longest) return QStringLiteral("名称不能超过%1个字符，不能用作表名或列名！").arg(longest);
  for (const QChar c : name) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return QStringLiteral("名称含有控制字符，不能用作表名或列名！");
    if (QStringLiteral(".!`[]").contains(c))
      return QStringLiteral("名称“%1”含有“%2”，不能用作表名或列名！").arg(name, QString(c));
  }
  // The last word is with the rule that SqlName's quoting relies on, applied to the full prefixed
  // name.
  if (!data::IsValidSqlName(QStringLiteral("资料表_") + name)) return QStringLiteral("名称不能用作表名或列名！");
  return {};
}

void EnsureCategoryColumn(data::Connection& account) {
  // The restrictions are catalogue, schema and table name in that order; the two empty ones do not
  // restrict.
  const auto columns = account.OpenSchema(data::adSchemaColumns, {Variant(), Variant(), Variant(QStringLiteral("资料总表"))});
  for (; !columns->Eof(); columns->MoveNext())
    if (TextOf(columns->Fields().Item(QStringLiteral("COLUMN_NAME")).Value()) == QStringLiteral("分类")) return;
  // Reached only when no column matched, so a repeated call changes nothing. ReadTableCategory
  // names 分类 in its condition and would fail without the column.
  account.Execute(QStringLiteral("ALTER TABLE [资料总表] ADD COLUMN [分类] bit"));
}

std::vector<DataTableTab> ReadTabs(data::Connection& account) {
  std::vector<DataTableTab> tabs;
  // The ID row exists once per table, so filtering on it gives one tab for each table instead of
  // one for each column.
  const auto rows = account.Execute(
      QStringLiteral("SELECT 表名,保护 FROM 资料总表 WHERE 列名='ID' AND (表排序 is not null) ORDER BY 表排序"));
  for (; !rows->Eof(); rows->MoveNext())
    tabs.push_back({TextOf(rows->Fields().Item(0).Value()), TrueOf(rows->Fields().Item(1).Value())});
  return tabs;
}

QString ReadTableCategory(data::Connection& account, const QString& table) {
  // Several columns may be flagged; the lowest 排序 wins and the catalogue ID settles a tie.
  const auto rows = account.Execute(QStringLiteral("SELECT 列名 FROM 资料总表") + OfTable(table) +
                                    QStringLiteral(" AND 分类<>0 ORDER BY 排序,ID"));
  return rows->Eof() ? QString() : TextOf(rows->Fields().Item(0).Value());
}

QStringList ReadCategoryValues(data::Connection& account, const QString& table, const QString& column) {
  QStringList values;
  const auto rows = account.Execute(QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(SqlName(column), DataTableSql(table)));
  for (; !rows->Eof(); rows->MoveNext()) {
    const Variant value = rows->Fields().Item(0).Value();
    if (!value.isNull()) values << NodeText(value);
  }
  return values;
}

QString ReadTableOrder(data::Connection& account, const QString& table) {
  std::vector<std::pair<QString, QString>> keys;
  // Sort keys refer to the catalogue row by its ID and not by column name, so a key survives a
  // renamed column. For a deleted row the inner SELECT gives Null, which becomes an empty name for
  // OrderClause to skip. ORDER BY ID keeps the keys in their stored sequence, first key first.
  const auto rows = account.Execute(
      QStringLiteral("SELECT (SELECT 列名 FROM 资料总表 WHERE ID=列名ID) AS 列名,排序 FROM 资料排序") + OfTable(table) +
      QStringLiteral(" ORDER BY ID"));
  for (; !rows->Eof(); rows->MoveNext())
    keys.emplace_back(TextOf(rows->Fields().Item(0).Value()), TextOf(rows->Fields().Item(1).Value()));
  return OrderClause(keys);
}

std::vector<DataTableColumn> ReadTableColumns(data::Connection& account, const QString& table) {
  std::vector<DataTableColumn> columns;
  const auto rows = account.Execute(QStringLiteral("SELECT 列名,列宽,显示,无重复 FROM 资料总表") + OfTable(table) +
                                    QStringLiteral(" ORDER BY 排序 ASC"));
  for (; !rows->Eof(); rows->MoveNext()) {
    const Variant width = rows->Fields().Item(1).Value();
    columns.push_back({TextOf(rows->Fields().Item(0).Value()), width.isNull() || width.isEmpty() ? 0.0 : width.toDouble(),
                       TrueOf(rows->Fields().Item(2).Value()), TrueOf(rows->Fields().Item(3).Value())});
  }
  return columns;
}

double ReadDataRowHeight(data::Connection& account) {
  const auto rows = account.Execute(QStringLiteral("SELECT 资料表行高 FROM 账套设置"));
  if (rows->Eof()) return 0;
  const Variant value = rows->Fields().Item(0).Value();
  return value.isNull() || value.isEmpty() ? 0 : value.toDouble();
}

void StoreDataRowHeight(data::Connection& account, double pixels) {
  // There is no WHERE because the height belongs to the whole account set. The number is written
  // with a decimal point whatever the user's locale, as SQL needs.
  account.Execute(QStringLiteral("UPDATE 账套设置 SET 资料表行高=%1").arg(pixels));
}

void StoreColumnWidth(data::Connection& account, const QString& table, const QString& column, double pixels) {
  account.Execute(QStringLiteral("UPDATE 资料总表 SET 列宽=%1").arg(pixels) + OfColumn(table, column));
}

bool ColumnUnique(data::Connection& account, const QString& table, const QString& column) {
  const auto rows = account.Execute(QStringLiteral("SELECT 无重复 FROM 资料总表") + OfColumn(table, column));
  return !rows->Eof() && TrueOf(rows->Fields().Item(0).Value());
}

bool TableNameTaken(data::Connection& account, const QString& name) {
  // Letter case does not count, as in Jet; the statement folds both sides.
  return library::HasRow(account, QStringLiteral("SELECT 表名 FROM 资料总表 WHERE LCase(表名)=LCase(%1)").arg(SqlText(name)));
}

// The flag on the ID row is the one that counts for the table.
bool TableProtected(data::Connection& account, const QString& table) { return ColumnProtected(account, table, QStringLiteral("ID")); }

bool ColumnProtected(data::Connection& account, const QString& table, const QString& column) {
  const auto rows = account.Execute(QStringLiteral("SELECT 保护 FROM 资料总表") + OfColumn(table, column));
  return !rows->Eof() && TrueOf(rows->Fields().Item(0).Value());
}

void SetTableProtection(data::Connection& account, const QString& table, bool protect) {
  // The condition names only the table, so this also overwrites the flags of single columns, in
  // both directions.
  account.Execute(QStringLiteral("UPDATE 资料总表 SET 保护=%1").arg(protect ? 1 : 0) + OfTable(table));
}

// The ID row gets 显示 0 and 排序 0, so it is hidden and sorts ahead of later columns. With three tabs
// numbered 0 to 2, tabCount is 3 and the new tab comes last.
void CreateDataTable(data::Connection& account, const QString& name, int tabCount) {
  Refuse(name);
  library::Transaction transaction(account);
  account.Execute(QStringLiteral("INSERT INTO 资料总表(表名,列名,显示,排序,表排序) VALUES (%1,'ID','0','0','%2')")
                      .arg(SqlText(name), QString::number(tabCount)));
  account.Execute(QStringLiteral("CREATE TABLE %1 (ID AUTOINCREMENT,PRIMARY KEY (ID))").arg(DataTableSql(name)));
  transaction.Commit();
}

// The table is renamed by copying it under the new name and dropping the old one. The copy must be
// complete before the DROP, which destroys the source.
void RenameDataTable(data::Connection& account, const QString& from, const QString& to) {
  Refuse(to);
  library::Transaction transaction(account);
  account.Execute(QStringLiteral("UPDATE 资料总表 SET 表名=%1").arg(SqlText(to)) + OfTable(from));
  account.Execute(QStringLiteral("SELECT * INTO %1 FROM %2").arg(DataTableSql(to), DataTableSql(from)));
  // SELECT INTO copies fields and rows but no indexes, so the primary key has to be added again.
  account.Execute(QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (ID)").arg(DataTableSql(to)));
  account.Execute(QStringLiteral("DROP TABLE %1").arg(DataTableSql(from)));
  // Both names go in through one arg call, so a "%1" typed inside a name is not taken for a
  // marker.
  account.Execute(QStringLiteral("UPDATE 模板明细表 SET 关联表名=%1 WHERE 关联表名=%2").arg(SqlText(to), SqlText(from)));
  transaction.Commit();
}

void CopyDataTable(data::Connection& account, const QString& source, const QString& name, bool withRows, int tabCount) {
  Refuse(name);
  library::Transaction transaction(account);
  // Autonumbers start at 1, so ID=0 matches no row and only the columns are copied.
  account.Execute(QStringLiteral("SELECT * INTO %1 FROM %2").arg(DataTableSql(name), DataTableSql(source)) +
                  (withRows ? QString() : QStringLiteral(" WHERE ID=0")));
  // The catalogue's own ID is not in the list, so the source's IDs are not carried over. The
  // column flags, 保护 included, come along, and tabCount is written to every copied row.
  account.Execute(QStringLiteral("INSERT INTO 资料总表 SELECT %1 AS 表名,列名,显示,无重复,列宽,排序,保护,'%2' AS 表排序 "
                                 "FROM 资料总表")
                      .arg(SqlText(name), QString::number(tabCount)) +
                  OfTable(source));
  transaction.Commit();
}

void DropDataTable(data::Connection& account, const QString& name) {
  library::Transaction transaction(account);
  account.Execute(QStringLiteral("DROP TABLE %1").arg(DataTableSql(name)));
  account.Execute(QStringLiteral("DELETE * FROM 资料总表") + OfTable(name));
  transaction.Commit();
}

void AddDataColumn(data::Connection& account, const QString& table, const QString& column) {
  Refuse(column);
  library::Transaction transaction(account);
  // The selected values are constants and one subquery, so the outer table only supplies a row to
  // hang them on; without TOP 1 a row would be inserted for every catalogue row. A table with only
  // its ID row has the maximum 0, so its first column gets 1.
  account.Execute(QStringLiteral("INSERT INTO 资料总表 SELECT TOP 1 %1 AS 表名,%2 AS 列名,"
                                 "(SELECT MAX(排序)+1 FROM 资料总表 WHERE 表名=%1) AS 排序 FROM 资料总表")
                      .arg(SqlText(table), SqlText(column)));
  account.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT(255)").arg(DataTableSql(table), SqlName(column)));
  transaction.Commit();
}

// The new column is added, filled from the old one and only then is the old one dropped; another
// order would lose the values. The new column is TEXT(255) whatever the old one was.
void RenameDataColumn(data::Connection& account, const QString& table, const QString& from, const QString& to) {
  Refuse(to);
  const QString rows = DataTableSql(table);
  library::Transaction transaction(account);
  account.Execute(QStringLiteral("UPDATE 资料总表 SET 列名=%1").arg(SqlText(to)) + OfColumn(table, from));
  account.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT(255)").arg(rows, SqlName(to)));
  account.Execute(QStringLiteral("UPDATE %1 SET %2=%3").arg(rows, SqlName(to), SqlName(from)));
  account.Execute(QStringLiteral("ALTER TABLE %1 DROP %2").arg(rows, SqlName(from)));
  // The table name is part of the condition because other tables may have a column of the same
  // name.
  account.Execute(QStringLiteral("UPDATE 模板明细表 SET 关联列名=%1 WHERE 关联表名=%2 AND 关联列名=%3")
                      .arg(SqlText(to), SqlText(table), SqlText(from)));
  transaction.Commit();
}

void DropDataColumn(data::Connection& account, const QString& table, const QString& column) {
  library::Transaction transaction(account);
  account.Execute(QStringLiteral("ALTER TABLE %1 DROP %2").arg(DataTableSql(table), SqlName(column)));
  account.Execute(QStringLiteral("DELETE * FROM 资料总表") + OfColumn(table, column));
  transaction.Commit();
}

QStringList ReadOrderList(data::Connection& account, bool folders) {
  return library::FirstColumn(account, folders ? QStringLiteral("select 票据种类 FROM 票据种类表  ORDER BY 排序 ASC")
                                               : QStringLiteral("select 表名 FROM 资料总表 WHERE 列名='ID' ORDER BY 表排序"));
}

void SaveOrderList(data::Connection& account, bool folders, const QStringList& names) {
  library::Transaction transaction(account);
  // The position in the list becomes the stored order, so the caller has to pass the complete
  // list; names left out keep their old numbers.
  for (int i = 0; i < names.size(); ++i) {
    if (folders)
      account.Execute(QStringLiteral("UPDATE 票据种类表 SET 排序=%1 WHERE 票据种类=%2").arg(i).arg(SqlText(names[i])));
    else
      account.Execute(QStringLiteral("UPDATE 资料总表 SET 表排序=%1 WHERE 表名=%2 AND 列名='ID'").arg(i).arg(SqlText(names[i])));
  }
  transaction.Commit();
}

// The comparison is exact, letter case included. For the column "a", "b", "b" and the text "b",
// indexOf gives 1 and the result is row 2.
int FirstDuplicateRow(const QStringList& column, const QString& text) {
  const int at = int(column.indexOf(text));
  return at < 0 ? 0 : at + 1;
}

}  // namespace records
