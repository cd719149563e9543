/*
 * Paints a see-through stamp over a bill and picks the status word it can carry. SetStamp keeps
 * both texts and asks for a repaint, and paintEvent draws from them. Measures are in twips,
 * divided by 15 for pixels.
 */
#include "entry/bill_stamp.h"

#include <QPainter>

namespace entry {

namespace {
constexpr double kTwips = 15.0;  // twips a pixel
const QColor kRed(255, 0, 0);

void DrawCentred(QPainter& p, const QRect& box, const QString& text, int points) {
  if (text.isEmpty()) return;
  QFont font(QStringLiteral("宋体"));
  font.setPointSize(points);
  p.setFont(font);
  p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
}
}  // namespace

BillStamp::BillStamp(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Mbox1"));
  setAttribute(Qt::WA_TranslucentBackground);
  // Mouse clicks pass through to the bill underneath, which the stamp would otherwise block.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, int(1060 / kTwips), int(1800 / kTwips), int(1800 / kTwips));
}

void BillStamp::SetStamp(const QString& number, const QString& status) {
  number_ = number;
  status_ = status;
  update();
}

void BillStamp::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kRed, 1));
  p.setBrush(Qt::NoBrush);
  const double side = 1770 / kTwips, half = 885 / kTwips;
  const double rx = 850 / kTwips, ry = rx * 0.4;
  p.drawEllipse(QPointF(885 / kTwips, 1328 / kTwips), rx, ry);
  p.drawLine(QPointF(0, half), QPointF(side, half));
  p.drawRect(QRectF(0, 0, side, side));
  // The square's side is 1770 / 15 = 118 pixels and its half 59; these text boxes repeat those
  // numbers and must change with them.
  DrawCentred(p, QRect(0, 0, 118, 59), number_, 14);
  DrawCentred(p, QRect(0, 59, 118, 59), status_, 24);
}

QString StampStatus(const QString& issued, const QString& claimed, const QString& settled, const QString& voided) {
  if (!issued.isEmpty()) return QStringLiteral("已出票");
  if (!claimed.isEmpty()) return QStringLiteral("已报销");
  if (!settled.isEmpty()) return QStringLiteral("已核销");
  if (!voided.isEmpty()) return QStringLiteral("已作废");
  return QStringLiteral("空白票");
}

}  // namespace entry
