/*
 * Turns the values of one stored-bill column into node texts, and a clicked node's text back into
 * a filter condition. ReadNodeTexts runs the DISTINCT query and shortens dates to days;
 * TreeCondition later has only that text and the column type to work from, so both directions must
 * agree on the day format.
 */
#include "records/category_tree.h"

#include <QDate>
#include <QLocale>
#include <QSet>

#include "platform/automation/conversions.h"
#include "platform/data/jet_types.h"
#include <cmath>
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace records {

using automation::Variant;

namespace {

// Serves both the node texts and the # literals of the condition; DayOf must be able to read it
// back.
const QString kDay = QStringLiteral("yyyy-MM-dd");

namespace T = data::AdoType;

bool IsNumberType(int type) {
  return type == T::SmallInt || type == T::Integer || type == T::Single || type == T::Double || type == T::Currency ||
         type == T::Numeric || type == T::UnsignedTinyInt;
}

bool IsDateType(int type) { return type == T::Date; }

bool IsTextType(int type) { return type == T::VarWChar || type == T::LongVarWChar; }

// The day a date text names: "2026-03-01", "2026-03-01 08:30:00", "2026/3/1".
std::optional<QDate> DayOf(const QString& text) {
  // The whole part of the parsed number counts days from 1899-12-30 and the fraction is the time:
  // 2026-03-01 08:30 is about 46082.354, floor gives 46082, which is 2026-03-01 again.
  const std::optional<double> date = automation::ParseDate(text.trimmed());
  if (!date) return std::nullopt;
  return QDate(1899, 12, 30).addDays(qint64(std::floor(*date)));
}

}  // namespace

QString DistinctValuesQuery(const QString& column, const QString& templateName) {
  // The prefix is joined before quoting, so SqlName brackets the table name as one piece.
  return QStringLiteral("SELECT DISTINCT %1 FROM %2")
      .arg(data::SqlName(column), data::SqlName(QStringLiteral("票据查询_") + templateName));
}

QString NodeText(const Variant& value) {
  if (value.isDate()) return QDate(1899, 12, 30).addDays(qint64(std::floor(value.toDouble()))).toString(kDay);
  return value.toString();
}

std::vector<QString> ReadNodeTexts(data::Connection& account, const QString& column, const QString& templateName) {
  const auto rows = account.Execute(DistinctValuesQuery(column, templateName));
  const bool dates = IsDateType(rows->Fields().Item(0).Type());
  std::vector<QString> texts;
  QSet<QString> seen;
  for (; !rows->Eof(); rows->MoveNext()) {
    const Variant value = rows->Fields().Item(0).Value();
    if (value.isNull() || value.isEmpty()) continue;
    QString text = NodeText(value);
    // A date column's value may arrive as something other than a date; its text is then cut to the
    // day here, and one that DayOf cannot read stays as it is.
    if (dates && !value.isDate()) {
      if (const std::optional<QDate> day = DayOf(text)) text = day->toString(kDay);
    }
    if (seen.contains(text)) continue;
    seen.insert(text);
    texts.push_back(text);
  }
  return texts;
}

QString TreeCondition(const QString& column, int fieldType, const QString& nodeText, const QString& previous) {
  const QString name = data::SqlName(column);
  if (IsNumberType(fieldType)) {
    bool ok = false;
    // The C locale keeps the decimal point independent of the user's regional settings.
    const double number = QLocale::c().toDouble(nodeText.trimmed(), &ok);
    if (!ok) return previous;
    return name + QLatin1Char('=') + automation::NumberToString(number);
  }
  if (IsDateType(fieldType)) {
    const std::optional<QDate> day = DayOf(nodeText);
    if (!day) return previous;
    // The upper bound is exclusive: node 2026-03-01 gives >=#2026-03-01# AND <#2026-03-02#, which
    // takes in 08:30 that day but not the next midnight.
    return QStringLiteral("%1>=#%2# AND %1<#%3#").arg(name, day->toString(kDay), day->addDays(1).toString(kDay));
  }
  if (IsTextType(fieldType)) return name + QLatin1Char('=') + data::SqlText(nodeText);
  return previous;
}

}  // namespace records
