#pragma once
// The template formula over one row of the record grid (RunFormula). As in bill entry, each
// column's value is set as a script variable, never pasted into source text; the formula then
// runs in the window's engine and the visible columns take back what it left in their variables.

#include <QString>
#include <vector>

#include "platform/automation/variant.h"

namespace script {
class ScriptControl;
}

namespace records {

struct RowFormulaField {
  QString name;    // the column header, the field's name
  int type = 0;    // ADO type of the field
  QString text;    // the cell's text
  bool hidden = false;
};

struct RowFormulaValue {
  QString name;
  automation::Variant value;
};

// Numbers (5) take a numeric text as its number, dates (7) a date text as its date, anything
// else Null; texts and memos (202, 203) their text with line breaks carried as "&vbCrLf&".
// Other types get no variable. "&[操作员]" in the formula reads as nothing.
// Returns the values for the visible, non-binary columns; throws automation::VbError when the
// formula fails (the engine's error record then names the line).
std::vector<RowFormulaValue> RunRowFormula(script::ScriptControl& engine, const QString& formula,
                                           const std::vector<RowFormulaField>& fields);

// "模板公式第" + line + "行语法错误，错误类型为：" + description + ",请检查！"
QString FormulaErrorText(const script::ScriptControl& engine);

}  // namespace records
