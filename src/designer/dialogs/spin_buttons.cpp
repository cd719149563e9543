#include "designer/dialogs/spin_buttons.h"

#include <algorithm>
#include <cmath>

namespace designer {

SpinButtons::SpinButtons(QLineEdit* buddy, int min, int max, int step, QWidget* parent)
    : QWidget(parent), Up(new QToolButton(this)), Down(new QToolButton(this)), buddy_(buddy), min_(min), max_(max), step_(step) {
  Up->setArrowType(Qt::UpArrow);
  Down->setArrowType(Qt::DownArrow);
  Up->setFocusPolicy(Qt::NoFocus);
  Down->setFocusPolicy(Qt::NoFocus);
  connect(Up, &QToolButton::clicked, this, [this] { StepBy(1); });
  connect(Down, &QToolButton::clicked, this, [this] { StepBy(-1); });
}

void SpinButtons::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int half = height() / 2;
  Up->setGeometry(0, 0, width(), half);
  Down->setGeometry(0, half, width(), height() - half);
}

void SpinButtons::StepBy(int direction) {
  bool ok = false;
  const double value = buddy_->text().trimmed().toDouble(&ok);
  const int from = ok ? int(std::lround(value)) : min_;
  buddy_->setText(QString::number(std::clamp(from + direction * step_, min_, max_)));
}

}  // namespace designer
