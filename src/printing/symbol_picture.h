#pragma once
// The picture a code element hands to the preview: its symbol at one pixel a module and one bit a
// pixel, marked so that the renderer draws it at whole device dots a module instead of
// stretching it. A bar code's human-readable line travels beside the bars as text, so the
// renderer sets it in the font at the device's own resolution rather than enlarging pixels.

#include <QColor>
#include <QFont>
#include <vector>

#include "elements/codes/linear_symbol.h"
#include "elements/picture/picture_object.h"

namespace printing {

class SymbolPicture : public elements::StdPicture {
 public:
  // The captions of a bar code, placed in pixels of the symbol picture as the screen lays them
  // out with `font`.
  struct Captions {
    std::vector<codes::Caption> lines;
    QFont font;
    QColor colour;
  };

  // `square` for a QR Code (one scale both ways); bars stretch to any height.
  SymbolPicture(QImage modules, bool square, Captions captions = {})
      : StdPicture(std::move(modules)), square_(square), captions_(std::move(captions)) {}
  // A symbol picture (black on white) kept at one bit a pixel.
  static automation::ObjectRef Create(const QImage& modules, bool square);
  // A bar code: its bars at one bit a pixel, its captions as text in `font`.
  static automation::ObjectRef CreateBarCode(const codes::LinearSymbol& symbol, const QFont& font, const QColor& colour);

  bool square() const { return square_; }
  const Captions& captions() const { return captions_; }

 private:
  bool square_;
  Captions captions_;
};

}  // namespace printing
