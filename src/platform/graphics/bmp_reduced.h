#pragma once
// A BMP read straight to a smaller size: each block of k × k pixels averaged as the rows go by, so
// that a scanned page (an A4 page at 300 dpi is 26 MB as a BMP) is never held whole. Qt's reader
// decodes a BMP whole before it scales it, which takes ten times the processor and 35 MB.

#include <QImage>
#include <QSize>
#include <optional>

class QIODevice;

namespace graphics {

// The uncompressed BMP (8 bits a pixel with its palette, 24 or 32 bits) the device holds from where
// it stands, read at `shown`: averaged over blocks a whole number of times smaller than the
// picture, then smoothly scaled the rest of the way. Nothing when the bytes are another kind of
// picture or BMP, its headers give another size than `size` (the size the caller's bounds were
// judged on), `shown` is not at least twice smaller each way, or the pixels stop short; the
// device is then back where it stood.
std::optional<QImage> ReadBmpReduced(QIODevice& device, const QSize& size, const QSize& shown);

}  // namespace graphics
