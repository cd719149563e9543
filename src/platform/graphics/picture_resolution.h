#pragma once
// The resolution a picture file states in its header, which gives its size on paper: a form
// scanned at 300 dpi is 2480 x 3508 pixels and A4. Only what the file states counts; a file that
// states none (a JPEG without JFIF density units, a BMP with no pixels per metre, a PNG without
// its physical size in metres), or a screen's resolution under 100 dpi, has no size on paper.

#include <QSize>
#include <QSizeF>
#include <optional>

class QIODevice;

namespace graphics {

// Dots per metre across and down, as the header of the BMP, PNG or JPEG (JFIF) the device holds
// states them, read from where the device stands (it is left there); none when it states none.
std::optional<QSizeF> StatedDotsPerMetre(QIODevice& device);

// The size on paper, in millimetres to a tenth, of a picture of `pixels` at that resolution.
QSizeF SizeOnPaperMm(QSize pixels, QSizeF dotsPerMetre);

}  // namespace graphics
