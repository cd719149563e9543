#pragma once
// The template formula over one stored bill's values, as bill entry runs it over the elements of
// that bill shown: each element holds what bill entry's element would hold (its stored value, an
// amount through "##0.00" in money boxes; a 表格 its cells unpacked from the stored text, an empty
// cell with its column's preset; an element without a column its preset), the formula runs by bill
// entry's own code (RunTemplateFormula), and every element it assigns whose stored value it changed
// comes back as bill entry would store it (an empty number it only reads stays empty). The record windows run it when a cell, 替换 or 导入 changes a bill,
// so that a change in the list changes what the same change in bill entry would, and nothing else.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/automation/variant.h"
#include "template/model/element_row.h"

namespace script {
class ScriptControl;
}

namespace entry {

// The stored value of an element (the record's field of its name); nullopt when the record has no
// column for it.
using StoredField = std::function<std::optional<automation::Variant>(const QString& element)>;
// The ADO type of an element's column.
using StoredFieldType = std::function<int(const QString& element)>;

struct StoredBillChange {
  QString element;
  automation::Variant value;  // as bill entry stores it in the column
};

// Runs `formula` (nothing for an empty one) over the bill and gives the columns it changed. Throws
// automation::VbError when the formula fails; the engine's error record then names its line.
std::vector<StoredBillChange> RunFormulaOverStoredBill(script::ScriptControl& engine, const QString& formula,
                                                       const std::vector<template_model::ElementRow>& rows,
                                                       const StoredField& stored, const StoredFieldType& columnType);

}  // namespace entry
