/*
 * Steps the number in a line edit from two stacked arrow buttons. No value is kept here: StepBy
 * reads the box afresh at each click, so typed changes count.
 */
#include "designer/dialogs/spin_buttons.h"

#include <algorithm>
#include <cmath>

#include "platform/automation/typed_numbers.h"
#include "platform/ui/message_box.h"

namespace designer {

SpinButtons::SpinButtons(QLineEdit* buddy, const QString& name, int min, int max, int step, QWidget* parent)
    : QWidget(parent), Up(new QToolButton(this)), Down(new QToolButton(this)), buddy_(buddy), name_(name), min_(min), max_(max), step_(step) {
  Up->setArrowType(Qt::UpArrow);
  Down->setArrowType(Qt::DownArrow);
  Up->setFocusPolicy(Qt::NoFocus);
  Down->setFocusPolicy(Qt::NoFocus);
  connect(Up, &QToolButton::clicked, this, [this] { StepBy(1); });
  connect(Down, &QToolButton::clicked, this, [this] { StepBy(-1); });
}

void SpinButtons::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The lower button takes the odd pixel: a height of 23 splits into 11 and 12.
  const int half = height() / 2;
  Up->setGeometry(0, 0, width(), half);
  Down->setGeometry(0, half, width(), height() - half);
}

void SpinButtons::StepBy(int direction) {
  // Read as every box reads a number ("1,000" is a thousand); a text that is no number stays as
  // typed, and the box says why.
  const automation::BoxNumber value = automation::ReadBoxNumber(buddy_->text(), {}, name_);
  if (!value) {
    ui::MsgBox(value.refusal, ui::vbExclamation);
    buddy_->setFocus();
    return;
  }
  // Clamped while still a double, so a huge number cannot overflow the int conversion. With limits
  // 1 to 999 and step 1, 2.6 steps up to 4, and 1200 steps down to 998.
  const double from = std::clamp(std::round(value.toDouble()), double(min_), double(max_));
  buddy_->setText(QString::number(std::clamp(int(from) + direction * step_, min_, max_)));
}

}  // namespace designer
