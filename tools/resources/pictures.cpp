#include "pictures.h"

#include <QPainterPath>

#include "drawing.h"

using namespace palette;

namespace {

void Landscape(QPainter& p, const QRectF& frame)
{
    p.setPen(QPen(kGrey, 1));
    p.setBrush(QColor(230, 242, 255));
    p.drawRect(frame);
    const qreal w = frame.width(), h = frame.height();
    const QPointF o = frame.topLeft();
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    p.drawEllipse(o + QPointF(w * 0.75, h * 0.3), h * 0.12, h * 0.12);
    p.setBrush(QColor(90, 160, 90));
    p.drawPolygon(QPolygonF({o + QPointF(1, h - 1), o + QPointF(w * 0.35, h * 0.35), o + QPointF(w * 0.6, h * 0.75),
                             o + QPointF(w * 0.72, h * 0.6), o + QPointF(w - 1, h - 1)}));
}

} // namespace

QImage CheckImageStrip()
{
    // Magenta is the transparent colour of the strip; two 16 × 16 pictures side by side.
    QImage strip = RenderPicture(32, 16, [](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        for (int i = 0; i < 2; ++i) {
            p.setPen(QColor(28, 81, 128));
            p.setBrush(Qt::white);
            p.drawRect(i * 16 + 1, 1, 13, 13);
        }
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(33, 161, 33), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPolyline(QPolygonF({QPointF(20, 7.5), QPointF(23, 10.5), QPointF(28, 4.5)}));
    }, QColor(255, 0, 255));
    return strip.convertToFormat(QImage::Format_RGB888);
}

QImage PicturePlaceholder()
{
    return RenderPicture(64, 48, [](QPainter& p) { Landscape(p, QRectF(0.5, 0.5, 63, 47)); }, Qt::white)
        .convertToFormat(QImage::Format_RGB888);
}

QImage EditedPicture()
{
    return RenderPicture(64, 48, [](QPainter& p) {
        Landscape(p, QRectF(0.5, 0.5, 63, 47));
        // A pencil across the corner: the picture was replaced.
        p.translate(44, 30);
        p.rotate(-45);
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(250, 200, 60));
        p.drawRect(QRectF(-14, -3.5, 22, 7));
        p.setBrush(QColor(240, 210, 170));
        p.drawPolygon(QPolygonF({QPointF(8, -3.5), QPointF(15, 0), QPointF(8, 3.5)}));
        p.setBrush(QColor(230, 120, 140));
        p.drawRect(QRectF(-18, -3.5, 4, 7));
    });
}

QImage HeaderCellPicture()
{
    return RenderPicture(64, 24, [](QPainter& p) {
        QLinearGradient shade(0, 0, 0, 24);
        shade.setColorAt(0, QColor(250, 252, 255));
        shade.setColorAt(0.5, QColor(228, 236, 247));
        shade.setColorAt(1, QColor(203, 218, 238));
        p.fillRect(QRect(0, 0, 64, 24), shade);
        p.setPen(QColor(158, 182, 206));
        p.drawLine(0, 23, 63, 23);
    });
}

QImage HelpPicture()
{
    return RenderPicture(48, 48, [](QPainter& p) {
        QRadialGradient ball(QPointF(18, 16), 26);
        ball.setColorAt(0, QColor(110, 170, 240));
        ball.setColorAt(1, kBlue);
        p.setPen(Qt::NoPen);
        p.setBrush(ball);
        p.drawEllipse(QPointF(24, 24), 21, 21);
        // The question mark: a hook and a dot.
        QPainterPath hook;
        hook.moveTo(17, 18);
        hook.cubicTo(17, 9, 31, 9, 31, 18);
        hook.cubicTo(31, 23, 24, 24, 24, 29);
        p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hook);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(24, 36.5), 3, 3);
    });
}
