// Drawing of the label element onto its kept surface: border, then the text wrapped, shrunk to
// fit, spread character by character or in one run, or rotated.

#include "elements/label.h"
#include "elements/painted_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "platform/graphics/picture_bounds.h"

namespace elements {

namespace {

int Nearest(double x) { return int(std::nearbyint(x)); }  // halves to even

int TextWidth(const QFont& font, const QPaintDevice* device, const QString& s) {
  return PaintedTextWidth(font, device, s);
}

int TextHeight(const QFont& font, const QPaintDevice* device) { return PaintedLineHeight(font, device); }

}  // namespace

void SLabel::resizeEvent(QResizeEvent* event) {
  Element::resizeEvent(event);
  Render();
}

void SLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, surface_);
}

void SLabel::Render() {
  const int w = width();
  const int h = height();
  surface_ = QImage(graphics::BoundedSurfaceSize(size()), QImage::Format_ARGB32_Premultiplied);
  // Back style 0 leaves every pixel not drawn see-through.
  surface_.fill(backStyle_ == 0 ? QColor(Qt::transparent) : ToQColor(BackColor()));
  drawing_ = Drawing();
  QFont f = font();
  if (baseFontSize_ > 0) f.setPointSizeF(baseFontSize_);
  setFont(f);

  QPainter p(&surface_);
  if (BorderStyle() == 1) DrawOutlineTwips(p, 0, 0, WidthTwips() - 15, HeightTwips() - 15, BorderColor());
  const int inset = BorderStyle();
  drawing_.fontSize = font().pointSizeF();
  if (!(Value() == u"0" && format_.ZeroStyle)) {
    p.setFont(font());
    p.setPen(ToQColor(ForeColor()));
    if (textAngle_ > 0) {
      DrawRotated(p, w, h);
    } else {
      switch (textStyle_) {
        case 0: DrawWrapped(p, w, h, inset); break;
        case 1: DrawFitted(p, w, h, inset, false); break;
        case 2: DrawFitted(p, w, h, inset, true); break;
        case 4:
          if (lineSpace_ != 0) DrawSpreadCharacters(p, w, inset);
          else DrawSpreadRun(p, w, h, inset);
          break;
        default: break;
      }
    }
  }
  p.end();
  drawing_.fontSize = font().pointSizeF();
  update();
}

void SLabel::DrawWrapped(QPainter& p, int w, int h, int inset) {
  const int lines = int(WrapLines(Text(), font(), &surface_, (w - 2 * inset) - inset).size());
  PlaceAndDraw(p, w, h, inset, lines * TextHeight(font(), &surface_));
}

bool SLabel::DrawFitted(QPainter& p, int w, int h, int inset, bool wrapToHeight) {
  if (Text().isEmpty()) return false;
  const FittedSize fitted =
      FitPaintedText(Text(), font(), &surface_, (w - 2 * inset) - inset, wrapToHeight, h - 2, baseFontSize_);
  QFont f = font();
  if (fitted.size > 0) f.setPointSizeF(fitted.size);
  setFont(f);  // no size fits: the font stays at the last size tried
  if (!fitted.fits) return false;
  p.setFont(f);
  PlaceAndDraw(p, w, h, inset, fitted.textHeight);
  return true;
}

void SLabel::PlaceAndDraw(QPainter& p, int w, int h, int inset, int textHeight) {
  int top = 0;
  switch (alignVertical_) {
    case 0: top = inset; break;
    case 1: top = (h - 2 * inset) - textHeight; break;
    case 2: top = Nearest((h - 2 * inset - textHeight) / 2.0); break;
    default: break;
  }
  if (alignHorizontal_ < 0 || alignHorizontal_ > 2) return;
  const int left = inset;
  const int right = w - 2 * inset;
  const int bottom = h - 2 * inset;
  const QFont f = p.font();
  const int lineHeight = TextHeight(f, &surface_);
  p.save();
  p.setClipRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
  int y = top;
  bool first = true;
  for (const QString& line : WrapLines(Text(), f, &surface_, right - left)) {
    if (y + lineHeight > bottom) break;  // a partly visible last line is not drawn
    const int lw = TextWidth(f, &surface_, line);
    const int x = alignHorizontal_ == 0 ? left : alignHorizontal_ == 1 ? right - lw : left + (right - left - lw) / 2;
    p.drawText(QRect(x, y, lw + 1, lineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
    if (first) drawing_.origin = QPoint(x, y);
    first = false;
    drawing_.text = drawing_.text || !line.isEmpty();
    y += lineHeight;
  }
  p.restore();
}

void SLabel::DrawSpreadCharacters(QPainter& p, int w, int inset) {
  int x = inset;
  int y = inset;
  bool first = true;
  for (const QChar c : Text()) {
    const int cw = TextWidth(font(), &surface_, QString(c));
    const int ch = TextHeight(font(), &surface_);
    if (x + cw >= w) {
      x = inset;
      y += ch + lineSpace_;
    }
    p.drawText(QRect(x, y, cw, ch), Qt::AlignCenter | Qt::TextSingleLine, QString(c));
    if (first) drawing_.origin = QPoint(x, y);
    first = false;
    drawing_.text = true;
    x += cw + chrSpace_;
  }
}

void SLabel::DrawSpreadRun(QPainter& p, int w, int h, int inset) {
  QFont f = font();
  f.setLetterSpacing(QFont::AbsoluteSpacing, chrSpace_);
  p.setFont(f);
  const QFontMetricsF fm(f, &surface_);
  int x = 0;
  int y = 0;
  bool bottomAligned = false;
  switch (alignVertical_) {
    case 0: y = inset; break;
    case 1: y = h - 2 * inset; bottomAligned = true; break;
    case 2: y = Nearest((h - 2 * inset - TextHeight(font(), &surface_)) / 2.0); break;
    default: break;
  }
  const int runWidth = Nearest(fm.horizontalAdvance(Text()));
  int left = 0;
  switch (alignHorizontal_) {
    case 0: x = inset; left = x; break;
    case 1: x = w - 2 * inset; left = x - runWidth; break;
    case 2: x = Nearest((w - 2 * inset) / 2.0); left = x - runWidth / 2; break;
    default: break;
  }
  const double baseline = bottomAligned ? y - fm.descent() : y + fm.ascent();
  p.drawText(QPointF(left, baseline), Text());
  drawing_.origin = QPoint(x, y);
  drawing_.text = !Text().isEmpty();
}

void SLabel::DrawRotated(QPainter& p, int w, int h) {
  const int tw = TextWidth(font(), &surface_, Text());
  const int th = TextHeight(font(), &surface_);
  const auto pick = [](int align, int a, int b, int c) { return align == 0 ? a : align == 1 ? b : align == 2 ? c : 0; };
  int x = w / 2;
  int y = h / 2;
  switch (textAngle_) {
    case 90:
      y = pick(alignVertical_, tw, h, (h + tw) / 2);
      x = pick(alignHorizontal_, 0, w - th, (w - th) / 2);
      break;
    case 180:
      y = pick(alignVertical_, th, h, (h + th) / 2);
      x = pick(alignHorizontal_, tw, w, (w + tw) / 2);
      break;
    case 270:
      y = pick(alignVertical_, 0, h - tw, (h - tw) / 2);
      x = pick(alignHorizontal_, th, w, (w + th) / 2);
      break;
    default:
      break;
  }
  // The point is the top-left of the unrotated run; the glyphs turn about it, counter-clockwise.
  p.save();
  p.translate(x, y);
  p.rotate(-textAngle_);
  p.drawText(QPointF(0, QFontMetricsF(font(), &surface_).ascent()), Text());
  p.restore();
  drawing_.origin = QPoint(x, y);
  drawing_.text = !Text().isEmpty();
}

}  // namespace elements
