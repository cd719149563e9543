#pragma once
// The template formula over one record of the record grid. It runs as bill entry runs it over the
// bill the record holds (entry::StoredBillFormula): each element takes the record's value as
// bill entry's element would show it (a 表格 its cells, unpacked from its column), bill entry's own
// formula code runs, and every column it assigns whose value it changed takes what bill entry would
// store there. So a change in the list changes what the same change in bill entry would, and no more.

#include <QString>
#include <memory>
#include <vector>

#include "template/model/element_row.h"

namespace entry {
class StoredBillFormula;
}

namespace data {
class Recordset;
}
namespace script {
class ScriptControl;
}

namespace records {

// The template's formula over its element rows, as the list runs it: "&[操作员]" reads as nothing.
std::shared_ptr<const entry::StoredBillFormula> RecordFormulaOf(const QString& formula,
                                                                std::vector<template_model::ElementRow> elements);

// The formula over the current record, what it writes left in the record's edit (Update keeps it).
// Throws automation::VbError when the formula fails (the engine's error record then names the line).
void RunRecordFormula(script::ScriptControl& engine, const entry::StoredBillFormula& formula, data::Recordset& records);

// "模板公式第" + line + "行语法错误，错误类型为：" + description + ",请检查！"
QString FormulaErrorText(const script::ScriptControl& engine);

}  // namespace records
