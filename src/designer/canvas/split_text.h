#pragma once
// The texts the canvas rewrites while dragging split lines and sizing: a date element's CtlSplit
// ("60,60,60", the pixel widths of its parts) and a grid element's ColStyle (items
// "Col;Code:Value" joined by "|", code 1 the column width in pixels). Each function returns the
// new text and leaves every part it does not change exactly as it was.

#include <QString>
#include <optional>
#include <vector>

namespace designer {

// The whole numbers of a CtlSplit text, in order (a part that is no number counts 0).
std::vector<int> SplitNumbers(const QString& ctlSplit);

// The width items (code 1) of columns 1 to `cols`, column by column.
std::vector<int> ColumnWidths(const QString& colStyle, int cols);

// The last column's width grown by delta; a text without a width item of column `cols` comes
// back unchanged. nullopt when the column would become narrower than 1 pixel.
std::optional<QString> AdjustLastColWidth(const QString& colStyle, int cols, double delta);

// One split step of a date element whose pointer is now at moveX: the split line under the
// pointer moves by dx and the part after it gives way. nullopt when a part would become 0 or
// narrower, or the date has no split line (one part).
std::optional<QString> DateSplitStep(const QString& ctlSplit, const QString& dateType, int left, int labelWidth,
                                      int moveX, int dx);

// One split step of a grid element: the column whose right border lies at `border` (pixels
// from the element's left) widens by dx and the last column gives way. nullopt when the last
// column would become narrower than 1 pixel.
std::optional<QString> GridSplitStep(const QString& colStyle, int cols, int border, int dx);

// A date element sized by d pixels at a right-side handle (or by a layout command) grows its
// last part, at a left-side handle its first part. Where that part would shrink below 1 pixel
// the parts share what is left in proportion to their widths, each at least 1 pixel: every part
// stays on the element, where it prints.
QString ResizedDateSplit(const QString& ctlSplit, bool rightSide, int d);

}  // namespace designer
