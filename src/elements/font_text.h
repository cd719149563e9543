#pragma once
// Font text: a font kept as one line, "Bold=False,Underline=False,Strikethrough=False,Italic=False,
// Name=宋体,Size=9", the print font continuing ",Height=0,Width=0,RowSpace=0,ColSpace=0".

#include <QFont>
#include <QString>

#include "platform/ui/font_sizes.h"

namespace elements {

inline const QString kDefaultFontString =
    QStringLiteral("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9");

// The largest font size a template or a script may set, in points, the largest the font dialog
// takes; a larger one is refused, as it would take minutes to lay out and pages to print.
inline constexpr double kMaxFontSize = ui::kLargestFontSize;
// Whether `size` lies in 0 … kMaxFontSize (a size of 0 or less keeps a font's own size).
inline bool IsAllowedFontSize(double size) { return size <= kMaxFontSize; }
inline const QString kFontSizeMessage = QStringLiteral("字号不能超过1638磅！");

struct FontText {
  bool Bold = false;
  bool Underline = false;
  bool Strikethrough = false;
  bool Italic = false;
  QString Name = QStringLiteral("宋体");
  double Size = 9;
  // The four print values travel only in the ten-pair form of a print font.
  bool HasPrintValues = false;
  double Height = 0;
  double Width = 0;
  double RowSpace = 0;
  double ColSpace = 0;

  bool operator==(const FontText&) const = default;
};

// Reads a font text: each value runs from its key to the next key, so a name may hold commas.
// The ten-pair form is taken when the text holds ",ColSpace". A key that is missing keeps
// its default value.
FontText ParseFontString(const QString& text);
// Writes the six-pair form, or the ten-pair form when HasPrintValues is set.
QString MakeFontString(const FontText& font);

QFont ToQFont(const FontText& font);
// The six font values of a QFont (no print values).
FontText FromQFont(const QFont& font);

}  // namespace elements
