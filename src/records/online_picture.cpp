#include "records/online_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "platform/graphics/picture_header.h"

namespace records {

DecodedPicture DecodePicture(const QByteArray& bytes, int widest, qint64& budget) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  const graphics::PictureHeader header = graphics::ReadPictureHeader(buffer);
  const QSize size = header.size;
  if (!size.isValid() || size.isEmpty() || widest <= 0) return {};
  const QSize shown = size.boundedTo(QSize(widest, widest * 4)) == size
                          ? size
                          : size.scaled(QSize(widest, widest * 4), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  const qint64 decoding = graphics::DecodingBytes(header, shown);
  const qint64 cost = qint64(shown.width()) * shown.height() * 4;
  if (decoding < 0 || decoding > kDecodingBytes || cost > budget) return {QImage(), true};
  QImageReader reader(&buffer);
  if (shown != size) reader.setScaledSize(shown);
  DecodedPicture decoded{reader.read()};
  if (decoded.image.isNull()) return decoded;
  // In the form the screen draws at once: the page converts a grey or indexed picture again on
  // every layout otherwise.
  decoded.image = decoded.image.convertToFormat(decoded.image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                                : QImage::Format_RGB32);
  budget -= decoded.image.sizeInBytes();
  return decoded;
}

QImage TooLargePicture() {
  QImage picture(160, 40, QImage::Format_RGB32);
  picture.fill(QColor(240, 240, 240));
  QPainter painter(&picture);
  painter.setPen(QColor(160, 160, 160));
  painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
  painter.setPen(QColor(96, 96, 96));
  painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("图片太大，未显示"));
  return picture;
}

OnlinePictureDecoder::OnlinePictureDecoder(QObject* parent) : QObject(parent), page_(std::make_shared<Page>()) {
  worker_.setMaxThreadCount(1);
}

OnlinePictureDecoder::~OnlinePictureDecoder() {
  page_->left = true;
  worker_.clear();
  worker_.waitForDone();
}

void OnlinePictureDecoder::StartPage() {
  page_->left = true;
  worker_.clear();
  page_ = std::make_shared<Page>();
}

void OnlinePictureDecoder::Decode(const QUrl& url, const QByteArray& bytes, int widest) {
  worker_.start([this, page = page_, url, bytes, widest] {
    if (page->left) return;
    const DecodedPicture picture = DecodePicture(bytes, widest, page->budget);
    // Handed back on the interface thread; this object outlives the worker (its destructor waits).
    QMetaObject::invokeMethod(
        this,
        [this, page, url, picture] {
          if (page == page_) emit Decoded(url, picture);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace records
