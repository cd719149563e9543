#include "records/summary_sql.h"

#include <QRegularExpression>

#include "platform/data/sql_quote.h"
#include "records/record_caption.h"

namespace records {

namespace {

// The closing clause the window's sort order gives (record_source's OrderClause): only that shape
// is cut, so an " ORDER BY " inside a filter's text literal stays where it is.
QString WithoutClosingOrderBy(const QString& source) {
  static const QRegularExpression closing(
      QStringLiteral(R"( ORDER BY (ID ASC|\[[^\]]*\] (ASC|DESC)(,\[[^\]]*\] (ASC|DESC))*)$)"));
  const QRegularExpressionMatch match = closing.match(source);
  return match.hasMatch() ? source.left(match.capturedStart()) : source;
}

// What a 合计 adds of a column: its values, or, for a column shown to fixed places, each value as
// shown, through Format (which rounds the decimal value half away from zero, as the bills print it):
// 1448.225 adds as 1448.23.
QString SummedValue(const QHash<QString, int>& shownPlaces, const QString& name) {
  const QString column = data::SqlName(name);
  const auto places = shownPlaces.constFind(name);
  if (places == shownPlaces.cend() || *places < 0) return column;
  const QString pattern = *places > 0 ? QStringLiteral("0.") + QString(std::min(*places, 15), QLatin1Char('0')) : QStringLiteral("0");
  return QStringLiteral("IIF(%1 IS NULL,NULL,FORMAT(%1,%2))").arg(column, data::SqlText(pattern));
}

QString ConditionOf(const QString& itemSel) {
  for (const QString& lead : {QStringLiteral(" WHERE "), QStringLiteral(" AND ")})
    if (itemSel.startsWith(lead)) return itemSel.mid(lead.size());
  return itemSel.trimmed();
}

}  // namespace

QString SummarySource(const SummaryInput& input) {
  const QString base = WithoutClosingOrderBy(input.recordSource);
  QStringList conditions;
  if (!input.ItemSel.isEmpty()) conditions << ConditionOf(input.ItemSel);
  // A bill never marked holds Null in 作废, and Null<>'√' is not true: such bills must stay.
  if (ModeWord(input.windowCaption) == k票据管理)
    conditions << QStringLiteral("(") + data::SqlName(QStringLiteral("作废")) + QStringLiteral(" IS NULL OR ") +
                      data::SqlName(QStringLiteral("作废")) + QStringLiteral("<>") + data::SqlText(QStringLiteral("√")) +
                      QStringLiteral(")");
  if (conditions.isEmpty()) return base;
  if (conditions.size() == 1 && input.ItemSel.startsWith(QStringLiteral(" WHERE ")) &&
      !base.contains(QStringLiteral(" UNION ")))
    return base + input.ItemSel;
  // The window's own WHERE may hold a bare OR, and a lookup's WHERE would bind to its last part
  // only; so the source becomes a derived table and the conditions apply to all of it.
  return QStringLiteral("SELECT * FROM (") + base + QStringLiteral(") WHERE ") + conditions.join(QStringLiteral(" AND "));
}

std::optional<SummaryResult> BuildSummarySql(const SummaryInput& input, const QHash<QString, int>& shownPlaces) {
  QStringList aggregates;
  QString groupColumn;
  bool grouped = false;
  for (const SummaryRow& row : input.rows) {
    if (!row.汇总类型.isEmpty()) {
      const QString column = data::SqlName(row.列名);
      const QString alias = data::SqlName(row.列名 + QLatin1Char('_') + row.汇总类型);
      // 统计 and <无> both count every row (the IIF never yields Null), as text.
      aggregates << (row.汇总类型 == k合计 ? QStringLiteral("SUM(%1) AS %2").arg(SummedValue(shownPlaces, row.列名), alias)
                                           : QStringLiteral("CSTR(COUNT(IIF(%1 IS NULL,0,1))) AS %2").arg(column, alias));
    }
    if (row.分组) {
      groupColumn = data::SqlName(row.列名);
      grouped = true;
    }
  }
  if (aggregates.isEmpty() && !grouped) return std::nullopt;

  SummaryResult result;
  const QString from = QStringLiteral(" FROM (") + SummarySource(input) + QStringLiteral(")");
  const QString sel = (grouped ? QStringList{groupColumn} + aggregates : aggregates).join(QLatin1Char(','));
  if (!grouped) {
    result.MySum = QStringLiteral("SELECT ") + sel + from;
  } else {
    result.MyGroup = QStringLiteral(" GROUP BY ") + groupColumn;
    result.MySum = QStringLiteral("SELECT ") + sel + from + result.MyGroup;
    // The total row: the grouping column reads 合计, the aggregates run over the whole source.
    // A grouping without aggregates lists the groups alone: a total row would have nothing to total.
    if (!aggregates.isEmpty())
      result.MySum += QStringLiteral(" UNION ALL SELECT ") +
                      (QStringList{data::SqlText(k合计) + QStringLiteral(" AS ") + groupColumn} + aggregates)
                          .join(QLatin1Char(',')) +
                      from;
  }

  if (ModeWord(input.windowCaption) == k多票联查) {
    const QStringList items = input.MyFiledSet.split(QLatin1Char('|'));
    QStringList taken;
    for (qsizetype k = 0; k < items.size() && k < qsizetype(input.rows.size()); ++k)
      if (!input.rows[size_t(k)].汇总类型.isEmpty()) taken << items[k];
    if (!taken.isEmpty()) result.MostFiledset = taken.join(QLatin1Char('|'));
  }
  return result;
}

QString SelectedIdsCondition(const std::vector<long>& ids, const QString& recordSource) {
  if (ids.empty()) return QString();
  QStringList numbers;
  for (const long id : ids) numbers << QString::number(id);
  // IN rather than a chain of ORs: SQLite refuses expressions nested deeper than 1000 levels, which a
  // selection of a thousand bills would reach.
  const bool hasWhere = WithoutClosingOrderBy(recordSource).contains(QStringLiteral(" WHERE "));
  return (hasWhere ? QStringLiteral(" AND (") : QStringLiteral(" WHERE (")) + QStringLiteral("ID IN (") +
         numbers.join(QLatin1Char(',')) + QStringLiteral("))");
}

}  // namespace records
