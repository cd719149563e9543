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

void UpDown::SetValue(int value) { value_ = std::clamp(value, 0, max_); }

void UpDown::SetMax(int max) {
  max_ = std::max(max, 0);
  value_ = std::min(value_, max_);
}

void UpDown::Step(int delta) {
  const int value = std::clamp(value_ + delta, 0, max_);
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
