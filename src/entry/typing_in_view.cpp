/*
 * Finds the rectangle the keyboard is working in, maps it into the scrolled widget, and moves each
 * scroll bar by its own ScrollToShow result.
 */
#include "entry/typing_in_view.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include "elements/element.h"
#include "elements/grid/grid_element.h"

namespace entry {

int ScrollToShow(int value, int view, int from, int length) {
  const int to = from + length;
  if (length <= view) {
    if (from < value) return from;
    // With view 100 at value 100, a span from 180 to 220 ends past 200, so the result is 120.
    if (to > value + view) return to - view;
    return value;
  }
  // With view 100, a span from 50 to 300 leaves value 120 alone, but value 10 jumps to 50.
  const bool fillsView = from <= value && to >= value + view;
  return fillsView ? value : from;
}

void ShowTypingPlace(QScrollArea& area, const QWidget& canvas) {
  QWidget* focus = QApplication::focusWidget();
  QWidget* scrolled = area.widget();
  if (!focus || focus == &canvas || !scrolled || !canvas.isAncestorOf(focus)) return;
  const QWidget* part = focus;
  QRect typing = focus->rect();
  // The element holding the focus shows whole; a 表格, whose text editor or surface holds the
  // focus, shows its current cell.
  for (QWidget* widget = focus; widget && widget != &canvas; widget = widget->parentWidget())
    if (const auto* element = qobject_cast<const elements::Element*>(widget)) {
      part = element;
      const auto* grid = qobject_cast<const elements::SGrid*>(element);
      typing = grid ? grid->TypingRect() : element->rect();
      break;
    }
  if (typing.isEmpty()) return;
  // Measured from the scrolled widget's corner, as the scroll bar values are, so the current
  // scroll position does not alter it.
  const QRect shown(part->mapTo(scrolled, typing.topLeft()), typing.size());
  QScrollBar* across = area.horizontalScrollBar();
  QScrollBar* down = area.verticalScrollBar();
  // setValue clamps to the bar's range, so a span near an edge needs no check.
  across->setValue(ScrollToShow(across->value(), area.viewport()->width(), shown.left(), shown.width()));
  down->setValue(ScrollToShow(down->value(), area.viewport()->height(), shown.top(), shown.height()));
}

}  // namespace entry
