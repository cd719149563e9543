/*
 * Turns an element's font text into the font values used for printing, and keeps the last result
 * per thread so that repeated texts are not parsed again.
 */
#include "printing/composer/print_font.h"

#include "elements/font_text.h"
#include "printing/display_lists.h"

namespace printing {

ElementPrintFont ElementPrintFont::FromFontText(const QString& text) {
  // A run composes the same few font texts page after page: the last one's font is kept.
  thread_local QString lastText;
  thread_local ElementPrintFont lastFont;
  // Qt treats a null string as equal to an empty one, so without the null test a first call with
  // "" would return the default font unparsed.
  if (!lastText.isNull() && text == lastText) return lastFont;
  lastFont = Parsed(text);
  lastText = text;
  return lastFont;
}

ElementPrintFont ElementPrintFont::Parsed(const QString& text) {
  const elements::FontText parsed = elements::ParseFontString(text);
  ElementPrintFont font;
  font.Name = parsed.Name;
  font.Size = parsed.Size;
  font.Bold = parsed.Bold;
  font.Underline = parsed.Underline;
  font.Strikethrough = parsed.Strikethrough;
  font.Italic = parsed.Italic;
  // Only a text with ",ColSpace" in exactly this spelling hands over the four print values.
  if (text.contains(QStringLiteral(",ColSpace"))) {
    font.Height = parsed.Height;
    font.Width = parsed.Width;
    font.RowSpace = parsed.RowSpace;
    font.ColSpace = parsed.ColSpace;
  }
  return font;
}

long ElementPrintFont::WholeSize() const { return RoundHalfEven(Size); }

}  // namespace printing
