#pragma once
// Element: the base of the ten template element kinds (STextBox, SLabel, SMoney, SSpace,
// SComboBox, SCheckBox, SDateBox, SImage, SCode, SGrid).
//
// An element is a Qt widget that paints itself, and an automation object whose members hosts and
// scripts reach by name ("Status", "Value", "PrtLeft", "Refresh" …) and whose events reach the
// host's event sink by name, with ByRef arguments (a handler that sets KeyAscii to 0 swallows the key).
// Geometry inside an element is worked in twips, 15 to a pixel (kTwipsPerPixel).
//
// What the base gives every kind:
//   - the common members and their defaults: Status (0 design, 1 fill-in), Value, Text, Enabled,
//     Locked, ReadOnly, Required, BackColor, ForeColor, Font, BorderStyle, BorderColor, hwnd, Refresh,
//     PrtLeft/PrtTop/PrtWidth/PrtHeight (mm), PrtFont (font text), PrtFontColor, PrtChrSpace, RunCode,
//     and the container's members Name, Left, Top, Width, Height (pixels), Visible, Move, SetFocus;
//   - late binding: Invoke looks in the kind's own member table first, then in the common one;
//   - mouse forwarding: MouseDown/MouseMove/MouseUp (Button, Shift, X, Y in twips relative to the
//     part that was hit) from the element and from every inner part passed to ForwardMouseEvents;
//   - focus: OnEnterFocus/OnExitFocus when the focus enters or leaves the element or any part of it,
//     the element left always before the element entered;
//   - the hover frame (TimerFrame, 10 ms): StartHoverFrame on a mouse move, HoverOn() for painting;
//   - persistence: ReadProperties/WriteProperties through a PropertyBag, common keys handled by
//     ReadCommonProperty/WriteCommonProperty so each kind lists its keys in its own order.
//
// How a new kind extends it (see text_box.h for a full example):
//   1. class SKind : public Element { Q_OBJECT ... };  construct with Element(parent).
//   2. Own members: typed C++ getters/setters named as the members ("CtlStyle()", "SetCtlStyle(v)");
//      each setter stores and calls PropertyChanged("CtlStyle"); hosts call Refresh to repaint.
//   3. Member table: override KindMembers() to return a static automation::Members<SKind> with the
//      kind's own members; override HasCommonMember() to hide common members the kind lacks
//      (the label has no Status, the picture no Value). A kind member of a common name replaces it.
//   4. Override the virtual common setters whose effect is special (SetValue formats, SetFont
//      reaches an inner editor …), ClassName(), DeclaredEvents() (the event list, in order),
//      Refresh() and paintEvent().
//   5. Mouse: call ForwardMouseEvents(part) for every inner widget; override MouseDownHandler etc.
//      to act on a press after (or instead of) the event; the base handlers raise the events.
//   6. Hover frame: call StartHoverFrame() from the mouse-move handler when the kind's conditions
//      hold; override HoverTick to change what a tick does; paint the outline with HoverOutlineColor().
//   7. Persistence: override PropertyKeys() (the keys in the kind's order), ReadOwnProperty and
//      WriteOwnProperty for the keys that are not common (or that the kind keeps elsewhere).
//   8. Register the class identifier with RegisterElementClass (element_classes.h) from the kind
//      folder's own registration function, as RegisterTextElementClasses does for this folder.

#include "elements/ole_color.h"
#include "elements/property_bag.h"
#include "platform/automation/member_table.h"
#include "platform/automation/object.h"

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <type_traits>

namespace elements {

class AmountTyping;

inline constexpr int kTwipsPerPixel = 15;

// The VB mouse button and shift codes of a Qt event.
int16_t VbButtons(Qt::MouseButtons buttons);  // 1 left, 2 right, 4 middle
int16_t VbShift(Qt::KeyboardModifiers modifiers);  // 1 Shift, 2 Ctrl, 4 Alt

class Element : public QWidget, public automation::Object {
  Q_OBJECT

 public:
  enum StatusValue : int32_t { DesignState = 0, FillInState = 1 };

  explicit Element(QWidget* parent = nullptr);
  ~Element() override;

  // ---- identity and late binding ----
  virtual QString ClassName() const = 0;          // "STextBox"
  QString ClassIdentifier() const;                // "TavrixVantrel.STextBox"
  virtual QStringList DeclaredEvents() const = 0; // the kind's events in declared order
  QString TypeName() const override { return ClassName(); }
  automation::Variant Invoke(const QString& member, automation::InvokeKind kind,
                             std::span<automation::Variant> args) override;
  bool HasMember(const QString& name) const;
  // A reference for hosts and scripts that does not own the widget (its Qt parent does).
  automation::ObjectRef Ref();

  // ---- common members ----
  int32_t Status() const { return status_; }
  virtual void SetStatus(int32_t status);
  virtual QString Value() const { return value_; }
  virtual void SetValue(const QString& value);
  virtual QString Text() const { return text_; }
  virtual void SetText(const QString& text);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  bool Locked() const { return locked_; }
  void SetLocked(bool locked);
  bool ReadOnly() const { return readOnly_; }
  virtual void SetReadOnly(bool readOnly);
  bool Required() const { return required_; }
  void SetRequired(bool required);
  OleColor BackColor() const { return backColor_; }
  virtual void SetBackColor(OleColor color);
  OleColor ForeColor() const { return foreColor_; }
  virtual void SetForeColor(OleColor color);
  // The font as set: the size it prints at. The control draws it at TextZoom() times that size.
  QFont Font() const { return font_ ? *font_ : font(); }
  virtual void SetFont(const QFont& font);
  // Text drawn at `zoom` times the set font's size, so that it stands to a canvas shown at another
  // scale than the screen's as it stands to the page it prints on. 1 draws the font as set.
  void SetTextZoom(double zoom);
  double TextZoom() const { return textZoom_; }
  // `font` at the text zoom: what the control draws with.
  QFont Shown(const QFont& font) const;
  int32_t BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int32_t style);
  OleColor BorderColor() const { return borderColor_; }
  void SetBorderColor(OleColor color);
  int32_t hwnd() const { return hwnd_; }
  // Lays the element out and repaints it from its current members.
  virtual void Refresh();
  // Whether the element takes the Return key itself just now (an open list picks its lit entry
  // with it): a host's own use of Return, such as moving on to the next box, waits.
  virtual bool TakesReturn() const { return false; }

  double PrtLeft() const { return prtLeft_; }
  void SetPrtLeft(double mm);
  double PrtTop() const { return prtTop_; }
  void SetPrtTop(double mm);
  double PrtWidth() const { return prtWidth_; }
  void SetPrtWidth(double mm);
  double PrtHeight() const { return prtHeight_; }
  void SetPrtHeight(double mm);
  QString PrtFont() const { return prtFont_; }
  void SetPrtFont(const QString& fontText);
  OleColor PrtFontColor() const { return prtFontColor_; }
  void SetPrtFontColor(OleColor color);
  double PrtChrSpace() const { return prtChrSpace_; }
  void SetPrtChrSpace(double space);
  QString RunCode() const { return runCode_; }
  void SetRunCode(const QString& code);

  // ---- what a clerk types ----
  // The host's rule over what a clerk types into the element (row and column 0) or into one of its
  // cells: the one message that refuses `typed`, or nothing when it is taken. What a host or a
  // script assigns is not put to it.
  using TypingRule = std::function<std::optional<QString>(int row, int col, const QString& typed)>;
  void SetTypingRule(TypingRule rule) { typingRule_ = std::move(rule); }
  // Whether the element refused what was typed into it when the focus last left it: it has said
  // why, taken the focus back and holds the typing. A command that commits the edit stops there.
  bool HoldsRefusedTyping() const { return refusedTyping_; }
  // The amount boxes (highest and lowest position) that what is typed into the element (row and
  // column 0) or into its cell fills digit by digit; nothing where it is typed as text. The host's
  // rule holds an amount typed there to them.
  struct AmountBoxes {
    int max = 0;
    int min = 0;
  };
  virtual std::optional<AmountBoxes> TypedAmountBoxes(int /*row*/, int /*col*/) const { return std::nullopt; }

  // ---- persistence ----
  void ReadProperties(const PropertyBag& bag);
  void WriteProperties(PropertyBag& bag) const;
  // The keys the kind stores, in the order it writes them.
  virtual QStringList PropertyKeys() const = 0;

  // The element with this hwnd, or nullptr.
  static Element* FromHwnd(int32_t hwnd);

 signals:
  // A property was assigned (VB's PropertyChanged): the host's store is out of date.
  void propertyChanged(const QString& name);

 protected:
  // ---- member tables ----
  virtual const automation::MemberTableBase* KindMembers() const { return nullptr; }
  virtual bool HasCommonMember(const QString& name) const;

  void PropertyChanged(const QString& name);
  // A plain property setter: stores the value, then PropertyChanged(name).
  template <class T>
  void StoreProperty(T& member, const std::type_identity_t<T>& value, const QString& name) {
    member = value;
    PropertyChanged(name);
  }

  // ---- events ----
  // Raises an event with its arguments ByRef-changeable through the span.
  void Raise(const QString& event, std::span<automation::Variant> args = {}) { RaiseEvent(event, args); }
  void RaiseMouse(const QString& event, int16_t button, int16_t shift, float x, float y);

  // ---- mouse forwarding ----
  // Hands the part's mouse events to the handlers below (X, Y relative to the part).
  void ForwardMouseEvents(QWidget* part);
  // The element's mouse handlers; X and Y in twips. The base raises the event of the same name.
  virtual void MouseDownHandler(int16_t button, int16_t shift, float x, float y);
  virtual void MouseMoveHandler(int16_t button, int16_t shift, float x, float y);
  virtual void MouseUpHandler(int16_t button, int16_t shift, float x, float y);
  // Qt mouse events on the element itself go to the handlers above.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // ---- what a clerk types ----
  std::optional<QString> TypingRefusal(int row, int col, const QString& typed) const {
    return typingRule_ ? typingRule_(row, col, typed) : std::nullopt;
  }
  void SetRefusedTyping(bool refused) { refusedTyping_ = refused; }
  // Says the one message refusing what was typed, if any, and records whether the element holds a
  // refused typing; true when refused (the caller keeps the focus on the typing).
  bool SayTypingRefused(const std::optional<QString>& refusal);
  // What was typed into the element's amount boxes max..min (`typing`, held as typed), refused with
  // its one message as the typing ends: the host's rule, which names the box as the clerk knows it,
  // or else the boxes' own range. True when refused, the keys given back to `keys`. An element that
  // takes no typing (`typable` false) holds none.
  bool RefuseHeldAmount(AmountTyping& typing, bool typable, bool negative, int max, int min, QWidget& keys);

  // ---- focus ----
  // The focus entered the element (or a part of it) from outside, or left it for outside.
  virtual void OnEnterFocus() {}
  virtual void OnExitFocus() {}
  bool FocusInside() const { return focusInside_; }
  // For a destructor that deletes parts of the element itself: the focus changes they send while
  // they are taken apart no longer reach the element, which is no longer whole.
  void StopFollowingFocus();

  // ---- hover frame ----
  // Records the element's screen rectangle and starts TimerFrame when it is off.
  void StartHoverFrame();
  void StopHoverFrame();
  bool HoverTimerActive() const { return timerFrame_.isActive(); }
  // One tick: `inside` is true when the cursor lies strictly inside the recorded rectangle.
  // The base draws the "on" outline while inside or HoverHeld(), else the "off" one and stops.
  virtual void HoverTick(bool inside, const QPoint& cursor);
  // Whether the kind's conditions for the hover frame hold (fill-in, enabled, …).
  virtual bool HoverAllowed() const;
  // Whether the outline stays "on" with the cursor outside (focus, edit in progress).
  virtual bool HoverHeld() const { return false; }
  void SetHoverOn(bool on);
  bool HoverOn() const { return hoverOn_; }
  OleColor HoverOutlineColor() const { return hoverOn_ ? kHoverOnColor : kHoverOffColor; }

  // ---- persistence of one key ----
  // Returns false for a key that is not common, which ReadOwnProperty/WriteOwnProperty then handle.
  bool ReadCommonProperty(const PropertyBag& bag, const QString& key);
  bool WriteCommonProperty(PropertyBag& bag, const QString& key) const;
  // The kind's own keys, and common keys the kind keeps elsewhere (in an inner editor): return
  // true when the key was handled, false to let the common handling take it.
  virtual bool ReadOwnProperty(const PropertyBag& bag, const QString& key);
  virtual bool WriteOwnProperty(PropertyBag& bag, const QString& key) const;
  // The font the element starts with: the host's (its parent's) font.
  QFont AmbientFont() const;
  // Draws the set font at the new text zoom.
  virtual void ApplyTextZoom() { SetFont(Font()); }

  // ---- painting helpers ----
  // A one-pixel outline from (x1, y1) to (x2, y2), given in twips.
  static void DrawOutlineTwips(QPainter& painter, int x1, int y1, int x2, int y2, OleColor color);
  // The two-line frame of BorderStyle 1: the hover outline round the border line, or, when
  // disabled, the grey line alone.
  void DrawFrame(QPainter& painter) const;
  int WidthTwips() const { return width() * kTwipsPerPixel; }
  int HeightTwips() const { return height() * kTwipsPerPixel; }

 private:
  friend class FocusWatch;
  // The focus went from a part of this element to `now`; the element is left when `now` lies
  // outside it. Runs while the old focus widget gets its focus-out, before the new one's focus-in.
  void FocusLeaving(QWidget* now);
  void FocusArriving();
  void TimerFrameTick();

  int32_t status_ = DesignState;
  QString value_;
  QString text_;
  bool enabled_ = true;
  bool locked_ = false;
  bool readOnly_ = false;
  bool required_ = false;
  OleColor backColor_ = kWhite;
  OleColor foreColor_ = kButtonText;
  int32_t borderStyle_ = 1;
  OleColor borderColor_ = kDefaultBorderColor;
  double prtLeft_ = 0;
  double prtTop_ = 0;
  double prtWidth_ = 0;
  double prtHeight_ = 0;
  QString prtFont_;
  OleColor prtFontColor_ = 0;
  double prtChrSpace_ = 0;
  QString runCode_;
  int32_t hwnd_ = 0;
  std::optional<QFont> font_;  // none: the host's font, drawn as it is
  double textZoom_ = 1;

  TypingRule typingRule_;
  bool refusedTyping_ = false;

  bool focusInside_ = false;
  bool followsFocus_ = true;
  QTimer timerFrame_;
  QRect frameRect_;  // screen pixels
  bool hoverOn_ = false;
};

}  // namespace elements
