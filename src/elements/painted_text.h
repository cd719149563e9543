#pragma once
// Text drawn onto an element's surface as the edit-control drawing does it, shared by the label
// and the grid: wrapping into lines, line heights, and the font shrunk in quarter points until the
// text fits (text control 1: on one line; 2: wrapped, lower than a height).

#include <QFont>
#include <QString>
#include <QStringList>

class QPaintDevice;

namespace elements {

// The lines the edit-control wrapping makes of `text` in `width` pixels: breaks at spaces and
// between East Asian characters, long words broken between characters, line breaks honoured.
QStringList WrapLines(const QString& text, const QFont& font, const QPaintDevice* device, int width);
// Width of a run and height of one line, in whole pixels.
int PaintedTextWidth(const QFont& font, const QPaintDevice* device, const QString& s);
int PaintedLineHeight(const QFont& font, const QPaintDevice* device);

struct FittedSize {
  bool fits = false;
  double size = 0;    // the size found, or the last size tried (never below 1) when none fits
  int textHeight = 0; // wrapped height at that size, pixels
};
// The first of base, base - 0.25, … down to 1 that fits (LargestFittingSize). wrapToHeight: the first size whose wrapped height is below
// `heightLimit`; otherwise the first at which the text takes one line (a text with a line break
// never does).
FittedSize FitPaintedText(const QString& text, QFont font, const QPaintDevice* device, int width, bool wrapToHeight,
                          int heightLimit, double base);

}  // namespace elements
