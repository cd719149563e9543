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

// The decimal places a number pattern shows ("#,##0.00" 2, "#,##0" 0); -1 for an empty pattern, a
// percentage, a scientific pattern and anything without digits.
int ShownPlaces(const QString& pattern);

// Whether an element, or a column of a grid (ColStyle), shows its value to the fen: in words of
// money, in money boxes, or through a number pattern of two places.
bool ShowsFen(const template_model::ElementRow& row);
bool ColumnShowsFen(const QString& colStyle, int column);

// The names the formula assigns that it keeps to the fen: elements "合计" and grid cells
// "明细.(1,4)".
QSet<QString> AmountsKeptToTheFen(const QString& formula, const std::vector<template_model::ElementRow>& rows);

// The places of money: what the formula writes into an amount is rounded to them.
inline constexpr int kFenPlaces = 2;

}  // namespace entry
