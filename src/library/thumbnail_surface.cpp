#include "library/thumbnail_surface.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "elements/picture/draw_image.h"
#include "platform/data/held_files.h"
#include "platform/data/stored_bytes.h"
#include "platform/graphics/bounded_picture.h"
#include "platform/graphics/picture_bounds.h"
#include "platform/graphics/picture_header.h"
#include "platform/ui/message_box.h"

namespace library {

namespace {

// The longest template name a thumbnail's caption shows whole.
constexpr int kCaptionChars = 48;
// A picture that takes more than this decoded whole (a page scanned at 200 dpi and more) is
// decoded for its thumbnail on a worker thread.
constexpr qint64 kDecodedHereBytes = 4 * 1024 * 1024;
constexpr int kThumbnailCacheKb = 32 * 1024;
// A stored picture is read in pieces of this size.
constexpr qint64 kReadPieceBytes = 1024 * 1024;

// Lowers the calling thread's scheduling priority (nice 10), once: on a busy machine the interface
// thread comes first and the thumbnails take what is left. Only this thread's: on Linux a thread
// has a nice value of its own.
void YieldToTheInterface() {
#ifdef Q_OS_LINUX
  static thread_local bool lowered = false;
  if (lowered) return;
  lowered = true;
  setpriority(PRIO_PROCESS, id_t(gettid()), 10);
#endif
}

// The thread that reads and decodes large pictures, one at a time: decoding takes memory (most
// kinds of picture are decoded whole before they are scaled, 35 MB for an A4 page at 300 dpi), and
// a picture is read only when its turn has come. A pool of its own: Qt scales large images on the
// application's shared pool, which the interface thread would otherwise wait on behind the
// pictures; and its thread runs at a lowered priority.
QThreadPool& PictureWorker() {
  static QThreadPool* worker = [] {
    auto* pool = new QThreadPool;
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(30000);
    return pool;
  }();
  return *worker;
}

// Whether the picture is small enough to decode on the interface thread; the header alone is read.
bool DecodesQuickly(QIODevice& device, const QByteArray& format) {
  const graphics::PictureHeader header = graphics::ReadPictureHeader(device, format);
  if (!header.size.isValid()) return true;  // no picture: nothing to decode, drawn as unreadable at once
  return qint64(header.size.width()) * header.size.height() * 4 <= kDecodedHereBytes && header.heldBytes >= 0 &&
         header.heldBytes <= kDecodedHereBytes;
}

QImage DecodeWithin(QIODevice& device, const QSize& within, const QByteArray& format = {}) {
  return graphics::DecodeWithin(device, within, graphics::kMaxPictureBytes, graphics::kMaxPictureBytes, format).image;
}

// The picture decoded to at most `within` (worker thread).
QImage DecodeThumbnail(const QByteArray& bytes, const QString& path, const QSize& within) {
  if (path.isEmpty()) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return DecodeWithin(buffer, within);
  }
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? DecodeWithin(file, within, QFileInfo(path).suffix().toLower().toLatin1()) : QImage();
}

// Thumbnails of pictures read from the account set by workers, by their content and size: a
// template drawn again (a resize, another visit to its folder) is read again but not decoded.
QMutex& StoredThumbnailsLock() {
  static QMutex lock;
  return lock;
}
QCache<QString, QImage>& StoredThumbnails() {
  static QCache<QString, QImage> kept(kThumbnailCacheKb);
  return kept;
}

// What the device holds, as the key of its thumbnail at a size: read through in pieces.
QString ContentKey(QIODevice& device, const QSize& within, int16_t mode) {
  size_t hash = 88;
  for (QByteArray piece; !(piece = device.read(kReadPieceBytes)).isEmpty();) hash = qHash(piece, hash);
  return QStringLiteral("%1|%2|%3x%4|%5").arg(device.size()).arg(hash).arg(within.width()).arg(within.height()).arg(mode);
}

// The thumbnail of a picture the account set keeps (worker thread): read where it lies, a piece at
// a time, and decoded unless a thumbnail of the same bytes at the same size is kept.
QImage StoredThumbnail(const StoredPicture& stored, const QSize& within, int16_t mode) {
  data::StoredValueDevice device(stored.where);
  if (!device.open(QIODevice::ReadOnly) || device.size() == 0) return {};
  const QString key = ContentKey(device, within, mode);
  {
    QMutexLocker locked(&StoredThumbnailsLock());
    if (const QImage* kept = StoredThumbnails().object(key)) return *kept;
  }
  if (!device.seek(0)) return {};
  const QImage image = DecodeWithin(device, within);
  if (!image.isNull()) {
    QMutexLocker locked(&StoredThumbnailsLock());
    StoredThumbnails().insert(key, new QImage(image), int(std::max<qsizetype>(1, image.sizeInBytes() / 1024)));
  }
  return image;
}

}  // namespace

void ForgetStoredThumbnails() {
  QMutexLocker locked(&StoredThumbnailsLock());
  StoredThumbnails().clear();
}

ThumbnailFrame::ThumbnailFrame(QWidget* parent, const QColor& colour, int width)
    : QWidget(parent), colour_(colour), width_(width) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void ThumbnailFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour_, width_));
  const double inset = width_ / 2.0;
  p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 8, 8);
}

ThumbnailSurface::ThumbnailSurface(QWidget* parent)
    : QWidget(parent),
      shape1_(new ThumbnailFrame(this, QColor(84, 165, 213), 1)),
      shape2_(new ThumbnailFrame(this, QColor(255, 128, 0), 2)) {
  setMouseTracking(true);
  thumbnails_.setMaxCost(kThumbnailCacheKb);
}

void ThumbnailSurface::Clear() {
  ++drawingNumber_;
  // Reads not started were for this drawing only.
  for (const QueuedRead& queued : std::as_const(queued_)) {
    waiting_.remove(queued.key);
    readingAt_.remove(queued.key);
  }
  queued_.clear();
  qDeleteAll(cells_);
  cells_.clear();
  drawing_ = QPixmap(size().expandedTo(QSize(1, 1)));
  drawing_.fill(palette().color(QPalette::Base));
  update();
}

void ThumbnailSurface::resizeEvent(QResizeEvent*) {
  // A taller surface (more rows) keeps what is drawn and extends the background.
  if (drawing_.size() == size()) return;
  QPixmap grown(size().expandedTo(QSize(1, 1)));
  grown.fill(palette().color(QPalette::Base));
  QPainter(&grown).drawPixmap(0, 0, drawing_);
  drawing_ = grown;
}

void ThumbnailSurface::DrawThumbnail(int column, int row, const ThumbnailPicture& picture, const QString& caption,
                                     const QString& markerFile) {
  const ThumbnailGeometry g = Geometry();
  const QRect box = g.PictureBox(column, row);
  auto* cell = new QWidget(this);
  cell->setAttribute(Qt::WA_TransparentForMouseEvents);
  cell->setGeometry(g.Cell(column, row));
  cell->setAccessibleName(caption);
  cell->show();
  cells_.append(cell);
  const int16_t mode = picture.source == ThumbnailPicture::Source::IconBytes ? elements::ImageFitNoEnlarge : elements::ImageFit;
  const WaitingCell drawn{drawingNumber_, box, mode, column, row, caption, markerFile};
  if (DrawLarge(picture, drawn)) return;
  QPainter p(&drawing_);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  std::optional<QRect> shown;
  switch (picture.source) {
    case ThumbnailPicture::Source::IconBytes:
    case ThumbnailPicture::Source::PictureBytes:
      shown = elements::DrawImageStream(p, picture.bytes, box.x(), box.y(), box.width(), box.height(), mode);
      break;
    case ThumbnailPicture::Source::PictureFile:
      shown = elements::DrawImageFile(p, picture.path, box.x(), box.y(), box.width(), box.height(), mode);
      break;
    case ThumbnailPicture::Source::None: break;
  }
  // A background that is there but cannot be read (damaged, or larger than any scan) is named
  // as such rather than left as a blank page.
  const bool present = picture.source == ThumbnailPicture::Source::PictureFile ||
                       (picture.source != ThumbnailPicture::Source::None && !picture.bytes.isEmpty());
  p.end();
  if (!shown && present) DrawUnreadable(box);
  DrawOverPicture(drawn);
}

QRect ThumbnailSurface::CaptionRect(int column, int row, const QString& caption) const {
  const ThumbnailGeometry g = Geometry();
  const QRect probe = g.CaptionBox(column, row, 0);
  // A name of a couple of hundred characters would run over the thumbnails below it.
  const QString shown = ui::CutLongText(caption, kCaptionChars);
  const QRect measured =
      QFontMetrics(font()).boundingRect(QRect(probe.left(), 0, probe.width(), 10000), Qt::TextWordWrap | Qt::AlignHCenter, shown);
  return g.CaptionBox(column, row, measured.height());
}

void ThumbnailSurface::DrawCaption(int column, int row, const QString& caption) {
  const QRect box = CaptionRect(column, row, caption);
  QPainter p(&drawing_);
  // On the surface's own colour: the name reads the same over a scanned page as over a blank one.
  p.fillRect(box, palette().color(QPalette::Base));
  p.setFont(font());
  p.setPen(palette().color(QPalette::Text));
  p.drawText(box, Qt::TextWordWrap | Qt::AlignHCenter, ui::CutLongText(caption, kCaptionChars));
  update(box);
}

void ThumbnailSurface::DrawOverPicture(const WaitingCell& cell) {
  DrawMarker(cell.box, cell.markerFile);
  DrawCaption(cell.column, cell.row, cell.caption);
}

// A large picture: its thumbnail kept from an earlier load, or decoded by a worker and drawn when
// it is ready. The key is cheap to make: the bytes' hash (not a digest of them) or the file's path,
// size and time. False for a picture small enough to decode here.
bool ThumbnailSurface::DrawLarge(const ThumbnailPicture& picture, const WaitingCell& cell) {
  const bool fromFile = picture.source == ThumbnailPicture::Source::PictureFile;
  const bool fromStore = !fromFile && picture.bytes.isEmpty() && !picture.stored.where.database.isEmpty();
  if (picture.source == ThumbnailPicture::Source::None || (!fromFile && !fromStore && picture.bytes.isEmpty()) ||
      (fromFile && data::IsHeldFile(picture.path)))
    return false;
  if (fromFile) {
    QFile file(picture.path);
    if (!file.open(QIODevice::ReadOnly) || DecodesQuickly(file, QFileInfo(picture.path).suffix().toLower().toLatin1()))
      return false;
  } else if (!fromStore) {
    QBuffer buffer;
    buffer.setData(picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    if (DecodesQuickly(buffer, {})) return false;
  }
  const QRect& box = cell.box;
  const int16_t mode = cell.mode;
  const QFileInfo info(picture.path);
  const QString size = QStringLiteral("|%1x%2|%3").arg(box.width()).arg(box.height()).arg(mode);
  // A stored picture is known by its row and length until the worker has read it: the thumbnail
  // kept for them is drawn at once. It is the picture's while the account set has not changed since
  // it was read; otherwise (the picture may have been replaced by another of the same length) the
  // worker reads it again and the thumbnail it gives is drawn over the one kept.
  const QString key =
      fromFile    ? QStringLiteral("file:%1|%2|%3").arg(info.absoluteFilePath()).arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch()) + size
      : fromStore ? QStringLiteral("row:%1|%2|%3|%4|%5")
                            .arg(picture.stored.where.database, picture.stored.where.table, picture.stored.where.column,
                                 picture.stored.where.key)
                            .arg(picture.stored.length) +
                        size
                  : QStringLiteral("bytes:%1|%2").arg(picture.bytes.size()).arg(qHash(picture.bytes, 88)) + size;
  if (const QImage* kept = thumbnails_.object(key)) {
    DrawPictureInto(*kept, cell);
    const QString stamp = picture.stored.changeStamp;
    if (!fromStore || (!stamp.isEmpty() && readAt_.value(key) == stamp)) return true;
  } else {
    DrawOverPicture(cell);  // the caption shows while the picture is on its way
  }
  if (auto found = waiting_.find(key); found != waiting_.end()) {
    found->append(cell);
    return true;
  }
  waiting_.insert(key, {cell});
  if (fromStore) readingAt_.insert(key, picture.stored.changeStamp);
  // The result comes back through the application object and finds the surface only if it is
  // still there.
  const QPointer<ThumbnailSurface> surface(this);
  const QByteArray bytes = fromFile ? QByteArray() : picture.bytes;
  const QString path = fromFile ? picture.path : QString();
  const StoredPicture stored = fromStore ? picture.stored : StoredPicture();
  const QSize within = box.size();
  queued_.append({key, box, [surface, key, bytes, path, stored, within, mode] {
                     YieldToTheInterface();
                     const QImage image = stored.where.database.isEmpty() ? DecodeThumbnail(bytes, path, within)
                                                                          : StoredThumbnail(stored, within, mode);
                     if (QCoreApplication* application = QCoreApplication::instance())
                       QMetaObject::invokeMethod(
                           application, [surface, key, image] { if (surface) surface->Decoded(key, image); },
                           Qt::QueuedConnection);
                   }});
  update(box);
  return true;
}

// Hands the queued reads to the worker, the cells in sight first (worker thread order).
void ThumbnailSurface::StartQueued() {
  startPosted_ = false;
  const QRect inSight = visibleRegion().boundingRect();
  std::stable_partition(queued_.begin(), queued_.end(), [&](const QueuedRead& queued) { return queued.box.intersects(inSight); });
  for (const QueuedRead& queued : std::as_const(queued_)) PictureWorker().start(queued.read);
  readsStarted_ += int(queued_.size());
  queued_.clear();
}

void ThumbnailSurface::DrawMarker(const QRect& box, const QString& markerFile) {
  if (markerFile.isEmpty() || !QFileInfo::exists(markerFile)) return;
  QPainter p(&drawing_);
  elements::DrawImageFile(p, markerFile, box.x(), box.y(), 16, 16, elements::ImageFit);
}

void ThumbnailSurface::DrawUnreadable(const QRect& box) {
  QPainter p(&drawing_);
  p.setPen(palette().color(QPalette::Text));
  p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("背景图片无法读取"));
  update(box);
}

void ThumbnailSurface::DrawPictureInto(const QImage& picture, const WaitingCell& cell) {
  if (cell.drawing != drawingNumber_) return;
  QPainter p(&drawing_);
  // The box is drawn anew: nothing of what stood there (the caption, a thumbnail kept) shows beside
  // a picture that covers less of it.
  p.fillRect(cell.box, palette().color(QPalette::Base));
  if (!picture.isNull()) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    elements::DrawPicture(p, picture, cell.box, elements::ImagePlacement{cell.mode});
  }
  p.end();
  if (picture.isNull()) DrawUnreadable(cell.box);
  DrawOverPicture(cell);
  update(cell.box);
}

void ThumbnailSurface::Decoded(const QString& key, const QImage& picture) {
  const QList<WaitingCell> cells = waiting_.take(key);
  const QString stamp = readingAt_.take(key);
  if (!picture.isNull()) {
    thumbnails_.insert(key, new QImage(picture), int(std::max<qsizetype>(1, picture.sizeInBytes() / 1024)));
    readAt_.insert(key, stamp);
  }
  for (const WaitingCell& cell : cells) DrawPictureInto(picture, cell);
}

void ThumbnailSurface::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.drawPixmap(event->rect(), drawing_, event->rect());
  // The drawing is on the screen: the pictures are read once the event loop is back.
  if (queued_.isEmpty() || startPosted_) return;
  startPosted_ = true;
  QMetaObject::invokeMethod(this, [this] { StartQueued(); }, Qt::QueuedConnection);
}

void ThumbnailSurface::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(int(event->button()), event->position().toPoint().x(), event->position().toPoint().y());
}

void ThumbnailSurface::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void ThumbnailSurface::mouseDoubleClickEvent(QMouseEvent*) { emit DoubleClicked(); }

}  // namespace library
