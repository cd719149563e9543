/*
 * Turns filter rows into the text of one Jet condition and judges whether single entries are
 * usable. Each row passes through the same steps: check the column name, translate the relation,
 * write the value in the form its column type needs, and join the piece to the text so far. The
 * first bad row ends the work with an error and no condition. Building and judging share one
 * translation of relation words and one list of comparisons, so both accept the same relations.
 */
#include "dialogs/filter_condition.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace dialogs {

namespace {

constexpr int kNumberType = 5;  // adDouble
constexpr int kDateType = 7;    // adDate

int ColumnType(const FilterColumns& columns, const QString& column) {
  for (const auto& [name, type] : columns)
    if (name == column) return type;
  return 0;  // a column the list does not hold is taken as text
}

QString RowError(int index, const QString& what) {
  return QStringLiteral("第%1行%2").arg(index + 1).arg(what);
}

// "2016-01-31", "2016/1/31" or "2016-1-31" as yyyy-mm-dd; empty when it is no date.
QString DateText(const QString& text) {
  // The whole text must be a date; a time after it makes it fail.
  static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})\\s*$"));
  const auto match = pattern.match(text);
  if (!match.hasMatch()) return {};
  const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
  // The pattern lets 2016-02-30 through, and isValid() refuses it. The year-first form reads the
  // same in a Jet date literal under any regional setting.
  return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

const QStringList& Comparisons() {
  static const QStringList comparisons{"=", ">", "<", ">=", "<=", "<>"};
  return comparisons;
}

}  // namespace

QString TranslateFilterWords(const QString& text) {
  // Longer words must come before those they contain. If 等于 came first, 大于等于 would turn into ">
  // =", which is no comparison. The replacements carry spaces, so callers trim before comparing.
  static const std::pair<const char16_t*, const char16_t*> words[] = {
      {u"且", u" AND "}, {u"或", u" OR "}, {u"不等于", u" <> "}, {u"大于等于", u" >= "},
      {u"小于等于", u" <= "}, {u"等于", u" = "}, {u"大于", u" > "}, {u"小于", u" < "},
  };
  QString result = text;
  for (const auto& [word, replacement] : words)
    result.replace(QString::fromUtf16(word), QString::fromUtf16(replacement));
  return result;
}

FilterCondition BuildFilterCondition(const QList<FilterRow>& rows, const FilterColumns& columns,
                                     const QList<int>& numbers) {
  QString condition;
  for (int index = 0; index < rows.size(); ++index) {
    const FilterRow& row = rows[index];
    // Entries in numbers start at 1 and RowError adds 1 again, hence the subtraction: with numbers
    // {1, 4} the second row is reported as row 4.
    const int i = index < numbers.size() ? numbers[index] - 1 : index;
    if (!data::IsValidSqlName(row.column) || row.column.trimmed().isEmpty())
      return {{}, RowError(i, QStringLiteral("的列名无效！"))};
    const QString name = data::SqlName(row.column);
    QString piece;
    // Tested before the column type, so "contains" matches number and date columns as text too.
    // Through ADO the wildcard is %, not *.
    if (row.relation == QStringLiteral("包含")) {
      piece = name + QStringLiteral(" LIKE ") + data::SqlText(QLatin1Char('%') + row.value + QLatin1Char('%'));
    } else {
      const QString relation = TranslateFilterWords(row.relation);
      if (!Comparisons().contains(relation.trimmed())) return {{}, RowError(i, QStringLiteral("的比较关系无效！"))};
      const int type = ColumnType(columns, row.column);
      if (type == kNumberType) {
        // An empty number or date sets no condition, and the row's connective goes with it: A=1,
        // OR with an empty B, AND C=2 gives A=1 AND C=2. A text row with an empty value does
        // compare, with the empty text.
        if (row.value.isEmpty()) continue;
        bool number = false;
        const double value = row.value.trimmed().toDouble(&number);
        if (!number || !std::isfinite(value)) return {{}, RowError(i, QStringLiteral("的比较值不是数字！"))};
        piece = name + relation + row.value.trimmed();
      } else if (type == kDateType) {
        if (row.value.isEmpty()) continue;
        const QString date = DateText(row.value);
        if (date.isEmpty()) return {{}, RowError(i, QStringLiteral("的比较值不是日期！"))};
        piece = name + relation + QLatin1Char('#') + date + QLatin1Char('#');
      } else {
        piece = name + relation + data::SqlText(row.value);
      }
    }
    // Pieces are joined without brackets, so AND binds before OR: a OR b AND c means a OR (b AND
    // c). The test is on the text so far, so the first row that yields a piece drops its
    // connective even when it is not row 0.
    if (!condition.isEmpty()) {
      const QString connective = TranslateFilterWords(row.connective).trimmed();
      if (!connective.isEmpty() && connective != QStringLiteral("AND") && connective != QStringLiteral("OR"))
        return {{}, RowError(i, QStringLiteral("的关联无效！"))};
      condition += QLatin1Char(' ') + (connective.isEmpty() ? QStringLiteral("AND") : connective) + QLatin1Char(' ');
    }
    condition += piece;
  }
  return {condition, {}};
}

bool FilterChoiceMade(FilterBox box, const QString& text, const FilterColumns& columns) {
  switch (box) {
    case FilterBox::Connective: return text == QStringLiteral("且") || text == QStringLiteral("或");
    case FilterBox::Column:
      return std::any_of(columns.begin(), columns.end(), [&](const auto& column) { return column.first == text; });
    case FilterBox::Relation:
      return text == QStringLiteral("包含") || Comparisons().contains(TranslateFilterWords(text).trimmed());
  }
  return false;
}

QStringList FilterValueList(data::Connection& db, const QString& table, const QString& column) {
  QStringList list;
  // Both names become part of the SQL text and cannot be passed as values, so they are checked
  // before the query is built.
  if (column.isEmpty() || !data::IsValidSqlName(column) || !data::IsValidSqlName(table)) return list;
  try {
    const auto values =
        db.Execute(QStringLiteral("SELECT DISTINCT %1 AS 列名值 FROM %2").arg(data::SqlName(column), data::SqlName(table)));
    for (; !values->Eof(); values->MoveNext()) {
      const automation::Variant value = values->Fields().Item(0).Value();
      // NULL and empty text would show as blank entries in the list.
      if (value.isNull()) continue;
      const QString text = value.toString();
      if (!text.isEmpty()) list << text;
    }
  } catch (const data::DataError&) {
    // A column the table does not have offers no values.
  }
  return list;
}

}  // namespace dialogs
