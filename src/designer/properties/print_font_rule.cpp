/*
 * Parses font texts to compare their face, size and style apart from the print values, and builds
 * the print font that follows a change of the screen font.
 */
#include "designer/properties/print_font_rule.h"

#include "elements/font_text.h"
#include "template/model/element_kinds.h"

namespace designer::properties {

namespace {

// The six values of a font text, without the print values.
elements::FontText Face(const QString& text) {
  elements::FontText font = elements::ParseFontString(text);
  font.HasPrintValues = false;
  // With the print values blanked on both sides, comparing whole structs comes down to the six
  // values.
  font.Height = font.Width = font.RowSpace = font.ColSpace = 0;
  return font;
}

}  // namespace

bool PrintsInPrintFont(const QString& kind) {
  using namespace template_model;
  for (const QString& k : {k标签, k编辑框, k日期, k下拉框, k金额明细, k间隔框, k检查框})
    if (kind == k) return true;
  return false;
}

bool SameFace(const QString& screenFont, const QString& printFont) { return Face(screenFont) == Face(printFont); }

QString PrintFontOfFace(const QString& screenFont, const QString& printFont) {
  const elements::FontText print = elements::ParseFontString(printFont);
  elements::FontText font = Face(screenFont);
  font.HasPrintValues = print.HasPrintValues;
  font.Height = print.Height;
  font.Width = print.Width;
  font.RowSpace = print.RowSpace;
  font.ColSpace = print.ColSpace;
  return elements::MakeFontString(font);
}

QString PrintFontAfterScreenFont(const QString& oldScreen, const QString& newScreen, const QString& printFont) {
  // With screen and print both at size 12, a new screen size of 14 gives print 14; a print size of
  // 10 would stay 10.
  return SameFace(oldScreen, printFont) ? PrintFontOfFace(newScreen, printFont) : printFont;
}

}  // namespace designer::properties
