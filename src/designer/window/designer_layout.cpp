// The fourteen layout commands on the designer's window: the geometry comes from the layout
// functions over the element list; here each changed element's control and pending row follow.

#include "designer/canvas/split_text.h"
#include "designer/operations/layout_geometry.h"
#include "designer/window/canvas_layers.h"
#include "designer/window/designer_window.h"
#include "platform/automation/object.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"
#include "platform/ui/task_panel.h"

namespace designer {

void Frm票据打印_票据设计::LayoutCommands(const QString& caption) {
  SFrame1->hide();
  const LayoutOutcome out = designer::LayoutCommands(CtlList, caption, BackPic->size(), !TaskPanel1->isHidden());
  if (out.reference >= 0) CurIndex = out.reference;
  for (size_t k = 0; k < out.mismatched.size(); ++k)
    ui::MsgBox(QStringLiteral("直线与其他类型控件不存在两者相同的属性！"), ui::vbOKOnly | ui::vbExclamation);
  const bool lock = caption == QStringLiteral("锁定控件");
  const QHash<QString, automation::Variant> rows = out.changed.empty() ? QHash<QString, automation::Variant>() : RowsByName();
  for (int i : out.changed) {
    const CtlEntry& e = CtlList[size_t(i)];
    if (!rows.contains(e.ElementName())) continue;
    rsctl->SetBookmark(rows.value(e.ElementName()));
    if (lock) {
      (*rsctl)(QStringLiteral("M加锁")) = automation::Variant(int16_t(e.Locked ? 1 : 0));
      continue;
    }
    if (e.Kind == kinds::kDate) SizeDateParts(e);
    PlaceControl(e);
    (*rsctl)(QStringLiteral("M左边距")) = automation::Variant(int32_t(e.Left));
    (*rsctl)(QStringLiteral("M顶边距")) = automation::Variant(int32_t(e.Top));
    (*rsctl)(QStringLiteral("M宽度")) = automation::Variant(int32_t(e.Width));
    (*rsctl)(QStringLiteral("M高度")) = automation::Variant(int32_t(e.Height));
  }
  if (!out.modified) return;
  Modified = true;
  DrawSelHandles();
}

// The last part takes up the change, on the control and in the current row of rsctl, whose print
// spacing follows while the row still holds the width its print box was set for.
void Frm票据打印_票据设计::SizeDateParts(const CtlEntry& e) {
  QWidget* widget = ControlOf(e);
  auto* control = dynamic_cast<automation::Object*>(widget);
  if (!control || widget->width() == e.Width) return;
  const QString split = control->Get(QStringLiteral("CtlSplit")).toString();
  const QString sized = ResizedDateSplit(split, true, e.Width - widget->width());
  control->Let(QStringLiteral("CtlSplit"), automation::Variant(sized));
  if ((*rsctl)(QStringLiteral("MT5")).Value().toString() == sized) return;
  (*rsctl)(QStringLiteral("MT5")) = automation::Variant(sized);
  RespaceCellsHere();
}

}  // namespace designer
