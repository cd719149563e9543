/*
 * Shows a value in a row of boxes, one character to a box, and lets it be typed there, either as
 * an amount of money or as plain characters. SetValue turns the value into the boxes' text and
 * draws it. Gaining focus turns money back into plain digits and opens the edit through the mouse
 * handler, which places the caret and starts the blink timer. Keys then change the text and the
 * sign, and the value follows only when the focus leaves. A running timer means an open edit,
 * caretBox_ 0 means no caret, and typed_ tells an edit from a mere visit.
 */
#include "elements/character_box.h"

#include "elements/boxes_left_empty.h"
#include "elements/digit_positions.h"
#include "elements/key_codes.h"
#include "elements/paint_panel.h"
#include "elements/value_format.h"
#include "platform/automation/conversions.h"

#include <QKeyEvent>
#include <cmath>

namespace elements {

using automation::Variant;

const QString SSpace::kBoxesWord = QStringLiteral("间隔框");

namespace {

const QString kCapitals = QStringLiteral("零壹贰叁肆伍陆柒捌玖");

// Only the digits 0 to 9 are replaced, by their place in kCapitals (5 becomes 伍); blanks, the
// prefix mark and 负 pass through.
QString ToCapitals(QString text) {
  for (QChar& c : text)
    if (c >= u'0' && c <= u'9') c = kCapitals[c.unicode() - u'0'];
  return text;
}

// A count below zero gives an empty string: Max 5 with Min 3 makes a box count of 3 - 5 + 1 = -1.
QString Blanks(int n) { return QString(qMax(n, 0), u' '); }

}  // namespace

SSpace::SSpace(QWidget* parent) : Element(parent) {
  picSource_ = new PaintPanel(this);
  picSource_->paint = [this](QPainter& p) { PaintSurface(p); };
  picSource_->keyPress = [this](QKeyEvent* e) { PanelKey(e); };
  setFocusProxy(picSource_);
  ForwardMouseEvents(picSource_);
  surfaceTextColor_ = ToQColor(ForeColor());
  fontName_ = font().family();
  fontSize_ = font().pointSizeF();
  cursorTimer_.setInterval(500);
  connect(&cursorTimer_, &QTimer::timeout, this, [this] {
    caretVisible_ = !caretVisible_;
    picSource_->update();
  });
}

SSpace::~SSpace() {
  // The panel is a child, deleted by the base class after this class's members are gone, so its
  // callbacks, which capture this, are cleared first.
  picSource_->paint = nullptr;
  picSource_->keyPress = nullptr;
}

QWidget* SSpace::PicSource() const { return picSource_; }

// Money positions count from left to right, so max_ is the smaller number: 5 and 11 give 11 - 5 +
// 1 = 7 boxes.
int SSpace::BoxCount() const { return ctlStyle_ == MoneyBoxes ? min_ - max_ + 1 : numberCount_; }

bool SSpace::Editing() const { return cursorTimer_.isActive(); }

bool SSpace::Editable() const { return Status() != DesignState && Enabled() && !ReadOnly(); }

QStringList SSpace::DeclaredEvents() const {
  return {"MouseDown", "MouseMove", "MouseUp",    "Click",      "DblClick", "CtlGotFocus", "CtlLostFocus",
          "KeyDown",   "KeyPress",  "KeyUp",      "MouseEnter", "MouseLeave", "Resize",    "Change"};
}

QStringList SSpace::PropertyKeys() const {
  return {"BackStyle",   "BorderStyle", "BorderColor", "BackColor", "ForeColor", "Font",      "Locked",
          "ReadOnly",    "Enabled",     "Required",    "Value",     "Text",      "Status",    "Max",
          "Min",         "Negative",    "LabelWidth",  "CtlStyle",  "NumberCount", "ProFix",  "Seal",
          "ShowLabel",   "PrtLeft",     "PrtTop",      "PrtWidth",  "PrtHeight", "PrtChrSpace", "PrtFontColor",
          "PrtFont",     "RunCode"};
}

const automation::MemberTableBase* SSpace::KindMembers() const {
  using T = SSpace;
  static const auto table =
      automation::Members<SSpace>()
          .property("CtlStyle", [](T& e) { return Variant(e.CtlStyle()); }, [](T& e, const Variant& v) { e.SetCtlStyle(v.toLong()); })
          .property("NumberCount", [](T& e) { return Variant(e.NumberCount()); }, [](T& e, const Variant& v) { e.SetNumberCount(v.toInt16()); })
          .property("max", [](T& e) { return Variant(e.max()); }, [](T& e, const Variant& v) { e.Setmax(v.toInt16()); })
          .property("min", [](T& e) { return Variant(e.min()); }, [](T& e, const Variant& v) { e.Setmin(v.toInt16()); })
          .property("ProFix", [](T& e) { return Variant(e.ProFix()); }, [](T& e, const Variant& v) { e.SetProFix(v.toString()); })
          .property("Seal", [](T& e) { return Variant(e.Seal()); }, [](T& e, const Variant& v) { e.SetSeal(v.toBool()); })
          .property("ShowLabel", [](T& e) { return Variant(e.ShowLabel()); }, [](T& e, const Variant& v) { e.SetShowLabel(v.toBool()); })
          .property("LabelWidth", [](T& e) { return Variant(e.LabelWidth()); }, [](T& e, const Variant& v) { e.SetLabelWidth(v.toInt16()); })
          .property("Negative", [](T& e) { return Variant(e.Negative()); }, [](T& e, const Variant& v) { e.SetNegative(v.toBool()); })
          .property("FixHeight", [](T& e) { return Variant(e.FixHeight()); }, [](T& e, const Variant& v) { e.SetFixHeight(v.toInt16()); })
          .property("BackStyle", [](T& e) { return Variant(e.BackStyle()); }, [](T& e, const Variant& v) { e.SetBackStyle(v.toLong()); });
  return &table;
}

// ---- members ----

void SSpace::SetCtlStyle(int32_t style) { StoreProperty(ctlStyle_, style, "CtlStyle"); }

void SSpace::SetNumberCount(int16_t count) { StoreProperty(numberCount_, count, "NumberCount"); }

void SSpace::Setmax(int16_t position) { StoreProperty(max_, position, "Max"); }

void SSpace::Setmin(int16_t position) { StoreProperty(min_, position, "Min"); }

void SSpace::SetProFix(const QString& mark) { StoreProperty(proFix_, mark, "ProFix"); }

void SSpace::SetSeal(bool seal) { StoreProperty(seal_, seal, "Seal"); }

void SSpace::SetShowLabel(bool show) { StoreProperty(showLabel_, show, "ShowLabel"); }

void SSpace::SetLabelWidth(int16_t pixels) { StoreProperty(labelWidth_, pixels, "LabelWidth"); }

void SSpace::SetNegative(bool negative) { StoreProperty(negative_, negative, "Negative"); }

void SSpace::SetBackStyle(int32_t style) { StoreProperty(backStyle_, style, "BackStyle"); }

void SSpace::SetForeColor(OleColor color) {
  Element::SetForeColor(color);
  surfaceTextColor_ = ToQColor(color);
}

void SSpace::SetFont(const QFont& font) {
  Element::SetFont(font);
  fontName_ = font.family();
  fontSize_ = Shown(font).pointSizeF();
}

void SSpace::Refresh() { Render(); }

// ---- the value and its boxes ----

void SSpace::SetValue(const QString& s) {
  if (typing_.Holds()) {
    typing_.Clear();  // the value given replaces the typing, refused or not
    SetRefusedTyping(false);
  }
  if (ctlStyle_ == MoneyBoxes) {
    LayOutMoney(s);
  } else {
    Element::SetValue(s);
    // Value keeps the whole string while the text is cut or padded to the boxes: with 6 boxes,
    // 12345678 shows as 123456, and 12 gets four blanks after it.
    Element::SetText(s.isEmpty() ? Blanks(numberCount_) : s.left(numberCount_).leftJustified(numberCount_, u' '));
  }
  Render();
  PropertyChanged("Value");
}

void SSpace::LayOutMoney(const QString& s) {
  const int n = BoxCount();
  if (s == u"0" || s.isEmpty()) {
    // Laid out again as they stand (a visit, a command committing the edit), the empty boxes keep
    // the amount they refused in mind: only another value makes it worth saying again.
    if (s != Value()) leftEmptyFor_.clear();
    Element::SetValue(QString());
    Element::SetText(Blanks(n));
    negative_ = false;
    return;
  }
  const auto amount = SplitAmount(s);
  if (!amount) return;
  // Boxes that would drop digits on a printed cheque are left empty rather than keep an amount they
  // held before, which would print and be stored as this one.
  if (LeavesBoxesEmpty(leftEmptyFor_, FitOnBoxes(*amount, max_, min_), amount->value, kBoxesWord, min_, ClerkName(objectName()))) {
    Element::SetValue(QString());
    Element::SetText(Blanks(n));
    negative_ = false;
    return;
  }
  Element::SetValue(amount->value);
  negative_ = amount->negative;
  // A negative amount is written with 负 in the box before its first digit, as its words read.
  const QString d = (amount->negative ? QStringLiteral("负") : QString()) + amount->digits;
  QString t;
  if (seal_) {
    // Sealed boxes are filled up before the first digit: with max_ 5, a d of five characters gets
    // 12 - 5 - 5 = 2 fill characters, blanks when there is no prefix.
    const QChar fill = proFix_ == kNoPrefix || proFix_.isEmpty() ? QChar(u' ') : proFix_[0];
    t = QString(12 - max_ - d.size(), fill) + d;
  } else {
    // The prefix needs a free box. Digits below min_ are not shown, so they are taken off the
    // length first; if the rest equals n, the boxes are full and the digits stand alone.
    t = d.size() - (kFenPosition - min_) == n ? d : SignText(proFix_) + d;
  }
  Element::SetText(ToCapitals(AlignOnBoxes(t, max_, min_).value_or(Text())));
}

// ---- caret and keys ----

int SSpace::Pitch() const { return cellWidth_ + labelWidth_ * kTwipsPerPixel; }

// Every move of the caret allows the last box to be typed again, and shows the caret at once
// instead of at the next blink.
void SSpace::SetCaret(int box, int leftTwips) {
  caretBox_ = int16_t(box);
  lastBoxTyped_ = false;
  caretLeft_ = leftTwips;
  caretVisible_ = true;
  picSource_->update();
}

// Takes a position, not a box index: with max_ 5, position 7 gives 7 + 0.5 - 5 = 2.5 box widths,
// less the label width.
void SSpace::SetMoneyCaret(int position) {
  SetCaret(position, int((position + 0.5 - max_) * cellWidth_) - labelWidth_ * kTwipsPerPixel);
}

std::optional<Element::AmountBoxes> SSpace::TypedAmountBoxes(int row, int col) const {
  if (ctlStyle_ != MoneyBoxes || row != 0 || col != 0) return std::nullopt;
  return AmountBoxes{max_, min_};
}

void SSpace::MouseDownHandler(int16_t button, int16_t shift, float x, float y) {
  Element::MouseDownHandler(button, shift, x, y);
  if (!Editable() || cellWidth_ <= 0) return;
  // Only the stretch of typing starts anew; keys already held stay held, so a click does not
  // discard them.
  typing_.Restart();
  // A click right of the last box (the strip the whole-twip box width leaves) takes the last box.
  const int last = BoxCount() - 1;
  // The box is the number of whole widths left of the click, kept within the row: at 300 twips a
  // box, x 650 gives 2, the third box. The caret then holds a position from max_ on for money and
  // a number from 1 on for the other styles.
  switch (ctlStyle_) {
    case MoneyBoxes:
      // Boxes without a digit take the amount from 元 on wherever they were clicked.
      if (!HoldsDigit(Text())) SetMoneyCaret(max_ + StartBox(max_, min_) - 1);
      else SetMoneyCaret(max_ + qBound(0, int(std::floor(x / cellWidth_)), qMax(last, 0)));
      break;
    case IdCells: {
      const int k = qBound(0, int(std::floor(x / cellWidth_)), qMax(last, 0));
      SetCaret(k + 1, k * cellWidth_ + (cellWidth_ - 240) / 2);
      break;
    }
    default: {
      // Dividing by the pitch gives a click in a gap to the box on its left.
      const int k = qBound(0, int(std::floor(x / Pitch())), qMax(last, 0));
      SetCaret(k + 1, k * Pitch() + (cellWidth_ - 240) / 2);
    }
  }
  if (!cursorTimer_.isActive()) cursorTimer_.start();
}

void SSpace::MouseMoveHandler(int16_t button, int16_t shift, float x, float y) {
  Element::MouseMoveHandler(button, shift, x, y);
  if (Status() == FillInState && Enabled() && !ReadOnly()) StartHoverFrame();
}

void SSpace::HoverTick(bool inside, const QPoint& cursor) {
  if (Status() != FillInState) return;
  Variant args[] = {Variant(int32_t(cursor.x())), Variant(int32_t(cursor.y()))};
  // MouseEnter is raised on each tick while the cursor is inside or a box has the caret, and
  // MouseLeave once neither holds and the blink timer has stopped.
  if (inside || caretBox_ != 0) {
    SetHoverOn(true);
    Raise("MouseEnter", args);
  } else if (!cursorTimer_.isActive()) {
    SetHoverOn(false);
    Raise("MouseLeave", args);
    StopHoverFrame();
  }
}

void SSpace::OnEnterFocus() {
  if (!Editable()) return;
  if (Editing()) {
    // The focus came back to an edit that goes on (typing refused as it left): it stays as typed.
    Raise("CtlGotFocus");
    return;
  }
  typed_ = false;
  typing_.Clear();
  const int n = BoxCount();
  if (ctlStyle_ == MoneyBoxes) {
    // The digits are edited without their sign, which the "-" key turns.
    if (const auto number = automation::ParseNumber(Value())) {
      // Scaled so that the lowest box holds the units: with two decimal boxes after 元, 123.45
      // becomes 12345.
      QString plain = automation::NumberToString(std::abs(*number) * std::pow(10.0, min_ - kYuanPosition));
      // Without this cut the truncation below would keep a point in the boxes: 12345.678 in 7
      // boxes would end as 12345.6 instead of 12345.
      if (plain.size() > n && plain.contains(u'.')) plain = plain.left(plain.indexOf(u'.'));
      Element::SetText(plain.rightJustified(n, u' ', true));
      Render();
    }
  } else if (ctlStyle_ == IdCells) {
    Element::SetText(Value().left(numberCount_).rightJustified(numberCount_, u' '));
    Render();
  }
  if ((ctlStyle_ == MoneyBoxes || ctlStyle_ == IdCells) && !cursorTimer_.isActive()) {
    // The edit is opened as if the boxes had been clicked. The width has to be worked out first,
    // because MouseDownHandler returns without placing a caret when it is zero.
    UpdateCellWidth();
    float x = 1.0f;
    if (ctlStyle_ == MoneyBoxes) {
      x = float((StartBox(max_, min_) - 0.5) * cellWidth_);
    }
    MouseMoveHandler(1, 0, x, 1.0f);
    MouseDownHandler(1, 0, x, 1.0f);
  }
  Raise("CtlGotFocus");
}

bool SSpace::RefuseHeldTyping() { return RefuseHeldAmount(typing_, Editable(), negative_, max_, min_, *picSource_); }

void SSpace::OnExitFocus() {
  // A refusal returns before the caret and the timer are touched, so the edit stays open with what
  // was typed.
  if (ctlStyle_ == MoneyBoxes && RefuseHeldTyping()) return;
  caretBox_ = 0;
  if (!Editable()) return;
  const int n = BoxCount();
  // On entry money text was turned into plain digits; setting the value again lays it out with
  // capitals and prefix.
  if (!typed_) {
    // Visiting the boxes without typing leaves the value as it was.
    SetValue(Value());
  } else if (ctlStyle_ != MoneyBoxes) {
    SetValue(Text() == Blanks(numberCount_) ? QString() : Text());
  } else if (Text().isEmpty() || Text() == Blanks(n)) {
    SetValue(QString());
  } else {
    QString digits = Text();
    if (!proFix_.isEmpty()) digits.remove(proFix_);
    const auto number = automation::ParseNumber(digits.trimmed());
    const double sign = negative_ ? -1 : 1;
    // The reverse of the scaling on entry: 12345 with two decimal boxes gives 123.45, negated when
    // negative_ is set, since the digits are edited unsigned. Text that is no number leaves the
    // former value.
    SetValue(number ? TwoDecimalText(sign * *number / std::pow(10.0, min_ - kYuanPosition)) : Value());
  }
  Render();
  StopHoverFrame();
  caretVisible_ = false;
  cursorTimer_.stop();
  Raise("CtlLostFocus");
}

// One key event runs in two stages, as key down and then as a character, each followed by a redraw
// and Change; a digit typed in an open edit therefore raises Change twice. Without a caret box the
// character is ignored.
void SSpace::PanelKey(QKeyEvent* event) {
  if (Editable()) {
    KeyDownAction(event->key());
    Render();
    Raise("Change");
  }
  const int32_t ascii = VbKeyAscii(*event);
  if (ascii && caretBox_ != 0) {
    KeyPressAction(QChar(char16_t(ascii)));
    Render();
    Raise("Change");
  }
}

void SSpace::KeyDownAction(int key) {
  const int n = BoxCount();
  // The caret moves by the same distance that MouseDownHandler divides the row by, and within the
  // same numbering: positions max_ to min_ for money, 1 to numberCount_ otherwise.
  const int step = ctlStyle_ == MoneyBoxes || ctlStyle_ == IdCells ? cellWidth_ : Pitch();
  const int first = ctlStyle_ == MoneyBoxes ? max_ : 1;
  const int lastBox = ctlStyle_ == MoneyBoxes ? min_ : numberCount_;
  switch (key) {
    case Qt::Key_Left:
      if (typing_.Holds()) break;  // the held keys are taken back first
      if (caretBox_ > first) SetCaret(caretBox_ - 1, caretLeft_ - step);
      typing_.Restart();
      break;
    case Qt::Key_Right:
      if (typing_.Holds()) break;
      if (caretBox_ < lastBox) SetCaret(caretBox_ + 1, caretLeft_ + step);
      typing_.Restart();
      break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      // Taking back money typing the boxes could not hold leaves them as they were.
      if (ctlStyle_ == MoneyBoxes && typing_.TakeBackHeld()) break;
      // The whole text goes, not one character, and typed_ is set so that leaving stores the
      // emptied boxes.
      Element::SetText(Blanks(n));
      typed_ = true;
      lastBoxTyped_ = false;
      break;
    default:
      break;
  }
}

void SSpace::KeyPressAction(QChar c) {
  const bool digit = c >= u'0' && c <= u'9';
  const QString t = Text();
  if (ctlStyle_ == MoneyBoxes) return MoneyKey(c);
  // Styles 1 and 2 take digits; style 3 takes any character but the control characters.
  if (ctlStyle_ == CodeBoxes ? c.unicode() < 32 : !digit) return;
  const int count = numberCount_;
  const int m = caretBox_;
  // The caret stays on the last box: with 4 boxes, 4 typed after 123 gives 1234, and a further 5
  // is dropped until the caret is set again or the text is deleted.
  if (m == count) {
    // A character typed past the last box is refused: it would replace the one typed there.
    if (lastBoxTyped_) return;
    Element::SetText(t.isEmpty() ? Blanks(count - 1) + c : t.left(count - 1) + c);
    lastBoxTyped_ = true;
  } else if (ctlStyle_ == IdCells) {
    // Inserts and pushes the rest to the right, losing the last character: with 4 boxes, 9 typed
    // in box 2 of 1234 gives 1923.
    Element::SetText(t.left(m - 1) + c + t.mid(m - 1, count - m));
    SetCaret(m + 1, caretLeft_ + cellWidth_);
  } else {
    // Overwrites instead: the same 9 typed in box 2 of 1234 gives 1934.
    Element::SetText(t.left(m - 1) + c + t.mid(m, count - m));
    SetCaret(m + 1, caretLeft_ + Pitch());
  }
  typed_ = true;
}

void SSpace::MoneyKey(QChar c) {
  // Typed calculator fashion, as the amount boxes and a money column's cells take an amount.
  TypedBoxes boxes{Text(), caretBox_ - max_ + 1};
  switch (typing_.Type(boxes, max_, min_, c)) {
    case AmountTyping::Key::Sign:
      negative_ = !negative_;
      typed_ = true;
      break;
    case AmountTyping::Key::Taken:
      Element::SetText(boxes.digits);
      SetMoneyCaret(max_ + boxes.caret - 1);
      typed_ = true;
      break;
    case AmountTyping::Key::Held:
    case AmountTyping::Key::NoAmount: break;
  }
}

// ---- persistence ----

bool SSpace::ReadOwnProperty(const PropertyBag& bag, const QString& key) {
  const auto read = [&](const Variant& def) { return bag.ReadProperty(key, def); };
  if (key == u"Font") {
    ReadCommonProperty(bag, key);
    fontName_ = font().family();
    fontSize_ = font().pointSizeF();
  } else if (key == u"ForeColor") {
    ReadCommonProperty(bag, key);
    surfaceTextColor_ = ToQColor(ForeColor());
  }
  else if (key == u"BackStyle") backStyle_ = read(Variant(int32_t(2))).toLong();
  else if (key == u"Max") max_ = read(Variant(int16_t(5))).toInt16();
  else if (key == u"Min") min_ = read(Variant(int16_t(11))).toInt16();
  else if (key == u"Negative") negative_ = read(Variant(false)).toBool();
  else if (key == u"LabelWidth") labelWidth_ = read(Variant(int16_t(20))).toInt16();
  else if (key == u"CtlStyle") ctlStyle_ = read(Variant(int32_t(0))).toLong();
  else if (key == u"NumberCount") numberCount_ = read(Variant(int16_t(6))).toInt16();
  else if (key == u"ProFix") proFix_ = read(Variant(QStringLiteral("×"))).toString();
  else if (key == u"Seal") seal_ = read(Variant(true)).toBool();
  else if (key == u"ShowLabel") showLabel_ = read(Variant(true)).toBool();
  else return false;
  return true;
}

bool SSpace::WriteOwnProperty(PropertyBag& bag, const QString& key) const {
  // The defaults here have to equal those in ReadOwnProperty, where the default stands in for a
  // key the bag does not hold. False tells the caller that the key was not written here.
  const auto write = [&](const Variant& v, const Variant& def) { bag.WriteProperty(key, v, def); };
  if (key == u"BackStyle") write(Variant(backStyle_), Variant(int32_t(2)));
  else if (key == u"Max") write(Variant(max_), Variant(int16_t(5)));
  else if (key == u"Min") write(Variant(min_), Variant(int16_t(11)));
  else if (key == u"Negative") write(Variant(negative_), Variant(false));
  else if (key == u"LabelWidth") write(Variant(labelWidth_), Variant(int16_t(20)));
  else if (key == u"CtlStyle") write(Variant(ctlStyle_), Variant(int32_t(0)));
  else if (key == u"NumberCount") write(Variant(numberCount_), Variant(int16_t(6)));
  else if (key == u"ProFix") write(Variant(proFix_), Variant(QStringLiteral("×")));
  else if (key == u"Seal") write(Variant(seal_), Variant(true));
  else if (key == u"ShowLabel") write(Variant(showLabel_), Variant(true));
  else return false;
  return true;
}

}  // namespace elements
