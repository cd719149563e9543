#include "records/online_picture.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
#include <QPainter>

#include "platform/graphics/bounded_picture.h"

namespace records {

DecodedPicture DecodePicture(const QByteArray& bytes, int widest, qint64& budget) {
  if (widest <= 0) return {};
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  const graphics::BoundedPicture bounded =
      graphics::DecodeWithin(buffer, QSize(widest, widest * 4), kDecodingBytes, budget);
  DecodedPicture decoded{bounded.image, bounded.tooLarge};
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

namespace {

// The one worker thread of every detail page: one picture decoding at a time. It outlives the
// pages, so that a page closed while a picture is being decoded does not wait for it; the
// program's end waits for that picture.
struct PictureWorker : QThreadPool {
  PictureWorker() { setMaxThreadCount(1); }
};

QThreadPool& Worker() {
  static PictureWorker worker;
  return worker;
}

}  // namespace

OnlinePictureDecoder::OnlinePictureDecoder(QObject* parent, Decoding decoding)
    : QObject(parent), page_(std::make_shared<Page>()), decoding_(std::move(decoding)) {}

OnlinePictureDecoder::~OnlinePictureDecoder() { page_->left = true; }

void OnlinePictureDecoder::StartPage() {
  page_->left = true;
  page_ = std::make_shared<Page>();
}

void OnlinePictureDecoder::Decode(const QUrl& url, const QByteArray& bytes, int widest) {
  // The picture comes back through a promise, which the worker may fulfil after this object is
  // gone: the watcher, a child of this object, goes with it and nothing is handed back.
  auto promise = std::make_shared<QPromise<DecodedPicture>>();
  auto* watcher = new QFutureWatcher<DecodedPicture>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, page = page_, url] {
    watcher->deleteLater();
    if (page == page_ && !page->left && watcher->future().resultCount() > 0) emit Decoded(url, watcher->result());
  });
  watcher->setFuture(promise->future());
  promise->start();
  Worker().start([promise, page = page_, decoding = decoding_, bytes, widest] {
    if (!page->left) promise->addResult(decoding(bytes, widest, page->budget));
    promise->finish();
  });
}

}  // namespace records
