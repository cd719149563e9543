#pragma once
// Where each element's print place was set. The print place (millimetres) is kept apart from the
// screen place (canvas pixels): moving an element leaves its print place where it was. It was set
// where the screen place stood when the rows were read (the stored template), and again where the
// element stands when smart positioning, adding the element or a typed print item set it; a copy
// takes its source's, moved as far as the copy was. Each was set at the canvas's scale of that
// moment (pixels a millimetre, from 模板属性's zoom, page and picture): a place set at another
// scale than the canvas has now lies elsewhere on the page than the element shows. An element
// whose screen place or scale now differs from where its print place was set prints elsewhere
// than the canvas shows it: 保存 names it.

#include <QHash>
#include <optional>

#include "platform/graphics/units.h"

namespace designer {

// An element's screen place in canvas pixels: left, top, width, height (a line's X1, Y1, X2, Y2).
struct ScreenPlace {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const ScreenPlace&) const = default;
};

// Where and at which scale a print place was set; no scale when the template had none then.
struct PrintPlaceSet {
  ScreenPlace at;
  std::optional<graphics::PixelScale> scale;
};

class PrintPlaces {
public:
  // The stored print places were set at `scale`: the window read them, or 保存 wrote them.
  void Stored(std::optional<graphics::PixelScale> scale) {
    set_.clear();
    stored_ = scale;
  }
  // The rows were read again (取消): their print places were set where they stand, at the scale
  // the stored ones were.
  void Clear() { set_.clear(); }
  // The print place of the row `key` was set where its screen place stands now, at `scale`.
  void Set(long key, ScreenPlace at, std::optional<graphics::PixelScale> scale) { set_.insert(key, {at, scale}); }
  // Where the print place of the row `key` was set: where it was set since the rows were read,
  // else where the row stood when read (`read`; nullopt for a row added since).
  std::optional<PrintPlaceSet> SetAt(long key, std::optional<ScreenPlace> read) const;
  // A copy moved dx, dy from its source (a line both its ends) has its print place moved as far
  // from where the source's was set, at the source's scale: it prints where its source would,
  // moved as the copy was.
  void SetCopy(long copy, std::optional<PrintPlaceSet> sourceSetAt, int dx, int dy, bool line);
  // The canvas went from scale `from` to `to`, every element kept where it lies on the page: the
  // row `key` went from `before` to `after`. A print place set (`setAt`) at `from` where the
  // element stood is set where it stands now at `to`; one set elsewhere, that place times fx
  // across and fy down. The element prints where it shows, or is named, as before.
  void Follow(long key, std::optional<PrintPlaceSet> setAt, std::optional<graphics::PixelScale> from,
              std::optional<graphics::PixelScale> to, ScreenPlace before, ScreenPlace after, double fx, double fy);
  // Whether the element's screen place `now` or the canvas's `scale` differs from where and at
  // which scale its print place was set. A row whose print place was never set is not judged.
  bool Moved(long key, std::optional<ScreenPlace> read, ScreenPlace now, std::optional<graphics::PixelScale> scale) const;

private:
  QHash<long, PrintPlaceSet> set_;
  std::optional<graphics::PixelScale> stored_;
};

}  // namespace designer
