#pragma once
// The picture a code element hands to the preview: its symbol at one pixel a module, marked so
// that the renderer draws it at whole device dots a module instead of stretching it.

#include "elements/picture/picture_object.h"

namespace printing {

class SymbolPicture : public elements::StdPicture {
 public:
  // `square` for a QR Code (one scale both ways); bars stretch to any height.
  SymbolPicture(QImage modules, bool square) : StdPicture(std::move(modules)), square_(square) {}
  static automation::ObjectRef Create(const QImage& modules, bool square);

  bool square() const { return square_; }

 private:
  bool square_;
};

}  // namespace printing
