#pragma once
// Where each element's print place was set. The print place (millimetres) is kept apart from the
// screen place (canvas pixels): moving an element leaves its print place where it was. It was set
// where the screen place stood when the rows were read (the stored template), and again where the
// element stands when smart positioning, adding the element or a typed print item set it; a copy
// takes its source's, moved as far as the copy was. An element whose screen place now differs
// from where its print place was set prints elsewhere than the canvas shows it: 保存 names it.

#include <QHash>
#include <optional>

namespace designer {

// An element's screen place in canvas pixels: left, top, width, height (a line's X1, Y1, X2, Y2).
struct ScreenPlace {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const ScreenPlace&) const = default;
};

class PrintPlaces {
public:
  // The rows were read again (保存, 取消): their print places were set where they stand.
  void Clear() { set_.clear(); }
  // The print place of the row `key` was set where its screen place stands now.
  void Set(long key, ScreenPlace at) { set_.insert(key, at); }
  // Where the print place of the row `key` was set: where it was set since the rows were read,
  // else where the row stood when read (`read`; nullopt for a row added since).
  std::optional<ScreenPlace> SetAt(long key, std::optional<ScreenPlace> read) const;
  // A copy moved dx, dy from its source (a line both its ends) has its print place moved as far
  // from where the source's was set: it prints where its source would, moved as the copy was.
  void SetCopy(long copy, std::optional<ScreenPlace> sourceSetAt, int dx, int dy, bool line);
  // Whether the element's screen place `now` differs from where its print place was set. A row
  // whose print place was never set is not judged.
  bool Moved(long key, std::optional<ScreenPlace> read, ScreenPlace now) const;

private:
  QHash<long, ScreenPlace> set_;
};

}  // namespace designer
