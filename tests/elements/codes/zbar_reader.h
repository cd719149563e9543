#pragma once

#include <QImage>
#include <QString>

#include <optional>
#include <string>

#include "elements/codes/module_matrix.h"

// Round trips through an independent decoder: the picture is saved as a PNG under the build's
// test output folder and read back with zbarimg.
namespace zbar_reader {

// The bytes zbarimg decodes from the picture, or nothing when it finds no symbol. A machine
// without zbarimg fails the calling test.
std::optional<std::string> Read(const QImage& picture, const QString& name);

// A QR module matrix as a picture: `scale` pixels per module and a four-module quiet zone.
QImage MatrixPicture(const codes::ModuleMatrix& modules, int scale = 4);

} // namespace zbar_reader

#include "elements/codes/linear_symbol.h"

namespace zbar_reader {

// The bars of a linear symbol, `scale` pixels per module, without the caption.
QImage LinearPicture(const codes::LinearSymbol& symbol, int scale = 2);

} // namespace zbar_reader
