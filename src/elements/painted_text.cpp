#include "elements/painted_text.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextLayout>
#include <cmath>

namespace elements {

namespace {
int Nearest(double x) { return int(std::nearbyint(x)); }  // halves to even
}  // namespace

QStringList WrapLines(const QString& text, const QFont& font, const QPaintDevice* device, int width) {
  QStringList lines;
  QString normalized = text;
  normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  for (const QString& paragraph : normalized.split(u'\n')) {
    if (paragraph.isEmpty()) {
      lines << QString();
      continue;
    }
    QTextLayout layout(paragraph, font, const_cast<QPaintDevice*>(device));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(qMax(width, 1));
      lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
  }
  return lines;
}

int PaintedTextWidth(const QFont& font, const QPaintDevice* device, const QString& s) {
  return Nearest(QFontMetricsF(font, device).horizontalAdvance(s));
}

int PaintedLineHeight(const QFont& font, const QPaintDevice* device) {
  return Nearest(QFontMetricsF(font, device).height());
}

FittedSize FitPaintedText(const QString& text, QFont font, const QPaintDevice* device, int width, bool wrapToHeight,
                          int heightLimit, double base) {
  FittedSize r;
  for (double s = base; s >= 1; s -= 0.25) {
    font.setPointSizeF(s);
    r.size = s;
    const int lineHeight = PaintedLineHeight(font, device);
    r.textHeight = int(WrapLines(text, font, device, width).size()) * lineHeight;
    r.fits = wrapToHeight ? r.textHeight < heightLimit : r.textHeight == lineHeight;
    if (r.fits) return r;
  }
  return r;
}

}  // namespace elements
