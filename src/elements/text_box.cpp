#include "elements/text_box.h"

#include "elements/key_codes.h"
#include "elements/text_editor.h"
#include "elements/text_fitting.h"
#include "platform/automation/conversions.h"
#include "platform/automation/error.h"
#include "platform/script/regexp.h"
#include "platform/ui/message_box.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <cmath>

namespace elements {

using automation::Variant;

namespace {

const QString kNotANumber = QStringLiteral("请输入数字格式！");

// The save button's icon: a small floppy disk in the element's own colours.
QPixmap SaveIcon() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QColor(0x29, 0x65, 0x99));
  p.setBrush(QColor(0x54, 0xA5, 0xD5));
  p.drawRect(1, 1, 13, 13);
  p.setBrush(Qt::white);
  p.drawRect(4, 2, 7, 4);
  p.fillRect(4, 9, 7, 5, QColor(0x29, 0x65, 0x99));
  return pm;
}

// The corner marker of automatic saving: a green triangle in an 8 × 8 square.
QPixmap AutoSaveMarker() {
  QPixmap pm(8, 8);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x3C, 0xB3, 0x71));
  const QPoint corner[] = {QPoint(0, 0), QPoint(8, 0), QPoint(8, 8)};
  p.drawPolygon(corner, 3);
  return pm;
}

double Nearest(double x) { return std::nearbyint(x); }  // halves to even

}  // namespace

STextBox::STextBox(QWidget* parent) : Element(parent) {
  text1_ = new TextEditor(this);
  text1_->hide();
  setFocusProxy(text1_);
  ForwardMouseEvents(text1_->viewport());
  text1_->keyFilter = [this](int32_t ascii) { return FilterKey(ascii); };
  text1_->keyDownHook = [this](QKeyEvent* e) { return EditorKeyDown(e); };
  connect(text1_, &QTextEdit::textChanged, this, &STextBox::FitAndAlign);
  connect(text1_, &TextEditor::focusEntered, this, &STextBox::EditorGotFocus);
  connect(text1_, &TextEditor::focusLeft, this, &STextBox::EditorLostFocus);

  auto* saveButton = savePic_ = new QToolButton(this);
  saveButton->setIcon(SaveIcon());
  saveButton->setIconSize(QSize(16, 16));
  saveButton->setFixedSize(16, 16);
  saveButton->setAutoRaise(true);
  saveButton->setFocusPolicy(Qt::NoFocus);
  saveButton->setToolTip(QStringLiteral("手动保存"));
  saveButton->hide();
  connect(saveButton, &QToolButton::clicked, this, &STextBox::SaveClicked);
  ForwardMouseEvents(saveButton);
  saveButton->setObjectName("SavePic");

  picSave_ = new QLabel(this);
  picSave_->setObjectName("PicSave");
  picSave_->setPixmap(AutoSaveMarker());
  picSave_->setFixedSize(8, 8);
  picSave_->setToolTip(QStringLiteral("自动保存"));
  picSave_->hide();
  ForwardMouseEvents(picSave_);

  timerRefresh_.setInterval(100);
  timerRefresh_.setSingleShot(true);
  connect(&timerRefresh_, &QTimer::timeout, this, [this] { text1_->viewport()->update(); });
}

STextBox::~STextBox() {
  // The editor is deleted later, with the widget; its focus-out must not reach this object.
  text1_->disconnect(this);
  text1_->keyFilter = nullptr;
  text1_->keyDownHook = nullptr;
}

QWidget* STextBox::SavePic() const { return savePic_; }

QStringList STextBox::DeclaredEvents() const {
  return {"Click",   "DblClick", "SaveClick", "CtlGotFocus", "CtlLostFocus", "Change",
          "KeyDown", "KeyPress", "KeyUp",     "MouseDown",   "MouseMove",    "MouseUp"};
}

QStringList STextBox::PropertyKeys() const {
  return {"BackColor",   "BorderColor", "BorderStyle",  "Font",        "ForeColor",  "Locked",     "ReadOnly",
          "Required",    "Text",        "Value",        "AlignHorizontal", "AlignVertical", "Status", "ProFix",
          "FormatStr",   "DataVail",    "FormatType",   "TextStyle",   "ZeroStyle",  "EditStyle",  "Enabled",
          "PasswordChar", "FocusColor", "PrtLeft",      "PrtTop",      "PrtWidth",   "PrtHeight",  "PrtFont",
          "PrtFontColor", "PrtChrSpace", "RunCode",     "MaxLength",   "TipText",    "SaveImage"};
}

const automation::MemberTableBase* STextBox::KindMembers() const {
  using T = STextBox;
  static const auto table =
      automation::Members<STextBox>()
          .property("FormatType", [](T& e) { return Variant(e.FormatType()); }, [](T& e, const Variant& v) { e.SetFormatType(v.toLong()); })
          .property("FormatStr", [](T& e) { return Variant(e.FormatStr()); }, [](T& e, const Variant& v) { e.SetFormatStr(v.toString()); })
          .property("ProFix", [](T& e) { return Variant(e.ProFix()); }, [](T& e, const Variant& v) { e.SetProFix(v.toString()); })
          .property("ZeroStyle", [](T& e) { return Variant(e.ZeroStyle()); }, [](T& e, const Variant& v) { e.SetZeroStyle(v.toBool()); })
          .property("DataVail", [](T& e) { return Variant(e.DataVail()); }, [](T& e, const Variant& v) { e.SetDataVail(v.toString()); })
          .property("TextStyle", [](T& e) { return Variant(e.TextStyle()); }, [](T& e, const Variant& v) { e.SetTextStyle(v.toLong()); })
          .property("AlignHorizontal", [](T& e) { return Variant(e.AlignHorizontal()); }, [](T& e, const Variant& v) { e.SetAlignHorizontal(v.toLong()); })
          .property("AlignVertical", [](T& e) { return Variant(e.AlignVertical()); }, [](T& e, const Variant& v) { e.SetAlignVertical(v.toLong()); })
          .property("FocusColor", [](T& e) { return Variant(e.FocusColor()); }, [](T& e, const Variant& v) { e.SetFocusColor(v.toLong()); })
          .property("TipText", [](T& e) { return Variant(e.TipText()); }, [](T& e, const Variant& v) { e.SetTipText(v.toString()); })
          .property("PasswordChar", [](T& e) { return Variant(e.PasswordChar()); }, [](T& e, const Variant& v) { e.SetPasswordChar(v.toString()); })
          .property("MaxLength", [](T& e) { return Variant(e.MaxLength()); }, [](T& e, const Variant& v) { e.SetMaxLength(v.toLong()); })
          .property("SaveImage", [](T& e) { return Variant(e.SaveImage()); }, [](T& e, const Variant& v) { e.SetSaveImage(v.toInt16()); })
          .property("EditStyle", [](T& e) { return Variant(e.EditStyle()); }, [](T& e, const Variant& v) { e.SetEditStyle(v.toInt16()); })
          .method("bTest", 2, 2, [](T&, std::span<Variant> a) { return Variant(bTest(a[0].toString(), a[1].toString())); })
          .method("NumToHundred", 1, 1, [](T&, std::span<Variant> a) { return Variant(NumToHundred(a[0].toDouble())); });
  return &table;
}

// ---- members ----

void STextBox::SetValue(const QString& value) { SetValueFormatted(value); }

bool STextBox::SetValueFormatted(const QString& value) {
  Element::SetValue(value);
  return FormatValue();
}

TextEditor* STextBox::Text1() {
  if (fitPending_ && !fitting_) Fit();
  return text1_;
}

QString STextBox::Text() const {
  if (tipShown_) return QString();
  return heldText_ ? *heldText_ : text1_->text();
}

void STextBox::SetText(const QString& text) {
  HideTip();
  heldText_.reset();
  text1_->setText(text);
}

void STextBox::ShowValueText(const QString& text) {
  if (isVisible()) {
    heldText_.reset();
    text1_->setText(text);
    return;
  }
  // A hidden box (a print run's) only keeps the text: putting it in the editor's document costs
  // more than all the rest of a value change, and nobody sees it. It goes there when the box is
  // shown or its editor is looked at.
  heldText_ = text;
  FitAndAlign();  // as the editor's change signal would
}

void STextBox::PutHeldText() {
  if (!heldText_) return;
  const QString text = std::move(*heldText_);
  heldText_.reset();
  const bool blocked = text1_->blockSignals(true);  // the change was announced when it was held
  text1_->setText(text);
  text1_->blockSignals(blocked);
}

void STextBox::SetEnabled(bool enabled) {
  Element::SetEnabled(enabled);
  text1_->setEnabled(enabled);
}

void STextBox::SetReadOnly(bool readOnly) {
  Element::SetReadOnly(readOnly);
  text1_->setReadOnly(readOnly);
}

void STextBox::SetFont(const QFont& font) {
  Element::SetFont(font);
  text1_->setFont(Shown(font));
  baseFontSize_ = int(Nearest(Shown(font).pointSizeF()));
}

void STextBox::Refresh() { Layout(); }

void STextBox::SetFormatType(int32_t code) { StoreProperty(format_.FormatType, code, "FormatType"); }

void STextBox::SetFormatStr(const QString& pattern) {
  format_.FormatStr = pattern;
  PropertyChanged("FormatStr");
  // A serial number or text whose pattern is given cannot grow longer than the pattern.
  if ((format_.FormatType == 0 || format_.FormatType == 10) && !pattern.isEmpty()) text1_->setMaxLength(int(pattern.size()));
}

void STextBox::SetProFix(const QString& prefix) { StoreProperty(format_.ProFix, prefix, "ProFix"); }

void STextBox::SetZeroStyle(bool zeroStyle) { StoreProperty(format_.ZeroStyle, zeroStyle, "ZeroStyle"); }

void STextBox::SetDataVail(const QString& pattern) { StoreProperty(dataVail_, pattern, "DataVail"); }

void STextBox::SetTextStyle(int32_t style) { StoreProperty(textStyle_, style, "TextStyle"); }

int32_t STextBox::AlignHorizontal() const { return text1_->alignmentCode(); }

void STextBox::SetAlignHorizontal(int32_t align) {
  text1_->setAlignmentCode(align);
  PropertyChanged("AlignHorizontal");
}

void STextBox::SetAlignVertical(int32_t align) { StoreProperty(alignVertical_, align, "AlignVertical"); }

void STextBox::SetFocusColor(OleColor color) { StoreProperty(focusColor_, color, "FocusColor"); }

void STextBox::SetTipText(const QString& tip) {
  tipDismissed_ = false;
  StoreProperty(tipText_, tip, "TipText");
}

QString STextBox::PasswordChar() const { return text1_->passwordChar(); }

void STextBox::SetPasswordChar(const QString& mask) {
  PutHeldText();
  text1_->setPasswordChar(mask);
  PropertyChanged("PasswordChar");
}

int32_t STextBox::MaxLength() const { return text1_->maxLength(); }

void STextBox::SetMaxLength(int32_t length) {
  text1_->setMaxLength(length);
  PropertyChanged("MaxLength");
}

void STextBox::SetSaveImage(int16_t mode) {
  saveImage_ = mode;
  PropertyChanged("SaveImage");
  Layout();
}

void STextBox::SetEditStyle(int16_t style) { StoreProperty(editStyle_, style, "EditStyle"); }

bool STextBox::bTest(const QString& s, const QString& pattern) {
  script::RegExp re;
  re.Pattern = pattern;
  re.IgnoreCase = false;
  re.Global = false;
  try {
    return re.Test(s);
  } catch (const automation::VbError&) {
    return false;  // a pattern that does not compile admits nothing
  }
}

bool STextBox::NumericKind() const {
  switch (format_.FormatType) {
    case 1: case 2: case 3: case 4: case 9: case 11: case 12: return true;
    default: return false;
  }
}

// ---- layout, fitting, formatting ----

void STextBox::Layout() {
  if (WidthTwips() < 60 || HeightTwips() < 60) return;
  const int b = BorderStyle() == 1 ? 1 : 0;
  if (Enabled()) {
    text1_->setBaseColor(ToQColor(BackColor()));
    if (!tipShown_) text1_->setTextColor(ToQColor(ForeColor()));
  }
  QWidget* savePic = savePic_;
  savePic->move(width() - savePic->width() - 2 * b, ((HeightTwips() - 300) / 2 + 30 * b) / kTwipsPerPixel);
  int editorWidth = width() - 4 * b;
  picSave_->move(width() - 8 - 2 * b, 2 * b);
  switch (saveImage_) {
    case 1:
      savePic->show();
      picSave_->hide();
      savePic->setCursor(Status() == FillInState ? Qt::PointingHandCursor : Qt::ArrowCursor);
      editorWidth -= 16;
      break;
    case 2:
      savePic->hide();
      picSave_->show();
      break;
    default:
      savePic->hide();
      picSave_->hide();
  }
  text1_->setGeometry(2 * b, 2 * b, editorWidth, height() - 4 * b);
  if (Status() == FillInState) {
    text1_->show();
    // The prompt stands over the box as it is first laid out, until a value is put in; after that
    // only while the box is empty: a box holding a value (a bill number the window set, a stored
    // bill's) shows and prints it however often it is laid out again.
    if (!tipText_.isEmpty() && (!tipDismissed_ || Value().isEmpty())) ShowTip();
    FitAndAlign();
  } else {
    text1_->hide();
  }
  update();
}

void STextBox::ShowTip() {
  heldText_.reset();
  tipShown_ = true;
  text1_->setTextColor(ToQColor(kPlaceholderColor));
  const bool blocked = text1_->blockSignals(true);  // the tip is no text of the element
  text1_->setText(tipText_);
  text1_->blockSignals(blocked);
}

void STextBox::HideTip() {
  if (!tipShown_) return;
  tipShown_ = false;
  text1_->setTextColor(ToQColor(ForeColor()));
}

void STextBox::FitAndAlign() {
  if (fitting_) return;
  // A hidden box (a print run's, whose values are only read for printing) lays nothing out per
  // change: fitting and placing the lines wait until it is shown or its editor is looked at.
  if (isVisible()) {
    Fit();
    timerRefresh_.start();
  } else {
    fitPending_ = true;
  }
  if (!tipShown_) PropertyChanged("Text");
}

void STextBox::Fit() {
  PutHeldText();
  fitPending_ = false;
  fitting_ = true;
  // The text box counts lines of its own font's height, which the shrinking does not change.
  const int lineHeight = LineHeightTwips(font());
  ShrinkToFit(*text1_, textStyle_, baseFontSize_, lineHeight);
  const auto top = TextTopPixels(alignVertical_, text1_->height() * kTwipsPerPixel, lineHeight,
                                 text1_->lineCount(), text1_->y());
  text1_->setTextMargins(text1_->x(), top.value_or(text1_->textTop()));
  fitting_ = false;
}

bool STextBox::FormatValue() {
  if (!tipText_.isEmpty()) {
    HideTip();
    tipDismissed_ = true;
  }
  const FormatResult r = elements::FormatValue(Value(), format_);
  switch (r.outcome) {
    case FormatResult::Shown:
      ShowValueText(r.text);
      break;
    case FormatResult::Unchanged:
      break;
    case FormatResult::Rejected:
      ui::MsgBox(r.message, r.icon);
      text1_->setFocus(Qt::OtherFocusReason);
      return false;
  }
  FitAndAlign();
  return true;
}

// ---- painting ----

void STextBox::paintEvent(QPaintEvent*) {
  if (WidthTwips() < 60 || HeightTwips() < 60) return;
  QPainter p(this);
  p.fillRect(rect(), ToQColor(BackColor()));
  const bool bordered = BorderStyle() == 1;
  const int w = WidthTwips();
  const int h = HeightTwips();
  if (Enabled()) {
    if (bordered && focusColor_ == kWhite) DrawOutlineTwips(p, 0, 0, w - 15, h - 15, HoverOutlineColor());
    if (bordered) DrawOutlineTwips(p, 15, 15, w - 30, h - 30, BorderColor());
  } else if (bordered) {
    DrawOutlineTwips(p, 15, 15, w - 30, h - 30, kDisabledLineColor);
  }
}

void STextBox::showEvent(QShowEvent* event) {
  Element::showEvent(event);
  if (fitPending_ && !fitting_) Fit();
}

void STextBox::resizeEvent(QResizeEvent* event) {
  Element::resizeEvent(event);
  Layout();
}

// ---- mouse, keys, focus ----

void STextBox::mouseReleaseEvent(QMouseEvent* event) {
  Element::mouseReleaseEvent(event);
  Raise("Click");
}

void STextBox::MouseMoveHandler(int16_t button, int16_t shift, float x, float y) {
  Element::MouseMoveHandler(button, shift, x, y);
  if (HoverAllowed()) StartHoverFrame();
}

bool STextBox::EditorKeyDown(QKeyEvent* event) {
  const int16_t code = VbKeyCode(*event);
  Variant args[] = {Variant(code), Variant(VbShift(event->modifiers()))};
  Raise("KeyDown", args);
  // A handler swallows a key by setting KeyCode to 0; a key without a code of its own
  // (a character typed through an input method, say) always reaches the editor.
  return code == 0 || args[0].toInt16() != 0;
}

bool STextBox::FilterKey(int32_t ascii) {
  if (textStyle_ != 0 && ascii == 13) return false;
  PutHeldText();
  const QString text = text1_->text();
  const int caret = text1_->caretPosition();
  switch (format_.FormatType) {
    case 0: case 10: case 11: case 12: {
      if (dataVail_.isEmpty() || ascii == 8) return true;
      const QString candidate = text.left(caret) + QChar(char16_t(ascii)) + text.mid(caret);
      return bTest(candidate, dataVail_);
    }
    case 1: case 2: case 3: case 4: case 9:
      if (ascii == '-') return caret == 0;
      if (ascii == '.') return !text.contains(u'.');
      return ascii == 8 || (ascii >= '0' && ascii <= '9');
    default:
      return true;
  }
}

void STextBox::OnEnterFocus() {
  if (Status() != FillInState || !Enabled()) return;
  MouseMoveHandler(1, 0, 1.0f, 1.0f);
  MouseDownHandler(1, 0, 1.0f, 1.0f);
  Raise("CtlGotFocus");
  if (!text1_->hasFocus()) text1_->setFocus(Qt::OtherFocusReason);
}

void STextBox::EditorGotFocus() {
  if (Status() == DesignState || !Enabled() || ReadOnly()) return;
  HideTip();
  text1_->setBaseColor(ToQColor(focusColor_));
  // Back from a menu, a message box or the frame's bars while the edit goes on: the text stays
  // as typed (the value would overwrite it before it is committed).
  if (focusFlag_) return;
  heldText_.reset();
  MouseMoveHandler(1, 0, 1.0f, 1.0f);
  MouseDownHandler(1, 0, 1.0f, 1.0f);
  const bool zero = Value() == u"0" && format_.ZeroStyle;
  text1_->setText(zero ? QString() : Value());
  text1_->setCaretPosition(int(text1_->toPlainText().size()));
  focusFlag_ = true;
  Raise("CtlGotFocus");
}

void STextBox::EditorLostFocus() {
  if (tipShown_ && !tipText_.isEmpty()) SetValue(QString());
  text1_->setBaseColor(ToQColor(BackColor()));
}

std::optional<QString> STextBox::TypedRefusal(const QString& typed) const {
  // The value as it stands (shown again from a stored bill) is no typing of the clerk's. The host's
  // rule speaks first: its message names the box.
  if (typed != Value())
    if (std::optional<QString> refusal = TypingRefusal(0, 0, typed)) return refusal;
  if (NumericKind() && !typed.isEmpty() && !IsNumericText(typed)) return kNotANumber;
  return std::nullopt;
}

void STextBox::RefuseTyped(const QString& message) {
  SetRefusedTyping(true);
  ui::MsgBox(message, ui::vbExclamation);
  text1_->setFocus(Qt::OtherFocusReason);
}

void STextBox::OnExitFocus() {
  const QString typed = Text();
  if (typed != Value()) Raise("Change");
  if (const std::optional<QString> refusal = TypedRefusal(typed)) return RefuseTyped(*refusal);
  // A text the formatting rejects has been said and holds the focus again: the edit goes on.
  SetRefusedTyping(!SetValueFormatted(typed));
  focusFlag_ = false;
  Raise("CtlLostFocus");
}

void STextBox::SaveClicked() {
  if (Status() != FillInState) return;
  if (Text() != Value()) {
    if (const std::optional<QString> refusal = TypedRefusal(Text())) return RefuseTyped(*refusal);
    SetValue(Text());
    Raise("Change");
  }
  Raise("SaveClick");
}

// ---- persistence ----

bool STextBox::ReadOwnProperty(const PropertyBag& bag, const QString& key) {
  const auto read = [&](const Variant& def) { return bag.ReadProperty(key, def); };
  if (key == u"Text") SetText(read(Variant(QString())).toString());
  else if (key == u"Font") { ReadCommonProperty(bag, key); text1_->setFont(font()); baseFontSize_ = int(Nearest(font().pointSizeF())); }
  else if (key == u"ReadOnly") { ReadCommonProperty(bag, key); text1_->setReadOnly(ReadOnly()); }
  else if (key == u"Enabled") { ReadCommonProperty(bag, key); text1_->setEnabled(Enabled()); }
  else if (key == u"AlignHorizontal") text1_->setAlignmentCode(read(Variant(int32_t(0))).toLong());
  else if (key == u"AlignVertical") alignVertical_ = read(Variant(int32_t(2))).toLong();
  else if (key == u"ProFix") format_.ProFix = read(Variant(QString())).toString();
  else if (key == u"FormatStr") format_.FormatStr = read(Variant(QStringLiteral("#,##0.00"))).toString();
  else if (key == u"DataVail") dataVail_ = read(Variant(QString())).toString();
  else if (key == u"FormatType") format_.FormatType = read(Variant(int32_t(0))).toLong();
  else if (key == u"TextStyle") textStyle_ = read(Variant(int32_t(0))).toLong();
  else if (key == u"ZeroStyle") format_.ZeroStyle = read(Variant(true)).toBool();
  else if (key == u"EditStyle") editStyle_ = read(Variant(int16_t(0))).toInt16();
  else if (key == u"PasswordChar") text1_->setPasswordChar(read(Variant(QString())).toString());
  else if (key == u"FocusColor") focusColor_ = read(Variant(kWhite)).toLong();
  else if (key == u"MaxLength") text1_->setMaxLength(read(Variant(int32_t(0))).toLong());
  else if (key == u"TipText") tipText_ = read(Variant(QString())).toString();
  else if (key == u"SaveImage") saveImage_ = read(Variant(int16_t(0))).toInt16();
  else return false;
  return true;
}

bool STextBox::WriteOwnProperty(PropertyBag& bag, const QString& key) const {
  const auto write = [&](const Variant& v, const Variant& def) { bag.WriteProperty(key, v, def); };
  if (key == u"Text") write(Variant(heldText_ ? *heldText_ : text1_->text()), Variant(QString()));
  else if (key == u"AlignHorizontal") write(Variant(AlignHorizontal()), Variant(int32_t(0)));
  else if (key == u"AlignVertical") write(Variant(alignVertical_), Variant(int32_t(2)));
  else if (key == u"ProFix") write(Variant(format_.ProFix), Variant(QString()));
  else if (key == u"FormatStr") write(Variant(format_.FormatStr), Variant(QStringLiteral("#,##0.00")));
  else if (key == u"DataVail") write(Variant(dataVail_), Variant(QString()));
  else if (key == u"FormatType") write(Variant(format_.FormatType), Variant(int32_t(0)));
  else if (key == u"TextStyle") write(Variant(textStyle_), Variant(int32_t(0)));
  else if (key == u"ZeroStyle") write(Variant(format_.ZeroStyle), Variant(true));
  else if (key == u"EditStyle") write(Variant(editStyle_), Variant(int16_t(0)));
  else if (key == u"PasswordChar") write(Variant(PasswordChar()), Variant(QString()));
  else if (key == u"FocusColor") write(Variant(focusColor_), Variant(kWhite));
  else if (key == u"MaxLength") write(Variant(MaxLength()), Variant(int32_t(0)));
  else if (key == u"TipText") write(Variant(tipText_), Variant(QString()));
  else if (key == u"SaveImage") write(Variant(saveImage_), Variant(int16_t(0)));
  else return false;
  return true;
}

}  // namespace elements
