#pragma once
// Breaking a bill's text into lines by its text style, measured on the drawing surface in twips.

#include <QString>
#include <QStringList>

namespace printing {

class DrawSurface;

struct TextBox {
  double width = 0;     // twips
  double height = 0;    // twips
  double rowSpace = 0;  // twips between lines
};

// The longest prefix of `text` no wider than `limit`, cut after the carriage return of a first
// line break inside it; "" when not even the first character fits.
QString FittingLine(DrawSurface& surface, const QString& text, double limit);
// Lines of the text, wrapped at the width; stops at a character too wide for the box.
QStringList SplitLines(DrawSurface& surface, const QString& text, double limit);

// The lines of a bill text by style (0 wrap, 1 shrink to one line, 2 wrap and shrink, 3 and
// negative nothing); shrinking leaves the fitted size on the surface. Style 4 and above
// (distributed) lays out character by character and gets no lines here.
QStringList LayOutText(DrawSurface& surface, const QString& text, long style, const TextBox& box);

}  // namespace printing
