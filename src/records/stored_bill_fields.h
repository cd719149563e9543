#pragma once
// The one writer of a stored bill's fields, whatever road writes them (a cell typed in any mode of
// the stored-bill window, 替换, 导入): a text is read as its column reads typed text (a number or a
// date exactly as typed, or refused with one message naming the column), a column the template
// formula fills is never written directly, and after a write the formula runs over the record, so
// what is stored, shown and printed is one figure.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/automation/typed_numbers.h"
#include "platform/automation/variant.h"
#include "records/column_types.h"
#include "records/grid_layout.h"

namespace data {
class Recordset;
}
namespace script {
class ScriptControl;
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
};

// Number columns show at most ±999999999999.99.
inline const QString kColumnNumberMinimum = QStringLiteral("-999999999999.99");
inline const QString kColumnNumberMaximum = QStringLiteral("999999999999.99");

// The columns of a grid layout over the fields of `records`.
std::vector<FieldColumn> FieldColumns(const GridLayout& layout, data::Recordset& records);

// Empty when `column` takes `text` typed into it; otherwise the one message, naming the column,
// that says why not.
std::optional<QString> FieldRefusal(const FieldColumn& column, const QString& text);

// Runs the template formula over the current record of a recordset; throws when it fails.
using RecordFormula = std::function<void(data::Recordset&)>;

// One text for one field of the record at `bookmark`.
struct FieldWrite {
  automation::Variant bookmark;
  int field = -1;
  QString text;
};

// Reads every write first: on a refusal nothing is written and its message is returned. Otherwise
// each text is stored as its column read it, and the formula runs once over each record written.
std::optional<QString> WriteFields(data::Recordset& records, const std::vector<FieldColumn>& columns,
                                   const std::vector<FieldWrite>& writes, const RecordFormula& formula);

// The template formula over the current record: each column's value in as a script variable, what
// the formula leaves in the columns back into the fields (and the record updated). Throws
// automation::VbError when the formula fails.
void RunRecordFormula(script::ScriptControl& engine, const QString& formula, data::Recordset& records,
                      const std::vector<FieldColumn>& columns);

}  // namespace records
