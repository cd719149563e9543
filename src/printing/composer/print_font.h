#pragma once
// ElementPrintFont: the print font a composer cuts out of an element's PrtFont text.

#include <QString>

namespace printing {

struct ElementPrintFont {
  QString Name = QStringLiteral("宋体");
  double Size = 9;
  bool Bold = false, Underline = false, Strikethrough = false, Italic = false;
  double Height = 0, Width = 0, RowSpace = 0, ColSpace = 0;

  // The short form leaves the four print values at 0; a missing key keeps its default.
  static ElementPrintFont FromFontText(const QString& text);
  // The size handed to the preview: whole points, halves to even (10.5 → 10, 11.5 → 12).
  long WholeSize() const;

 private:
  static ElementPrintFont Parsed(const QString& text);
};

}  // namespace printing
