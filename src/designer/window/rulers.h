#pragma once
// The rulers along the top and the left of the designer's canvas. A ruler unit is RulerStep
// pixels (4 on a blank page: a millimetre at 100 %; 5 on a picture); the origin (label 0) lies at
// the canvas edge, 5 units less one pixel in; labelled long ticks fall every 10 units, medium
// ticks half-way, short ticks on every unit; nothing is drawn past pixel 4000 across, 2000 down.

#include <QWidget>
#include <vector>

namespace designer {

struct RulerTick {
  int at;      // pixel along the ruler
  int length;  // 0 short, 1 medium, 2 long (labelled)
};
std::vector<RulerTick> RulerTicks(int step, int limit);

// The label of the long tick at pixel p: millimetres of the page on a blank page, pixels of the
// unscaled picture on a picture background, at the scale in percent.
int RulerLabel(int p, int step, double scale);

class Ruler : public QWidget {
public:
  Ruler(Qt::Orientation orientation, QWidget* parent);
  void SetScale(int step, double scale);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Qt::Orientation orientation_;
  int step_ = 4;
  double scale_ = 100;
};

// The corner square where the rulers meet; it covers the rulers as they scroll under it.
class RulerHead : public QWidget {
public:
  explicit RulerHead(QWidget* parent);

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace designer
