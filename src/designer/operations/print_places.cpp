/*
 * Remembers, per row key, the screen place and scale at which a print place was set, and compares
 * them with the present ones. SetAt supplies that record to Moved, and its result is what SetCopy
 * and Follow take as their set place. Places set since the last reset go into one hash; other rows
 * fall back on the place read with the stored scale.
 */
#include "designer/operations/print_places.h"

#include <cmath>

#include "template/model/canvas_scale.h"

namespace designer {

namespace {

// Two scales alike to the last bits a computation may differ in: a picture spanning the page at
// the blank page's pixels a millimetre is the same scale.
bool SameScale(const std::optional<graphics::PixelScale>& a, const std::optional<graphics::PixelScale>& b) {
  if (!a || !b) return !a && !b;
  // The tolerance is relative: near 4 it is about 4e-9. The <= lets two zeros match.
  const auto near = [](double x, double y) { return std::abs(x - y) <= 1e-9 * std::max(std::abs(x), std::abs(y)); };
  return near(a->Kx(), b->Kx()) && near(a->Ky(), b->Ky());
}

}  // namespace

std::optional<PrintPlaceSet> PrintPlaces::SetAt(long key, std::optional<ScreenPlace> read) const {
  const auto found = set_.constFind(key);
  if (found != set_.constEnd()) return *found;
  if (!read) return std::nullopt;
  return PrintPlaceSet{*read, stored_};
}

void PrintPlaces::SetCopy(long copy, std::optional<PrintPlaceSet> sourceSetAt, int dx, int dy, bool line) {
  if (!sourceSetAt) return;
  PrintPlaceSet set = *sourceSetAt;
  set.at.left += dx;
  set.at.top += dy;
  // A line's width and height hold its second end, so they shift too; a box keeps its size.
  if (line) {
    set.at.width += dx;
    set.at.height += dy;
  }
  set_.insert(copy, set);
}

void PrintPlaces::Follow(long key, std::optional<PrintPlaceSet> setAt, std::optional<graphics::PixelScale> from,
                         std::optional<graphics::PixelScale> to, ScreenPlace before, ScreenPlace after, double fx,
                         double fy) {
  if (!setAt || !SameScale(setAt->scale, from)) return;
  const ScreenPlace& at = setAt->at;
  // Storing `after` itself keeps Moved false for an element that stood at its print place; a
  // separately computed product need not equal it.
  if (at == before) {
    set_.insert(key, {after, to});
    return;
  }
  const ScreenPlace followed{template_model::FollowedPixels(at.left, fx), template_model::FollowedPixels(at.top, fy),
                             template_model::FollowedPixels(at.width, fx), template_model::FollowedPixels(at.height, fy)};
  set_.insert(key, {followed, to});
}

bool PrintPlaces::Moved(long key, std::optional<ScreenPlace> read, ScreenPlace now,
                        std::optional<graphics::PixelScale> scale) const {
  const std::optional<PrintPlaceSet> set = SetAt(key, read);
  return set && (set->at != now || !SameScale(set->scale, scale));
}

}  // namespace designer
