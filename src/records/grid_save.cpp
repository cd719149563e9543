#include "records/grid_save.h"

#include <QWidget>

#include "frame/key_stroke.h"
#include "platform/ui/message_box.h"
#include "records/batch_save.h"

namespace records {

bool SaveGridEdits(QWidget& grid, data::Recordset& records) {
  frame::SendKeyStroke(9, false);  // the cell being edited is committed first
  grid.setFocus();
  const SaveOutcome outcome = SaveBatch(records);
  if (!outcome.saved) ui::MsgBox(SaveFailureText(outcome), ui::vbExclamation);
  return outcome.saved;
}

}  // namespace records
