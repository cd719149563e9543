#include "dialogs/grid_context.h"

namespace dialogs {

GridContext ParseGridContext(const QString& caption) {
  const int dash = caption.indexOf(QLatin1Char('-'));
  if (dash < 0) return {caption, QString(), false};
  // The key ends one character before the dash and the name starts one after it (" - ").
  return {caption.left(std::max(dash - 1, 0)), caption.mid(dash + 2), true};
}

}  // namespace dialogs
