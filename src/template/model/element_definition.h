#pragma once
// What a template's element rows are to the windows that hold them loaded: each row's
// 模板明细ID, name, kind and the settings that decide its stored-bill column. An import gives
// every element a new row; a designer's save (in this program or another on the set) adds,
// removes, renames or retypes elements: either changes it. A window whose loaded rows no longer
// match writes nothing that was worked out from them (the designer's columns and rows, bill
// entry's stored bill). What the office changes while using a template (column widths, the last
// typed values, print shifts) is no part of it.

#include <QString>
#include <QStringList>
#include <vector>

#include "template/model/element_row.h"

namespace data {
class Connection;
}

namespace template_model {

struct ElementDefinition {
  QStringList rows;  // one text per element row, in 模板明细ID order
  bool operator==(const ElementDefinition&) const = default;
};

// The definition of rows as a window loaded them (any order; each row with its 模板明细ID).
ElementDefinition DefinitionOf(const std::vector<ElementRow>& rows);
// The definition of the template's rows as the account set holds them now.
ElementDefinition ReadElementDefinition(data::Connection& account, const QString& templateName);

}  // namespace template_model
