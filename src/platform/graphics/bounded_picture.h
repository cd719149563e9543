#pragma once
// Decoding a picture within bounds that hold whatever its bytes claim. A picture's header may lie
// (an icon whose directory says 256 x 256 holding a PNG of 8000 x 8000), so the header only
// judges whether to start: the decoder itself may allocate no more for the read than was judged,
// and a picture that comes out larger than asked for is refused.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtGlobal>

class QIODevice;
class QImageReader;

namespace graphics {

// Reads the picture with the decoder allowed to allocate at most `mostBytes` for any one image
// of it: a larger one is refused and the result is null. The decoders' allowance is one for the
// whole process; reads on several threads at once never wait for each other, and each is allowed
// the largest allowance of the reads then running (a lying header is still caught by the size
// each caller checks the result against).
QImage ReadBounded(QImageReader& reader, qint64 mostBytes);

struct BoundedPicture {
  QImage image;               // null when the bytes are no picture or it is too large
  bool tooLarge = false;      // not decoded (or refused) for what it would take
  bool tooManyScans = false;  // refused, and too large, as a JPEG of too many scans (HasTooManyScans)
};

// The picture the device holds decoded to at most `within` pixels (in its own proportions; a
// smaller picture keeps its size). Too large when decoding would take more than `mostBytes`, the
// picture decoded more than `mostOutputBytes` (four bytes a pixel), or the decoder asked for more
// than its header declared. `format` (a file's suffix) is tried first, then what the bytes say.
BoundedPicture DecodeWithin(QIODevice& device, const QSize& within, qint64 mostBytes, qint64 mostOutputBytes,
                            const QByteArray& format = {});

}  // namespace graphics
