/*
 * Decides which elements get a column in a template's bill tables and of what type, and writes the
 * SQL that creates the tables and adds the columns. The functions build on one another: ColumnType
 * asks IsQueryable first, and AddQueryColumnStatement asks ColumnType, so an element without a
 * column ends as an empty statement. Table and column names pass through SqlName on their way into
 * the SQL.
 */
#include "template/model/query_columns.h"

#include "platform/data/sql_quote.h"
#include "template/model/element_kinds.h"

namespace template_model {

const QStringList& BillManagementColumns() {
  static const QStringList columns{QStringLiteral("票据号码"), QStringLiteral("出票"), QStringLiteral("报销"),
                                   QStringLiteral("核销"), QStringLiteral("作废")};
  return columns;
}

bool IsQueryable(const ElementRow& row) {
  const QString kind = row.Kind();
  if (kind == k直线 || kind == k矩形 || kind == k按钮) return false;
  // Any number other than 0 gives the label a column; a missing or unreadable setting counts as 0.
  if (kind == k标签) return row.Number(QStringLiteral("MT9")).value_or(0) != 0;
  if (kind == k图片) return row.Number(QStringLiteral("MT6")).value_or(0) != 0;
  return true;
}

std::optional<QueryColumnType> ColumnType(const ElementRow& row) {
  if (!IsQueryable(row)) return std::nullopt;
  const QString kind = row.Kind();
  // The fallback of 3 makes a date without a readable MT1 a Time column.
  const double mt1 = row.NumberOr(QStringLiteral("MT1"), kind == k日期 ? 3 : 0);
  // A date with MT1 above 3 matches none of the rules below and ends as TEXT(255).
  if (kind == k日期 && mt1 <= 3) return QueryColumnType::Time;
  if (kind == k图片 && row.NumberOr(QStringLiteral("MT5"), 0) == 1) return QueryColumnType::OLEObject;
  // Must stand before the Double rule, which would also match an MT1 of 13.
  if (kind == k表格 || ((kind == k编辑框 || kind == k标签) && mt1 == 13)) return QueryColumnType::Memo;
  if (kind == k金额明细 || (kind == k间隔框 && mt1 == 0) || (kind == k编辑框 && mt1 != 0 && mt1 != 10) ||
      (kind == k标签 && mt1 != 0))
    return QueryColumnType::Double;
  return QueryColumnType::Text;
}

QString ColumnTypeText(QueryColumnType type) {
  switch (type) {
    case QueryColumnType::Time: return QStringLiteral("Time");
    case QueryColumnType::OLEObject: return QStringLiteral("OLEObject");
    case QueryColumnType::Memo: return QStringLiteral("MEMO");
    case QueryColumnType::Double: return QStringLiteral("DOUBLE");
    case QueryColumnType::Text: break;
  }
  return QStringLiteral("TEXT(255)");
}

QString QueryTableName(const QString& prefix, const QString& templateName) {
  // Prefix and template name are joined first and quoted as one name.
  return data::SqlName(prefix + QLatin1Char('_') + templateName);
}

QStringList CreateQueryTableStatements(const QString& templateName) {
  QStringList statements;
  for (const QString& prefix : {kRecordPrefix, kBatchPrefix})
    statements << QStringLiteral("CREATE TABLE %1 (ID AUTOINCREMENT,PRIMARY KEY (ID))").arg(QueryTableName(prefix, templateName));
  return statements;
}

QString AddQueryColumnStatement(const QString& prefix, const QString& templateName, const ElementRow& row) {
  const std::optional<QueryColumnType> type = ColumnType(row);
  // The caller has to skip the empty text, which is no statement to run.
  if (!type) return QString();
  return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
      .arg(QueryTableName(prefix, templateName), data::SqlName(row.Name()), ColumnTypeText(*type));
}

}  // namespace template_model
