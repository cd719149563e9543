#pragma once
// The layers above the canvas. FeedbackLayer shows the rubber band and the drag outlines while
// the button is down (a see-through layer, so nothing is inverted on the screen and nothing is
// left behind); it never takes the mouse. SFrame paints the frames and grab handles of the
// selected elements into its own image and takes the mouse only on the pixels it painted, so
// the elements beneath stay reachable; its mouse events go to the canvas in canvas pixels.

#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

#include "designer/canvas/ctl_entry.h"
#include "designer/canvas/frame_marks.h"

namespace designer {

// The line being drawn with the line tool: red (255) while it is vertical or horizontal,
// blue (16711680) otherwise; colours are blue-green-red numbers.
struct PreviewLine {
  bool Visible = false;
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int BorderColor = 0;
};

class FeedbackLayer : public QWidget {
public:
  explicit FeedbackLayer(QWidget* parent);
  std::vector<QRect> rects;  // canvas pixels, drawn 1 px right and down of the element
  PreviewLine line;

protected:
  void paintEvent(QPaintEvent* event) override;
};

class SFrame : public QWidget {
public:
  explicit SFrame(QWidget* parent);
  void Clear();
  void AddItem(int selState, bool locked, int left, int top, int width, int height, bool isLine);
  void Draw();
  void Cls();  // clears the picture only; the list and the mask stay
  // The overlay's picture, as large as the overlay (tests).
  const QImage& Image() const;

  std::function<void(int button, int shift, int x, int y)> mouseDown, mouseMove, mouseUp;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void Paint();
  std::vector<FrameRecord> items_;
  QImage image_;   // the marks' bounding rectangle, from origin_ of the overlay
  QPoint origin_;
  mutable QImage whole_;
};

// VB's Button and Shift values of a Qt mouse event.
int ButtonOf(Qt::MouseButton button);
int ShiftOf(Qt::KeyboardModifiers modifiers);
// The Qt cursor of a cursor number.
Qt::CursorShape CursorShapeOf(int number);

}  // namespace designer
