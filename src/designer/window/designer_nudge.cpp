// The nudge buttons of the move pad: the element named in the picker moves one pixel through the
// "位置" items of its property sheet, and the values the items keep go to its control, its
// pending row and its entry in the element list.

#include <QComboBox>
#include <algorithm>

#include "designer/operations/nudge.h"
#include "designer/window/canvas_layers.h"
#include "designer/window/designer_window.h"
#include "platform/data/recordset.h"

namespace designer {

namespace {

NudgeDirection DirectionOf(Frm票据打印_票据设计::Nudge nudge) {
  switch (nudge) {
    case Frm票据打印_票据设计::Nudge::Up: return NudgeDirection::Up;
    case Frm票据打印_票据设计::Nudge::Down: return NudgeDirection::Down;
    case Frm票据打印_票据设计::Nudge::Left: return NudgeDirection::Left;
    case Frm票据打印_票据设计::Nudge::Right: break;
  }
  return NudgeDirection::Right;
}

}  // namespace

void Frm票据打印_票据设计::NudgeElement(Nudge direction) {
  const std::unique_ptr<PositionItems> items = SheetPositions();
  const QString name = ComboBox1->currentText();
  const QHash<QString, automation::Variant> rows = RowsByName();
  if (!items || !rows.contains(name)) return;
  rsctl->SetBookmark(rows.value(name));
  const bool line = (*rsctl)(QStringLiteral("M控件类型")).Value().toString() == kinds::kLine;
  const std::vector<NudgedValue> moved = designer::NudgeElement(items.get(), line, DirectionOf(direction), BackPic->size());
  auto entry = std::find_if(CtlList.begin(), CtlList.end(), [&](const CtlEntry& e) { return e.ElementName() == name; });
  for (const NudgedValue& v : moved) {
    (*rsctl)(v.column) = automation::Variant(int32_t(v.value));
    if (entry == CtlList.end()) continue;
    int16_t* fields[] = {&entry->Left, &entry->Top, &entry->Width, &entry->Height};
    *fields[v.item] = int16_t(v.value);
  }
  if (entry != CtlList.end()) PlaceControl(*entry);
  DrawSelHandles();
  if (CurrentControl) CurrentControl->update();
  Modified = true;
}

}  // namespace designer
