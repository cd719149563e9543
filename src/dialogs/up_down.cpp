/*
 * Two arrow buttons step a value held between two limits; every change of value or limit passes
 * through Clamped, and only a step by button emits Changed.
 */
#include "dialogs/up_down.h"

namespace dialogs {

UpDown::UpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* button : {up_, down_}) {
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
  }
  connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDown::SetValue(int value) { value_ = Clamped(value); }

void UpDown::SetMax(int max) {
  max_ = std::max(max, 0);
  value_ = Clamped(value_);
}

void UpDown::SetMin(int min) {
  min_ = std::max(min, 0);
  value_ = Clamped(value_);
}

void UpDown::Step(int delta) {
  const int value = Clamped(value_ + delta);
  // At a limit the clamped value equals the old one, so with a maximum of 5 a press of up at 5
  // emits nothing.
  if (value == value_) return;
  value_ = value;
  emit Changed(value_);
}

void UpDown::resizeEvent(QResizeEvent*) {
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace dialogs
