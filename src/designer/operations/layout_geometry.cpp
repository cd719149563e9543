/*
 * Turns a layout caption into new positions, sizes or lock flags written straight into the
 * caller's element list. LayoutCommands picks the routine: align and size pass through AlignTo one
 * element at a time, while centring and spacing first measure the whole selection. Results are
 * narrowed to 16 bits as they are stored, and the indices written are reported so that the caller
 * can update just those entries. A line's third and fourth numbers are its second end, not a size,
 * which is why lines so often take a branch of their own.
 */
#include "designer/operations/layout_geometry.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace designer {

namespace {

const QStringList kAlignAndSize = {QStringLiteral("左对齐"), QStringLiteral("居中对齐"), QStringLiteral("右对齐"),
                                   QStringLiteral("顶端对齐"), QStringLiteral("中间对齐"), QStringLiteral("底部对齐"),
                                   QStringLiteral("宽度"), QStringLiteral("高度"), QStringLiteral("两者")};

// Writes the four numbers back in the order Shape::Of reads them; selection, lock and kind stay as
// they are.
void Store(CtlEntry& e, const Shape& s) {
  e.Left = int16_t(s.a);
  e.Top = int16_t(s.b);
  e.Width = int16_t(s.c);
  e.Height = int16_t(s.d);
}

// Moves a line by dx, dy, keeping its length and direction.
Shape Shifted(Shape s, int dx, int dy) {
  s.a += dx;
  s.c += dx;
  s.b += dy;
  s.d += dy;
  return s;
}

// The reference's extent along one axis: its left (top) edge and its size, whatever its shape.
struct Span {
  int start, size;
};
// A line's size is signed: drawn from x 50 to x 20 it gives start 50 and size -30, and AlignTo
// needs that sign when it sizes another line.
Span XSpan(const Shape& s) { return s.line ? Span{s.a, s.c - s.a} : Span{s.a, s.c}; }
Span YSpan(const Shape& s) { return s.line ? Span{s.b, s.d - s.b} : Span{s.b, s.d}; }

LayoutOutcome AlignAndSize(CtlList& list, const QString& caption) {
  LayoutOutcome out;
  out.modified = true;
  // The entry with SelState 0 is the reference; those with SelState 1 follow it.
  const auto ref = std::find_if(list.begin(), list.end(), [](const CtlEntry& e) { return e.SelState == 0; });
  if (ref == list.end()) return out;  // a selection always has a primary element; nothing to align to
  out.reference = int(ref - list.begin());
  const Shape r = Shape::Of(*ref);
  for (int i = 0; i < int(list.size()); ++i) {
    CtlEntry& e = list[size_t(i)];
    // A locked reference still serves as the pattern, since the lock is tested on targets alone.
    if (e.SelState != 1 || e.Locked || i == out.reference) continue;
    bool mismatch = false;
    Store(e, AlignTo(caption, Shape::Of(e), r, &mismatch));
    if (mismatch) out.mismatched.push_back(i);
    // A mismatched target is listed here too, although its geometry is stored back as it was.
    out.changed.push_back(i);
  }
  return out;
}

// The whole selection moves as one block whose extent is centred on the page; locked elements
// count towards the extent but stay where they are. The extent starts from the selection
// itself, so a selection lying off the page is centred too.
LayoutOutcome Centre(CtlList& list, bool horizontal, QSize page) {
  LayoutOutcome out;
  out.modified = true;
  bool any = false;
  int lo = 0, hi = 0;
  for (const CtlEntry& e : list) {
    if (!e.Selected()) continue;
    const int from = horizontal ? e.Left : e.Top;
    const int to = e.IsLine ? (horizontal ? e.Width : e.Height) : (horizontal ? e.Right() : e.Bottom());
    lo = any ? std::min(lo, from) : from;
    hi = any ? std::max(hi, to) : to;
    any = true;
  }
  if (!any) return out;
  const int extent = horizontal ? page.width() : page.height();
  // Brings the middle of lo..hi to the middle of the page: an extent of 100 to 300 on a page of
  // 800 gives (800 - 400) / 2 = 200 and lands at 300 to 500.
  const int offset = (extent - (lo + hi)) / 2;
  for (int i = 0; i < int(list.size()); ++i) {
    CtlEntry& e = list[size_t(i)];
    if (!e.Selected() || e.Locked) continue;
    const Shape s = Shape::Of(e);
    if (e.IsLine) Store(e, Shifted(s, horizontal ? offset : 0, horizontal ? 0 : offset));
    else Store(e, Shape{false, s.a + (horizontal ? offset : 0), s.b + (horizontal ? 0 : offset), s.c, s.d});
    out.changed.push_back(i);
  }
  return out;
}

// Equal spacing: the first element keeps its place, the last ends where it was, and the free
// space between neighbours becomes equal; sizes never change. Locked elements take part.
LayoutOutcome Spacing(CtlList& list, bool horizontal) {
  struct Position {
    double start, size;
    int index;
  };
  std::vector<Position> positions;
  for (int i = 0; i < int(list.size()); ++i) {
    const CtlEntry& e = list[size_t(i)];
    if (!e.Selected()) continue;
    const int start = horizontal ? e.Left : e.Top;
    const int size = horizontal ? e.Width : e.Height;
    positions.push_back({double(start), double(e.IsLine ? int16_t(size - start) : size), i});
  }
  LayoutOutcome out;
  const int n = int(positions.size());
  if (n < 3) return out;
  out.modified = true;
  // The stable sort keeps elements with equal starts in list order, so the result does not depend
  // on how the sort treats ties.
  std::stable_sort(positions.begin(), positions.end(), [](const Position& x, const Position& y) { return x.start < y.start; });
  double gaps = 0;
  for (int j = 1; j < n; ++j) gaps += positions[size_t(j)].start - (positions[size_t(j - 1)].start + positions[size_t(j - 1)].size);
  // Boxes at 0, 20 and 60 with sizes 10, 10 and 20 leave gaps of 10 and 30, so the step is 20 and
  // the middle box goes to 30. Overlaps count as negative gaps and are shared out the same way.
  const double step = gaps / (n - 1);
  double widths = 0;
  for (int j = 0; j < n; ++j) {
    const Position& p = positions[size_t(j)];
    CtlEntry& e = list[size_t(p.index)];
    // Each place is computed from the first start and the unrounded step, not from the rounded
    // neighbour, so rounding errors do not add up along the row.
    const int16_t to = ToPixels(positions.front().start + widths + j * step);
    int16_t& first = horizontal ? e.Left : e.Top;
    if (e.IsLine) {
      int16_t& second = horizontal ? e.Width : e.Height;
      // The second end must move before `first` is overwritten, because the shift is `to` minus
      // the old start.
      second = int16_t(second + to - first);
    }
    first = to;
    out.changed.push_back(p.index);
    widths += p.size;
  }
  // The loop ran in order of position, while LayoutOutcome promises list order.
  std::sort(out.changed.begin(), out.changed.end());
  return out;
}

LayoutOutcome ToggleLock(CtlList& list) {
  LayoutOutcome out;
  out.modified = true;
  // One locked element in a mixed selection is enough to unlock them all; the selection becomes
  // locked only when none was.
  const bool anyLocked = std::any_of(list.begin(), list.end(), [](const CtlEntry& e) { return e.Selected() && e.Locked; });
  for (int i = 0; i < int(list.size()); ++i) {
    if (!list[size_t(i)].Selected()) continue;
    list[size_t(i)].Locked = !anyLocked;
    out.changed.push_back(i);
  }
  return out;
}

}  // namespace

int Half(double x) { return int(std::nearbyint(x)) / 2; }

// nearbyint follows the floating-point rounding mode, by default a half to even: 2.5 gives 2 and
// 3.5 gives 4.
int16_t ToPixels(double v) { return int16_t(std::nearbyint(v)); }

// Neither shape is altered; the caller stores the result. A caption that matches no branch returns
// the target as it came.
Shape AlignTo(const QString& caption, const Shape& t, const Shape& r, bool* mismatch) {
  if (mismatch) *mismatch = false;
  const Span rx = XSpan(r), ry = YSpan(r);
  Shape s = t;
  if (caption == QStringLiteral("左对齐")) {
    if (t.line) return Shifted(t, rx.start - t.a, 0);
    s.a = rx.start;
  } else if (caption == QStringLiteral("居中对齐")) {
    // The argument is twice the distance between the middles: for a reference at 100, 50 wide, and
    // a line from 20 to 60 it is 250 - 80 = 170, so the line moves 85 to 105..145.
    if (t.line) return Shifted(t, Half(2 * rx.start + rx.size - t.a - t.c), 0);
    // A box 21 wide against a reference at 100, 50 wide, lands at 100 + Half(29) = 114.
    s.a = rx.start + Half(rx.size - t.c);
  } else if (caption == QStringLiteral("右对齐")) {
    if (t.line) return Shifted(t, rx.start + rx.size - t.c, 0);
    s.a = rx.start + rx.size - t.c;
  } else if (caption == QStringLiteral("顶端对齐")) {
    if (t.line) return Shifted(t, 0, ry.start - t.b);
    s.b = ry.start;
  } else if (caption == QStringLiteral("中间对齐")) {
    if (t.line) return Shifted(t, 0, Half(2 * ry.start + ry.size - t.b - t.d));
    s.b = ry.start + Half(ry.size - t.d);
  } else if (caption == QStringLiteral("底部对齐")) {
    if (t.line) return Shifted(t, 0, ry.start + ry.size - t.d);
    s.b = ry.start + ry.size - t.d;
  } else if (caption == QStringLiteral("宽度") || caption == QStringLiteral("高度") ||
             caption == QStringLiteral("两者")) {
    const bool both = caption == QStringLiteral("两者");
    // Only 两者 refuses to pair a line with a box; 宽度 or 高度 alone still applies between them.
    if (both && t.line != r.line) {
      if (mismatch) *mismatch = true;
      return t;
    }
    // A box takes the size of a line as a length: a line drawn leftwards or upwards gives no
    // negative width or height.
    const bool width = both || caption == QStringLiteral("宽度");
    const bool height = both || caption == QStringLiteral("高度");
    // A line keeps its first end and has the second placed at the reference's size from it:
    // starting at 10 with a size of -30 it ends at -20.
    if (width) s.c = t.line ? t.a + rx.size : std::abs(rx.size);
    if (height) s.d = t.line ? t.b + ry.size : std::abs(ry.size);
  }
  return s;
}

LayoutOutcome LayoutCommands(CtlList& list, const QString& caption, QSize page, bool taskPanelShown) {
  if (caption == QStringLiteral("锁定控件")) return ToggleLock(list);
  if (kAlignAndSize.contains(caption)) {
    if (taskPanelShown) return AlignAndSize(list, caption);
  } else if (caption == QStringLiteral("垂直间距")) {
    return Spacing(list, false);
  } else if (caption == QStringLiteral("水平间距")) {
    return Spacing(list, true);
  } else if (caption == QStringLiteral("水平对齐") || caption == QStringLiteral("垂直对齐")) {
    // 水平对齐 centres along x and 垂直对齐 along y, each leaving the other axis alone.
    return Centre(list, caption == QStringLiteral("水平对齐"), page);
  }
  LayoutOutcome out;
  out.modified = true;
  return out;
}

const QStringList& LayoutCaptions() {
  // Built on the first call and kept, so the returned reference stays valid between calls.
  static const QStringList captions = kAlignAndSize + QStringList{QStringLiteral("水平间距"), QStringLiteral("垂直间距"),
                                                                  QStringLiteral("水平对齐"), QStringLiteral("垂直对齐"),
                                                                  QStringLiteral("锁定控件")};
  return captions;
}

}  // namespace designer
