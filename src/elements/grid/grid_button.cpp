#include "elements/grid/grid_button.h"

#include "elements/element.h"
#include "platform/graphics/units.h"
#include "platform/ui/program_resources.h"

#include <QHash>
#include <QImage>

#include <QMouseEvent>
#include <QPainter>

namespace elements {

const QImage& DropDownArrowIcon() {
  static QHash<QString, QImage> loaded;
  const QString path = ui::BinFile(QStringLiteral("DropDown.ico"));
  auto it = loaded.find(path);
  if (it == loaded.end()) it = loaded.insert(path, QImage(path));
  return *it;
}

GridButton::GridButton(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PicButton"));
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  hide();
}

void GridButton::paintEvent(QPaintEvent*) {
  if (!paint) return;
  QPainter p(this);
  paint(p);
}

void GridButton::mousePressEvent(QMouseEvent* e) {
  const QPointF pos = e->position() * graphics::kTwipsPerPixel;
  if (press) press(VbButtons(e->buttons()), VbShift(e->modifiers()), float(pos.x()), float(pos.y()));
}

void GridButton::mouseMoveEvent(QMouseEvent* e) {
  const QPointF pos = e->position() * graphics::kTwipsPerPixel;
  if (move) move(VbButtons(e->buttons()), VbShift(e->modifiers()), float(pos.x()), float(pos.y()));
}

}  // namespace elements
