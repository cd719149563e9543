/*
 * Paints the main window's pictures with QPainter instead of loading image files. The strip and
 * the hover picture share one button routine, so a button has the same shape in both, and the
 * cashier's flow picture builds each arrow from a shaft and two wings. Every call paints a new
 * picture and keeps nothing between calls, so callers that need one repeatedly should hold on to
 * it. Modules count from 1, while the caption list they index counts from 0. Pixmaps need a
 * running QGuiApplication.
 */
#include "library/main_window_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace library {

namespace {

const QColor kBlue(46, 110, 180);
const QColor kOrange(255, 128, 0);

// Sized in pixels, not points, so that text keeps its place in pictures of fixed pixel size
// whatever the screen resolution.
QFont Font(int pixelSize, bool bold = false) {
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// A module button: a rounded face with a glyph and the module's caption.
void DrawModuleButton(QPainter& p, const QRect& box, int module, bool selected, bool hovered) {
  QLinearGradient face(box.topLeft(), box.bottomLeft());
  // Selection wins over hovering when both are set.
  if (selected) {
    face.setColorAt(0, QColor(255, 255, 255));
    face.setColorAt(1, QColor(214, 232, 250));
  } else if (hovered) {
    face.setColorAt(0, QColor(255, 246, 220));
    face.setColorAt(1, QColor(255, 214, 150));
  } else {
    face.setColorAt(0, QColor(236, 238, 241));
    face.setColorAt(1, QColor(214, 218, 224));
  }
  p.setPen(QPen(selected ? kBlue : QColor(170, 176, 186), 1));
  p.setBrush(face);
  p.drawRoundedRect(box.adjusted(6, 4, -6, -4), 6, 6);
  // The disc spans 28 pixels from x 16, leaving a gap before the caption at x 52. In a box 65 high
  // starting at 0 the centre is 32, so the disc starts at y 18.
  const QRect glyph(box.left() + 16, box.center().y() - 14, 28, 28);
  // Modules 1 to 4 get the hues 270, 340, 50 and 120. The first two captions begin with the same
  // character, so the hue is what tells their discs apart.
  p.setBrush(QColor::fromHsv((module * 70 + 200) % 360, 150, 210));
  p.setPen(Qt::NoPen);
  p.drawEllipse(glyph);
  p.setPen(Qt::white);
  p.setFont(Font(16, true));
  // value() gives an empty string for a module out of range, so the button is then drawn without
  // text.
  p.drawText(glyph, Qt::AlignCenter, kModuleCaptions.value(module - 1).left(1));
  p.setPen(selected ? kBlue : QColor(50, 50, 50));
  p.setFont(Font(15, selected));
  p.drawText(box.adjusted(52, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, kModuleCaptions.value(module - 1));
}

void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.drawLine(from, to);
  // Runs from the head back to the start, so its angle points along the shaft and the wings open
  // backwards from the tip.
  const QLineF line(to, from);
  QLineF wing = line;
  wing.setLength(10);
  for (double angle : {25.0, -25.0}) {
    QLineF w = wing;
    // Changes the direction but keeps the tip and the length of 10. For an arrow from (0,0) to
    // (100,0) the angle is 180, and the wings at 205 and 155 degrees end near x 91, about 4 pixels
    // above and below the shaft.
    w.setAngle(line.angle() + angle);
    p.drawLine(w);
  }
}

}  // namespace

QPixmap BackgroundPicture() {
  QPixmap picture(1920, 1050);
  picture.fill(Qt::white);
  QPainter p(&picture);
  QLinearGradient banner(0, 0, 0, 144);
  banner.setColorAt(0, QColor(40, 96, 168));
  banner.setColorAt(1, QColor(86, 150, 214));
  p.fillRect(0, 0, 1920, 144, banner);
  p.setPen(Qt::white);
  p.setFont(Font(34, true));
  p.drawText(QRect(30, 30, 900, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("票据套打管理"));
  p.setFont(Font(15));
  p.drawText(QRect(32, 90, 900, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("填开票据 · 套打预印票据 · 票据管理 · 出纳记账"));
  // The column begins where the banner ends and reaches the bottom edge, 144 + 906 = 1050. Its
  // grey equals the fill of StripPicture and HoverPicture, so change all three together.
  p.fillRect(0, 144, 160, 906, QColor(236, 238, 241));
  p.setPen(QColor(60, 60, 60));
  p.setFont(Font(14, true));
  p.drawText(QRect(0, 150, 160, 28), Qt::AlignCenter, QStringLiteral("主功能选项"));
  p.drawText(QRect(176, 150, 300, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("子功能"));
  p.setPen(QColor(200, 204, 210));
  p.drawLine(160, 144, 160, 1050);
  p.drawLine(170, 178, 1910, 178);
  return picture;
}

QPixmap StripPicture(int selectedModule) {
  QPixmap picture(161, 356);
  picture.fill(QColor(236, 238, 241));
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // Each button has a slot of 89 pixels, 4 × 89 = 356 in all. Module 1 starts at y 12 and module 4
  // at 279. A selectedModule outside 1 to 4 leaves all buttons unselected.
  for (int module = 1; module <= 4; ++module)
    DrawModuleButton(p, QRect(0, (module - 1) * 89 + 12, 161, 65), module, module == selectedModule, false);
  return picture;
}

QPixmap HoverPicture(int module) {
  QPixmap picture(161, 65);
  picture.fill(QColor(236, 238, 241));
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // The same box size as in StripPicture, moved to the origin; it matches the strip's button at y
  // (module - 1) * 89 + 12.
  DrawModuleButton(p, QRect(0, 0, 161, 65), module, false, true);
  return picture;
}

// All measures scale with size, so one drawing serves every icon size. The index chooses the hue
// and, from 9 upwards, the ledger instead of the rosette.
QPixmap NavigationIcon(int index, int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(size * 0.1, size * 0.1, size * 0.8, size * 0.8);
  const QColor colour = QColor::fromHsv((index * 47 + 20) % 360, 140, 215);
  // The outline grows slowly with the icon: 2 pixels wide at size 32, 3 at size 64.
  p.setPen(QPen(colour.darker(140), size / 32.0 + 1));
  p.setBrush(colour.lighter(125));
  if (index >= 9) {
    // Cashier items: a ledger book.
    p.drawRoundedRect(box.adjusted(size * 0.08, 0, -size * 0.08, 0), size * 0.06, size * 0.06);
    for (int line = 1; line <= 4; ++line) {
      // Divides the page into five equal parts; at size 100 the lines lie at y 26, 42, 58 and 74.
      const double y = box.top() + box.height() * line / 5.0;
      p.drawLine(QPointF(box.left() + size * 0.2, y), QPointF(box.right() - size * 0.2, y));
    }
  } else {
    // System items: a gear-like rosette.
    QPainterPath rosette;
    const QPointF c = box.center();
    // Sixteen points, 22.5 degrees apart, alternate between the outer and inner radius and so form
    // eight teeth.
    for (int i = 0; i < 16; ++i) {
      const double r = (i % 2 ? 0.30 : 0.40) * size;
      const double a = i * 3.14159265 / 8;
      const QPointF point(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
      i ? rosette.lineTo(point) : rosette.moveTo(point);
    }
    rosette.closeSubpath();
    p.drawPath(rosette);
    p.setBrush(Qt::white);
    p.drawEllipse(c, size * 0.12, size * 0.12);
  }
  return picture;
}

QPixmap CashierFlowPicture(const QList<QLineF>& arrows) {
  QPixmap picture(526, 337);
  // Transparent, so whatever lies behind the arrows stays visible.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(120, 160, 210), 3));
  for (const QLineF& arrow : arrows) Arrow(p, arrow.p1(), arrow.p2());
  return picture;
}

QList<QIcon> TaskPanelIcons() {
  QList<QIcon> icons;
  // Must cover the highest icon number in the task table, 38. Panels count from 1, so icon 4 is
  // the one drawn at i = 3: a rounded rectangle of hue 111.
  for (int i = 0; i < 38; ++i) {
    QPixmap icon(16, 16);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QColor::fromHsv((i * 37) % 360, 160, 200);
    p.setPen(colour.darker(150));
    p.setBrush(colour);
    if (i % 3 == 0)
      p.drawRoundedRect(QRectF(2, 3, 12, 10), 2, 2);
    else if (i % 3 == 1)
      p.drawEllipse(QRectF(2, 2, 12, 12));
    else
      p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(14.5, 14), QPointF(1.5, 14)}));
    icons << QIcon(icon);
  }
  return icons;
}

QImage SearchIcon() {
  QImage icon(16, 16, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 90, 140), 2));
  // The lens ends at 10, where the thicker handle begins.
  p.drawEllipse(QRectF(2, 2, 8, 8));
  p.setPen(QPen(QColor(60, 90, 140), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(10, 10), QPointF(14, 14));
  return icon;
}

}  // namespace library
