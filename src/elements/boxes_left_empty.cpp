/*
 * Decides whether boxes stay empty for an amount that does not fit, warns once per amount, and
 * derives an element's name from its control's.
 */
#include "elements/boxes_left_empty.h"

#include "platform/ui/message_box.h"

namespace elements {

bool LeavesBoxesEmpty(QString& said, AmountFit fit, const QString& amount, const QString& boxes, int min,
                      const QString& name) {
  if (fit == AmountFit::Fits) {
    // Once forgotten, the same amount is announced again if it returns after a fitting one.
    said.clear();
    return false;
  }
  if (amount != said) ui::MsgBox(LeftEmptyText(fit, name, amount, boxes, min), ui::vbExclamation);
  said = amount;
  return true;
}

QString ClerkName(const QString& controlName) {
  static const QString suffix = QStringLiteral("_Name");
  return controlName.endsWith(suffix) ? controlName.chopped(suffix.size()) : controlName;
}

}  // namespace elements
