#include "elements/paint_panel.h"

#include <QKeyEvent>
#include <QPainter>

namespace elements {

void PaintPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (paint) paint(p);
}

void PaintPanel::keyPressEvent(QKeyEvent* event) {
  if (keyPress && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab)
    keyPress(event);
  else
    QWidget::keyPressEvent(event);
}

void DrawCaretImage(QPainter& painter, int left, int top) {
  const QColor color(0x29, 0x65, 0x99);  // &H996529
  for (int row = 0; row < 4; ++row) painter.fillRect(left + 8 - row, top + 6 + row, 2 * row + 1, 1, color);
}

void DrawDottedColumn(QPainter& painter, int x, int bottom, const QColor& color) {
  for (int y = 0; y <= bottom; y += 2) painter.fillRect(x, y, 1, 1, color);
}

void DrawDottedRow(QPainter& painter, int y, int right, const QColor& color) {
  for (int x = 0; x <= right; x += 2) painter.fillRect(x, y, 1, 1, color);
}

void DrawCentred(QPainter& painter, int left, int top, int right, int bottom, const QString& text) {
  if (right <= left || bottom <= top) return;
  painter.drawText(QRect(left, top, right - left, bottom - top), Qt::AlignCenter | Qt::TextSingleLine, text);
}

}  // namespace elements
