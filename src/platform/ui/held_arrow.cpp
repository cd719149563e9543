#include "platform/ui/held_arrow.h"

#include <QTimer>

namespace ui {

void PressHeldArrow(QTimer* timer, int& direction, int pressed) {
  if (timer->isActive()) return;
  direction = pressed;
  timer->start();
}

void ReleaseHeldArrow(QTimer* timer, int& direction) {
  if (!timer->isActive()) return;
  direction = -1;
  timer->stop();
}

}  // namespace ui
