#include "program_icons.h"

#include <QPainterPath>

using namespace palette;

void PaintProgramIcon(QPainter& p)
{
    // Printer body with the bill coming out of it.
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(90, 100, 120));
    p.drawRoundedRect(QRectF(2, 15, 28, 11), 2.5, 2.5);
    p.setBrush(kLightBlue);
    PaintPage(p, QRectF(7, 2, 18, 21), QColor(255, 252, 235), kInk);
    // Printed fields of the bill.
    p.setPen(QPen(kBlue, 1.6));
    p.drawLine(QPointF(10, 7), QPointF(22, 7));
    p.setPen(QPen(kRed, 1.6));
    p.drawLine(QPointF(10, 11), QPointF(18, 11));
    p.setPen(QPen(kBlue, 1.6));
    p.drawLine(QPointF(10, 15), QPointF(22, 15));
    // Paper slot and status light.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 45, 55));
    p.drawRect(QRectF(5, 19, 22, 2));
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(25.5, 23.5), 1.4, 1.4);
}

void PaintUpdateIcon(QPainter& p)
{
    const QRectF ring(5, 5, 22, 22);
    p.setBrush(Qt::NoBrush);
    for (int half = 0; half < 2; ++half) {
        const QColor colour = half ? kBlue : kGreen;
        const int start = half ? 200 : 20;
        p.setPen(QPen(colour, 4, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(ring, start * 16, 140 * 16);
        // Arrow head at the end of the arc.
        p.save();
        p.translate(16, 16);
        p.rotate(-(start + 140));
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPolygon(QPolygonF({QPointF(6, 0), QPointF(16, 0), QPointF(11, 6)}));
        p.restore();
    }
}

void PaintPreviewIcon(QPainter& p)
{
    PaintPage(p, QRectF(4, 2, 19, 25));
    p.setPen(QPen(kGrey, 1.4));
    for (int y = 7; y <= 19; y += 4)
        p.drawLine(QPointF(7, y), QPointF(20, y));
    PaintMagnifier(p, QPointF(19, 19), 6, kBlue);
}

void PaintDropDownArrow(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({QPointF(8, 12), QPointF(24, 12), QPointF(16, 22)}));
}

void PaintCutMarker(QPainter& p)
{
    p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 2), QPointF(21, 20));
    p.drawLine(QPointF(22, 2), QPointF(11, 20));
    p.setPen(QPen(kRed, 2.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(9, 24), 5, 5);
    p.drawEllipse(QPointF(23, 24), 5, 5);
}

void PaintCopyMarker(QPainter& p)
{
    PaintPage(p, QRectF(3, 3, 17, 21), QColor(235, 240, 248), kInk);
    PaintPage(p, QRectF(12, 9, 17, 21), QColor(255, 255, 255), kBlue);
    p.setPen(QPen(kBlue, 1.6));
    for (int y = 15; y <= 25; y += 5)
        p.drawLine(QPointF(15, y), QPointF(26, y));
}

void PaintHand(QPainter& p)
{
    QPainterPath hand;
    hand.moveTo(10, 3);
    hand.cubicTo(10, 0.5, 14, 0.5, 14, 3);     // index finger
    hand.lineTo(14, 12);
    hand.cubicTo(14, 10, 18, 10, 18, 12.5);    // middle finger
    hand.cubicTo(18, 11, 22, 11, 22, 13.5);    // ring finger
    hand.cubicTo(22, 12.5, 26, 12.5, 26, 15);  // little finger
    hand.lineTo(26, 22);
    hand.cubicTo(26, 27, 23, 30, 19, 30);
    hand.lineTo(14, 30);
    hand.cubicTo(11, 30, 9, 28, 7, 25);
    hand.lineTo(3, 18);
    hand.cubicTo(2, 16, 4.5, 14.5, 6, 16);     // thumb
    hand.lineTo(10, 20);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.setPen(QPen(Qt::black, 1));
    for (qreal x : {18.0, 22.0})
        p.drawLine(QPointF(x, 14), QPointF(x, 19));
}
