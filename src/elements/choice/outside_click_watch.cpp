#include "elements/choice/outside_click_watch.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace elements {

OutsideClickWatch::OutsideClickWatch(std::function<bool(const QPoint&)> inside, QObject* parent)
    : QObject(parent), inside_(std::move(inside))
{
}

OutsideClickWatch::~OutsideClickWatch() { Stop(); }

void OutsideClickWatch::Start()
{
  if (active_) return;
  active_ = true;
  QCoreApplication::instance()->installEventFilter(this);
}

void OutsideClickWatch::Stop()
{
  if (!active_) return;
  active_ = false;
  QCoreApplication::instance()->removeEventFilter(this);
}

bool OutsideClickWatch::eventFilter(QObject* watched, QEvent* event)
{
  // A press reaches the filter once for the window and once per widget it passes; the widget
  // deliveries are enough.
  if (active_ && watched->isWidgetType() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    const auto* e = static_cast<QMouseEvent*>(event);
    const QPoint global = e->globalPosition().toPoint();
    if (e->button() == Qt::LeftButton && !inside_(global)) emit outsideClick(global);
  }
  return false;
}

}  // namespace elements
