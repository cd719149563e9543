#pragma once
// The template formula over one stored bill's values, as bill entry runs it over the elements of
// that bill shown: each element holds what bill entry's element would hold (its stored value, an
// amount through "##0.00" in money boxes; a 表格 its cells unpacked from the stored text, an empty
// cell with its column's preset; an element without a column its preset), the formula runs by bill
// entry's own code (RunTemplateFormula), and every element it assigns whose stored value it changed
// comes back as bill entry would store it (an empty number it only reads stays empty). The record windows run it when a cell, 替换 or 导入 changes a bill,
// so that a change in the list changes what the same change in bill entry would, and nothing else.

#include <QSet>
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

// A template's formula over its elements, worked out once (which elements take part and how, what
// it assigns, what it keeps to the fen) and run over one stored bill after another.
class StoredBillFormula {
 public:
  StoredBillFormula(const QString& formula, std::vector<template_model::ElementRow> rows);
  ~StoredBillFormula();
  StoredBillFormula(const StoredBillFormula&) = delete;
  StoredBillFormula& operator=(const StoredBillFormula&) = delete;

  const QString& Text() const { return formula_; }
  // Runs the formula (nothing for an empty one) over the bill and gives the columns it changed.
  // Throws automation::VbError when the formula fails; the engine's error record then names its line.
  std::vector<StoredBillChange> Run(script::ScriptControl& engine, const StoredField& stored,
                                    const StoredFieldType& columnType) const;

 private:
  struct Part;
  QString formula_;
  std::vector<template_model::ElementRow> rows_;
  std::vector<template_model::ElementRow> namedRows_;  // the rows of the elements the formula names
  std::vector<Part> parts_;
  QSet<QString> fen_;  // what it keeps to the fen (AmountsKeptToTheFen)
};

}  // namespace entry
