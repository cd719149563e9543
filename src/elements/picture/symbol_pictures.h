#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "elements/codes/linear_symbol.h"
#include "elements/codes/module_matrix.h"
#include "elements/codes/qr_code.h"

namespace elements {

// A module matrix as a picture, one pixel per module, on white with the given margins. A negative
// margin trims that side. Null when the picture would have no width or height or would be larger than
// a picture may be (graphics::IsAllowedPictureSize).
QImage MatrixToPicture(const codes::ModuleMatrix& modules, int left, int top, int right, int bottom);

// The QR Code of the first `length` bytes of `data` as a picture with the quiet zone (in modules)
// on every side; null when the encoder makes no symbol (see clsQRCode::MakeQRSymbol) or the quiet zone
// makes the picture too large.
QImage MakeQRPicture(codes::clsQRCode& encoder, const QByteArray& data, int length, int version, int level,
                     int mask, int quietZone, codes::qr::KanjiMode kanji = codes::qr::KanjiMode::Off);

// A linear symbol at its natural size: one pixel per module on white, the caption in the font and
// colour given. Null for an empty symbol.
QImage LinearSymbolPicture(const codes::LinearSymbol& symbol, const QFont& font, const QColor& textColor);
// Whether LinearSymbolPicture makes a picture of the symbol in that font (not null).
bool LinearSymbolPictureAllowed(const codes::LinearSymbol& symbol, const QFont& font);

// A black-on-white picture at one bit a pixel (dark pixels black), as printing keeps symbols:
// an eighth of the memory, and a PDF writer stores it losslessly.
QImage OneBitPicture(const QImage& picture);

// The bars of a linear symbol alone, one bit a pixel, on a picture of LinearSymbolPicture's size
// for a caption line `captionHeight` pixels high: printing draws the captions as text.
QImage LinearSymbolBars(const codes::LinearSymbol& symbol, int captionHeight);

// Paints a symbol picture stretched over the target without smoothing, so module edges stay sharp.
void DrawSymbolPicture(QPainter& painter, const QImage& symbol, const QRect& target);

} // namespace elements
