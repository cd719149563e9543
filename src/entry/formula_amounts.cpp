#include "entry/formula_amounts.h"

#include <QHash>
#include <QRegularExpression>

#include "elements/grid/model/col_style.h"
#include "platform/automation/number_pattern.h"
#include "template/model/element_kinds.h"
#include "template/model/money_elements.h"

namespace entry {

using template_model::ElementRow;

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Whether `word` stands whole at `at` (no letter, digit or "_" joined to it on either side).
bool WordAt(const QString& text, qsizetype at, QLatin1StringView word) {
  if (text.mid(at, word.size()).compare(word, Qt::CaseInsensitive) != 0) return false;
  if (at > 0 && IsWordChar(text[at - 1])) return false;
  const qsizetype after = at + word.size();
  return after >= text.size() || !IsWordChar(text[after]);
}

// The index of the quote that closes the text literal opening at `open` (a doubled quote stands for
// one inside it); -1 when none does.
qsizetype TextEnd(const QString& text, qsizetype open) {
  for (qsizetype i = open + 1; i < text.size(); ++i) {
    if (text[i] != u'"') continue;
    if (i + 1 < text.size() && text[i + 1] == u'"') ++i;
    else return i;
  }
  return -1;
}

// The last index of the text literal or bracketed name that starts at `at`; `at` itself for any
// other character; -1 when it is not closed.
qsizetype QuotedEnd(const QString& text, qsizetype at) {
  if (text[at] == u'"') return TextEnd(text, at);
  if (text[at] == u'[') return text.indexOf(u']', at);
  return at;
}

// Where the statement from `from` ends, outside texts and brackets: a line break, ":", a comment,
// or the words Then and Else, after which a statement begins. `next` is where the next one starts.
qsizetype StatementEnd(const QString& text, qsizetype from, qsizetype* next) {
  for (qsizetype i = from; i < text.size(); ++i) {
    i = QuotedEnd(text, i);
    if (i < 0) break;
    const QChar c = text[i];
    if (c == u'\n' || c == u'\r' || c == u':') {
      *next = i + 1;
      return i;
    }
    if (c == u'\'') {  // a comment runs to the end of its line
      const qsizetype line = text.indexOf(u'\n', i);
      *next = line < 0 ? text.size() : line + 1;
      return i;
    }
    for (const QLatin1StringView word : {QLatin1StringView("Then"), QLatin1StringView("Else")})
      if (WordAt(text, i, word)) {
        *next = i + word.size();
        return i;
      }
  }
  *next = text.size();
  return text.size();
}

// The index of the ")" that closes the "(" at `open`, outside texts and brackets; -1 when none.
qsizetype ClosingParenthesis(const QString& text, qsizetype open) {
  int depth = 0;
  for (qsizetype i = open; i < text.size(); ++i) {
    i = QuotedEnd(text, i);
    if (i < 0) return -1;
    if (text[i] == u'(') ++depth;
    else if (text[i] == u')' && --depth == 0) return i;
  }
  return -1;
}

// A grid cell's name "明细.(1,4)": the grid and the column; false for an element's own name.
bool SplitCellName(const QString& name, QString* grid, int* column) {
  static const QRegularExpression cell(QStringLiteral(R"(^(.*)\.\((\d+),(\d+)\)$)"));
  const QRegularExpressionMatch m = cell.match(name);
  if (!m.hasMatch()) return false;
  *grid = m.captured(1);
  *column = m.captured(3).toInt();
  return true;
}

}  // namespace

std::vector<FormulaAssignment> FormulaAssignments(const QString& formula) {
  std::vector<FormulaAssignment> assignments;
  qsizetype at = 0;
  while (at < formula.size()) {
    while (at < formula.size() && IsBlank(formula[at])) ++at;
    qsizetype next = at;
    const qsizetype end = StatementEnd(formula, at, &next);
    if (at < end && formula[at] == u'[') {
      const qsizetype close = formula.indexOf(u']', at);
      qsizetype equals = close + 1;
      while (close > 0 && equals < end && IsBlank(formula[equals])) ++equals;
      if (close > 0 && close < end && equals < end && formula[equals] == u'=')
        assignments.push_back({formula.mid(at + 1, close - at - 1), formula.mid(equals + 1, end - equals - 1)});
    }
    at = std::max(next, at + 1);
  }
  return assignments;
}

QStringList AddedNames(const QString& expression) {
  // The terms between "+" and "-" that stand outside texts, brackets and parentheses.
  QStringList terms;
  qsizetype start = 0;
  for (qsizetype i = 0; i < expression.size(); ++i) {
    i = expression[i] == u'(' ? ClosingParenthesis(expression, i) : QuotedEnd(expression, i);
    if (i < 0) break;
    if (expression[i] == u'+' || expression[i] == u'-') {
      terms << expression.mid(start, i - start);
      start = i + 1;
    }
  }
  terms << expression.mid(start);
  QStringList names;
  for (const QString& raw : terms) {
    const QString term = raw.trimmed();
    if (term.startsWith(u'(') && ClosingParenthesis(term, 0) == term.size() - 1) {
      names << AddedNames(term.mid(1, term.size() - 2));
    } else if (term.size() > 2 && term.startsWith(u'[') && term.indexOf(u']') == term.size() - 1) {
      names << term.mid(1, term.size() - 2);
    }
  }
  return names;
}

bool ShowsFenPattern(const QString& pattern) {
  const automation::NumberPattern shown = automation::ReadNumberPattern(pattern);
  return shown.number && !shown.percent && !shown.scientific && shown.places == kFenPlaces;
}

bool ShowsFen(const ElementRow& row) {
  using namespace template_model;
  if (MoneyShapeOf(row) != MoneyShape::None) return true;
  const QString kind = row.Kind();
  return (kind == k编辑框 || kind == k标签) && row.NumberOr(QStringLiteral("MT1"), 0) == 12 &&
         ShowsFenPattern(row.Text(QStringLiteral("MT2")));
}

namespace {

bool ColumnShowsFen(const elements::ColStyleReader& style, int column) {
  const QString cellClass = style.Text(column, QStringLiteral("2"));
  if (cellClass == template_model::k金额明细) return true;
  const std::optional<QString> number = style.Value(column, QStringLiteral("15"));
  return cellClass == template_model::k编辑框 && number && *number != QStringLiteral("0") &&
         ShowsFenPattern(style.Text(column, QStringLiteral("16")));
}

}  // namespace

bool ColumnShowsFen(const QString& colStyle, int column) { return ColumnShowsFen(elements::ColStyleReader(colStyle), column); }

QString CellName(const QString& grid, int row, int column) {
  return QStringLiteral("%1.(%2,%3)").arg(grid, QString::number(row), QString::number(column));
}

QSet<QString> AmountNames(const QString& formula, const std::vector<ElementRow>& rows) {
  QHash<QString, const ElementRow*> byName;
  QSet<QString> amounts;
  for (const ElementRow& row : rows) {
    byName.insert(row.Name(), &row);
    if (ShowsFen(row)) amounts.insert(row.Name());
  }
  const std::vector<FormulaAssignment> assignments = FormulaAssignments(formula);
  // A grid cell the formula writes shows money by its column's pattern (each grid's ColStyle read
  // once, however many of its cells the formula writes).
  QHash<QString, elements::ColStyleReader> styles;
  for (const FormulaAssignment& assignment : assignments) {
    QString grid;
    int column = 0;
    if (!SplitCellName(assignment.target, &grid, &column)) continue;
    const ElementRow* row = byName.value(grid);
    if (!row || row->Kind() != template_model::k表格) continue;
    auto style = styles.constFind(grid);
    if (style == styles.constEnd()) style = styles.insert(grid, elements::ColStyleReader(row->Text(QStringLiteral("Mmemo"))));
    if (ColumnShowsFen(*style, column)) amounts.insert(assignment.target);
  }
  // What an amount adds up is money too: the total the words read, the lines a total adds.
  for (bool grew = true; grew;) {
    grew = false;
    for (const FormulaAssignment& assignment : assignments) {
      if (!amounts.contains(assignment.target)) continue;
      for (const QString& name : AddedNames(assignment.expression))
        if (!amounts.contains(name)) {
          amounts.insert(name);
          grew = true;
        }
    }
  }
  return amounts;
}

bool TypedAsMoney(const QSet<QString>& amounts, const QString& element, int line, int column) {
  return amounts.contains(line == 0 ? element : CellName(element, line, column));
}

QSet<QString> AmountsKeptToTheFen(const QString& formula, const std::vector<ElementRow>& rows) {
  const std::vector<FormulaAssignment> assignments = FormulaAssignments(formula);
  if (assignments.empty()) return {};
  QSet<QString> assigned;
  for (const FormulaAssignment& assignment : assignments) assigned.insert(assignment.target);
  return AmountNames(formula, rows).intersect(assigned);
}

const QSet<QString>& FenKeptMemo::Of(const QString& formula, const std::vector<ElementRow>& rows) {
  if (formula_ != formula) {
    names_ = AmountsKeptToTheFen(formula, rows);
    formula_ = formula;
  }
  return names_;
}

}  // namespace entry
