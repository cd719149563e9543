/*
 * Puts reject and the window's close event behind ConfirmClose, so a false answer keeps the dialog
 * open.
 */
#include "designer/dialogs/closing_question.h"

#include <QCloseEvent>

namespace designer {

void ClosingQuestionDialog::reject() {
  if (ConfirmClose()) QDialog::reject();
}

void ClosingQuestionDialog::closeEvent(QCloseEvent* event) {
  if (!ConfirmClose()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace designer
