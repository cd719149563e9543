#pragma once
// Which values the template formula writes as money, kept to the fen: what it assigns to an element
// or a grid cell that shows an amount to the fen (a money element or column, amount boxes, a number
// format of two places), to the capital words of an amount, and to whatever such an amount adds up
// (the total the words read, the lines a total adds). A printed total then is the sum of the printed
// lines, and the figure and its words are one amount. Products are not followed: a quantity or a
// price a line multiplies keeps its own places.

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "template/model/element_row.h"

namespace entry {

// One statement of the formula that assigns a bracketed name: "[合计]=[明细.(1,4)]+[明细.(2,4)]".
struct FormulaAssignment {
  QString target;      // the name between the brackets
  QString expression;  // the text after "=" to the end of the statement
};

// Every assignment at the start of a statement (a line, after ":", after Then or Else), in order.
std::vector<FormulaAssignment> FormulaAssignments(const QString& formula);

// The bracketed names an expression adds or subtracts as whole terms ("[a]+([b]-[c])" gives a, b
// and c; "[a]*[b]" and "Round([a],2)" none).
QStringList AddedNames(const QString& expression);

// Whether a number pattern shows an amount to the fen: two places, no percentage, no exponent
// (automation::ReadNumberPattern reads it).
bool ShowsFenPattern(const QString& pattern);

// Whether an element, or a column of a grid (ColStyle), shows its value to the fen: in words of
// money, in money boxes, or through a number pattern of two places.
bool ShowsFen(const template_model::ElementRow& row);
bool ColumnShowsFen(const QString& colStyle, int column);

// Every name that holds an amount of money: an element that shows its value to the fen, a grid cell
// the formula writes into a column of two places, and whatever such an amount adds up, over and
// over (the total the words read, the lines a total adds).
QSet<QString> AmountNames(const QString& formula, const std::vector<template_model::ElementRow>& rows);

// Whether what a clerk types into `element` (line 0) or into its grid cell (line, column) is read as
// money, and so takes at most two decimals (automation::MoneyAmount): it is one of `amounts`
// (AmountNames). A quantity or a price a line multiplies is no amount, nor is a cell for its
// column's pattern of two places alone: every column shows two places by default, quantities too.
// (A column of amount boxes takes its places box by box: nothing typed there has more.)
bool TypedAsMoney(const QSet<QString>& amounts, const QString& element, int line, int column);

// The names the formula assigns that it keeps to the fen: elements "合计" and grid cells
// "明细.(1,4)".
QSet<QString> AmountsKeptToTheFen(const QString& formula, const std::vector<template_model::ElementRow>& rows);

// AmountsKeptToTheFen held by a window for the rows it loaded once: worked out at the first run
// of the formula and again only when the formula's text changes, not at every keystroke.
class FenKeptMemo {
 public:
  const QSet<QString>& Of(const QString& formula, const std::vector<template_model::ElementRow>& rows);

 private:
  std::optional<QString> formula_;
  QSet<QString> names_;
};

// A grid cell's name as the formula writes it: "明细.(1,4)".
QString CellName(const QString& grid, int row, int column);

// The places of money: what the formula writes into an amount is rounded to them.
inline constexpr int kFenPlaces = 2;

}  // namespace entry
