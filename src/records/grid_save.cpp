#include "records/grid_save.h"

#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"
#include "records/batch_save.h"

namespace records {

bool SaveGridEdits(ui::SpreadGrid& grid, data::Recordset& records) {
  if (!grid.CommitEdit()) return false;  // the refusal is shown; nothing is saved
  grid.setFocus();
  const SaveOutcome outcome = SaveBatch(records);
  if (!outcome.saved) ui::MsgBox(SaveFailureText(outcome), ui::vbExclamation);
  return outcome.saved;
}

}  // namespace records
