#pragma once
// The drawing surface inside the money and character-box elements (PicSource): it holds the
// keyboard focus and leaves painting and keys to its element.

#include <QWidget>
#include <functional>

namespace elements {

class PaintPanel : public QWidget {
 public:
  explicit PaintPanel(QWidget* parent = nullptr) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
  }

  std::function<void(QPainter&)> paint;
  std::function<void(QKeyEvent*)> keyPress;

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// The caret under a box: an upward triangle 7 pixels wide and 4 high (rows of 1, 3, 5 and 7
// pixels) in &H996529, apex on pixel column 8, rows 6 to 9 of its 16 × 16 image at (left, top).
void DrawCaretImage(QPainter& painter, int leftPixels, int topPixels);

// A column of single pixels at x on the rows 0, 2, 4 … up to bottom.
void DrawDottedColumn(QPainter& painter, int x, int bottom, const QColor& color);
// A row of single pixels at y on the columns 0, 2, 4 … up to right.
void DrawDottedRow(QPainter& painter, int y, int right, const QColor& color);
// Text on one line centred in the rectangle from (left, top) to (right, bottom), right and
// bottom excluded, as the boxes are measured.
void DrawCentred(QPainter& painter, int left, int top, int right, int bottom, const QString& text);

}  // namespace elements
