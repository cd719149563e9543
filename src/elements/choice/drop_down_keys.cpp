#include "elements/choice/drop_down_keys.h"

#include "elements/choice/combo_drop_down.h"
#include "platform/ui/message_box.h"

#include <QKeyEvent>

namespace elements {

ListKeyAction ListKeyOf(const QKeyEvent& event, bool open)
{
  const int key = event.key();
  const Qt::KeyboardModifiers held = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool arrow = key == Qt::Key_Down || key == Qt::Key_Up;
  if ((key == Qt::Key_F4 && held == Qt::NoModifier) || (arrow && held == Qt::AltModifier)) return ListKeyAction::Toggle;
  if (!open) return arrow && held == Qt::NoModifier ? ListKeyAction::Open : ListKeyAction::None;
  if (key == Qt::Key_Escape && held == Qt::NoModifier) return ListKeyAction::Close;
  if (held & (Qt::ControlModifier | Qt::AltModifier)) return ListKeyAction::None;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return ListKeyAction::Take;
  if (key == Qt::Key_Down) return ListKeyAction::Next;
  if (key == Qt::Key_Up) return ListKeyAction::Previous;
  return ListKeyAction::None;
}

int LitEntry(const ComboDropDown& list)
{
  return list.Highlight() >= 0 ? list.ScrollOffset() + list.Highlight() : -1;
}

void LightEntry(ComboDropDown& list, int count, int position)
{
  if (position < 0) {
    list.DrawList(-1);
    return;
  }
  const int offset = list.ScrollOffset();
  const int visible = list.ScrollBarShown() ? count - list.ScrollMax() : count;
  int top = offset;
  if (position < top) top = position;
  else if (position >= top + visible) top = position - visible + 1;
  if (top != offset) list.SetScrollOffset(top);
  list.DrawList(position - top);
}

int SteppedEntry(int lit, int count, bool next)
{
  return next ? qMin(lit + 1, count - 1) : qMax(lit - 1, 0);
}

int TypeIntoPickList(const std::vector<ComboItem>& items, int count, QString& typing, const QString& key)
{
  const KeyedEntry found = FindKeyedEntry(items, count, typing, key);
  if (found.index >= 0) {
    typing = found.typed;
    return found.index;
  }
  const QString wanted = typing + key;
  typing.clear();
  ui::MsgBox(NotInListMessage(wanted), ui::vbExclamation);
  return -1;
}

}  // namespace elements
