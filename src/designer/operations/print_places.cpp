#include "designer/operations/print_places.h"

namespace designer {

std::optional<ScreenPlace> PrintPlaces::SetAt(long key, std::optional<ScreenPlace> read) const {
  const auto found = set_.constFind(key);
  if (found != set_.constEnd()) return *found;
  return read;
}

void PrintPlaces::SetCopy(long copy, std::optional<ScreenPlace> sourceSetAt, int dx, int dy, bool line) {
  if (!sourceSetAt) return;
  ScreenPlace at = *sourceSetAt;
  at.left += dx;
  at.top += dy;
  if (line) {
    at.width += dx;
    at.height += dy;
  }
  set_.insert(copy, at);
}

bool PrintPlaces::Moved(long key, std::optional<ScreenPlace> read, ScreenPlace now) const {
  const std::optional<ScreenPlace> at = SetAt(key, read);
  return at && *at != now;
}

}  // namespace designer
