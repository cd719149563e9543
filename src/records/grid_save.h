#pragma once
// The save steps of a grid window: the cell being edited is committed (a text it refuses stops
// the save, its editor open), the grid takes the focus, and SaveBatch writes the pending rows; a
// failure is shown with what failed and the edits stay pending.

namespace data {
class Recordset;
}
namespace ui {
class SpreadGrid;
}

namespace records {

// True when the rows were written.
bool SaveGridEdits(ui::SpreadGrid& grid, data::Recordset& records);

}  // namespace records
