/*
 * Draws the command pictures in code instead of loading image files. ReconciliationIcon maps a
 * command id to a Picture, and Draw paints that picture on a fresh transparent pixmap, with small
 * helpers for the tick and cross strokes that appear singly or in pairs. Nothing is cached, so
 * each call paints anew.
 */
#include "cashier/reconciliation_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace cashier {

namespace {

enum class Picture { Tick, TwoTicks, Cross, TwoCrosses, Funnel, Gear, Exit };

// `at` is the top left of the tick's 18 × 14 box; at scale 0.8 it shrinks to 14.4 × 11.2, which
// lets two fit diagonally.
void DrawTick(QPainter& p, QPointF at, double scale) {
  QPainterPath path(at + QPointF(0, 8) * scale);
  path.lineTo(at + QPointF(6, 14) * scale);
  path.lineTo(at + QPointF(18, 0) * scale);
  p.drawPath(path);
}

void DrawCross(QPainter& p, QPointF at, double size) {
  p.drawLine(at, at + QPointF(size, size));
  p.drawLine(at + QPointF(size, 0), at + QPointF(0, size));
}

QIcon Draw(Picture picture) {
  QPixmap pixmap(32, 32);
  // A new pixmap's content is undefined until it is filled.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor green(46, 125, 50), red(198, 40, 40), slate(69, 90, 100);
  // Also clears the brush, so the shapes drawn after it are outlines; the funnel, a filled shape
  // without outline, sets its pen and brush itself.
  const auto pen = [&](const QColor& colour, double width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
  };
  switch (picture) {
    case Picture::Tick:
      pen(green, 4);
      DrawTick(p, {6, 8}, 1.0);
      break;
    case Picture::TwoTicks:
      pen(green, 3);
      DrawTick(p, {3, 4}, 0.8);
      DrawTick(p, {12, 14}, 0.8);
      break;
    case Picture::Cross:
      pen(red, 4);
      DrawCross(p, {8, 8}, 16);
      break;
    case Picture::TwoCrosses:
      pen(red, 3);
      DrawCross(p, {3, 3}, 12);
      DrawCross(p, {17, 17}, 12);
      break;
    case Picture::Funnel: {
      p.setPen(Qt::NoPen);
      p.setBrush(slate);
      QPainterPath funnel({4, 5});
      funnel.lineTo(28, 5);
      funnel.lineTo(19, 16);
      funnel.lineTo(19, 27);
      funnel.lineTo(13, 24);
      funnel.lineTo(13, 16);
      funnel.closeSubpath();
      p.drawPath(funnel);
      break;
    }
    case Picture::Gear:
      pen(slate, 4);
      for (int i = 0; i < 8; ++i) {
        // Without save and restore the shift to the centre and the rotation would pile up from
        // tooth to tooth. Each tooth runs from radius 9 to 13, and the ring of radius 8 with a
        // 4-wide pen reaches 10, so they join.
        p.save();
        p.translate(16, 16);
        p.rotate(45.0 * i);
        p.drawLine(QPointF(0, 9), QPointF(0, 13));
        p.restore();
      }
      p.drawEllipse(QPointF(16, 16), 8, 8);
      break;
    case Picture::Exit:
      pen(slate, 3);
      p.drawRect(QRectF(5, 4, 14, 24));
      // The arrow starts inside the door, which ends at x = 19, and crosses its right side to x =
      // 28.
      p.drawLine(QPointF(14, 16), QPointF(28, 16));
      p.drawLine(QPointF(23, 11), QPointF(28, 16));
      p.drawLine(QPointF(23, 21), QPointF(28, 16));
      break;
  }
  return QIcon(pixmap);
}

}  // namespace

QIcon ReconciliationIcon(int id) {
  // The paired ids are the menu entry and the toolbar button of one command; a new button needs
  // its id here or it gets a null icon.
  switch (id) {
    case 101: case 401: return Draw(Picture::TwoTicks);    // 自动
    case 102: case 402: return Draw(Picture::Tick);        // 手工
    case 103: case 126: return Draw(Picture::Cross);       // 取消
    case 104: case 403: return Draw(Picture::TwoCrosses);  // 全消
    case 115: case 120: return Draw(Picture::Funnel);      // 过滤
    case 116: case 121: return Draw(Picture::Gear);        // 设置
    case 117: case 113: return Draw(Picture::Exit);        // 退出
    default: return QIcon();
  }
}

}  // namespace cashier
