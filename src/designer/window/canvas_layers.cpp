#include "designer/window/canvas_layers.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace designer {

FeedbackLayer::FeedbackLayer(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void FeedbackLayer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(Qt::black, 1, Qt::DotLine));
  for (const QRect& r : rects) p.drawRect(r.translated(1, 1).adjusted(0, 0, -1, -1));
  if (line.Visible) {
    p.setPen(QColor(line.BorderColor & 0xFF, (line.BorderColor >> 8) & 0xFF, (line.BorderColor >> 16) & 0xFF));
    p.drawLine(line.X1, line.Y1, line.X2, line.Y2);
  }
}

SFrame::SFrame(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
}

// The list only: DrawSelHandles and the sheet refill it and Draw once.
void SFrame::Clear() { items_.clear(); }

void SFrame::AddItem(int selState, bool locked, int left, int top, int width, int height, bool isLine) {
  items_.push_back({int16_t(selState), int16_t(locked ? -1 : 0), int16_t(left), int16_t(top), int16_t(width),
                    int16_t(height), int16_t(isLine ? -1 : 0)});
}

void SFrame::Draw() { Paint(); }

void SFrame::Cls() {
  image_.fill(0);
  update();
}

const QImage& SFrame::Image() const {
  whole_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
  whole_.fill(0);
  if (!image_.isNull()) {
    QPainter p(&whole_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(origin_, image_);
  }
  return whole_;
}

namespace {

// The focus-rectangle primitive: every other pixel of the border inverted. Inverting here flips a
// pixel between see-through and opaque, so two frames crossing leave the crossing clear.
// The image starts at `origin` of the overlay: the dots keep the overlay's checkerboard.
void InvertDottedFrame(QImage& image, QPoint origin, QRect r) {
  r.translate(-origin);
  const int parity = origin.x() + origin.y();
  auto flip = [&image, parity](int x, int y) {
    if (((x + y + parity) & 1) != 0 || !image.rect().contains(x, y)) return;
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    line[x] ^= 0xFF000000;
  };
  for (int x = r.left(); x <= r.right(); ++x) {
    flip(x, r.top());
    if (r.bottom() != r.top()) flip(x, r.bottom());
  }
  for (int y = r.top() + 1; y < r.bottom(); ++y) {
    flip(r.left(), y);
    if (r.right() != r.left()) flip(r.right(), y);
  }
}

// A rectangle with a 1-pixel pen and a filled inside; a rounded one leaves its corner pixels.
void Box(QPainter& p, const QRect& r, QColor pen, QColor brush, bool rounded) {
  p.fillRect(r, pen);
  if (r.width() > 2 && r.height() > 2) p.fillRect(r.adjusted(1, 1, -1, -1), brush);
  if (!rounded) return;
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) p.fillRect(QRect(corner, QSize(1, 1)), Qt::transparent);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The marks of one record, as one rectangle (nothing for a record not painted).
QRect MarksBound(const FrameRecord& r) {
  if (r.State == -1) return {};
  QRect bound = r.IsLine == 0 ? FocusFrame(r) : QRect();
  if (r.Locked == 0) {
    for (const QRect& h : GrabHandles(r)) bound |= h;
  } else {
    const Padlock lock = PadlockMarks(r);
    bound |= lock.shackle | lock.body;
  }
  return bound;
}

}  // namespace

// The picture covers the marks only, not the whole canvas: a 300 dpi page at full size is tens of
// megabytes, and the mask is read from every pixel of the picture.
void SFrame::Paint() {
  QRect bound;
  for (const FrameRecord& r : items_) bound |= MarksBound(r);
  bound &= QRect(QPoint(0, 0), size().expandedTo(QSize(1, 1)));
  origin_ = bound.topLeft();
  image_ = bound.isEmpty() ? QImage() : QImage(bound.size(), QImage::Format_ARGB32);
  if (image_.isNull()) {
    setMask(QRegion(-1, -1, 1, 1));
    update();
    return;
  }
  image_.fill(0);
  for (const FrameRecord& r : items_) {
    if (r.State == -1) continue;
    const int grey = r.State * 255;
    const QColor outline(grey, grey, grey), fill(255 - grey, 255 - grey, 255 - grey);
    if (r.IsLine == 0) InvertDottedFrame(image_, origin_, FocusFrame(r));
    QPainter p(&image_);
    p.translate(-origin_);
    if (r.Locked == 0) {
      for (const QRect& h : GrabHandles(r)) Box(p, h, outline, fill, false);
    } else {
      const Padlock lock = PadlockMarks(r);
      if (lock.shackle.isEmpty()) continue;
      Box(p, lock.shackle, Qt::black, Qt::white, true);
      Box(p, lock.body, Qt::black, fill, false);
    }
  }
  const QRegion painted = QRegion(QBitmap::fromImage(image_.createAlphaMask())).translated(origin_);
  if (painted.isEmpty()) setMask(QRegion(-1, -1, 1, 1));
  else setMask(painted);
  update();
}

void SFrame::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter p(this);
  p.drawImage(origin_, image_);
}

void SFrame::mousePressEvent(QMouseEvent* e) {
  if (mouseDown) mouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers()), e->position().toPoint().x(), e->position().toPoint().y());
}
void SFrame::mouseMoveEvent(QMouseEvent* e) {
  if (mouseMove) mouseMove(ButtonOf(e->button()), ShiftOf(e->modifiers()), e->position().toPoint().x(), e->position().toPoint().y());
}
void SFrame::mouseReleaseEvent(QMouseEvent* e) {
  if (mouseUp) mouseUp(ButtonOf(e->button()), ShiftOf(e->modifiers()), e->position().toPoint().x(), e->position().toPoint().y());
}

int ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

int ShiftOf(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

Qt::CursorShape CursorShapeOf(int number) {
  switch (number) {
    case kCursorCross: return Qt::CrossCursor;
    case kCursorMove: return Qt::SizeAllCursor;
    case kCursorSizeBDiag: return Qt::SizeBDiagCursor;
    case kCursorSizeVer: return Qt::SizeVerCursor;
    case kCursorSizeFDiag: return Qt::SizeFDiagCursor;
    case kCursorSizeHor: return Qt::SizeHorCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace designer
