// SComboBox drop-down: opening under or above the element, picking from the list or the tree,
// the keys that open, walk, pick from and close it (also those of the hidden key receiver), the
// entry lit for what was typed, and closing on a press outside.
#include "elements/choice/combo_box.h"
#include "elements/choice/combo_box_parts.h"
#include "elements/choice/combo_drop_down.h"
#include "elements/choice/drop_down_geometry.h"
#include "elements/choice/drop_down_keys.h"
#include "elements/choice/outside_click_watch.h"
#include "elements/key_codes.h"
#include "elements/text_editor.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>

namespace elements {

using automation::Variant;

bool SComboBox::DropDownShown() const { return dropDown_->isVisible(); }

bool SComboBox::TakesReturn() const { return DropDownShown() && !dropDown_->TreeMode(); }

QWidget* SComboBox::Combo1() const { return combo1_; }

void SComboBox::OpenCombo()
{
  Raise("DropDownOpen");
  if (!tipText_.isEmpty() && TipShown()) HideTip();
  const QRect anchor(mapToGlobal(QPoint(0, 0)), size());
  const int maxRows = qMax<int>(maxDropDownItems_, 1);
  int heightPx = 0;
  if (viewStyle_ != 0) {
    heightPx = LayoutFlatList(maxRows, itemHeight_, maxRows, -1, 0).heightPx;
    dropDown_->ShowTree(QRect(anchor.left(), anchor.bottom() + 1, anchor.width(), heightPx));
  } else {
    // Positions are 16-bit: the list shows the items a pick can address.
    const int count = qMin(items_.ListCount(), ComboItemList::kLastAddressable + 1);
    const FlatListLayout layout =
        LayoutFlatList(count, itemHeight_, maxDropDownItems_, listIndex_, dropDown_->ScrollOffset());
    heightPx = layout.heightPx;
    dropDown_->ShowList(QRect(anchor.left(), anchor.bottom() + 1, anchor.width(), heightPx), layout, itemHeight_);
  }
  if (items_.ListCount() == 0) {
    dropDown_->hide();
    OpenFormHeight = 0;
  } else {
    OpenFormHeight = int16_t(qMin(heightPx, 32767));
    dropDown_->show();
  }
  PicMove();
  LightShownText(true);
  bool above = false;
  const QScreen* screen = this->screen();
  const int screenBottom = screen ? screen->geometry().bottom() + 1 : 768;
  const int top = SurfaceTop(anchor, heightPx, screenBottom, &above);
  dropDown_->move(anchor.left(), top);
  ForWard = above ? 1 : 0;
  StartHoverFrame();
  leaveWatch_->Start();
}

void SComboBox::ToggleDropDown()
{
  if (DropDownShown()) {
    PicMoveUp();
    StopHoverFrame();
    CloseDropDown();
  } else {
    PicDown();
    OpenCombo();
  }
}

void SComboBox::CloseDropDown()
{
  dropDown_->hide();
  leaveWatch_->Stop();
  listTyping_.clear();
}

bool SComboBox::InsideLeaveZone(const QPoint& p) const
{
  const QRect r(mapToGlobal(QPoint(0, 0)), size());
  const int left = r.left(), top = r.top(), right = r.left() + r.width(), bottom = r.top() + r.height();
  if (p.y() >= bottom + (1 - ForWard) * OpenFormHeight) return false;
  return top - ForWard * OpenFormHeight < p.y() && left < p.x() && p.x() < right;
}

void SComboBox::PickRow(int row)
{
  const int position = row + dropDown_->ScrollOffset();
  if (position >= items_.ListCount()) return;
  if (position != listIndex_) Raise("Change");
  picking_ = true;
  SetListIndex(int16_t(position));
  CloseDropDown();
  picking_ = false;
  text1_->setCaretPosition(int(text1_->text().size()));  // typing goes on after the entry taken
  const int32_t id = items_.At(position).ID;
  SetID_Click(QString::number(id));
  Raise("SelectedIndexChanged");
  Variant key(id);
  Variant args[] = {Variant::ByRef(&key)};
  Raise("DropDownClose", args);
}

void SComboBox::PickNode(const QString& text, int32_t id)
{
  Raise("Change");
  picking_ = true;
  SetValue(text);
  CloseDropDown();
  picking_ = false;
  text1_->setCaretPosition(int(text1_->text().size()));
  SetID_Click(QString::number(id));
  Raise("SelectedIndexChanged");
  Variant key(id);
  Variant args[] = {Variant::ByRef(&key)};
  Raise("DropDownClose", args);
}

// ---- the hidden key receiver ----

SComboBox::KeyReceiver::KeyReceiver(SComboBox* box) : QWidget(box), box_(box)
{
  setObjectName(QStringLiteral("Combo1"));
  // The element gives it the focus while the pointer is over the list; Tab passes it by, on to
  // the next box.
  setFocusPolicy(Qt::NoFocus);
  setGeometry(-200, 0, 10, 10);  // outside the element: never seen
}

void SComboBox::KeyReceiver::keyPressEvent(QKeyEvent* e) { box_->ListKey(e); }

void SComboBox::KeyReceiver::focusInEvent(QFocusEvent*) { box_->listFocused_ = true; }

void SComboBox::KeyReceiver::focusOutEvent(QFocusEvent*) { box_->listFocused_ = false; }

bool SComboBox::DropDownKey(QKeyEvent* event)
{
  if (Status() != FillInState || !Enabled()) return false;
  switch (ListKeyOf(*event, DropDownShown())) {
    case ListKeyAction::Close:
      ToggleDropDown();
      return true;
    case ListKeyAction::Toggle:
      if (ButtonPictureSet()) {
        ClearTipForPicture();
        Raise("DropDownPicClick");
      } else {
        ToggleDropDown();
      }
      return true;
    case ListKeyAction::Open:
      if (ButtonPictureSet()) return false;
      ToggleDropDown();
      return true;
    default: return false;
  }
}

void SComboBox::LightEntry(int position)
{
  elements::LightEntry(*dropDown_, qMin(items_.ListCount(), ComboItemList::kLastAddressable + 1), position);
}

void SComboBox::LightShownText(bool keepSelected)
{
  if (!DropDownShown() || dropDown_->TreeMode() || Status() != FillInState) return;
  const QString shown = TipShown() ? QString() : text1_->text();
  if (shown.isEmpty()) return;
  const int count = qMin(items_.ListCount(), ComboItemList::kLastAddressable + 1);
  if (keepSelected && listIndex_ >= 0 && listIndex_ < count && items_.At(listIndex_).ComboStr == shown) return;
  LightEntry(FindTypedEntry(items_.Items(), count, shown));
}

void SComboBox::TypeIntoList(const QString& key)
{
  if (!DropDownShown()) OpenCombo();
  if (dropDown_->TreeMode()) return;
  const int count = qMin(items_.ListCount(), ComboItemList::kLastAddressable + 1);
  const int found = TypeIntoPickList(items_.Items(), count, listTyping_, key);
  if (found >= 0) LightEntry(found);
}

bool SComboBox::OpenListKey(QKeyEvent* event)
{
  if (!DropDownShown() || dropDown_->TreeMode()) return false;
  const int count = qMin(items_.ListCount(), ComboItemList::kLastAddressable + 1);
  if (count == 0) return false;
  switch (const ListKeyAction action = ListKeyOf(*event, true)) {
    case ListKeyAction::Take:
      // The entry lit is taken; with none lit (a text that names none) the list closes and the
      // text stays as typed.
      if (dropDown_->Highlight() < 0) ToggleDropDown();
      else PickRow(dropDown_->Highlight());
      return true;
    case ListKeyAction::Next:
    case ListKeyAction::Previous:
      LightEntry(SteppedEntry(LitEntry(*dropDown_), count, action == ListKeyAction::Next));
      return true;
    default: return false;
  }
}

void SComboBox::ListKey(QKeyEvent* event)
{
  if (DropDownKey(event) || OpenListKey(event)) {
    RaiseKey(QStringLiteral("KeyDown"), event);
    return;
  }
  // Every other key pressed while the pointer rests on the list goes to the text box, where typing
  // is: characters, Backspace, Delete, the caret's keys.
  if (Status() == FillInState && Enabled()) {
    text1_->setFocus(Qt::OtherFocusReason);
    QKeyEvent typed(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(), event->count());
    QApplication::sendEvent(text1_, &typed);
    return;
  }
  if (!dropDown_->ScrollBarShown() || dropDown_->isHidden()) return;
  const int offset = dropDown_->ScrollOffset();
  const int code = VbKeyCode(*event);
  if (code == 38 && offset > 0) dropDown_->SetScrollOffset(offset - 1);
  if (code == 40 && offset < dropDown_->ScrollMax()) dropDown_->SetScrollOffset(offset + 1);
  dropDown_->DrawList(dropDown_->HotRow());
  RaiseKey(QStringLiteral("KeyDown"), event);
}

}  // namespace elements
