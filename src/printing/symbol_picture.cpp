/*
 * Wraps a ready module image, or bars drawn here from a linear symbol, in a picture object for the
 * preview.
 */
#include "printing/symbol_picture.h"

#include <QFontMetrics>

#include "elements/picture/symbol_pictures.h"

namespace printing {

automation::ObjectRef SymbolPicture::Create(const QImage& modules, bool square) {
  return std::make_shared<SymbolPicture>(elements::OneBitPicture(modules), square);
}

automation::ObjectRef SymbolPicture::CreateBarCode(const codes::LinearSymbol& symbol, const QFont& font,
                                                   const QColor& colour) {
  QImage bars = elements::LinearSymbolBars(symbol, QFontMetrics(font).height());
  // Without bars there is no picture: the caller gets a null reference and has to check for it.
  if (bars.isNull()) return nullptr;
  return std::make_shared<SymbolPicture>(std::move(bars), false, Captions{symbol.captions, font, colour});
}

}  // namespace printing
