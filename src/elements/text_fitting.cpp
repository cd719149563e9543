#include "elements/text_fitting.h"

#include "elements/element.h"
#include "elements/text_editor.h"

#include <QFontMetrics>
#include <cmath>

namespace elements {

namespace {
double Nearest(double x) { return std::nearbyint(x); }  // halves to even
}  // namespace

int LineHeightTwips(const QFont& font) { return QFontMetrics(font).height() * kTwipsPerPixel; }

void ShrinkToFit(TextEditor& editor, int textStyle, double baseSize, std::optional<int> lineHeightTwips)
{
  if ((textStyle != 1 && textStyle != 2) || baseSize <= 0) return;
  const int boxHeight = editor.height() * kTwipsPerPixel;
  QFont f = editor.font();
  // Starting from the base size each time lets the font grow back when text is removed.
  for (double size = baseSize; size >= 1; size -= 0.25) {
    f.setPointSizeF(size);
    editor.setFont(f);
    const int lines = editor.lineCount();
    if (textStyle == 1 ? lines == 1 : lines * lineHeightTwips.value_or(LineHeightTwips(f)) <= boxHeight) return;
  }
}

std::optional<int> TextTopPixels(int alignVertical, int boxHeightTwips, int lineHeightTwips, int lines,
                                 int insetPixels)
{
  const double h = boxHeightTwips;
  const double t = std::max(lineHeightTwips, 1);
  double top = 0;
  switch (alignVertical) {
    case 0: top = insetPixels; break;
    case 1: top = int(Nearest(h - t * lines)) / kTwipsPerPixel; break;
    case 2: top = Nearest((h - t * lines) / 30); break;
    default: return std::nullopt;
  }
  if (top < 0) top = Nearest((h - std::floor(h / t) * t) / 30);
  return int(top);
}

}  // namespace elements
