#pragma once
// What decoding a picture will take, judged from its header before one pixel is decoded. A
// picture's bytes may declare any size, and some decoders hold the whole declared picture whatever
// size it is read at: a progressive JPEG keeps a coefficient of every block of the full picture,
// and most formats decode whole before they are scaled. A picture whose header declares no size
// cannot be judged and is not decoded.

#include <QByteArray>
#include <QSize>
#include <QtGlobal>

class QIODevice;

namespace graphics {

struct PictureHeader {
  QSize size;                // as declared; invalid when the header declares none
  bool readsInRows = false;  // read to a smaller size holding only some rows of the full one
  qint64 heldBytes = 0;      // held for the whole picture beside the output; -1 when not known
  int scans = 0;             // a JPEG's scans, each decoded over the whole picture (0: no JPEG)
  qint64 scanBlocks = 0;     // the blocks a JPEG read whole passes over in all its scans together
};

// Whether the picture holds more scans than a picture is decoded with (kMostJpegScans), or more
// blocks in all of them together than kMostJpegScanBlocks.
bool HasTooManyScans(const PictureHeader& header);

// Reads the header of the picture the device holds, from where the device stands; the device is
// left where it was. `format` (a file's suffix) is tried first, then what the bytes say.
PictureHeader ReadPictureHeader(QIODevice& device, const QByteArray& format = {});

// The most memory decoding the picture to `readAt` pixels takes; -1 when it cannot be judged.
qint64 DecodingBytes(const PictureHeader& header, const QSize& readAt);

// Whether the picture may be decoded at its full size: its size is one a picture may have
// (picture_bounds.h), what its decoder holds beside it is no larger, and it has no more scans
// than a picture may have.
bool MayDecodeWhole(const PictureHeader& header);

}  // namespace graphics
