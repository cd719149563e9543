#include "elements/painted_text.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextLayout>
#include <climits>
#include <cmath>

#include "elements/text_fitting.h"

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
  const auto measure = [&](double size) {
    font.setPointSizeF(size);
    const int lineHeight = PaintedLineHeight(font, device);
    const int lines = int(WrapLines(text, font, device, width).size());
    FittedSize r{false, size, int(std::min<int64_t>(int64_t(lines) * lineHeight, INT_MAX))};
    r.fits = wrapToHeight ? r.textHeight < heightLimit : r.textHeight == lineHeight;
    return r;
  };
  const SizeSearch found = LargestFittingSize(base, [&](double size) { return measure(size).fits; });
  return found.size > 0 ? measure(found.size) : FittedSize{};
}

}  // namespace elements
