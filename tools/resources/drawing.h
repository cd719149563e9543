#pragma once

#include <functional>

#include <QColor>
#include <QImage>
#include <QPainter>

// A painting in a 32 × 32 design square; Render scales it to any icon size.
using Painting = std::function<void(QPainter&)>;

QImage Render(int size, const Painting& paint);
// A picture of its own pixel size, painted unscaled over a background (transparent by default).
QImage RenderPicture(int width, int height, const Painting& paint, QColor background = Qt::transparent);

// Shared shapes.
void PaintPage(QPainter& p, const QRectF& page, QColor fill = QColor(255, 255, 255), QColor edge = QColor(90, 110, 140));
void PaintMagnifier(QPainter& p, QPointF centre, qreal radius, QColor rim);

// Colours of the program's drawings.
namespace palette {
inline const QColor kBlue(40, 100, 180);
inline const QColor kLightBlue(200, 222, 248);
inline const QColor kGreen(40, 150, 70);
inline const QColor kRed(200, 50, 40);
inline const QColor kOrange(235, 140, 30);
inline const QColor kInk(50, 60, 80);
inline const QColor kGrey(150, 160, 175);
} // namespace palette
