#pragma once
// Find and replace over a record grid, as the stored-bill and data-table windows run them: the
// grid's text turns black, the dialog Frm公共_替换 asks, and once confirmed the matching cells of
// the shown columns turn red; a replace writes the new text into the bound field of the cell's
// record (or, column-wise, into every record of the chosen column).

class QWidget;

namespace data {
class Recordset;
}
namespace ui {
class SpreadGrid;
}

namespace records {

// `records` may be null (no table): the dialog still shows, and nothing is searched. True when a
// replace changed a record (the window then holds edits to save).
bool FindInGrid(QWidget* parent, ui::SpreadGrid& grid, data::Recordset* records, bool replace);

}  // namespace records
