// SDateBox input: the button area and its looks, presses on the face, spin steps, keys, focus,
// hover, the running clock and the calendar.
#include "elements/choice/choice_art.h"
#include "elements/choice/date_box.h"
#include "elements/choice/date_box_parts.h"
#include "elements/choice/date_calendar.h"
#include "elements/choice/date_face_layout.h"
#include "elements/choice/date_value.h"
#include "elements/choice/outside_click_watch.h"
#include "platform/automation/vb_dates.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace elements {

using automation::Variant;

// ---- the button area ----

SDateBox::ButtonSurface::ButtonSurface(SDateBox* box) : QWidget(box), box_(box)
{
  setObjectName(QStringLiteral("PicButton"));
  setMouseTracking(true);
}

QRect SDateBox::ButtonSurface::UpArrow() const { return QRect(3, (Middle() - 240) / 2 / 15, 14, 16); }

QRect SDateBox::ButtonSurface::DownArrow() const
{
  return QRect(3, ((Middle() - 240) / 2 + Middle()) / 15, 14, 16);
}

QRect SDateBox::ButtonSurface::DropArrow() const { return QRect(3, (HeightTwips() - 240) / 2 / 15, 16, 16); }

void SDateBox::ButtonSurface::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const int m = Middle() / 15;
  const bool lit = box_->look_ != Look::Plain || box_->litHalf_ != 0;
  if (box_->ButtonStyle() == Style::Spin) {
    if (box_->litHalf_ != 0) {
      const QRect upper(1, 1, 17, (Middle() - 30) / 15);
      const QRect lower(1, (Middle() + 30) / 15, 17, (HeightTwips() - Middle() - 45) / 15);
      const QRect box = box_->litHalf_ == 1 ? upper : lower;
      p.drawPixmap(box, art::ButtonFace(box.size(), box_->halfPressed_));
      p.setPen(art::kButtonLine);
      p.drawLine(0, box_->litHalf_ == 1 ? 0 : m, 0, box_->litHalf_ == 1 ? m : height());
      p.drawLine(0, m, width(), m);
    }
    p.drawPixmap(UpArrow().topLeft(), art::ArrowIcon(art::Arrow::Up));
    p.drawPixmap(DownArrow().topLeft(), art::ArrowIcon(art::Arrow::Down));
    return;
  }
  if (lit) {
    art::DrawDropButton(p, width(), height(), box_->look_ == Look::Pressed);
  }
  p.drawPixmap(DropArrow().topLeft(), art::ArrowIcon(art::Arrow::Down));
}

void SDateBox::ButtonSurface::mousePressEvent(QMouseEvent* e)
{
  box_->Quietly([&] { box_->ButtonPress(e->position().toPoint(), VbButtons(e->button()), VbShift(e->modifiers())); });
}

void SDateBox::ButtonSurface::mouseReleaseEvent(QMouseEvent* e)
{
  box_->Quietly([&] { box_->ButtonRelease(e->position().toPoint(), VbButtons(e->button()), VbShift(e->modifiers())); });
}

void SDateBox::ButtonSurface::mouseMoveEvent(QMouseEvent* e)
{
  box_->Quietly([&] { box_->ButtonMove(e->position().toPoint(), VbButtons(e->buttons()), VbShift(e->modifiers())); });
}

namespace {
float Tw(int pixels) { return float(pixels * kTwipsPerPixel); }
}  // namespace

void SDateBox::ButtonPress(const QPoint& pos, int16_t button, int16_t shift)
{
  const bool spin = ButtonStyle() == Style::Spin;
  const bool onArrow = spin && (buttonSurface_->UpArrow().contains(pos) || buttonSurface_->DownArrow().contains(pos));
  if (onArrow && InputAllowed()) {
    PressArrow(buttonSurface_->UpArrow().contains(pos) ? 1 : -1);
    return;
  }
  if (InputAllowed()) {
    PicDown();
    if (spin) {
      const bool upper = pos.y() * 15 <= buttonSurface_->Middle();
      litHalf_ = upper ? 1 : 2;
      halfPressed_ = true;
      buttonSurface_->update();
      PressArrow(upper ? 1 : -1);
    }
  }
  // A press on the drop-down arrow reaches the element with X relative to the arrow.
  const QRect arrow = ButtonStyle() == Style::DropDown ? buttonSurface_->DropArrow() : QRect();
  const int x = arrow.contains(pos) ? pos.x() - arrow.left() : pos.x();
  MouseDownHandler(button, shift, Tw(x), Tw(pos.y()));
}

void SDateBox::ButtonMove(const QPoint& pos, int16_t button, int16_t shift)
{
  if (ButtonStyle() == Style::Spin && InputAllowed()) {
    litHalf_ = pos.y() * 15 <= buttonSurface_->Middle() ? 1 : 2;
    halfPressed_ = false;
    buttonSurface_->update();
  }
  MouseMoveHandler(button, shift, Tw(pos.x()), Tw(pos.y()));
}

void SDateBox::ButtonRelease(const QPoint& pos, int16_t button, int16_t shift)
{
  const bool spin = ButtonStyle() == Style::Spin;
  if (spin && InputAllowed()) {
    ReleaseArrow();
    if (buttonSurface_->UpArrow().contains(pos) || buttonSurface_->DownArrow().contains(pos)) return;
  }
  RaiseMouse("MouseUp", button, shift, Tw(pos.x()), Tw(pos.y()));
}

// ---- looks ----

void SDateBox::PicMoveUp()
{
  if (Status() != FillInState) return;
  look_ = Look::Plain;
  litHalf_ = 0;
  buttonSurface_->update();
}

void SDateBox::PicMove()
{
  if (Status() != FillInState || look_ == Look::Pressed) return;
  if (ButtonStyle() == Style::DropDown) look_ = Look::Hover;
  StartHoverFrame();
  buttonSurface_->update();
}

void SDateBox::PicDown()
{
  if (Status() != FillInState || ButtonStyle() != Style::DropDown) return;
  look_ = Look::Pressed;
  buttonSurface_->update();
}

// ---- presses, moves and hover ----

void SDateBox::MouseDownHandler(int16_t button, int16_t shift, float x, float y)
{
  if (!InputAllowed()) {
    Element::MouseDownHandler(button, shift, x, y);
    return;
  }
  if (!upDownButton_) {
    OpenDate();
    Element::MouseDownHandler(button, shift, x, y);
    return;
  }
  // Spin style: a press on a character of the formatted value selects its date part.
  const QString formatted = Formatted();
  const QFontMetrics metrics(font());
  QList<int> widths;
  for (const QChar c : formatted) widths << metrics.horizontalAdvance(c);
  const int hit = HitCharacter(widths, labelWidth_, int(std::nearbyint(x)) / kTwipsPerPixel);
  if (hit < 0) {
    Element::MouseDownHandler(button, shift, x, y);
    return;
  }
  const QString part = hit < formatStr_.size() ? PartOfPatternChar(formatStr_[hit]) : QString();
  if (!part.isEmpty()) selPart_ = part;
  DrawDate();
}

void SDateBox::MouseMoveHandler(int16_t button, int16_t shift, float x, float y)
{
  Element::MouseMoveHandler(button, shift, x, y);
  if (!InputAllowed()) return;
  StartHoverFrame();
  PicMove();
}

void SDateBox::HoverTick(bool inside, const QPoint& cursor)
{
  if (!HoverAllowed()) return;
  // While the calendar is open the zone reaches down over it.
  if (!inside && calendar_->isVisible()) {
    const QRect r(mapToGlobal(QPoint(0, 0)), size());
    inside = cursor.x() > r.left() && cursor.x() < r.left() + r.width() && cursor.y() > r.top() &&
             cursor.y() < r.top() + r.height() + calendar_->height();
  }
  Element::HoverTick(inside, cursor);
  if (!inside && !hasFocus_) PicMoveUp();
}

// ---- spin ----

void SDateBox::PressArrow(int direction)
{
  if (selPart_.isEmpty()) selPart_ = QStringLiteral("yyyy");
  if (Value().isEmpty()) SetValue(NowValueForm());
  spinDir_ = direction;
  timer2_.start();
}

void SDateBox::ReleaseArrow()
{
  spinDir_ = 0;
  timer2_.stop();
}

void SDateBox::RepeatTick()
{
  if (!upDownButton_) {
    CalendarStep(calStep_);
    return;
  }
  if (spinDir_ != 0) {
    if (const std::optional<double> date = DateOfValue(Value()))
      if (const std::optional<double> next = StepDatePart(*date, selPart_, spinDir_)) SetValue(ValueForm(*next));
  }
  DrawDate();
}

void SDateBox::ClockTick()
{
  if (const std::optional<double> date = DateOfValue(Value()))
    if (const std::optional<double> next = StepDatePart(*date, QStringLiteral("s"), 1)) SetValue(ValueForm(*next));
}

// ---- keys and focus ----

void SDateBox::FaceKey(int key)
{
  if (!InputAllowed()) return;
  if (key == Qt::Key_Left || key == Qt::Key_Right) {
    const std::optional<double> date = DateOfValue(Value());
    if (!date) {
      TodayAction();
    } else if (const auto next = StepDatePart(*date, QStringLiteral("d"), key == Qt::Key_Left ? -1 : 1)) {
      SetValue(ValueForm(*next));
    }
  } else if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
    ClearAction();
    RaiseChange();
  }
  DrawDate();
}

void SDateBox::OnEnterFocus()
{
  if (Status() == DesignState || !Enabled() || ReadOnly()) return;
  MouseMoveHandler(1, 0, 1, 1);
  hasFocus_ = true;
  Raise("CtlGotFocus");
}

void SDateBox::OnExitFocus()
{
  if (InputAllowed()) {
    hasFocus_ = false;
    if (upDownButton_) {
      selPart_.clear();
      DrawDate();
    }
  }
  Raise("CtlLostFocus");
}

// ---- calendar ----

void SDateBox::OpenDate()
{
  const std::optional<double> date = DateOfValue(Value());
  const QDate selected = date ? automation::FromOleDate(*date).date() : QDate::currentDate();
  calendar_->SetSelected(selected);
  calendar_->FillMonth(selected.year(), selected.month(), selected.day());
  calendar_->SetSteppingYears(false);
  const QScreen* screen = this->screen();
  calendar_->Place(QRect(mapToGlobal(QPoint(0, 0)), size()), screen ? screen->geometry() : QRect(0, 0, 1024, 768));
  calendar_->show();
  calendarWatch_->Start();
}

QDate SDateBox::MoveDateCap(int16_t& yearN, int16_t& monthY, int16_t& tDay)
{
  return calendar_->FillMonth(yearN, monthY, tDay);
}

bool SDateBox::InsideZone(const QPoint& global) const
{
  const QRect zone = QRect(mapToGlobal(QPoint(0, 0)), size()).united(calendar_->geometry());
  return global.x() > zone.left() && global.x() < zone.left() + zone.width() && global.y() > zone.top() &&
         global.y() < zone.top() + zone.height();
}

void SDateBox::HideCalendar()
{
  calendar_->hide();
  calendarWatch_->Stop();
}

void SDateBox::PickDay(int day)
{
  const QDate date(calendar_->ShownYear(), calendar_->ShownMonth(), day);
  calendar_->SetSelected(date);
  calendar_->FillMonth(date.year(), date.month(), day);
  SetValue(CalendarPickForm(date, QTime::currentTime()));
  HideCalendar();
  unsetCursor();
  DrawDate();
}

void SDateBox::TodayAction()
{
  const QDate today = QDate::currentDate();
  calendar_->SetSelected(today);
  calendar_->FillMonth(today.year(), today.month(), today.day());
  SetValue(CalendarPickForm(today, QTime::currentTime()));
  HideCalendar();
  unsetCursor();
  DrawDate();
}

void SDateBox::ClearAction()
{
  SetValue(QString());
  HideCalendar();
  RaiseChange();
}

void SDateBox::CalendarStep(int direction)
{
  if (direction == 0) return;
  const YearMonth next =
      StepCalendarMonth({calendar_->ShownYear(), calendar_->ShownMonth()}, calendar_->SteppingYears(), direction);
  calendar_->ShowMonth(next.year, next.month);
}

}  // namespace elements
