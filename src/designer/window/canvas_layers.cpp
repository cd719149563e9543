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
}

SFrame::SFrame(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
}

void SFrame::Clear() { items_.clear(); }

void SFrame::AddItem(int selState, bool locked, int left, int top, int width, int height, bool isLine) {
  items_.push_back({selState, locked, left, top, width, height, isLine});
}

// Dotted frames are drawn with an exclusive-or raster op, so where two frames cross they cancel;
// handles are white squares, dark blue for the primary element, grey while it is locked.
void SFrame::Draw() {
  image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  image_.fill(Qt::transparent);
  QPainter p(&image_);
  for (const Item& it : items_) {
    if (it.selState == -1) continue;
    if (it.isLine) {
      for (const QPoint end : {QPoint(it.left, it.top), QPoint(it.width, it.height)}) {
        p.fillRect(QRect(end - QPoint(3, 3), QSize(7, 7)), it.selState == 0 ? QColor(0, 0, 128) : Qt::white);
        p.setPen(Qt::black);
        p.drawRect(QRect(end - QPoint(3, 3), QSize(6, 6)));
      }
      continue;
    }
    const QRect r(it.left, it.top, it.width, it.height);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(QColor(255, 255, 255), 1, Qt::DotLine));
    p.drawRect(r.adjusted(-1, -1, 0, 0));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QColor fill = it.locked ? QColor(160, 160, 160) : it.selState == 0 ? QColor(0, 0, 128) : Qt::white;
    const int xs[] = {r.left() - 5, r.center().x() - 2, r.right() + 1};
    const int ys[] = {r.top() - 5, r.center().y() - 2, r.bottom() + 1};
    for (int xi = 0; xi < 3; ++xi) {
      for (int yi = 0; yi < 3; ++yi) {
        if (xi == 1 && yi == 1) continue;
        const QRect h(xs[xi], ys[yi], 4, 4);
        p.fillRect(h, fill);
        p.setPen(Qt::black);
        p.drawRect(h.adjusted(0, 0, -1, -1));
      }
    }
  }
  p.end();
  const QImage alpha = image_.createAlphaMask();
  const QBitmap mask = QBitmap::fromImage(alpha);
  if (mask.isNull() || QRegion(mask).isEmpty()) setMask(QRegion(-1, -1, 1, 1));
  else setMask(mask);
  update();
}

void SFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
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
