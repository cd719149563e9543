#pragma once
// Find and replace over a record grid, as the stored-bill and data-table windows run them: the
// grid's text turns black, the dialog Frm公共_替换 asks, and once confirmed the matching cells of
// the shown columns turn red; a replace writes the new text into the bound field of the cell's
// record (or, column-wise, into every record of the chosen column).

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "records/stored_bill_fields.h"

class QWidget;

namespace data {
class Recordset;
}
namespace ui {
class SpreadGrid;
}

namespace records {

// Writes every replaced text or none: the refusal that stopped it, shown then, is returned.
using ReplaceWriter = std::function<std::optional<QString>(const std::vector<FieldWrite>&)>;

// `records` may be null (no table): the dialog still shows, and nothing is searched. True when a
// replace changed a record (the window then holds edits to save). Without a writer the texts go
// straight into the fields.
bool FindInGrid(QWidget* parent, ui::SpreadGrid& grid, data::Recordset* records, bool replace,
                const ReplaceWriter& writer = {});

}  // namespace records
