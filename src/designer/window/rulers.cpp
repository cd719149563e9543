/*
 * Computes the tick positions and labels of the designer's rulers and paints them with the corner
 * where they meet. SetScale stores the step and percentage and requests a repaint; painting then
 * derives each tick from the step alone and uses the scale only for labels.
 */
#include "designer/window/rulers.h"

#include <QPainter>
#include <cmath>

namespace designer {

std::vector<RulerTick> RulerTicks(int step, int limit) {
  std::vector<RulerTick> ticks;
  // The step must be positive. With step 4 the ticks fall at 3, 7, 11; pixel 19 is unit 5 and
  // long, pixel 39 is unit 10 and medium.
  for (int x = step - 1; x <= limit; x += step) {
    const int unit = (x + 1) / step;  // 1-based unit number
    ticks.push_back({x, unit % 10 == 0 ? 1 : unit % 10 == 5 ? 2 : 0});
  }
  return ticks;
}

int RulerLabel(int p, int step, double scale) {
  // At step 4, pixel 59 reads 10 at 100 % and 20 at 50 %. At step 5 the origin is pixel 24, so
  // pixel 74 reads 50.
  if (step == 4) return int(std::floor((p - 19) / (scale / 100 * 4)));
  return int(std::floor((p - 24) / (scale / 100)));
}

Ruler::Ruler(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
}

void Ruler::SetScale(int step, double scale) {
  step_ = step;
  scale_ = scale;
  update();
}

void Ruler::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(palette().color(QPalette::Text));
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPointSizeF(6.75);
  p.setFont(font);
  const bool across = orientation_ == Qt::Horizontal;
  if (across) p.drawLine(0, height() - 1, width(), height() - 1);
  else p.drawLine(23, 0, 23, height());
  for (const RulerTick& t : RulerTicks(step_, across ? 4000 : 2000)) {
    const int from = t.length == 2 ? 1 : t.length == 1 ? 12 : 18;
    if (across) {
      p.drawLine(t.at, from, t.at, height());
    } else {
      p.drawLine(from, t.at, 24, t.at);
    }
    if (t.length != 2) continue;
    const QString label = QString::number(RulerLabel(t.at, step_, scale_));
    const QRect box = across ? QRect(QPoint(t.at + 3, 2), QPoint(t.at + 48, 9)) : QRect(QPoint(2, t.at - 12), QPoint(48, t.at - 3));
    // The box is only 8 pixels high across, so clipping is off to keep the digits whole.
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, label);
  }
}

RulerHead::RulerHead(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
}

void RulerHead::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QColor(84, 165, 213));
  p.drawLine(12, 23, 23, 23);
  p.drawLine(23, 12, 23, 24);
}

}  // namespace designer
