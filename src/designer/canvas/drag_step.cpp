/*
 * Turns one pointer movement into new geometry for the selected elements. DoDrag takes dx and dy
 * from the step. A split drag goes to SplitStep, which rewrites the split text of a single date or
 * grid element; for the other states RuleFor supplies factors that are applied to each selected,
 * unlocked entry. All that can refuse a step is worked out before the entry is written, so a
 * refused element keeps its old geometry.
 */
#include "designer/canvas/drag_step.h"

#include "designer/canvas/split_text.h"

namespace designer {
namespace {

// Changes of Left, Top, Width, Height per unit of dx and dy, and the sign with which the grid's
// last column follows dx (0: the columns stay).
struct StepRule {
  int left, top, width, height;  // in units of dx (left, width) and dy (top, height)
  int lastColumn;
};

// Returns false for states such as Arrow, Cross and Locked, and DoDrag then skips the element.
// Sizing from the left or top pairs a position change with the opposite size change, so the far
// edge stays put: Left 50, Width 100 and dx 10 under kSizeTopLeft give Left 60 and Width 90, with
// the right edge still at 150.
bool RuleFor(const QString& state, bool isLine, StepRule& rule) {
  // A line moved whole shifts both ends, hence all four values; a box keeps its size.
  if (state == drag::kMouseDrag) rule = isLine ? StepRule{1, 1, 1, 1, 0} : StepRule{1, 1, 0, 0, 0};
  else if (state == drag::kBegin) rule = {1, 1, 0, 0, 0};
  else if (state == drag::kEnd) rule = {0, 0, 1, 1, 0};
  else if (state == drag::kSizeTopLeft) rule = {1, 1, -1, -1, -1};
  else if (state == drag::kSizeTop) rule = {0, 1, 0, -1, 0};
  else if (state == drag::kSizeTopRight) rule = {0, 1, 1, -1, 1};
  else if (state == drag::kSizeLeft) rule = {1, 0, -1, 0, -1};
  else if (state == drag::kSizeRight) rule = {0, 0, 1, 0, 1};
  else if (state == drag::kSizeBottomLeft) rule = {1, 0, -1, 1, -1};
  else if (state == drag::kSizeBottom) rule = {0, 0, 0, 1, 0};
  else if (state == drag::kSizeBottomRight) rule = {0, 0, 1, 1, 1};
  else return false;
  return true;
}

bool SplitStep(const CtlEntry& e, int index, CanvasElements& elements, const DragStep& step, int dx) {
  if (e.Kind == kinds::kDate) {
    const auto split = DateSplitStep(elements.CtlSplit(index), elements.DateType(index), e.Left,
                                     elements.LabelWidth(index), step.moveX, dx);
    if (!split) return false;
    elements.SetCtlSplit(index, *split);
    return true;
  }
  if (e.Kind == kinds::kGrid) {
    // The border is sought where the pointer stood before this step, measured from the grid's left
    // edge.
    const auto colStyle = GridSplitStep(elements.ColStyle(index), elements.Cols(index), step.downX - e.Left, dx);
    if (!colStyle) return false;
    elements.SetColStyle(index, *colStyle);
    return true;
  }
  return false;
}

}  // namespace

DragStepResult DoDrag(CtlList& list, CanvasElements& elements, const DragStep& step) {
  DragStepResult result;
  const int dx = step.moveX - step.downX, dy = step.moveY - step.downY;
  if (step.dragState == drag::kSplit) {
    const int i = step.splitIndex;
    if (i < 0 || i >= int(list.size())) return result;
    const CtlEntry& e = list[size_t(i)];
    if (e.Selected() && !e.Locked && SplitStep(e, i, elements, step, dx)) result.modified = true;
    return result;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    CtlEntry& e = list[i];
    StepRule rule;
    if (!e.Selected() || e.Locked || !RuleFor(step.dragState, e.IsLine, rule)) continue;
    const int16_t left = int16_t(e.Left + rule.left * dx), top = int16_t(e.Top + rule.top * dy);
    const int16_t width = int16_t(e.Width + rule.width * dx), height = int16_t(e.Height + rule.height * dy);
    if (width < 2 || height < 2) continue;
    // Done before the entry changes, so that a refusal leaves the frame and the columns in step
    // with each other.
    if (rule.lastColumn != 0 && e.Kind == kinds::kGrid) {
      const auto colStyle = AdjustLastColWidth(elements.ColStyle(int(i)), elements.Cols(int(i)), rule.lastColumn * dx);
      if (!colStyle) continue;
      elements.SetColStyle(int(i), *colStyle);
    }
    e.Left = left;
    e.Top = top;
    e.Width = width;
    e.Height = height;
    if (e.IsLine) result.movedLines.push_back(int(i));
    else result.outlines = true;
    result.modified = true;
  }
  return result;
}

}  // namespace designer
