#pragma once
// The condition of the filter dialog: rows of connective, column, relation and value turned
// into one Jet condition without WHERE. Names go through SqlName and texts through SqlText, so
// a quote in a value is an ordinary character; a number row needs a number, a date row a date,
// and a relation must read as a comparison, or the row is refused by number.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace data {
class Connection;
}

namespace dialogs {

struct FilterRow {
  QString connective;  // "且", "或" or empty
  QString column;
  QString relation;    // "=", ">" … "包含", or a typed word such as "大于等于"
  QString value;
  bool operator==(const FilterRow&) const = default;
};

// The column list of the dialog: name and ADO type (5 number, 7 date, anything else text).
using FilterColumns = QList<QPair<QString, int>>;

struct FilterCondition {
  QString condition;  // empty when no row gave a condition
  QString error;      // the refusal, naming the row; empty when the rows were sound
};

// Replaces the words 且, 或, 不等于, 大于等于, 小于等于, 等于, 大于, 小于 in this order.
QString TranslateFilterWords(const QString& text);

// Rows in dialog order; a row's number in messages is its entry in `numbers` (the dialog's own
// row, which stays when rows before it were left out) or else its index + 1. A connective joins
// its own condition to those before it; the first condition has none, and a missing one joins
// with AND. A number row needs a finite number ("inf" and "nan" are none).
FilterCondition BuildFilterCondition(const QList<FilterRow>& rows, const FilterColumns& columns,
                                     const QList<int>& numbers = {});

// The boxes of a condition row that lead to the next one: connective → column → relation → value.
enum class FilterBox { Connective, Column, Relation };

// Whether a box holds what its row goes on from, picked from its list or typed: a connective the
// condition joins with (且, 或), a column of the list, a relation that reads as a comparison (the
// list's own or a word such as 大于等于) or 包含. The next box of the row is usable exactly then.
bool FilterChoiceMade(FilterBox box, const QString& text, const FilterColumns& columns);

// The distinct non-empty values of a column of a table, as the value boxes offer them; empty when
// the names are not sound or the table lacks the column.
QStringList FilterValueList(data::Connection& db, const QString& table, const QString& column);

}  // namespace dialogs
