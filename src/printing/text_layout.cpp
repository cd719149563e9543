#include "printing/text_layout.h"

#include "printing/draw_surface.h"

namespace printing {

QString FittingLine(DrawSurface& surface, const QString& text, double limit) {
  // Widths grow with the prefix, so the longest fitting prefix is found by halving.
  int low = 0, high = int(text.size());
  if (surface.SurelyFits(text, limit) || surface.TextWidth(text) <= limit) {
    low = high;
  } else {
    while (low < high) {
      const int mid = (low + high + 1) / 2;
      if (surface.TextWidth(text.left(mid)) <= limit) low = mid;
      else high = mid - 1;
    }
  }
  QString line = text.left(low);
  const int pair = line.indexOf(QStringLiteral("\r\n"));
  if (pair >= 0) line.truncate(pair + 1);  // the carriage return ends this line, the line feed starts the next
  return line;
}

QStringList SplitLines(DrawSurface& surface, const QString& text, double limit) {
  QStringList lines;
  QString rest = text;
  while (!rest.isEmpty()) {
    const QString line = FittingLine(surface, rest, limit);
    if (line.isEmpty()) break;
    lines << line;
    rest.remove(0, line.size());
  }
  return lines;
}

QStringList LayOutText(DrawSurface& surface, const QString& text, long style, const TextBox& box) {
  switch (style) {
    case 0:
      return SplitLines(surface, text, box.width);
    case 1: {
      // The quick test only at the item's own size: each smaller size is a new font to it.
      const double start = surface.FontSize;
      for (double size = start; size >= 1; size -= 0.25) {
        surface.FontSize = size;
        if ((size == start && surface.SurelyFits(text, box.width)) || surface.TextWidth(text) <= box.width) break;
      }
      return {text};
    }
    case 2: {
      // Below the smallest size the text is only wrapped; otherwise each size wraps it anew.
      if (!(surface.FontSize >= 1)) return SplitLines(surface, text, box.width);
      QStringList lines;
      for (double size = surface.FontSize; size >= 1; size -= 0.25) {
        surface.FontSize = size;
        lines = SplitLines(surface, text, box.width);
        if (lines.size() * (box.rowSpace + surface.TextHeight(QStringLiteral("H"))) <= box.height) break;
      }
      return lines;
    }
    default:
      return {};
  }
}

}  // namespace printing
