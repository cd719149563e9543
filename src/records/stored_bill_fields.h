#pragma once
// The one writer of a stored bill's fields, whatever road writes them (a cell typed in any mode of
// the stored-bill window, 替换, 导入): a text is read as its column reads typed text (a number or a
// date exactly as typed, an amount to the fen as bill entry takes it, or refused with one message
// naming the column), a column the template
// formula fills is never written directly, and the formula runs over each record before anything
// is kept: a formula that fails or may not run leaves every record as it was, so what is stored,
// shown and printed is one figure.

#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/automation/typed_numbers.h"
#include "platform/automation/variant.h"
#include "records/column_types.h"
#include "records/grid_layout.h"

namespace data {
class Recordset;
}

namespace records {

// How one column of the record grid takes text.
struct FieldColumn {
  QString name;
  int field = -1;     // index of the record field
  int adoType = 0;    // its ADO type
  long size = 0;      // a text field's most characters; 0 any
  std::optional<ColumnCellType> type;  // the element's cell type, when the column shows one
  bool byFormula = false;  // filled by the template formula
  bool hidden = false;
  bool money = false;  // an amount (GridColumn::money): taken to the fen, as bill entry takes it
  // An amount shown a digit a box (GridColumn::boxes): taken only where its boxes show it whole.
  std::optional<template_model::DigitBoxes> boxes = std::nullopt;
};

// Number columns show at most ±999999999999.99.
inline const QString kColumnNumberMinimum = QStringLiteral("-999999999999.99");
inline const QString kColumnNumberMaximum = QStringLiteral("999999999999.99");

// The columns of a grid layout over the fields of `records`.
std::vector<FieldColumn> FieldColumns(const GridLayout& layout, data::Recordset& records);

// Empty when `column` takes `text` typed into it; otherwise the one message that says why not,
// naming the column and, where given, the list's `row` ("运费第3行"). An amount past the fen is
// refused with bill entry's message; one its element's boxes cannot show whole (a digit below the
// lowest box, 12.34 in boxes down to 角, or above the highest) is refused by the boxes' own verdict
// (elements::FitOnBoxes), which would leave them empty on screen and on paper.
std::optional<QString> FieldRefusal(const FieldColumn& column, const QString& text, int row = 0);

// The first amount the rows of `records` hold past the fen, or that its boxes cannot show whole (an
// earlier version or another program stored it), refused as writing it would be, naming the column
// and the row: what a copy of the rows must not carry, nor a page printed from them.
std::optional<QString> StoredAmountRefusal(data::Recordset& records, const std::vector<FieldColumn>& columns);

// Why the template formula did not run over a record: the write it was part of keeps nothing.
class FormulaNotRun : public std::runtime_error {
 public:
  explicit FormulaNotRun(const QString& why);
  const QString& Why() const { return why_; }

 private:
  QString why_;
};

// The one message of a write the formula stopped, saying why it did not run.
QString FormulaNotRunText(const QString& why);

// Runs the template formula over the current record of a recordset, leaving what it writes in the
// record's edit (not updated); throws FormulaNotRun when it fails or may not run.
using RecordFormula = std::function<void(data::Recordset&)>;

// One text for one field of the record at `bookmark`.
struct FieldWrite {
  automation::Variant bookmark;
  int field = -1;
  QString text;
  int row = 0;  // the list's row, named by a refusal; 0 none
};

// Reads every write first: on a refusal nothing is written and its message is returned. Then the
// formula runs once over each record written, with the texts in; when it fails or may not run on
// any record, nothing is written and FormulaNotRunText says why. Otherwise each text is stored as
// its column read it, beside what the formula wrote.
std::optional<QString> WriteFields(data::Recordset& records, const std::vector<FieldColumn>& columns,
                                   const std::vector<FieldWrite>& writes, const RecordFormula& formula);

}  // namespace records
