#include "library/thumbnail_surface.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

#include "elements/picture/draw_image.h"
#include "platform/ui/message_box.h"

namespace library {

namespace {

// The longest template name a thumbnail's caption shows whole.
constexpr int kCaptionChars = 48;

}  // namespace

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
}

void ThumbnailSurface::Clear() {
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
  QPainter p(&drawing_);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  std::optional<QRect> drawn;
  switch (picture.source) {
    case ThumbnailPicture::Source::IconBytes:
      drawn = elements::DrawImageStream(p, picture.bytes, box.x(), box.y(), box.width(), box.height(),
                                        elements::ImageFitNoEnlarge);
      break;
    case ThumbnailPicture::Source::PictureBytes:
      drawn = elements::DrawImageStream(p, picture.bytes, box.x(), box.y(), box.width(), box.height(), elements::ImageFit);
      break;
    case ThumbnailPicture::Source::PictureFile:
      drawn = elements::DrawImageFile(p, picture.path, box.x(), box.y(), box.width(), box.height(), elements::ImageFit);
      break;
    case ThumbnailPicture::Source::None: break;
  }
  // A background that is there but cannot be read (damaged, or larger than any scan) is named
  // as such rather than left as a blank page.
  const bool present = picture.source == ThumbnailPicture::Source::PictureFile ||
                       (picture.source != ThumbnailPicture::Source::None && !picture.bytes.isEmpty());
  if (!drawn && present) {
    p.setPen(palette().color(QPalette::Text));
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("背景图片无法读取"));
  }
  if (!markerFile.isEmpty() && QFileInfo::exists(markerFile))
    elements::DrawImageFile(p, markerFile, box.x(), box.y(), 16, 16, elements::ImageFit);
  p.setFont(font());
  p.setPen(palette().color(QPalette::Text));
  const int flags = Qt::TextWordWrap | Qt::AlignHCenter;
  const QRect probe = g.CaptionBox(column, row, 0);
  // A name of a couple of hundred characters would run over the thumbnails below it.
  const QString shown = ui::CutLongText(caption, kCaptionChars);
  const QRect measured = p.boundingRect(QRect(probe.left(), 0, probe.width(), 10000), flags, shown);
  p.drawText(g.CaptionBox(column, row, measured.height()), flags, shown);
  update();
}

void ThumbnailSurface::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.drawPixmap(event->rect(), drawing_, event->rect());
}

void ThumbnailSurface::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(int(event->button()), event->position().toPoint().x(), event->position().toPoint().y());
}

void ThumbnailSurface::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void ThumbnailSurface::mouseDoubleClickEvent(QMouseEvent*) { emit DoubleClicked(); }

}  // namespace library
