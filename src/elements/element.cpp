/*
 * Implements the shared behaviour of an element: members reached by name, mouse and focus
 * notifications, the hover outline, saving and restoring, and the drawn frame. A call by name
 * resolves against the kind's table and then the common table, whose entries lead back to the
 * typed getters and setters, so a kind's overrides take effect there too. Mouse input on the
 * element or a forwarded part ends in the same three handlers. Focus changes come from one
 * application-wide filter that runs the enter and exit hooks in a fixed order. Saving and
 * restoring walk the kind's key list, offering each key to the kind before the common code.
 */
#include "elements/element.h"

#include "elements/amount_typing.h"
#include "elements/font_object.h"
#include "elements/font_text.h"
#include "platform/automation/error.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <cmath>
#include <QCursor>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>

namespace elements {

using automation::InvokeKind;
using automation::Variant;

namespace {

// Holds plain pointers and owns none of them. The constructor adds an entry and the destructor
// removes it, so a lookup cannot return an element that has already been destroyed.
QHash<int32_t, Element*>& HwndTable() {
  static QHash<int32_t, Element*> table;
  return table;
}

// Adds before returning, so the first element gets 0x10004, the next 0x10008, and so on. Numbers
// are not reused after an element is gone. They only index HwndTable and are no window handles of
// the platform.
int32_t NextHwnd() {
  static int32_t next = 0x10000;
  return next += 4;
}

// Built once on first use and shared by all elements, so an entry must take its state from the
// element it is handed. The entries call the public getters and setters, several of them virtual:
// a kind that overrides SetText changes what assigning "Text" by name does without adding a table
// entry.
const automation::Members<Element>& CommonMembers() {
  using E = Element;
  static const auto table =
      automation::Members<Element>()
          .property("Status", [](E& e) { return Variant(e.Status()); }, [](E& e, const Variant& v) { e.SetStatus(v.toLong()); })
          .property("Value", [](E& e) { return Variant(e.Value()); }, [](E& e, const Variant& v) { e.SetValue(v.toString()); })
          .property("Text", [](E& e) { return Variant(e.Text()); }, [](E& e, const Variant& v) { e.SetText(v.toString()); })
          .property("Enabled", [](E& e) { return Variant(e.Enabled()); }, [](E& e, const Variant& v) { e.SetEnabled(v.toBool()); })
          .property("Locked", [](E& e) { return Variant(e.Locked()); }, [](E& e, const Variant& v) { e.SetLocked(v.toBool()); })
          .property("ReadOnly", [](E& e) { return Variant(e.ReadOnly()); }, [](E& e, const Variant& v) { e.SetReadOnly(v.toBool()); })
          .property("Required", [](E& e) { return Variant(e.Required()); }, [](E& e, const Variant& v) { e.SetRequired(v.toBool()); })
          .property("BackColor", [](E& e) { return Variant(e.BackColor()); }, [](E& e, const Variant& v) { e.SetBackColor(v.toLong()); })
          .property("ForeColor", [](E& e) { return Variant(e.ForeColor()); }, [](E& e, const Variant& v) { e.SetForeColor(v.toLong()); })
          .objectProperty("Font", [](E& e) { return Variant(StdFont::Create(e.Font())); },
                          [](E& e, const Variant& v) {
                            // Both checks come before SetFont, so a refused value leaves the
                            // current font in place. The dereferences below rely on RaiseError not
                            // returning.
                            const std::optional<QFont> f = FontOf(v);
                            if (!f) automation::RaiseError(automation::err::TypeMismatch);
                            if (!IsAllowedFontSize(f->pointSizeF())) automation::RaiseError(automation::err::InvalidCall, kFontSizeMessage);
                            e.SetFont(*f);
                          })
          .property("BorderStyle", [](E& e) { return Variant(e.BorderStyle()); }, [](E& e, const Variant& v) { e.SetBorderStyle(v.toLong()); })
          .property("BorderColor", [](E& e) { return Variant(e.BorderColor()); }, [](E& e, const Variant& v) { e.SetBorderColor(v.toLong()); })
          .property("hwnd", [](E& e) { return Variant(e.hwnd()); })
          .method("Refresh", 0, 0, [](E& e, std::span<Variant>) { e.Refresh(); return Variant(); })
          .property("PrtLeft", [](E& e) { return Variant(e.PrtLeft()); }, [](E& e, const Variant& v) { e.SetPrtLeft(v.toDouble()); })
          .property("PrtTop", [](E& e) { return Variant(e.PrtTop()); }, [](E& e, const Variant& v) { e.SetPrtTop(v.toDouble()); })
          .property("PrtWidth", [](E& e) { return Variant(e.PrtWidth()); }, [](E& e, const Variant& v) { e.SetPrtWidth(v.toDouble()); })
          .property("PrtHeight", [](E& e) { return Variant(e.PrtHeight()); }, [](E& e, const Variant& v) { e.SetPrtHeight(v.toDouble()); })
          .property("PrtFont", [](E& e) { return Variant(e.PrtFont()); }, [](E& e, const Variant& v) { e.SetPrtFont(v.toString()); })
          .property("PrtFontColor", [](E& e) { return Variant(e.PrtFontColor()); }, [](E& e, const Variant& v) { e.SetPrtFontColor(v.toLong()); })
          .property("PrtChrSpace", [](E& e) { return Variant(e.PrtChrSpace()); }, [](E& e, const Variant& v) { e.SetPrtChrSpace(v.toDouble()); })
          .property("RunCode", [](E& e) { return Variant(e.RunCode()); }, [](E& e, const Variant& v) { e.SetRunCode(v.toString()); })
          // What the container adds to every control: name, place in pixels, visibility, focus.
          .property("Name", [](E& e) { return Variant(e.objectName()); })
          .property("Left", [](E& e) { return Variant(double(e.x())); }, [](E& e, const Variant& v) { e.move(qRound(v.toDouble()), e.y()); })
          .property("Top", [](E& e) { return Variant(double(e.y())); }, [](E& e, const Variant& v) { e.move(e.x(), qRound(v.toDouble())); })
          .property("Width", [](E& e) { return Variant(double(e.width())); }, [](E& e, const Variant& v) { e.resize(qRound(v.toDouble()), e.height()); })
          .property("Height", [](E& e) { return Variant(double(e.height())); }, [](E& e, const Variant& v) { e.resize(e.width(), qRound(v.toDouble())); })
          .property("Visible", [](E& e) { return Variant(e.isVisibleTo(e.parentWidget())); }, [](E& e, const Variant& v) { e.setVisible(v.toBool()); })
          .method("Move", 1, 4,
                  [](E& e, std::span<Variant> a) {
                    // Only the left position is required. An argument left off the end or marked
                    // missing keeps its present value: with 10, missing, 200 the element goes to x
                    // = 10, keeps its top, becomes 200 wide and keeps its height.
                    const int left = qRound(a[0].toDouble());
                    const int top = a.size() > 1 && !a[1].isMissing() ? qRound(a[1].toDouble()) : e.y();
                    const int width = a.size() > 2 && !a[2].isMissing() ? qRound(a[2].toDouble()) : e.width();
                    const int height = a.size() > 3 && !a[3].isMissing() ? qRound(a[3].toDouble()) : e.height();
                    // Position and size are applied in one call, so the element does not pass
                    // through a state with the new place and the old size.
                    e.setGeometry(left, top, width, height);
                    return Variant();
                  })
          .method("SetFocus", 0, 0, [](E& e, std::span<Variant>) { e.setFocus(Qt::OtherFocusReason); return Variant(); });
  return table;
}

// Keys whose value lives in a common member, in no particular order.
const QStringList& CommonKeys() {
  // This list is the gate for ReadCommonProperty and WriteCommonProperty and must match the
  // branches there. A key listed here without a branch would be reported as handled though nothing
  // was read or written, and a branch whose key is absent here would never be reached.
  static const QStringList keys = {"BackColor", "BorderColor", "BorderStyle", "Font", "ForeColor", "Locked",
                                   "ReadOnly", "Required", "Value", "Status", "Enabled", "Text", "PrtLeft",
                                   "PrtTop", "PrtWidth", "PrtHeight", "PrtFont", "PrtFontColor", "PrtChrSpace",
                                   "RunCode"};
  return keys;
}

}  // namespace

// One watch over every focus change of the program, rather than each element hearing every
// change (thousands of elements made each Tab slow). A widget's focus-out reaches the elements it
// lies in, innermost first, when QApplication already names the new focus widget and before that
// widget's focus-in: the element left commits its edit before the element entered starts one.
// Application filters see an event before the widget's own handling, so the element's entry also
// comes before the part's own focus-in.
class FocusWatch : public QObject {
 public:
  using QObject::QObject;

  // Runs from each element's constructor but installs one filter only. The watch is a child of the
  // application, and the QPointer turns null when it is destroyed with it, so a later application
  // object would get a new watch.
  static void Install() {
    static QPointer<FocusWatch> watch;
    if (watch || !qApp) return;
    watch = new FocusWatch(qApp);
    qApp->installEventFilter(watch);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    // Every event of the program passes here, so the cheap type test comes first. Window objects
    // that are not widgets get focus events too, and the widget test keeps them away from the cast
    // below.
    if ((type != QEvent::FocusOut && type != QEvent::FocusIn) || !watched->isWidgetType()) return false;
    // The elements holding the widget within its window, innermost first.
    QList<QPointer<Element>> holders;
    // The walk tests the window itself and then stops, so a dialog or popup whose parent is an
    // element does not count as lying inside that element. The list holds QPointers because a hook
    // run for one element may delete another that is still waiting its turn.
    for (QWidget* w = static_cast<QWidget*>(watched); w; w = w->isWindow() ? nullptr : w->parentWidget())
      if (auto* element = qobject_cast<Element*>(w)) holders.append(element);
    if (type == QEvent::FocusOut) {
      // A window that loses the activation (to a message box, another program) or a popup menu
      // takes the keys for a while: the focus comes back to the same place and the edit goes on.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // The holders keep their focusInside_ flag, so the focus-in that follows later is not taken
      // for a new entry.
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
      for (const QPointer<Element>& element : holders)
        if (element) element->FocusLeaving(QApplication::focusWidget());
    } else {
      // Entry runs from the outermost element to the innermost, the reverse of leaving, so an
      // enclosing element is entered before the one it holds.
      for (auto it = holders.crbegin(); it != holders.crend(); ++it)
        if (*it) (*it)->FocusArriving();
    }
    // The filter only observes. Returning true would keep the focus event from the widget.
    return false;
  }
};

// The codes are bits that add up: left and right held together give 1 + 2 = 3. Buttons other than
// these three add nothing, so an event for one of them alone gives 0.
int16_t VbButtons(Qt::MouseButtons buttons) {
  int16_t b = 0;
  if (buttons & Qt::LeftButton) b |= 1;
  if (buttons & Qt::RightButton) b |= 2;
  if (buttons & Qt::MiddleButton) b |= 4;
  return b;
}

// Modifiers combine as bits as well: Shift with Alt gives 1 + 4 = 5.
int16_t VbShift(Qt::KeyboardModifiers modifiers) {
  int16_t s = 0;
  if (modifiers & Qt::ShiftModifier) s |= 1;
  if (modifiers & Qt::ControlModifier) s |= 2;
  if (modifiers & Qt::AltModifier) s |= 4;
  return s;
}

Element::Element(QWidget* parent) : QWidget(parent), prtFont_(kDefaultFontString), hwnd_(NextHwnd()) {
  HwndTable().insert(hwnd_, this);
  // Without tracking, Qt reports moves only while a button is down, and a handler that starts the
  // hover frame on a move would not hear a cursor that merely passes over.
  setMouseTracking(true);
  timerFrame_.setInterval(10);
  connect(&timerFrame_, &QTimer::timeout, this, &Element::TimerFrameTick);
  FocusWatch::Install();
}

// After this FromHwnd gives nullptr for the number, so code that kept an hwnd can tell that the
// element is gone.
Element::~Element() {
  timerFrame_.stop();
  HwndTable().remove(hwnd_);
}

Element* Element::FromHwnd(int32_t hwnd) { return HwndTable().value(hwnd, nullptr); }

QString Element::ClassIdentifier() const { return QStringLiteral("TavrixVantrel.") + ClassName(); }

// ---- late binding ----

bool Element::HasCommonMember(const QString&) const { return true; }

// Looks in the same order as Invoke. HasCommonMember is given the name as the table declares it,
// not as the caller spelled it, so an override needs to compare one spelling only.
bool Element::HasMember(const QString& name) const {
  if (const auto* own = KindMembers(); own && own->has(name)) return true;
  return CommonMembers().has(name) && HasCommonMember(CommonMembers().find(name)->name);
}

Variant Element::Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) {
  // Member names are matched without case, the kind's own members before the common ones. A
  // member spelled as declared is found as it stands and only another spelling is lowered: a page
  // composer reads members of every element, a continuous run fills every element of every row.
  using Member = automation::MemberTableBase::Member;
  const automation::MemberTableBase* own = KindMembers();
  const Member* found = own ? own->findDeclared(member) : nullptr;
  if (!found) {
    const Member* declared = CommonMembers().findDeclared(member);
    // A member found in its declared spelling already carries its lowered name, which saves
    // lowering the string again on the frequent path.
    const QString lowered = declared ? declared->lowered : member.toLower();
    // The kind's table is asked again by lowered name even when the common table has an exact
    // match, because a kind member that differs from it only in case must still win. For "status",
    // neither exact search matches "Status", so the lowered name is tried in the kind's table and
    // then in the common one.
    found = own ? own->findLowered(lowered) : nullptr;
    if (!found) {
      found = declared ? declared : CommonMembers().findLowered(lowered);
      // A common member the kind hides raises the same error as an unknown name. The test applies
      // to common entries only; a member in the kind's own table is not put to it.
      if (!found || !HasCommonMember(found->name)) automation::RaiseError(automation::err::NoSuchMember);
    }
  }
  return automation::MemberTableBase::invokeMember(*this, found, kind, args);
}

automation::ObjectRef Element::Ref() { return automation::Unowned(this); }

void Element::PropertyChanged(const QString& name) { emit propertyChanged(name); }

// ---- common members ----

void Element::SetStatus(int32_t status) { StoreProperty(status_, status, "Status"); }

// Like the other setters built on StoreProperty, this does not compare with the old value:
// assigning an equal value emits propertyChanged again. It asks for no repaint either.
void Element::SetValue(const QString& value) { StoreProperty(value_, value, "Value"); }

void Element::SetText(const QString& text) { StoreProperty(text_, text, "Text"); }

void Element::SetEnabled(bool enabled) { StoreProperty(enabled_, enabled, "Enabled"); }

void Element::SetLocked(bool locked) { StoreProperty(locked_, locked, "Locked"); }

void Element::SetReadOnly(bool readOnly) { StoreProperty(readOnly_, readOnly, "ReadOnly"); }

void Element::SetRequired(bool required) { StoreProperty(required_, required, "Required"); }

void Element::SetBackColor(OleColor color) { StoreProperty(backColor_, color, "BackColor"); }

void Element::SetForeColor(OleColor color) { StoreProperty(foreColor_, color, "ForeColor"); }

void Element::SetFont(const QFont& font) {
  // Drawn as set, the control's own font is the font (an element that shrinks its text to fit
  // reports the size it shrank to); drawn larger, the font as set is kept beside it.
  if (textZoom_ == 1) font_.reset();
  else font_ = font;
  // The widget carries the enlarged font while Font() keeps giving the one that was set. At zoom
  // 1.5 a 10 point font is kept in font_ and the widget gets 15 points.
  setFont(Shown(font));
  PropertyChanged("Font");
}

void Element::SetTextZoom(double zoom) {
  // Written as a negated comparison so that NaN is turned away together with zero and negative
  // values.
  if (!(zoom > 0) || zoom == textZoom_) return;
  textZoom_ = zoom;
  // The new zoom must be stored first, as SetFont reads it. The default ApplyTextZoom passes
  // Font(), a copy of the font as set, so repeated zooms do not multiply: 10 points at 1.5 and
  // then at 2 gives 20, not 30. Being a copy, it also outlives the reset of font_ on the way back
  // to 1.
  ApplyTextZoom();
}

QFont Element::Shown(const QFont& font) const {
  if (textZoom_ == 1) return font;
  QFont shown = font;
  // A font sized in pixels reports a point size of -1, so the unit it was set in is the one
  // scaled. Point sizes keep their fraction; pixel sizes are rounded, 11 pixels at 1.25 being
  // 13.75 and so 14, and never fall below 1, since Qt needs a pixel size above zero.
  if (font.pointSizeF() > 0) shown.setPointSizeF(font.pointSizeF() * textZoom_);
  else if (font.pixelSize() > 0) shown.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * textZoom_))));
  return shown;
}

void Element::SetBorderStyle(int32_t style) { StoreProperty(borderStyle_, style, "BorderStyle"); }

void Element::SetBorderColor(OleColor color) { StoreProperty(borderColor_, color, "BorderColor"); }

// Only schedules the painting: several calls before control returns to the event loop are merged
// into one repaint.
void Element::Refresh() { update(); }

void Element::SetPrtLeft(double mm) { StoreProperty(prtLeft_, mm, "PrtLeft"); }

void Element::SetPrtTop(double mm) { StoreProperty(prtTop_, mm, "PrtTop"); }

void Element::SetPrtWidth(double mm) { StoreProperty(prtWidth_, mm, "PrtWidth"); }

void Element::SetPrtHeight(double mm) { StoreProperty(prtHeight_, mm, "PrtHeight"); }

void Element::SetPrtFont(const QString& fontText) {
  // The text is parsed only to check its size. What is stored is the text as given, and a refused
  // text leaves the old one in place.
  if (!IsAllowedFontSize(ParseFontString(fontText).Size))
    automation::RaiseError(automation::err::InvalidCall, kFontSizeMessage);
  StoreProperty(prtFont_, fontText, "PrtFont");
}

void Element::SetPrtFontColor(OleColor color) { StoreProperty(prtFontColor_, color, "PrtFontColor"); }

void Element::SetPrtChrSpace(double space) { StoreProperty(prtChrSpace_, space, "PrtChrSpace"); }

void Element::SetRunCode(const QString& code) { StoreProperty(runCode_, code, "RunCode"); }

// ---- events and mouse forwarding ----

void Element::RaiseMouse(const QString& event, int16_t button, int16_t shift, float x, float y) {
  // Handlers may change these through the span, but the array lives only for this call and is not
  // read afterwards, so such changes do not affect the element.
  Variant args[] = {Variant(button), Variant(shift), Variant(x), Variant(y)};
  Raise(event, args);
}

void Element::MouseDownHandler(int16_t button, int16_t shift, float x, float y) {
  RaiseMouse("MouseDown", button, shift, x, y);
}

void Element::MouseMoveHandler(int16_t button, int16_t shift, float x, float y) {
  RaiseMouse("MouseMove", button, shift, x, y);
}

void Element::MouseUpHandler(int16_t button, int16_t shift, float x, float y) {
  RaiseMouse("MouseUp", button, shift, x, y);
}

void Element::ForwardMouseEvents(QWidget* part) {
  // Set for the part separately, as mouse tracking is not inherited from the element.
  part->setMouseTracking(true);
  // The part's events reach the handlers once, through the filter, never again by propagation.
  part->setAttribute(Qt::WA_NoMousePropagation);
  part->installEventFilter(this);
}

namespace {
// Fractions of a pixel survive: 10.5 pixels become 157.5 twips.
float Twips(qreal pixels) { return float(pixels * kTwipsPerPixel); }
}  // namespace

// Qt's default double-click handler calls this one, so the second press of a double click on the
// element is also reported as a press. The base class is not called, so the event stays accepted
// and does not travel on to the parent widget.
void Element::mousePressEvent(QMouseEvent* e) {
  MouseDownHandler(VbButtons(e->button()), VbShift(e->modifiers()), Twips(e->position().x()), Twips(e->position().y()));
}

void Element::mouseMoveEvent(QMouseEvent* e) {
  // A move has no single button that caused it, so the set of buttons held down is passed, while
  // press and release pass the one button that changed.
  MouseMoveHandler(VbButtons(e->buttons()), VbShift(e->modifiers()), Twips(e->position().x()), Twips(e->position().y()));
}

void Element::mouseReleaseEvent(QMouseEvent* e) {
  MouseUpHandler(VbButtons(e->button()), VbShift(e->modifiers()), Twips(e->position().x()), Twips(e->position().y()));
}

bool Element::eventFilter(QObject* watched, QEvent* event) {
  // Events of the element itself arrive through the mouse overrides above, so they are left out
  // here to keep them from being handled twice.
  if (watched != this && watched->isWidgetType()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      // A filter sees the double click as its own event type, so it is joined with the press to
      // match what happens on the element itself.
      case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        MouseDownHandler(VbButtons(e->button()), VbShift(e->modifiers()), Twips(e->position().x()),
                         Twips(e->position().y()));
        break;
      }
      case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        MouseMoveHandler(VbButtons(e->buttons()), VbShift(e->modifiers()), Twips(e->position().x()),
                         Twips(e->position().y()));
        break;
      }
      case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        MouseUpHandler(VbButtons(e->button()), VbShift(e->modifiers()), Twips(e->position().x()),
                       Twips(e->position().y()));
        break;
      }
      default:
        break;
    }
  }
  // The base filter lets the event through, so the part still acts on it after the element's
  // handler has run.
  return QWidget::eventFilter(watched, event);
}

// ---- focus ----

void Element::StopFollowingFocus() {
  // Nothing turns following on again, so this is final for the element. Clearing focusInside_ as
  // well makes FocusInside() false without running OnExitFocus.
  followsFocus_ = false;
  focusInside_ = false;
}

void Element::FocusLeaving(QWidget* now) {
  // A null `now` means that no widget has the focus, which counts as leaving. A move from one part
  // to another stays inside and runs no hook.
  if (!followsFocus_ || !focusInside_ || (now && (now == this || isAncestorOf(now)))) return;
  // Cleared before the hook runs: if OnExitFocus pulls the focus back into the element,
  // FocusArriving must see it as outside, or the return would not count as an entry.
  focusInside_ = false;
  OnExitFocus();
}

void Element::FocusArriving() {
  // A focus-in on a second part of the same element ends here, so OnEnterFocus runs once per stay.
  if (!followsFocus_ || focusInside_) return;
  focusInside_ = true;
  OnEnterFocus();
}

// ---- hover frame ----

bool Element::HoverAllowed() const { return status_ == FillInState && enabled_ && !readOnly_; }

void Element::StartHoverFrame() {
  // Recorded anew on each call, even while the timer runs, so the next call picks up a new place
  // or size. Between calls the ticks compare against the old rectangle.
  frameRect_ = QRect(mapToGlobal(QPoint(0, 0)), size());
  if (!timerFrame_.isActive()) timerFrame_.start();
}

void Element::StopHoverFrame() { timerFrame_.stop(); }

void Element::SetHoverOn(bool on) {
  // The timer can bring the same state every 10 ms; without this test each of those ticks would
  // ask for a repaint.
  if (hoverOn_ == on) return;
  hoverOn_ = on;
  update();
}

void Element::TimerFrameTick() {
  const QPoint cursor = QCursor::pos();
  // Both edges are excluded. With left 100 and width 50, x from 101 to 149 is inside, while 100
  // and 150 are not. The test is against the rectangle, so a cursor over an inner part counts as
  // inside.
  const bool inside = cursor.x() > frameRect_.left() && cursor.x() < frameRect_.left() + frameRect_.width() &&
                      cursor.y() > frameRect_.top() && cursor.y() < frameRect_.top() + frameRect_.height();
  HoverTick(inside, cursor);
}

void Element::HoverTick(bool inside, const QPoint&) {
  if (!HoverAllowed()) return;
  // While the outline is held on with the cursor outside, the timer keeps running, so that a later
  // tick notices when the hold ends.
  if (inside || HoverHeld()) {
    SetHoverOn(true);
  } else {
    SetHoverOn(false);
    // Once off, nothing polls the cursor any more; the outline can come back through the timer
    // only after another StartHoverFrame().
    timerFrame_.stop();
  }
}

// ---- persistence ----

QFont Element::AmbientFont() const { return parentWidget() ? parentWidget()->font() : QApplication::font(); }

void Element::ReadProperties(const PropertyBag& bag) {
  // The kind is asked first, so it can take over a common key that it keeps elsewhere. A key that
  // neither side knows is passed over without an error.
  for (const QString& key : PropertyKeys())
    if (!ReadOwnProperty(bag, key)) ReadCommonProperty(bag, key);
}

void Element::WriteProperties(PropertyBag& bag) const {
  // Has the same precedence as reading, so a kind that takes over a key in WriteOwnProperty should
  // take it over in ReadOwnProperty too, or the value comes back into the common field.
  for (const QString& key : PropertyKeys())
    if (!WriteOwnProperty(bag, key)) WriteCommonProperty(bag, key);
}

bool Element::ReadOwnProperty(const PropertyBag&, const QString&) { return false; }
bool Element::WriteOwnProperty(PropertyBag&, const QString&) const { return false; }

bool Element::ReadCommonProperty(const PropertyBag& bag, const QString& key) {
  if (!CommonKeys().contains(key)) return false;
  // Restoring stores the values as they are: no formatting, no layout.
  const auto read = [&](const Variant& def) { return bag.ReadProperty(key, def); };
  // The branches assign the fields directly, so no virtual setter runs and no propertyChanged is
  // emitted by them. The defaults repeat those in WriteCommonProperty and must change together
  // with them: with a bag that leaves out values equal to their default, a mismatch would restore
  // something other than what was saved.
  if (key == u"BackColor") backColor_ = read(Variant(kWhite)).toLong();
  else if (key == u"BorderColor") borderColor_ = read(Variant(kDefaultBorderColor)).toLong();
  else if (key == u"BorderStyle") borderStyle_ = read(Variant(int32_t(1))).toLong();
  else if (key == u"Font") { if (auto f = FontOf(read(Variant(StdFont::Create(AmbientFont()))))) { if (textZoom_ != 1) font_ = *f; setFont(Shown(*f)); } }
  else if (key == u"ForeColor") foreColor_ = read(Variant(kButtonText)).toLong();
  else if (key == u"Locked") locked_ = read(Variant(false)).toBool();
  else if (key == u"ReadOnly") readOnly_ = read(Variant(false)).toBool();
  else if (key == u"Required") required_ = read(Variant(false)).toBool();
  else if (key == u"Value") value_ = read(Variant(QString())).toString();
  else if (key == u"Status") status_ = read(Variant(int32_t(0))).toLong();
  else if (key == u"Enabled") enabled_ = read(Variant(true)).toBool();
  else if (key == u"Text") text_ = read(Variant(QString())).toString();
  else if (key == u"PrtLeft") prtLeft_ = read(Variant(0.0)).toDouble();
  else if (key == u"PrtTop") prtTop_ = read(Variant(0.0)).toDouble();
  else if (key == u"PrtWidth") prtWidth_ = read(Variant(0.0)).toDouble();
  else if (key == u"PrtHeight") prtHeight_ = read(Variant(0.0)).toDouble();
  else if (key == u"PrtFont") prtFont_ = read(Variant(kDefaultFontString)).toString();
  else if (key == u"PrtFontColor") prtFontColor_ = read(Variant(int32_t(0))).toLong();
  else if (key == u"PrtChrSpace") prtChrSpace_ = read(Variant(0.0)).toDouble();
  else if (key == u"RunCode") runCode_ = read(Variant(QString())).toString();
  // True means that the key belongs to the common set, not that its value was usable: a Font value
  // that FontOf cannot turn into a font leaves the present one in place.
  return true;
}

bool Element::WriteCommonProperty(PropertyBag& bag, const QString& key) const {
  if (!CommonKeys().contains(key)) return false;
  const auto write = [&](const Variant& value, const Variant& def) { bag.WriteProperty(key, value, def); };
  // Font is written through Font(), so the size as set is saved and not the zoomed one. Text goes
  // through its virtual getter, but Value is taken from value_, so a kind that keeps its value
  // elsewhere has to handle that key in WriteOwnProperty.
  if (key == u"BackColor") write(Variant(backColor_), Variant(kWhite));
  else if (key == u"BorderColor") write(Variant(borderColor_), Variant(kDefaultBorderColor));
  else if (key == u"BorderStyle") write(Variant(borderStyle_), Variant(int32_t(1)));
  else if (key == u"Font") write(Variant(StdFont::Create(Font())), Variant(StdFont::Create(AmbientFont())));
  else if (key == u"ForeColor") write(Variant(foreColor_), Variant(kButtonText));
  else if (key == u"Locked") write(Variant(locked_), Variant(false));
  else if (key == u"ReadOnly") write(Variant(ReadOnly()), Variant(false));
  else if (key == u"Required") write(Variant(required_), Variant(false));
  else if (key == u"Value") write(Variant(value_), Variant(QString()));
  else if (key == u"Status") write(Variant(status_), Variant(int32_t(0)));
  else if (key == u"Enabled") write(Variant(Enabled()), Variant(true));
  else if (key == u"Text") write(Variant(Text()), Variant(QString()));
  else if (key == u"PrtLeft") write(Variant(prtLeft_), Variant(0.0));
  else if (key == u"PrtTop") write(Variant(prtTop_), Variant(0.0));
  else if (key == u"PrtWidth") write(Variant(prtWidth_), Variant(0.0));
  else if (key == u"PrtHeight") write(Variant(prtHeight_), Variant(0.0));
  else if (key == u"PrtFont") write(Variant(prtFont_), Variant(kDefaultFontString));
  else if (key == u"PrtFontColor") write(Variant(prtFontColor_), Variant(int32_t(0)));
  else if (key == u"PrtChrSpace") write(Variant(prtChrSpace_), Variant(0.0));
  else if (key == u"RunCode") write(Variant(runCode_), Variant(QString()));
  return true;
}

// ---- painting ----

void Element::DrawOutlineTwips(QPainter& painter, int x1, int y1, int x2, int y2, OleColor color) {
  painter.save();
  // Width 0 is Qt's cosmetic pen: the line stays one pixel wide whatever scale the painter has.
  painter.setPen(QPen(ToQColor(color), 0));
  painter.setBrush(Qt::NoBrush);
  const int left = x1 / kTwipsPerPixel;
  const int top = y1 / kTwipsPerPixel;
  // A rectangle outlined by Qt covers one pixel more than its width and height, so the second
  // corner is itself drawn on.
  painter.drawRect(QRect(left, top, x2 / kTwipsPerPixel - left, y2 / kTwipsPerPixel - top));
  painter.restore();
}

void Element::DrawFrame(QPainter& painter) const {
  const int w = WidthTwips();
  const int h = HeightTwips();
  if (Enabled()) {
    // For a width of 100 pixels w is 1500: the outer line runs from 0 to 1485 / 15 = 99, the last
    // column of the element, and the inner one from 1 to 1470 / 15 = 98, just within it.
    DrawOutlineTwips(painter, 0, 0, w - 15, h - 15, HoverOutlineColor());
    DrawOutlineTwips(painter, 15, 15, w - 30, h - 30, BorderColor());
  } else {
    DrawOutlineTwips(painter, 15, 15, w - 30, h - 30, kDisabledLineColor);
  }
}

bool Element::SayTypingRefused(const std::optional<QString>& refusal) {
  // Recorded before the message appears, so whatever runs while the box is open already finds
  // HoldsRefusedTyping() up to date. An accepted typing passes through here too and clears an
  // earlier refusal.
  SetRefusedTyping(refusal.has_value());
  if (refusal) ui::MsgBox(*refusal, ui::vbExclamation);
  return refusal.has_value();
}

bool Element::RefuseHeldAmount(AmountTyping& typing, bool typable, bool negative, int max, int min, QWidget& keys) {
  // Clearing comes before the check, so digits left from when the element could be typed in are
  // not judged.
  if (!typable) typing.Clear();
  // Row and column 0 stand for the element itself rather than one of its cells.
  const auto host = [this](const QString& typed) { return TypingRefusal(0, 0, typed); };
  if (!SayTypingRefused(typing.Refusal(negative, max, min, host, objectName()))) return false;
  // The focus goes back only after the message has been shown, so that the clerk returns to the
  // typing that was refused.
  keys.setFocus(Qt::OtherFocusReason);
  return true;
}

}  // namespace elements
