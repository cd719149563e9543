// SComboBox face: layout of the text box and buttons, the frame rings, the button looks, hover
// tracking, the save button and the custom drop-down picture.
#include "elements/choice/choice_art.h"
#include "elements/choice/combo_box.h"
#include "elements/choice/combo_box_parts.h"
#include "elements/choice/combo_drop_down.h"
#include "elements/choice/outside_click_watch.h"
#include "elements/picture/picture_object.h"
#include "elements/text_editor.h"
#include "platform/automation/conversions.h"
#include "platform/automation/error.h"
#include "platform/system/program_folder.h"

#include <QMouseEvent>
#include <QPainter>

namespace elements {

using automation::Variant;

namespace {
float Tw(int pixels) { return float(pixels * kTwipsPerPixel); }
bool HoldsPicture(const Variant& v) { return v.isObject() && !v.isNothing(); }
constexpr int kButtonWidth = 20;  // 300 twips
constexpr int kSaveSize = 16;     // 240 twips
}  // namespace

// ---- layout ----

void SComboBox::resizeEvent(QResizeEvent*) { Layout(); }

void SComboBox::Refresh() { Layout(); }

void SComboBox::SetSaveImage(int16_t mode)
{
  saveImage_ = mode;
  PropertyChanged("SaveImage");
  Layout();
}

void SComboBox::Layout()
{
  Raise("Resize");
  if (width() < 4 || height() < 4) return;
  update();
  // Shown again below in fill-in: a box hidden meanwhile would hand its focus to the next one.
  if (Status() != FillInState) text1_->hide();
  const int inset = BorderStyle() * 2;
  button_->setGeometry(width() - kButtonWidth - inset, inset, kButtonWidth, height() - 2 * inset);
  const int saveTopTwips = int(automation::RoundHalfEven(HeightTwips() - 300)) / 2 + BorderStyle() * 30;
  savePic_->move(width() - kSaveSize - kButtonWidth - inset, saveTopTwips / kTwipsPerPixel);
  int textWidth = width() - kButtonWidth - 2 * inset;
  switch (saveImage_) {
    case 0: savePic_->hide(); break;
    case 1: savePic_->show(); textWidth -= kSaveSize; break;
    case 2: savePic_->hide(); break;
    default: break;
  }
  button_->update();
  text1_->setGeometry(inset, inset, qMax(textWidth, 0), height() - 2 * inset);
  if (Enabled()) {
    text1_->setBaseColor(ToQColor(BackColor()));
    text1_->setTextColor(ToQColor(ForeColor()));
    button_->setEnabled(true);
  } else {
    button_->setEnabled(false);
    PicMoveUp();
  }
  if (Status() == FillInState) {
    text1_->show();
    // The hint stands in for an empty box only: a layout (a host's Refresh) must not cover a text
    // the user typed or a value the host set, nor fill a box being typed into.
    if (!tipText_.isEmpty() && !textEditing_ && (text1_->text().isEmpty() || TipShown())) ShowTip();
    ChangeReaction();
  }
}

bool SComboBox::OuterRing() const { return BorderStyle() == 1 && focusColor_ == kWhite; }

void SComboBox::paintEvent(QPaintEvent*)
{
  if (width() < 4 || height() < 4) return;
  QPainter p(this);
  p.fillRect(rect(), ToQColor(BackColor()));
  const int w = WidthTwips();
  const int h = HeightTwips();
  if (Enabled()) {
    if (OuterRing())
      DrawOutlineTwips(p, 0, 0, w - 15, h - 15, HoverOn() || buttonPressed_ ? kHoverOnColor : kHoverOffColor);
    if (BorderStyle() == 1) DrawOutlineTwips(p, 15, 15, w - 30, h - 30, BorderColor());
  } else if (BorderStyle() == 1) {
    DrawOutlineTwips(p, 15, 15, w - 30, h - 30, kDisabledLineColor);
  }
  if (!savePic_->isHidden()) p.drawPixmap(savePic_->pos(), art::SaveIcon());
}

// ---- the button area ----

QWidget* SComboBox::PicButton() const { return button_; }
QWidget* SComboBox::SavePic() const { return savePic_; }

QImage SComboBox::ButtonImage() const
{
  if (HoldsPicture(dropDownPic_))
    if (const std::optional<QImage> picture = PictureOf(dropDownPic_)) return *picture;
  return buttonIcon_;
}

SComboBox::ButtonSurface::ButtonSurface(SComboBox* box) : QWidget(box), box_(box)
{
  setObjectName(QStringLiteral("PicButton"));
  setMouseTracking(true);
  // A press on the button focuses the element, whose focus goes on to the text box.
  setFocusPolicy(Qt::ClickFocus);
  setFocusProxy(box->text1_);
}

void SComboBox::ButtonSurface::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.fillRect(rect(), ToQColor(box_->BackColor()));
  if (box_->look_ != Look::Plain && box_->Status() == FillInState) {
    art::DrawDropButton(p, width(), height(), box_->look_ == Look::Pressed);
  }
  p.drawImage(QRect(3, (height() * 15 - 240) / 2 / 15, 16, 16), box_->ButtonImage());
  if (box_->saveImage_ == 2) p.drawPixmap(width() - 8, 0, art::AutoSaveMark());
}

void SComboBox::ButtonSurface::mousePressEvent(QMouseEvent* e)
{
  box_->ButtonPress(e->position().toPoint(), VbButtons(e->button()), VbShift(e->modifiers()));
}

void SComboBox::ButtonSurface::mouseReleaseEvent(QMouseEvent* e)
{
  box_->RaiseMouse("MouseUp", VbButtons(e->button()), VbShift(e->modifiers()), Tw(e->position().x()),
                   Tw(e->position().y()));
}

void SComboBox::ButtonSurface::mouseMoveEvent(QMouseEvent* e)
{
  box_->ButtonMove(e->position().toPoint(), VbButtons(e->buttons()), VbShift(e->modifiers()));
}

void SComboBox::ButtonPress(const QPoint& pos, int16_t button, int16_t shift)
{
  if (HoldsPicture(dropDownPic_)) {
    ClearTipForPicture();
    Raise("DropDownPicClick");
    return;
  }
  if (Status() == FillInState && Enabled()) ToggleDropDown();
  RaiseMouse("MouseDown", button, shift, Tw(pos.x()), Tw(pos.y()));
}

void SComboBox::ButtonMove(const QPoint& pos, int16_t button, int16_t shift)
{
  if (HoldsPicture(dropDownPic_) && Status() == FillInState) {
    button_->setCursor(Qt::PointingHandCursor);
    return;
  }
  MouseMoveHandler(button, shift, Tw(pos.x()), Tw(pos.y()));
}

void SComboBox::ClearTipForPicture()
{
  if (TipShown()) HideTip();
}

void SComboBox::SetDropDownPic(const Variant& picture)
{
  if (HoldsPicture(picture)) {
    dropDownPic_ = picture;
  } else {
    dropDownPic_ = Variant::Nothing();
    const QString path = system_layer::ProgramFolder() + QStringLiteral("/Bin/DropDown.Ico");
    QImage icon(path);
    if (icon.isNull()) automation::RaiseError(53, {}, path);  // file not found
    buttonIcon_ = icon;
  }
  PropertyChanged("DropDownPic");
  button_->update();
}

// ---- looks ----

void SComboBox::PicMoveUp()
{
  if (Status() != FillInState) return;
  look_ = Look::Plain;
  buttonPressed_ = false;
  SetHoverOn(false);
  button_->update();
  update();
}

void SComboBox::PicMove()
{
  if (Status() != FillInState || buttonPressed_) return;
  look_ = Look::Hover;
  StartHoverFrame();
  button_->update();
}

void SComboBox::PicDown()
{
  if (Status() != FillInState) return;
  look_ = Look::Pressed;
  buttonPressed_ = true;
  button_->update();
  update();
}

// ---- hover ----

void SComboBox::MouseMoveHandler(int16_t button, int16_t shift, float x, float y)
{
  Element::MouseMoveHandler(button, shift, x, y);
  if (Status() == FillInState && Enabled()) {
    StartHoverFrame();
    PicMove();
  }
}

bool SComboBox::HoverAllowed() const { return Status() == FillInState && Enabled(); }

void SComboBox::HoverTick(bool inside, const QPoint& cursor)
{
  if (!HoverAllowed()) return;
  Variant args[] = {Variant(int32_t(cursor.x())), Variant(int32_t(cursor.y()))};
  if (inside || textEditing_) {
    SetHoverOn(true);
    Raise("MouseEnter", args);
    return;
  }
  if (DropDownShown()) return;  // the leave watch closes it
  PicMoveUp();
  Raise("MouseLeave", args);
  StopHoverFrame();
}

}  // namespace elements
