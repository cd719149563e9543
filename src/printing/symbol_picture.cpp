#include "printing/symbol_picture.h"

namespace printing {

automation::ObjectRef SymbolPicture::Create(const QImage& modules, bool square) {
  return std::make_shared<SymbolPicture>(modules, square);
}

}  // namespace printing
