// Painting of the character-box element: frames, the row of boxes of its style, unit captions,
// prefix marks with the circled cross, and the box text.

#include "elements/character_box.h"
#include "elements/digit_positions.h"
#include "elements/paint_panel.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace elements {

namespace {
const QString kMaxAboveMin = QStringLiteral("最高位不能小于最低位！");
int Nearest(double x) { return int(std::nearbyint(x)); }  // halves to even
}  // namespace

void SSpace::resizeEvent(QResizeEvent* event) {
  Element::resizeEvent(event);
  Render();
}

void SSpace::PlaceSurface() {
  if (ctlStyle_ == MoneyBoxes || ctlStyle_ == IdCells) {
    const int b = BorderStyle() == 1 ? 2 : 0;
    picSource_->setGeometry(b, b, width() - 2 * b, height() - 2 * b);
  } else {
    picSource_->setGeometry(1, 1, width() - 2, height() - 2);
  }
}

void SSpace::UpdateCellWidth() {
  const int w = picSource_->width() * kTwipsPerPixel;
  const int n = BoxCount();
  if (n <= 0) return;
  if (ctlStyle_ == MoneyBoxes || ctlStyle_ == IdCells)
    cellWidth_ = int16_t(Nearest(w) / n);
  else
    cellWidth_ = int16_t(Nearest(w - (n - 1) * labelWidth_ * kTwipsPerPixel - 15) / n);
}

void SSpace::Render() {
  Raise("Resize");
  if (WidthTwips() < 60 || HeightTwips() < 60) return;
  // A disabled element in fill-in state greys its text until ForeColor is assigned again.
  if (!Enabled() && Status() == FillInState) surfaceTextColor_ = ToQColor(kDisabledLineColor);
  PlaceSurface();
  UpdateCellWidth();
  update();
  picSource_->update();
}

void SSpace::paintEvent(QPaintEvent*) {
  if (WidthTwips() < 60 || HeightTwips() < 60) return;
  QPainter p(this);
  const bool inner = (ctlStyle_ == MoneyBoxes || ctlStyle_ == IdCells) && BorderStyle() == 1;
  const int w = WidthTwips();
  const int h = HeightTwips();
  if (Enabled()) {
    if (BorderStyle() == 1) DrawOutlineTwips(p, 0, 0, w - 15, h - 15, HoverOutlineColor());
    if (inner) DrawOutlineTwips(p, 15, 15, w - 30, h - 30, BorderColor());
  } else if (inner) {
    DrawOutlineTwips(p, 15, 15, w - 30, h - 30, kDisabledLineColor);
  }
}

void SSpace::PaintSurface(QPainter& p) {
  const int h = picSource_->height() * kTwipsPerPixel;
  if (backStyle_ == 1) p.fillRect(picSource_->rect(), Qt::white);
  const QColor line = ToQColor(Status() == FillInState && !Enabled() ? kDisabledLineColor : BorderColor());
  const QString text = Text();
  const int n = BoxCount();
  p.setFont(font());
  p.setPen(surfaceTextColor_);
  const auto charAt = [&](int i) { return i <= text.size() ? QString(text[i - 1]) : QString(); };

  if (ctlStyle_ == IdCells) {
    for (int i = 1; i <= n; ++i) {
      if (i < n) DrawDottedColumn(p, i * cellWidth_ / kTwipsPerPixel, h / kTwipsPerPixel, line);
      p.setPen(surfaceTextColor_);
      if (!text.isEmpty())
        DrawCentred(p, (i - 1) * cellWidth_ / kTwipsPerPixel, 0, i * cellWidth_ / kTwipsPerPixel + 1,
                    h / kTwipsPerPixel, charAt(i));
    }
  } else if (ctlStyle_ == MoneyBoxes) {
    PaintMoneyRow(p, line);
  } else {
    const int pitch = Pitch();
    for (int i = 1; i <= n; ++i) {
      const int x0 = (i - 1) * pitch;
      if (backStyle_ == 2)
        p.fillRect(QRect(QPoint((x0 + 15) / kTwipsPerPixel, 1),
                         QPoint((x0 + cellWidth_ - 30) / kTwipsPerPixel, (h - 30) / kTwipsPerPixel)),
                   ToQColor(BackColor()));
      DrawOutlineTwips(p, x0, 0, x0 + cellWidth_, h - 15, FromQColor(line));
      p.setPen(surfaceTextColor_);
      if (!text.isEmpty())
        DrawCentred(p, Nearest((x0 + 15) / 15.0), 0, Nearest((x0 + cellWidth_ + 15) / 15.0), h / kTwipsPerPixel,
                    charAt(i));
    }
  }
  if (caretBox_ != 0 && caretVisible_)
    DrawCaretImage(p, caretLeft_ / kTwipsPerPixel, (HeightTwips() - 210) / kTwipsPerPixel);
}

void SSpace::PaintMoneyRow(QPainter& p, const QColor& line) {
  const int h = picSource_->height() * kTwipsPerPixel;
  if (min_ < max_) {
    // An impossible box range is shown on the element, not in a message box.
    p.setPen(ToQColor(kRed));
    DrawCentred(p, 0, 0, picSource_->width(), picSource_->height(), kMaxAboveMin);
    return;
  }
  const int n = BoxCount();
  const int labelPixels = labelWidth_;
  const QString text = Text();
  for (int i = 1; i <= n; ++i) {
    const int right = i * cellWidth_ / kTwipsPerPixel;
    p.setPen(surfaceTextColor_);
    if (showLabel_)
      DrawCentred(p, right - labelPixels + 1, 0, right + 1, h / kTwipsPerPixel, QString(PositionCaption(max_ + i - 1)));
    if (backStyle_ == 2) {
      const QRect digits(QPoint((i - 1) * cellWidth_ / kTwipsPerPixel, 0),
                         QPoint((i * cellWidth_ - labelPixels * kTwipsPerPixel) / kTwipsPerPixel, h / kTwipsPerPixel));
      p.fillRect(digits, ToQColor(BackColor()));
    }
    const QString c = i <= text.size() ? QString(text[i - 1]) : QString();
    if (!c.isEmpty() && c == proFix_ && proFix_ == u"×") {
      PaintCircledCross(p, i, right);
    } else {
      p.setPen(surfaceTextColor_);
      DrawCentred(p, (i - 1) * cellWidth_ / kTwipsPerPixel, 0, right - labelPixels, h / kTwipsPerPixel, c);
    }
    DrawDottedColumn(p, right - labelPixels + 1, h / kTwipsPerPixel, line);
    if (i < n) DrawDottedColumn(p, right - 1, h / kTwipsPerPixel, line);
  }
}

void SSpace::PaintCircledCross(QPainter& p, int i, int right) {
  const int h = picSource_->height() * kTwipsPerPixel;
  QFont enlarged = p.font();
  enlarged.setPointSizeF(fontSize_ * 1.2);
  p.setFont(enlarged);
  p.setPen(surfaceTextColor_);
  DrawCentred(p, (i - 1) * cellWidth_ / kTwipsPerPixel + 2, 1, right - labelWidth_ + 2, h / kTwipsPerPixel + 1,
              QStringLiteral("×"));
  const double cx = ((i - 1) * cellWidth_ + i * cellWidth_ - labelWidth_ * kTwipsPerPixel) / 2.0 / kTwipsPerPixel;
  const double cy = picSource_->height() / 2.0;
  const double radius = QFontMetrics(enlarged).horizontalAdvance(u'H');
  p.setBrush(Qt::NoBrush);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.drawEllipse(QPointF(cx, cy), radius, radius);
  p.setRenderHint(QPainter::Antialiasing, false);
  QFont restored = p.font();
  restored.setFamily(fontName_);
  restored.setPointSizeF(fontSize_);
  p.setFont(restored);
}

}  // namespace elements
