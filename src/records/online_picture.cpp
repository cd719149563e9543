#include "records/online_picture.h"

#include <QBuffer>
#include <QImageReader>

namespace records {

namespace {

// A reader that must decode at full size before scaling (the formats that cannot decode to a
// smaller size) may allocate no more than this: a huge picture of such a format is refused
// instead of taking hundreds of megabytes for a moment.
constexpr int kDecodeMegabytes = 64;

class AllocationLimit {
 public:
  explicit AllocationLimit(int megabytes) : was_(QImageReader::allocationLimit()) {
    QImageReader::setAllocationLimit(megabytes);
  }
  ~AllocationLimit() { QImageReader::setAllocationLimit(was_); }

 private:
  int was_;
};

}  // namespace

QImage DecodePicture(const QByteArray& bytes, int widest, qint64& budget) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();  // from the header: nothing decoded yet
  if (!size.isValid() || size.isEmpty() || widest <= 0) return {};
  const QSize shown = size.boundedTo(QSize(widest, widest * 4)) == size
                          ? size
                          : size.scaled(QSize(widest, widest * 4), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  const qint64 cost = qint64(shown.width()) * shown.height() * 4;
  if (cost > budget) return {};
  if (shown != size) reader.setScaledSize(shown);
  QImage image;
  {
    const AllocationLimit limit(kDecodeMegabytes);
    image = reader.read();
  }
  if (image.isNull()) return {};
  budget -= image.sizeInBytes();
  return image;
}

}  // namespace records
