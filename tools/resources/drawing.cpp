#include "drawing.h"

QImage Render(int size, const Painting& paint)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    paint(p);
    return image;
}

QImage RenderPicture(int width, int height, const Painting& paint, QColor background)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return image;
}

void PaintPage(QPainter& p, const QRectF& page, QColor fill, QColor edge)
{
    p.setPen(QPen(edge, 1.2));
    p.setBrush(fill);
    p.drawRect(page);
}

void PaintMagnifier(QPainter& p, QPointF centre, qreal radius, QColor rim)
{
    p.setPen(QPen(rim, radius * 0.75, Qt::SolidLine, Qt::RoundCap));
    const QPointF handle = centre + QPointF(radius * 0.75, radius * 0.75);
    p.drawLine(handle, handle + QPointF(radius * 0.9, radius * 0.9));
    p.setPen(QPen(rim, radius * 0.35));
    p.setBrush(QColor(220, 238, 255, 220));
    p.drawEllipse(centre, radius, radius);
}
