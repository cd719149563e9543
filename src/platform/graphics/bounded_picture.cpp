#include "platform/graphics/bounded_picture.h"

#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <set>

#include "platform/graphics/bmp_reduced.h"
#include "platform/graphics/picture_bounds.h"
#include "platform/graphics/picture_header.h"

namespace graphics {

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;

// The allowances of the reads now running, in megabytes; the decoders are allowed the largest.
QMutex& AllowanceLock() {
  static QMutex lock;
  return lock;
}

std::multiset<int>& Allowances() {
  static std::multiset<int> running;
  return running;
}

// Sets the decoders' allowance to the largest of the reads running, or back to the bound every
// picture of the program keeps (picture_header.cpp raised it to that) when none runs.
void SetAllowance() {
  const std::multiset<int>& running = Allowances();
  QImageReader::setAllocationLimit(running.empty() ? int(kMaxPictureBytes / kMegabyte) : *running.rbegin());
}

}  // namespace

QImage ReadBounded(QImageReader& reader, qint64 mostBytes) {
  // Qt's allocation limit counts whole megabytes and 0 lifts it: at least one.
  const int megabytes = int(qBound<qint64>(1, (mostBytes + kMegabyte - 1) / kMegabyte, kMaxPictureBytes / kMegabyte));
  {
    QMutexLocker locked(&AllowanceLock());
    Allowances().insert(megabytes);
    SetAllowance();
  }
  // Decoded without the lock: a small picture on the interface thread never waits for a large
  // one a worker decodes.
  const QImage image = reader.read();
  QMutexLocker locked(&AllowanceLock());
  Allowances().erase(Allowances().find(megabytes));
  SetAllowance();
  return image;
}

BoundedPicture DecodeWithin(QIODevice& device, const QSize& within, qint64 mostBytes, qint64 mostOutputBytes,
                            const QByteArray& format) {
  const PictureHeader header = ReadPictureHeader(device, format);
  if (HasTooManyScans(header)) return {QImage(), true, true};
  const QSize size = header.size;
  if (!size.isValid() || size.isEmpty() || within.isEmpty()) return {};
  const QSize shown = size.boundedTo(within) == size
                          ? size
                          : size.scaled(within, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  const qint64 decoding = DecodingBytes(header, shown);
  const qint64 output = qint64(shown.width()) * shown.height() * 4;
  if (decoding < 0 || decoding > mostBytes || output > mostOutputBytes) return {QImage(), true};
  // A scanned page kept as BMP is read to its smaller size as it goes, never held whole.
  if (shown != size)
    if (std::optional<QImage> reduced = ReadBmpReduced(device, size, shown)) return {*reduced};
  QImageReader reader(&device, format);
  if (shown != size) reader.setScaledSize(shown);
  // The decoder is allowed what decoding was judged to take, and not a byte of what a lying
  // header hid.
  BoundedPicture decoded{ReadBounded(reader, decoding)};
  // A picture larger than asked for got past its header (within the allowance): its bytes were
  // not judged, and it is refused rather than kept.
  if (decoded.image.width() > shown.width() || decoded.image.height() > shown.height()) return {QImage(), true};
  return decoded;
}

}  // namespace graphics
