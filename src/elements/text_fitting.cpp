#include "elements/text_fitting.h"

#include "elements/element.h"
#include "elements/text_editor.h"

#include <QFontMetrics>
#include <cmath>

namespace elements {

namespace {
double Nearest(double x) { return std::nearbyint(x); }  // halves to even
}  // namespace

SizeSearch LargestFittingSize(double base, const std::function<bool(double size)>& fits)
{
  if (!(base >= 1)) return {};
  const auto sizeAt = [base](int64_t step) { return base - 0.25 * double(step); };
  const int64_t last = int64_t(std::floor((base - 1) / 0.25));
  if (fits(base)) return {base, true};
  if (!fits(sizeAt(last))) return {sizeAt(last), false};
  // fits(sizeAt(misses)) is false and fits(sizeAt(hits)) true throughout.
  int64_t misses = 0;
  int64_t hits = last;
  while (hits - misses > 1) {
    const int64_t middle = misses + (hits - misses) / 2;
    (fits(sizeAt(middle)) ? hits : misses) = middle;
  }
  return {sizeAt(hits), true};
}

int LineHeightTwips(const QFont& font) { return QFontMetrics(font).height() * kTwipsPerPixel; }

void ShrinkToFit(TextEditor& editor, int textStyle, double baseSize, std::optional<int> lineHeightTwips)
{
  if ((textStyle != 1 && textStyle != 2) || baseSize <= 0) return;
  const int boxHeight = editor.height() * kTwipsPerPixel;
  QFont f = editor.font();
  const auto fitsAt = [&](double size) {
    f.setPointSizeF(size);
    editor.setFont(f);
    const int lines = editor.lineCount();
    return textStyle == 1 ? lines == 1 : int64_t(lines) * lineHeightTwips.value_or(LineHeightTwips(f)) <= boxHeight;
  };
  // Starting from the base size each time lets the font grow back when text is removed.
  const SizeSearch found = LargestFittingSize(baseSize, fitsAt);
  if (found.size > 0 && f.pointSizeF() != found.size) fitsAt(found.size);  // the last size tried was another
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
