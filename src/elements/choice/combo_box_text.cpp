// SComboBox text editing: the placeholder, focus in and out with the commit of the shown text,
// the change reaction (fitting, vertical placement, automatic opening), keys and the pointer over
// the text box and the save button.
#include "elements/choice/combo_box.h"
#include "elements/choice/combo_drop_down.h"
#include "elements/key_codes.h"
#include "elements/text_editor.h"
#include "elements/text_fitting.h"
#include "platform/automation/conversions.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

namespace elements {

using automation::Variant;

// ---- placeholder ----

bool SComboBox::TipShown() const { return tipShown_ && !tipText_.isEmpty() && text1_->text() == tipText_; }

void SComboBox::ShowTip()
{
  text1_->setTextColor(ToQColor(kPlaceholderColor));
  tipShown_ = true;
  if (text1_->text() != tipText_) text1_->setText(tipText_);
}

void SComboBox::HideTip()
{
  tipShown_ = false;
  text1_->setText(QString());
  text1_->setTextColor(ToQColor(ForeColor()));
}

// Puts a text into the text box, which cuts it to MaxLength; an unchanged text changes nothing.
void SComboBox::ShowInEditor(const QString& text)
{
  const QString shown = MaxLength() > 0 ? text.left(MaxLength()) : text;
  if (tipShown_) {
    tipShown_ = false;
    text1_->setTextColor(ToQColor(ForeColor()));
  }
  if (shown != text1_->text()) text1_->setText(shown);
}

// ---- the change reaction ----

void SComboBox::ChangeReaction()
{
  if (reacting_) return;  // fitting changes the font, not the text
  reacting_ = true;
  // The element and its text box share one font: the fitting resizes both, and the lines are
  // counted at the height of the size being tried.
  ShrinkToFit(*text1_, textStyle_, baseFontSize_);
  if (font() != text1_->font()) setFont(text1_->font());
  const auto top = TextTopPixels(alignVertical_, text1_->height() * kTwipsPerPixel, LineHeightTwips(text1_->font()),
                                 text1_->lineCount(), text1_->y());
  if (top) text1_->setTextMargins(text1_->x(), *top);
  timerRefresh_.start();
  reacting_ = false;

  const bool textShown = !text1_->text().isEmpty();
  const bool typing = !picking_ && textEditing_;
  if ((textShown || DropDownShown()) && typing && autoFilter_ && (dataStyle_ == 1 || (dataStyle_ == 0 && !ButtonPictureSet())))
    OpenCombo();  // which lights the entry the text names
  else if (typing)
    LightShownText(false);  // typing moves through an open list as through a list box
  PropertyChanged("Text");
  text1_->setToolTip(text1_->text());
  Raise("TextChanged");
}

// ---- focus ----

// Leaving the text commits what it shows; that is no typing, so it opens no drop-down.
void SComboBox::CommitShownText()
{
  const bool wasPicking = picking_;
  picking_ = true;
  SetValue(text1_->text());
  picking_ = wasPicking;
}

void SComboBox::OnEnterFocus()
{
  if (Status() != FillInState || !Enabled()) return;
  MouseMoveHandler(1, 0, 1, 1);
  MouseDownHandler(1, 0, 1, 1);
  Raise("CtlGotFocus");
  if (text1_->hasFocus()) EditorGotFocus();
  else text1_->setFocus(Qt::OtherFocusReason);
}

void SComboBox::EditorGotFocus()
{
  if (Status() == DesignState || !Enabled()) return;
  const bool tipRemoved = TipShown();
  if (tipRemoved) HideTip();
  text1_->setBaseColor(ToQColor(focusColor_));
  if (comboStyle_ == 1) {
    text1_->setCursorWidth(0);
    text1_->viewport()->setCursor(Qt::ArrowCursor);
    SetReadOnly(true);
    // The tip hid a preset value: show it again so that leaving does not commit an empty text.
    if (tipRemoved) ShowInEditor(Value());
    listTyping_.clear();
  } else {
    text1_->setCursorWidth(1);
    text1_->viewport()->setCursor(Qt::IBeamCursor);
    ShowInEditor(Value());
    text1_->setCaretPosition(int(text1_->text().size()));
  }
  textEditing_ = true;
}

void SComboBox::EditorLostFocus()
{
  text1_->setBaseColor(ToQColor(BackColor()));
  CommitChangedText();
}

void SComboBox::CommitChangedText()
{
  if (TipShown()) return;  // the placeholder is no text
  if (text1_->text() == Value()) return;
  CommitShownText();
  Raise("Change");
}

void SComboBox::OnExitFocus()
{
  if (Status() != FillInState || !Enabled()) return;
  // The element is left before its editor hears of it: a changed text is committed with its
  // Change here, first, as the editor's own focus-out would.
  CommitChangedText();
  textEditing_ = false;
  // An open list goes with the keyboard (Tab, a command): no pick, nothing left floating over the
  // next box. A click elsewhere leaves it to the watch on presses outside, as the button it was.
  if (DropDownShown() && QGuiApplication::mouseButtons() == Qt::NoButton) {
    PicMoveUp();
    const QPoint pointer = QCursor::pos();
    Variant at[] = {Variant(int32_t(pointer.x())), Variant(int32_t(pointer.y()))};
    Raise("MouseLeave", at);
    StopHoverFrame();
    CloseDropDown();
  }
  if (TipShown()) HideTip();
  CommitShownText();
  Raise("CtlLostFocus");
}

// ---- keys ----

void SComboBox::RaiseKey(const QString& event, QKeyEvent* key)
{
  Variant args[] = {Variant(VbKeyCode(*key)), Variant(VbShift(key->modifiers()))};
  Raise(event, args);
}

bool SComboBox::EditorKeyDown(QKeyEvent* event)
{
  if (VbKeyCode(*event) == vbKeyDelete && comboStyle_ == 1) text1_->setText(QString());
  RaiseKey(QStringLiteral("KeyDown"), event);
  // The drop-down's keys, and those that move through an open list and pick; the text box never
  // sees them.
  return !DropDownKey(event) && !OpenListKey(event);
}

bool SComboBox::EditorCharacter(int32_t keyAscii)
{
  if (textStyle_ != 0 && keyAscii == vbKeyReturn) keyAscii = 0;
  Variant ascii{int16_t(keyAscii)};
  Variant args[] = {Variant::ByRef(&ascii)};
  Raise("KeyPress", args);
  const int32_t result = ascii.toLong();
  // A pick-only list takes no text: the keys find its entries.
  if (comboStyle_ == 1 && Status() == FillInState && Enabled()) {
    if (result == vbKeyBack) listTyping_.chop(1);
    else if (result != 0 && result != vbKeyReturn) TypeIntoList(QString(QChar(result)));
    return false;
  }
  if (result == keyAscii) return result != 0;
  // The host changed the character: type its own instead.
  if (result != 0 && !text1_->isReadOnly()) text1_->textCursor().insertText(QString(QChar(result)));
  return false;
}

void SComboBox::keyPressEvent(QKeyEvent* event)
{
  if (VbKeyCode(*event) == vbKeyDelete && comboStyle_ == 1) text1_->setText(QString());
  RaiseKey(QStringLiteral("KeyDown"), event);
  const int32_t ascii = VbKeyAscii(*event);
  if (ascii) {
    Variant a{int16_t(ascii)};
    Variant args[] = {Variant::ByRef(&a)};
    Raise("KeyPress", args);
  }
}

void SComboBox::keyReleaseEvent(QKeyEvent* event) { RaiseKey(QStringLiteral("KeyUp"), event); }

// ---- pointer over the text box and the save button ----

bool SComboBox::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == text1_ && event->type() == QEvent::KeyRelease) {
    RaiseKey(QStringLiteral("KeyUp"), static_cast<QKeyEvent*>(event));
    return true;
  }
  if (watched == savePic_) {
    const bool fillIn = Status() == FillInState;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        if (Status() == DesignState) {
          auto* e = static_cast<QMouseEvent*>(event);
          ButtonPress(e->position().toPoint(), VbButtons(e->button()), VbShift(e->modifiers()));
        }
        return true;
      case QEvent::MouseButtonRelease:
        if (fillIn && Enabled() && savePic_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
          Raise("SaveClick");
        return true;
      case QEvent::MouseMove:
        savePic_->setCursor(fillIn ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (Status() == DesignState) {
          auto* e = static_cast<QMouseEvent*>(event);
          ButtonMove(e->position().toPoint(), VbButtons(e->buttons()), VbShift(e->modifiers()));
        }
        return true;
      default:
        return false;
    }
  }
  if (watched == text1_->viewport() && event->type() == QEvent::MouseMove) {
    if (comboStyle_ == 0 && textEditing_ && !text1_->hasFocus()) text1_->setFocus(Qt::OtherFocusReason);
    text1_->viewport()->setCursor(comboStyle_ != 0 ? Qt::ArrowCursor : Qt::IBeamCursor);
  }
  const bool handled = Element::eventFilter(watched, event);
  if (watched == text1_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    if (Status() == FillInState && comboStyle_ == 1 && !ButtonPictureSet()) OpenCombo();
  }
  return handled;
}

void SComboBox::mouseDoubleClickEvent(QMouseEvent*) { Raise("DblClick"); }

}  // namespace elements
