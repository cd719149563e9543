#include "records/row_formula.h"

#include "entry/bill_formula.h"
#include "entry/script_procedures.h"
#include "platform/automation/conversions.h"
#include "platform/data/jet_types.h"
#include "platform/script/script_control.h"

namespace records {

using automation::Variant;
namespace T = data::AdoType;

namespace {

const QString kEncodedBreak = QStringLiteral("&vbCrLf&");

bool TakesPart(int type) { return type == T::Double || type == T::Date || type == T::VarWChar || type == T::LongVarWChar; }

Variant ScriptValue(const RowFormulaField& field) {
  if (field.type == T::Double) {
    const std::optional<double> number = automation::ParseNumber(field.text.trimmed());
    return number ? Variant(*number) : Variant::Null();
  }
  if (field.type == T::Date) {
    const std::optional<double> date = automation::ParseDate(field.text.trimmed());
    return date ? Variant::Date(*date) : Variant::Null();
  }
  return Variant(entry::EncodedText(field.text));
}

}  // namespace

std::vector<RowFormulaValue> RunRowFormula(script::ScriptControl& engine, const QString& formula,
                                           const std::vector<RowFormulaField>& fields) {
  for (const RowFormulaField& field : fields)
    if (TakesPart(field.type)) engine.SetVariable(field.name, ScriptValue(field));
  QString code = formula;
  code.replace(QStringLiteral("&[操作员]"), QString());
  engine.AddCode(code);
  std::vector<RowFormulaValue> values;
  for (const RowFormulaField& field : fields) {
    if (field.hidden || field.type == T::LongVarBinary || !TakesPart(field.type)) continue;
    const std::optional<Variant> value = engine.Variable(field.name);
    if (!value) continue;
    Variant result = *value;
    if ((field.type == T::VarWChar || field.type == T::LongVarWChar) && !result.isNull() && !result.isEmpty())
      result = Variant(result.toString().replace(kEncodedBreak, QStringLiteral("\r\n")));
    values.push_back({field.name, result});
  }
  return values;
}

QString FormulaErrorText(const script::ScriptControl& engine) {
  return entry::ScriptFailureText(QStringLiteral("模板公式"), engine.Error());
}

}  // namespace records
