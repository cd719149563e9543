#include "elements/money_box.h"

#include "elements/boxes_left_empty.h"
#include "elements/digit_positions.h"
#include "elements/key_codes.h"
#include "elements/paint_panel.h"
#include "elements/value_format.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace elements {

using automation::Variant;

const QString SMoney::kBoxesWord = QStringLiteral("金额框");

namespace {
const QString kTwelveBlanks(12, u' ');
const QString kMaxAboveMin = QStringLiteral("最高位不能小于最低位！");
}  // namespace

SMoney::SMoney(QWidget* parent) : Element(parent) {
  picSource_ = new PaintPanel(this);
  picSource_->paint = [this](QPainter& p) { PaintPanelContents(p); };
  picSource_->keyPress = [this](QKeyEvent* e) { PanelKey(e); };
  setFocusProxy(picSource_);
  ForwardMouseEvents(picSource_);
  Element::SetText(kTwelveBlanks);
  panelTextColor_ = ToQColor(ForeColor());
  cursorTimer_.setInterval(500);
  connect(&cursorTimer_, &QTimer::timeout, this, [this] {
    caretVisible_ = !caretVisible_;
    picSource_->update();
  });
}

SMoney::~SMoney() {
  picSource_->paint = nullptr;
  picSource_->keyPress = nullptr;
}

QWidget* SMoney::PicSource() const { return picSource_; }

QStringList SMoney::DeclaredEvents() const {
  return {"Click",   "DblClick",  "CtlGotFocus", "CtlLostFocus", "KeyDown",    "KeyPress", "KeyUp",
          "MouseDown", "MouseMove", "MouseUp",   "MouseEnter",   "MouseLeave", "Resize",   "Change"};
}

QStringList SMoney::PropertyKeys() const {
  return {"BackColor", "BorderColor", "BorderStyle", "Font",      "ForeColor",    "Locked",      "ReadOnly",
          "Required",  "Text",        "Value",       "Status",    "Enabled",      "Max",         "Min",
          "MoneySign", "Negative",    "ZeroStyle",   "Quota",     "FixHeight",    "FixRow",      "BackStyle",
          "PrtLeft",   "PrtTop",      "PrtWidth",    "PrtHeight", "PrtFont",      "PrtFontColor", "PrtChrSpace",
          "RunCode"};
}

const automation::MemberTableBase* SMoney::KindMembers() const {
  using T = SMoney;
  static const auto table =
      automation::Members<SMoney>()
          .property("max", [](T& e) { return Variant(e.max()); }, [](T& e, const Variant& v) { e.Setmax(v.toInt16()); })
          .property("min", [](T& e) { return Variant(e.min()); }, [](T& e, const Variant& v) { e.Setmin(v.toInt16()); })
          .property("MoneySign", [](T& e) { return Variant(e.MoneySign()); }, [](T& e, const Variant& v) { e.SetMoneySign(v.toString()); })
          .property("Negative", [](T& e) { return Variant(e.Negative()); }, [](T& e, const Variant& v) { e.SetNegative(v.toBool()); })
          .property("ZeroStyle", [](T& e) { return Variant(e.ZeroStyle()); }, [](T& e, const Variant& v) { e.SetZeroStyle(v.toBool()); })
          .property("Quota", [](T& e) { return Variant(e.Quota()); }, [](T& e, const Variant& v) { e.SetQuota(v.toInt16()); })
          .property("FixHeight", [](T& e) { return Variant(e.FixHeight()); }, [](T& e, const Variant& v) { e.SetFixHeight(v.toInt16()); })
          .property("FixRow", [](T& e) { return Variant(e.FixRow()); }, [](T& e, const Variant& v) { e.SetFixRow(v.toBool()); })
          .property("BackStyle", [](T& e) { return Variant(e.BackStyle()); }, [](T& e, const Variant& v) { e.SetBackStyle(v.toLong()); });
  return &table;
}

// ---- members ----

void SMoney::Setmax(int16_t position) { StoreProperty(max_, position, "Max"); }

void SMoney::Setmin(int16_t position) { StoreProperty(min_, position, "Min"); }

void SMoney::SetMoneySign(const QString& sign) { StoreProperty(moneySign_, sign, "MoneySign"); }

void SMoney::SetNegative(bool negative) { StoreProperty(negative_, negative, "Negative"); }

void SMoney::SetZeroStyle(bool zeroStyle) { StoreProperty(zeroStyle_, zeroStyle, "ZeroStyle"); }

void SMoney::SetFixHeight(int16_t pixels) { StoreProperty(fixHeight_, pixels, "FixHeight"); }

void SMoney::SetFixRow(bool show) { StoreProperty(fixRow_, show, "FixRow"); }

void SMoney::SetBackStyle(int32_t style) { StoreProperty(backStyle_, style, "BackStyle"); }

void SMoney::SetForeColor(OleColor color) {
  Element::SetForeColor(color);
  panelTextColor_ = ToQColor(color);
}

void SMoney::SetQuota(int16_t position) {
  quota_ = position;
  PropertyChanged("Quota");
  StopEdit();
  SetValue(QString());
}

bool SMoney::Editing() const { return cursorTimer_.isActive(); }

void SMoney::StopEdit() {
  caretBox_ = 0;
  caretVisible_ = false;
  cursorTimer_.stop();
  picSource_->update();
}

void SMoney::SetValue(const QString& s) {
  if (Status() == DesignState) {
    Element::SetValue(s);
    return;
  }
  // A value given during an edit (by a script, the formula, stepping) replaces what was typed,
  // or it would be lost and the typed boxes saved; the edit goes on from the new boxes.
  const bool editing = Editing();
  if (typing_.Holds()) {
    typing_.Clear();  // the value given replaces the typing, refused or not
    SetRefusedTyping(false);
  }
  if (editing) StopEdit();
  LayOut(s);
  if (editing) BeginEdit(StartX());
}

void SMoney::LayOut(const QString& s) {
  if (quota_ >= 1) {
    Element::SetValue(s);
    Element::SetText(LimitMarkBoxes(max_, min_, quota_, moneySign_));
  } else if (s == u"0" || s.isEmpty()) {
    // Laid out again as they stand (a visit, a command committing the edit), the empty boxes keep
    // the amount they refused in mind: only another value makes it worth saying again.
    if (s != Value()) leftEmptyFor_.clear();
    Element::SetValue(s);
    Element::SetText(ZeroBoxes(max_, min_, zeroStyle_, Text()));
  } else if (IsNumericText(s)) {
    const BoxLayout layout = AmountToBoxes(s, max_, min_, moneySign_, Text());
    // Boxes that would drop digits are left empty rather than keep an amount they held before,
    // which would print and be stored as this one.
    if (LeavesBoxesEmpty(leftEmptyFor_, layout.fit, layout.value, kBoxesWord, min_, ClerkName(objectName()))) {
      Element::SetValue(QString());
      negative_ = false;
      Element::SetText(ZeroBoxes(max_, min_, zeroStyle_, Text()));
      Render();
      return;
    }
    Element::SetValue(layout.value);
    negative_ = layout.negative;
    Element::SetText(layout.boxText);
  } else {
    PropertyChanged("Value");  // not numeric: everything stays
  }
  Render();
}

// ---- rendering ----

void SMoney::Refresh() { Render(); }

void SMoney::resizeEvent(QResizeEvent* event) {
  Element::resizeEvent(event);
  Render();
}

void SMoney::UpdateCellWidth() {
  const int n = BoxCount();
  if (n <= 0) return;
  cellWidth_ = int16_t(std::nearbyint((picSource_->width() * kTwipsPerPixel - 15) / double(n)));
}

void SMoney::Render() {
  Raise("Resize");
  if (WidthTwips() < 60 || HeightTwips() < 60) return;
  const int b = BorderStyle() == 1 ? 2 : 0;
  picSource_->setGeometry(b, b, width() - 2 * b, height() - 2 * b);
  if (Status() == FillInState) {
    if (!Enabled())
      panelTextColor_ = ToQColor(kDisabledLineColor);
    else
      panelTextColor_ = ToQColor(negative_ ? kRed : ForeColor());
  }
  UpdateCellWidth();
  update();
  picSource_->update();
}

void SMoney::paintEvent(QPaintEvent*) {
  if (WidthTwips() < 60 || HeightTwips() < 60 || BorderStyle() != 1) return;
  QPainter p(this);
  DrawFrame(p);
}

void SMoney::PaintPanelContents(QPainter& p) {
  const int pw = picSource_->width();
  const int ph = picSource_->height();
  if (backStyle_ == 1) p.fillRect(0, 0, pw, ph, Qt::white);
  if (max_ > min_) {
    // An impossible box range is shown on the element, not in a message box.
    p.setPen(ToQColor(kRed));
    DrawCentred(p, 0, 0, pw, ph, kMaxAboveMin);
    return;
  }
  if (backStyle_ == 2) p.fillRect(0, fixHeight_ + 1, pw, ph - fixHeight_ - 1, ToQColor(BackColor()));

  const bool greyed = Status() == FillInState && !Enabled();
  const QColor line = ToQColor(greyed ? kDisabledLineColor : BorderColor());
  const QColor grey = ToQColor(kDisabledLineColor);
  const int n = BoxCount();
  const int cw = cellWidth_;
  const QString text = Text();
  const int digitBottom = int(std::nearbyint(ph * kTwipsPerPixel)) / kTwipsPerPixel + 1;
  p.setFont(font());
  for (int i = 1; i <= n; ++i) {
    const int position = max_ + i - 1;
    const int x = i * cw / kTwipsPerPixel;
    switch (SeparatorAfterBox(i, max_, min_)) {
      case BoxSeparator::Units: p.fillRect(x, 0, 1, ph, greyed ? grey : ToQColor(kRed)); break;
      case BoxSeparator::Group: p.fillRect(x, 0, 1, ph, greyed ? grey : ToQColor(kGreen)); break;
      case BoxSeparator::Dotted: DrawDottedColumn(p, x, ph, line); break;
      case BoxSeparator::None: break;
    }
    const int left = (i - 1) * cw / kTwipsPerPixel + 1;
    const int right = i * cw / kTwipsPerPixel + 1;
    p.setPen(panelTextColor_);
    if (fixRow_) DrawCentred(p, left, 1, right, fixHeight_ + 1, QString(PositionCaption(position)));
    if (i <= text.size()) DrawCentred(p, left, fixHeight_ + 2, right, digitBottom, QString(text[i - 1]));
  }
  DrawDottedRow(p, fixHeight_, pw, line);
  if (caretBox_ > 0 && caretVisible_) {
    const int left = int(((caretBox_ - 0.5) * cw - 120) / kTwipsPerPixel);
    const int top = (HeightTwips() - 210) / kTwipsPerPixel;
    DrawCaretImage(p, left, top);
  }
}

// ---- editing ----

bool SMoney::Interactive() const {
  return Status() == FillInState && Enabled() && !ReadOnly() && quota_ <= 0;
}

void SMoney::MoveCaret(int box) {
  caretBox_ = int16_t(box);
  caretVisible_ = true;
  picSource_->update();
}

void SMoney::MouseDownHandler(int16_t button, int16_t shift, float x, float y) {
  Element::MouseDownHandler(button, shift, x, y);
  if (Interactive()) BeginEdit(x);
}

float SMoney::StartX() const { return float((StartBox(max_, min_) - 0.5) * cellWidth_); }

void SMoney::BeginEdit(float x) {
  const bool starting = !cursorTimer_.isActive();
  if (starting) cursorTimer_.start();
  const int n = BoxCount();
  // The sign is not edited: each of its characters leaves a blank box until the amount is laid
  // out again. One blank per character keeps the digits in their boxes.
  QString text = Text();
  const QString sign = SignText(moneySign_);
  if (!sign.isEmpty()) text.replace(sign, QString(sign.size(), u' '));
  text.replace(kMinus, u' ');  // a negative amount's minus, which the "-" key turns
  text = text.leftJustified(n, u' ', true);
  Element::SetText(text);
  if (starting) {
    editStart_ = text;
    negativeAtStart_ = negative_;
  }
  typing_.Restart();

  // Boxes without a digit take the amount from 元 on wherever they were clicked, so that an
  // amount typed after a click reads as typed (a click left of 元 made 12345.67 into 12,345,000.67).
  if (!HoldsDigit(text)) x = StartX();
  const int under = cellWidth_ > 0 ? int(std::floor(x / cellWidth_)) : 0;
  int box = 0;
  if (!text.isEmpty() && text[n - 1] != u' ')
    for (int i = n; i >= 1; --i)
      if (text[i - 1] == u' ' && i > under) {
        box = i;
        break;
      }
  if (box == 0) box = qBound(1, under + 1, n);
  MoveCaret(box);
  Render();
}

void SMoney::MouseMoveHandler(int16_t button, int16_t shift, float x, float y) {
  Element::MouseMoveHandler(button, shift, x, y);
  if (HoverAllowed()) StartHoverFrame();
}

void SMoney::HoverTick(bool inside, const QPoint& cursor) {
  if (!HoverAllowed()) return;
  Variant args[] = {Variant(int32_t(cursor.x())), Variant(int32_t(cursor.y()))};
  if (inside || caretBox_ != 0) {
    SetHoverOn(true);
    Raise("MouseEnter", args);
  } else {
    SetHoverOn(false);
    Raise("MouseLeave", args);
    StopHoverFrame();
  }
}

void SMoney::OnEnterFocus() {
  if (Status() != FillInState || !Enabled() || ReadOnly()) return;
  if (!Editing()) {
    UpdateCellWidth();
    const float x = StartX();
    MouseMoveHandler(1, 0, x, 1.0f);
    MouseDownHandler(1, 0, x, 1.0f);
  }
  Raise("CtlGotFocus");
}

void SMoney::OnExitFocus() {
  if (RefuseHeldTyping()) return;
  StopEdit();
  if (!Interactive()) return;
  if (Text() == editStart_ && negative_ == negativeAtStart_) {
    // A visit that changed no box keeps the value (a "0" stays "0", not 0.00); laying it out
    // again brings the sign back.
    SetValue(Value());
  } else if (Text().trimmed().isEmpty()) {
    // Clearing every box clears the amount, so the stored bill agrees with the paper.
    SetValue(QString());
  } else if (const auto amount = BoxesToAmount(Text(), min_, negative_)) {
    SetValue(*amount);
  }
  SetHoverOn(false);
  StopHoverFrame();
  Raise("CtlLostFocus");
}

void SMoney::PanelKey(QKeyEvent* event) {
  if (!Interactive()) return;
  // A key goes down first, then types its character, as the two handlers see it.
  KeyDownAction(event->key());
  Render();
  Raise("Change");
  if (const int32_t ascii = VbKeyAscii(*event)) {
    KeyPressAction(QChar(char16_t(ascii)));
    Render();
    Raise("Change");
  }
}

void SMoney::KeyDownAction(int key) {
  const int n = BoxCount();
  const int c = caretBox_;
  if (c < 1 || c > n) return;
  const QString t = Text().leftJustified(n, u' ', true);
  const bool held = typing_.Holds();
  switch (key) {
    case Qt::Key_Left:
      if (!held && CaretLeft(t, c) != c) MoveCaret(c - 1);
      break;
    case Qt::Key_Right:
      if (!held && CaretRight(c, n) != c) MoveCaret(c + 1);
      break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      // Taking back typing the boxes could not hold leaves the boxes as they were.
      if (!typing_.TakeBackHeld()) Element::SetText(DeleteDigit(t, c, min_));
      break;
    default: return;
  }
  typing_.Restart();
}

void SMoney::KeyPressAction(QChar ch) {
  TypedBoxes boxes{Text(), caretBox_};
  switch (typing_.Type(boxes, max_, min_, ch)) {
    case AmountTyping::Key::Sign: negative_ = !negative_; break;
    case AmountTyping::Key::Taken:
      Element::SetText(boxes.digits);
      if (boxes.caret != caretBox_) MoveCaret(boxes.caret);
      break;
    case AmountTyping::Key::Held:
    case AmountTyping::Key::NoAmount: break;
  }
}

bool SMoney::RefuseHeldTyping() { return RefuseHeldAmount(typing_, Interactive(), negative_, max_, min_, *picSource_); }

std::optional<Element::AmountBoxes> SMoney::TypedAmountBoxes(int row, int col) const {
  if (row != 0 || col != 0) return std::nullopt;
  return AmountBoxes{max_, min_};
}

// ---- persistence ----

bool SMoney::ReadOwnProperty(const PropertyBag& bag, const QString& key) {
  const auto read = [&](const Variant& def) { return bag.ReadProperty(key, def); };
  if (key == u"Text") Element::SetText(read(Variant(kTwelveBlanks)).toString());
  else if (key == u"Max") max_ = read(Variant(int16_t(1))).toInt16();
  else if (key == u"Min") min_ = read(Variant(int16_t(11))).toInt16();
  else if (key == u"MoneySign") moneySign_ = read(Variant(QStringLiteral("￥"))).toString();
  else if (key == u"Negative") negative_ = read(Variant(false)).toBool();
  else if (key == u"ZeroStyle") zeroStyle_ = read(Variant(false)).toBool();
  else if (key == u"Quota") quota_ = read(Variant(int16_t(0))).toInt16();
  else if (key == u"FixHeight") fixHeight_ = read(Variant(int16_t(15))).toInt16();
  else if (key == u"FixRow") fixRow_ = read(Variant(true)).toBool();
  else if (key == u"BackStyle") backStyle_ = read(Variant(int32_t(2))).toLong();
  else return false;
  return true;
}

bool SMoney::WriteOwnProperty(PropertyBag& bag, const QString& key) const {
  const auto write = [&](const Variant& v, const Variant& def) { bag.WriteProperty(key, v, def); };
  if (key == u"Text") write(Variant(Text()), Variant(kTwelveBlanks));
  else if (key == u"Max") write(Variant(max_), Variant(int16_t(1)));
  else if (key == u"Min") write(Variant(min_), Variant(int16_t(11)));
  else if (key == u"MoneySign") write(Variant(moneySign_), Variant(QStringLiteral("￥")));
  else if (key == u"Negative") write(Variant(negative_), Variant(false));
  else if (key == u"ZeroStyle") write(Variant(zeroStyle_), Variant(false));
  else if (key == u"Quota") write(Variant(quota_), Variant(int16_t(0)));
  else if (key == u"FixHeight") write(Variant(fixHeight_), Variant(int16_t(15)));
  else if (key == u"FixRow") write(Variant(fixRow_), Variant(true));
  else if (key == u"BackStyle") write(Variant(backStyle_), Variant(int32_t(2)));
  else return false;
  return true;
}

}  // namespace elements
