#pragma once
// The save steps of a grid window: the cell being edited is committed with a Tab key stroke,
// the grid takes the focus, and SaveBatch writes the pending rows; a failure is shown with what
// failed and the edits stay pending.

class QWidget;

namespace data {
class Recordset;
}

namespace records {

// True when the rows were written.
bool SaveGridEdits(QWidget& grid, data::Recordset& records);

}  // namespace records
