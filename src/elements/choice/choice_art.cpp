#include "elements/choice/choice_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace elements::art {
namespace {

QPixmap Transparent(int w, int h)
{
  QPixmap pixmap(w, h);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

}  // namespace

QPixmap ArrowIcon(Arrow direction)
{
  QPixmap pixmap = Transparent(16, 16);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  switch (direction) {
    case Arrow::Down: path.moveTo(4, 6); path.lineTo(12, 6); path.lineTo(8, 11); break;
    case Arrow::Up: path.moveTo(4, 10); path.lineTo(12, 10); path.lineTo(8, 5); break;
    case Arrow::Left: path.moveTo(10, 4); path.lineTo(10, 12); path.lineTo(5, 8); break;
    case Arrow::Right: path.moveTo(6, 4); path.lineTo(6, 12); path.lineTo(11, 8); break;
  }
  path.closeSubpath();
  p.fillPath(path, QColor(40, 96, 170));
  return pixmap;
}

QPixmap ButtonFace(QSize size, bool pressed)
{
  QPixmap pixmap(size.expandedTo(QSize(1, 1)));
  QPainter p(&pixmap);
  QLinearGradient gradient(0, 0, 0, pixmap.height());
  gradient.setColorAt(0, pressed ? QColor(176, 214, 240) : QColor(232, 244, 252));
  gradient.setColorAt(1, pressed ? QColor(140, 192, 230) : QColor(196, 226, 248));
  p.fillRect(pixmap.rect(), gradient);
  return pixmap;
}

QColor StripColor(bool upper) { return upper ? QColor(250, 253, 255) : QColor(120, 178, 222); }

void DrawDropButton(QPainter& p, int width, int height, bool pressed)
{
  const QRect face(1, 1, 17, height - 2);
  p.drawPixmap(face, ButtonFace(face.size(), pressed));
  p.setPen(StripColor(!pressed));
  p.drawLine(1, 0, width - 1, 0);
  p.setPen(StripColor(pressed));
  p.drawLine(1, height - 1, width - 1, height - 1);
  p.setPen(kButtonLine);
  p.drawLine(0, 0, 0, height);
}

QPixmap SaveIcon()
{
  QPixmap pixmap = Transparent(16, 16);
  QPainter p(&pixmap);
  p.fillRect(1, 1, 14, 14, QColor(52, 104, 176));
  p.fillRect(4, 1, 8, 5, QColor(236, 240, 246));
  p.fillRect(9, 2, 2, 3, QColor(52, 104, 176));
  p.fillRect(3, 9, 10, 5, QColor(250, 250, 250));
  return pixmap;
}

QPixmap AutoSaveMark()
{
  QPixmap pixmap = Transparent(8, 8);
  QPainter p(&pixmap);
  p.fillRect(3, 0, 2, 8, QColor(90, 170, 230));
  p.fillRect(0, 3, 8, 2, QColor(90, 170, 230));
  return pixmap;
}

QPixmap ClearIcon()
{
  QPixmap pixmap = Transparent(16, 16);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(200, 60, 50), 2));
  p.drawLine(4, 4, 12, 12);
  p.drawLine(12, 4, 4, 12);
  return pixmap;
}

}  // namespace elements::art
