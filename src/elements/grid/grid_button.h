#pragma once
// The drop-down button of the current drop-down cell (PicButton): it paints through its grid and
// hands presses and moves (X, Y in twips of the button) to it. It never takes the focus.

#include <QMouseEvent>
#include <QWidget>
#include <cstdint>
#include <functional>

class QImage;

namespace elements {

// The standard arrow of drop-down cells, the icon file Bin/DropDown.ico of the program folder,
// read once per file; a null image when the file is missing.
const QImage& DropDownArrowIcon();

class GridButton : public QWidget {
 public:
  explicit GridButton(QWidget* parent);

  std::function<void(QPainter&)> paint;
  std::function<void(int16_t button, int16_t shift, float x, float y)> press;
  std::function<void(int16_t button, int16_t shift, float x, float y)> move;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // A release on the button is no release on the cells: it raises nothing.
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

}  // namespace elements
