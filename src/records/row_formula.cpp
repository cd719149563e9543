/*
 * Builds and runs a template formula over one record. RecordFormulaOf prepares the formula object,
 * and RunRecordFormula gives it two lookups into the record's fields and then sets the changes it
 * returns on those same fields.
 */
#include "records/row_formula.h"

#include "entry/stored_bill_formula.h"
#include "entry/script_procedures.h"
#include "platform/data/recordset.h"
#include "platform/script/script_control.h"

namespace records {

using automation::Variant;

std::shared_ptr<const entry::StoredBillFormula> RecordFormulaOf(const QString& formula,
                                                                std::vector<template_model::ElementRow> elements) {
  QString code = formula;
  // The placeholder is cut out before the formula object is built, because that object is const
  // and keeps the text it was given.
  code.replace(QStringLiteral("&[操作员]"), QString());
  return std::make_shared<const entry::StoredBillFormula>(code, std::move(elements));
}

void RunRecordFormula(script::ScriptControl& engine, const entry::StoredBillFormula& formula, data::Recordset& records) {
  data::FieldCollection& fields = records.Fields();
  const auto stored = [&](const QString& element) -> std::optional<Variant> {
    // An element with no column of its own yields nullopt, which keeps it apart from a column
    // whose value is empty.
    const int field = fields.IndexOf(element);
    if (field < 0) return std::nullopt;
    return fields.Item(field).Value();
  };
  const auto columnType = [&](const QString& element) { return fields.Item(element).Type(); };
  // Run is called once, before the loop body, so a formula that throws there leaves before any
  // SetValue here.
  for (const entry::StoredBillChange& change : formula.Run(engine, stored, columnType))
    fields.Item(change.element).SetValue(change.value);
}

QString FormulaErrorText(const script::ScriptControl& engine) {
  return entry::ScriptFailureText(QStringLiteral("模板公式"), engine.Error());
}

}  // namespace records
