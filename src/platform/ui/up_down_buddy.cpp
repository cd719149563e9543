/*
 * Two signal connections keep a spin box and a line edit in step, neither setting off the other.
 */
#include "platform/ui/up_down_buddy.h"

#include <cmath>

namespace ui {

void AttachUpDown(QSpinBox* upDown, QLineEdit* box, const automation::NumberRange& range) {
  upDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  upDown->setFixedWidth(20);
  QObject::connect(upDown, &QSpinBox::valueChanged, box, [box](int value) { box->setText(QString::number(value)); });
  QObject::connect(box, &QLineEdit::textEdited, upDown, [upDown, range](const QString& text) {
    const automation::BoxNumber number = automation::ReadBoxNumber(text, range, {});
    if (!number) return;
    // Without the blocker, setValue would emit valueChanged and overwrite the typing: 2.6 would
    // become 3.
    const QSignalBlocker quiet(upDown);
    upDown->setValue(int(std::lround(number.toDouble())));
  });
}

}  // namespace ui
