#include "element_icons.h"

#include <QPainterPath>

using namespace palette;

namespace {

void Field(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(r);
}

void TextBox(QPainter& p)
{
    Field(p, QRectF(2, 8, 28, 16));
    p.setPen(QPen(kBlue, 1.6));
    p.drawLine(QPointF(6, 16), QPointF(15, 16));
    p.setPen(QPen(kInk, 1.4));           // the caret
    p.drawLine(QPointF(18, 11), QPointF(18, 21));
    p.drawLine(QPointF(16.5, 11), QPointF(19.5, 11));
    p.drawLine(QPointF(16.5, 21), QPointF(19.5, 21));
}

void Label(QPainter& p)
{
    p.setPen(QPen(kBlue, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(6, 27), QPointF(16, 4), QPointF(26, 27)}));
    p.drawLine(QPointF(10.5, 18), QPointF(21.5, 18));
}

void DateBox(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 6, 24, 22));
    p.setBrush(kRed);
    p.drawRect(QRectF(4, 6, 24, 6));
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 3), QPointF(10, 8));
    p.drawLine(QPointF(22, 3), QPointF(22, 8));
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            p.setBrush(row == 1 && col == 2 ? kBlue : kGrey);
            p.drawRect(QRectF(6.5 + col * 5.5, 14.5 + row * 4.5, 3.5, 3));
        }
}

void ComboBox(QPainter& p)
{
    Field(p, QRectF(2, 9, 28, 14));
    p.setBrush(kLightBlue);
    p.drawRect(QRectF(20, 9, 10, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({QPointF(22, 14), QPointF(28, 14), QPointF(25, 18)}));
    p.setPen(QPen(kBlue, 1.6));
    p.drawLine(QPointF(5, 16), QPointF(16, 16));
}

void Money(QPainter& p)
{
    // Digit boxes with a red separator before the cents, as on a cheque.
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 9, 29, 14));
    for (int i = 1; i < 5; ++i) {
        p.setPen(QPen(i == 3 ? kRed : kGrey, 1));
        p.drawLine(QPointF(1.5 + i * 5.8, 9), QPointF(1.5 + i * 5.8, 23));
    }
    p.setPen(QPen(kBlue, 1.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i) {          // one stroke per digit
        const qreal x = 4.4 + i * 5.8;
        p.drawLine(QPointF(x, 12.5), QPointF(x, 19.5));
    }
}

void CharacterBoxes(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(1.5 + i * 7.3, 11, 6, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(4.5 + i * 7.3, 16), 1.6, 1.6);
}

void CheckBox(QPainter& p)
{
    Field(p, QRectF(5, 5, 22, 22));
    p.setPen(QPen(kGreen, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(9, 16), QPointF(14, 21), QPointF(23, 10)}));
}

void Code(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2, 2, 28, 28));
    p.setBrush(Qt::black);
    for (QPointF corner : {QPointF(3, 3), QPointF(20, 3), QPointF(3, 20)}) {
        p.drawRect(QRectF(corner, QSizeF(9, 9)));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(corner + QPointF(1.5, 1.5), QSizeF(6, 6)));
        p.setBrush(Qt::black);
        p.drawRect(QRectF(corner + QPointF(3, 3), QSizeF(3, 3)));
    }
    // A fixed scatter of data modules.
    static const char* const kModules[] = {"1011", "0110", "1101", "1010", "0111", "1001"};
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 4; ++col)
            if (kModules[row][col] == '1')
                p.drawRect(QRectF(14 + col * 3, 14 + row * 2.6, 2.6, 2.2));
    p.drawRect(QRectF(14, 4, 3, 3));
    p.drawRect(QRectF(5, 14, 3, 3));
}

void Picture(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(225, 240, 255));
    p.drawRect(QRectF(2, 5, 28, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    p.drawEllipse(QPointF(23, 11), 3, 3);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF({QPointF(3, 26), QPointF(12, 13), QPointF(19, 22), QPointF(22, 18), QPointF(29, 26)}));
}

void Grid(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2, 4, 28, 24));
    p.setBrush(kLightBlue);
    p.drawRect(QRectF(2, 4, 28, 6));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2, 4, 28, 24));
    p.setPen(QPen(kGrey, 1));
    for (qreal y : {10.0, 16.0, 22.0})
        p.drawLine(QPointF(2, y), QPointF(30, y));
    for (qreal x : {11.3, 20.6})
        p.drawLine(QPointF(x, 4), QPointF(x, 28));
}

void Button(QPainter& p)
{
    QLinearGradient face(0, 9, 0, 23);
    face.setColorAt(0, QColor(250, 252, 255));
    face.setColorAt(1, QColor(190, 210, 235));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(2, 9, 28, 14), 3, 3);
    p.setPen(QPen(kInk, 1.6));
    p.drawLine(QPointF(9, 16), QPointF(23, 16));
}

void Line(QPainter& p)
{
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 27), QPointF(27, 5));
    p.setPen(QPen(kBlue, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 24.5, 5, 5));
    p.drawRect(QRectF(24.5, 2.5, 5, 5));
}

void Rectangle(QPainter& p)
{
    p.setPen(QPen(kInk, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4, 7, 24, 18));
}

} // namespace

QList<ElementIcon> ElementIcons()
{
    return {
        {QStringLiteral("编辑框"), TextBox},       {QStringLiteral("标签"), Label},
        {QStringLiteral("日期"), DateBox},         {QStringLiteral("下拉框"), ComboBox},
        {QStringLiteral("金额明细"), Money},       {QStringLiteral("间隔框"), CharacterBoxes},
        {QStringLiteral("检查框"), CheckBox},      {QStringLiteral("二维码"), Code},
        {QStringLiteral("图片"), Picture},         {QStringLiteral("表格"), Grid},
        {QStringLiteral("按钮"), Button},          {QStringLiteral("直线"), Line},
        {QStringLiteral("矩形"), Rectangle},
    };
}
