#include "elements/choice/date_box.h"

#include "elements/choice/capital_dates.h"
#include "elements/choice/date_box_parts.h"
#include "elements/choice/date_calendar.h"
#include "elements/choice/date_face_layout.h"
#include "elements/choice/date_value.h"
#include "elements/choice/outside_click_watch.h"
#include "platform/automation/error.h"
#include "platform/automation/format.h"
#include "platform/automation/vb_dates.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QApplication>

namespace elements {

using automation::Variant;

namespace {
const QColor kSelection(56, 144, 208);

// Marks a flag for the time of a call, also when the call raises.
struct FlagScope {
  bool& flag;
  explicit FlagScope(bool& f) : flag(f) { flag = true; }
  ~FlagScope() { flag = false; }
};
}  // namespace

SDateBox::SDateBox(QWidget* parent)
    : Element(parent),
      faceSurface_(new FaceSurface(this)),
      buttonSurface_(new ButtonSurface(this)),
      calendar_(new DateCalendar(this)),
      calendarWatch_(new OutsideClickWatch([this](const QPoint& p) { return InsideZone(p); }, this)),
      faceTextColor_(ToQColor(ForeColor()))
{
  setFont(AmbientFont());
  setFocusProxy(faceSurface_);
  ForwardMouseEvents(faceSurface_);
  buttonSurface_->hide();
  calendar_->hide();
  timer2_.setInterval(150);
  timerSpace_.setInterval(1000);
  // What timers and the calendar start has no caller to report a redraw error to: the face
  // keeps what it drew.
  auto quietly = [this](auto action) {
    return [this, action] { Quietly([&] { (this->*action)(); }); };
  };
  connect(&timer2_, &QTimer::timeout, this, quietly(&SDateBox::RepeatTick));
  connect(&timerSpace_, &QTimer::timeout, this, quietly(&SDateBox::ClockTick));
  connect(calendarWatch_, &OutsideClickWatch::outsideClick, this, [this] { HideCalendar(); });
  connect(calendar_, &DateCalendar::dayPressed, this, quietly(&SDateBox::RaiseChange));
  connect(calendar_, &DateCalendar::dayReleased, this, [this](int day) { Quietly([&] { PickDay(day); }); });
  connect(calendar_, &DateCalendar::todayClicked, this, quietly(&SDateBox::TodayAction));
  connect(calendar_, &DateCalendar::clearClicked, this, quietly(&SDateBox::ClearAction));
  connect(calendar_, &DateCalendar::stepPressed, this, [this](int direction) {
    calStep_ = direction;
    timer2_.start();
  });
  connect(calendar_, &DateCalendar::stepReleased, &timer2_, &QTimer::stop);
  connect(calendar_, &DateCalendar::stepClicked, this, &SDateBox::CalendarStep);
  connect(calendar_, &DateCalendar::backgroundMoved, this, [this](const QPoint& pos) {
    MouseMoveHandler(0, 0, float(pos.x() * kTwipsPerPixel), float(pos.y() * kTwipsPerPixel));
  });
}

SDateBox::~SDateBox()
{
  // The inner parts go after this object; their focus changes must not reach it.
  QObject::disconnect(qApp, nullptr, this, nullptr);
}

QStringList SDateBox::DeclaredEvents() const
{
  return {"Change",    "CtlGotFocus", "CtlLostFocus", "Click",   "KeyDown", "KeyPress",
          "KeyUp",     "MouseDown",   "MouseMove",    "MouseUp", "Resize"};
}

QStringList SDateBox::PropertyKeys() const
{
  return {"BackStyle", "BackColor",    "BorderStyle",    "BorderColor", "Font",       "ForeColor",   "Status",
          "Locked",    "Enabled",      "ReadOnly",       "Required",    "Text",       "Value",       "CtlSplit",
          "LabelWidth", "DateType",    "ShowLabel",      "ToolTipText", "DateStyle",  "FormatStr",   "UpdateTime",
          "LabelStyle", "SystemTime",  "PrtLeft",        "PrtTop",      "PrtWidth",   "PrtHeight",   "PrtFont",
          "PrtFontColor", "PrtChrSpace", "RunCode",      "DropDownButton", "UpDownButton"};
}

// ---- members ----

const automation::MemberTableBase* SDateBox::KindMembers() const
{
  using D = SDateBox;
  auto text = [](auto get, auto set) {
    return std::pair{std::function<Variant(D&)>([get](D& d) { return Variant((d.*get)()); }),
                     std::function<void(D&, const Variant&)>([set](D& d, const Variant& v) { (d.*set)(v.toString()); })};
  };
  auto numeral = [](QString (D::*fn)(QString&) const) {
    return [fn](D& d, std::span<Variant> a) {
      QString s = a[0].toString();
      const QString result = (d.*fn)(s);
      a[0].deref() = Variant(s);
      return Variant(result);
    };
  };
  static const auto table = [&] {
    automation::Members<SDateBox> t;
    t.property("BackStyle", [](D& d) { return Variant(d.BackStyle()); }, [](D& d, const Variant& v) { d.SetBackStyle(v.toLong()); });
    auto [getSplit, setSplit] = text(&D::CtlSplit, &D::SetCtlSplit);
    t.property("CtlSplit", getSplit, setSplit);
    t.property("LabelWidth", [](D& d) { return Variant(d.LabelWidth()); }, [](D& d, const Variant& v) { d.SetLabelWidth(v.toInt16()); });
    auto [getType, setType] = text(&D::DateType, &D::SetDateType);
    t.property("DateType", getType, setType);
    t.property("ShowLabel", [](D& d) { return Variant(d.ShowLabel()); }, [](D& d, const Variant& v) { d.SetShowLabel(v.toBool()); });
    t.property("DateStyle", [](D& d) { return Variant(d.DateStyle()); }, [](D& d, const Variant& v) { d.SetDateStyle(v.toLong()); });
    auto [getFormat, setFormat] = text(&D::FormatStr, &D::SetFormatStr);
    t.property("FormatStr", getFormat, setFormat);
    t.property("UpdateTime", [](D& d) { return Variant(d.UpdateTime()); }, [](D& d, const Variant& v) { d.SetUpdateTime(v.toBool()); });
    auto [getLabels, setLabels] = text(&D::LabelStyle, &D::SetLabelStyle);
    t.property("LabelStyle", getLabels, setLabels);
    t.property("SystemTime", [](D& d) { return Variant(d.SystemTime()); }, [](D& d, const Variant& v) { d.SetSystemTime(v.toBool()); });
    t.property("DropDownButton", [](D& d) { return Variant(d.DropDownButton()); }, [](D& d, const Variant& v) { d.SetDropDownButton(v.toBool()); });
    t.property("UpDownButton", [](D& d) { return Variant(d.UpDownButton()); }, [](D& d, const Variant& v) { d.SetUpDownButton(v.toBool()); });
    auto [getSpace, setSpace] = text(&D::PrtChrSpaceText, &D::SetPrtChrSpaceText);
    t.property("PrtChrSpace", getSpace, setSpace);
    t.method("NumToYear", 1, 1, numeral(&D::NumToYear));
    t.method("NumToMonth", 1, 1, numeral(&D::NumToMonth));
    t.method("NumToDay", 1, 1, numeral(&D::NumToDay));
    t.method("MoveDateCap", 3, 3, [](D& d, std::span<Variant> a) {
      int16_t year = a[0].toInt16(), month = a[1].toInt16(), day = a[2].toInt16();
      const QDate date = d.MoveDateCap(year, month, day);
      return Variant::Date(date.isValid() ? automation::ToOleDate(date.year(), date.month(), date.day()) : 0.0);
    });
    t.method("OpenDate", 0, 0, [](D& d, std::span<Variant>) { d.OpenDate(); return Variant(); });
    t.method("PicMove", 0, 0, [](D& d, std::span<Variant>) { d.PicMove(); return Variant(); });
    t.method("PicDown", 0, 0, [](D& d, std::span<Variant>) { d.PicDown(); return Variant(); });
    t.method("PicMoveUp", 0, 0, [](D& d, std::span<Variant>) { d.PicMoveUp(); return Variant(); });
    return t;
  }();
  return &table;
}

#define VD_STORED_SETTER(Name, Type, field) \
  void SDateBox::Set##Name(Type value)      \
  {                                         \
    field = value;                          \
    PropertyChanged(#Name);                 \
  }
VD_STORED_SETTER(BackStyle, int32_t, backStyle_)
VD_STORED_SETTER(CtlSplit, const QString&, ctlSplit_)
VD_STORED_SETTER(LabelWidth, int16_t, labelWidth_)
VD_STORED_SETTER(DateType, const QString&, dateType_)
VD_STORED_SETTER(ShowLabel, bool, showLabel_)
VD_STORED_SETTER(DateStyle, int32_t, dateStyle_)
VD_STORED_SETTER(FormatStr, const QString&, formatStr_)
VD_STORED_SETTER(UpdateTime, bool, updateTime_)
VD_STORED_SETTER(LabelStyle, const QString&, labelStyle_)
VD_STORED_SETTER(SystemTime, bool, systemTime_)
VD_STORED_SETTER(DropDownButton, bool, dropDownButton_)
VD_STORED_SETTER(UpDownButton, bool, upDownButton_)
#undef VD_STORED_SETTER

void SDateBox::SetPrtChrSpaceText(const QString& widths) { StoreProperty(prtChrSpace_, widths, "PrtChrSpace"); }

void SDateBox::SetValue(const QString& value)
{
  Element::SetValue(value);
  DrawDate();
}

void SDateBox::SetForeColor(OleColor color)
{
  Element::SetForeColor(color);
  faceTextColor_ = ToQColor(color);
}

QWidget* SDateBox::Face() const { return faceSurface_; }
QWidget* SDateBox::ButtonArea() const { return buttonSurface_; }

// ---- numerals ----

namespace {
std::optional<QTime> TimeOfValue(const QString& value)
{
  const std::optional<double> date = DateOfValue(value);
  if (!date) return std::nullopt;
  return automation::FromOleDate(*date).time();
}

// The date pattern copies every character it does not name; Format would turn "/" into the
// locale's date separator, so each "/" outside quotes goes to it escaped.
QString WithLiteralSlashes(const QString& pattern)
{
  QString out;
  bool quoted = false;
  bool escaped = false;  // the character follows a backslash: already a literal
  for (const QChar c : pattern) {
    if (c == u'/' && !quoted && !escaped) out += u'\\';
    out += c;
    if (escaped) escaped = false;
    else if (c == u'"') quoted = !quoted;
    else if (c == u'\\' && !quoted) escaped = true;
  }
  return out;
}
}  // namespace

QString SDateBox::NumToYear(QString& y) const { return elements::NumToYear(dateStyle_, y, TimeOfValue(Value())); }
QString SDateBox::NumToMonth(QString& m) const { return elements::NumToMonth(dateStyle_, m, TimeOfValue(Value())); }
QString SDateBox::NumToDay(QString& d) const { return elements::NumToDay(dateStyle_, d, TimeOfValue(Value())); }

// ---- the face ----

QString SDateBox::Formatted() const
{
  const std::optional<double> date = DateOfValue(Value());
  return automation::FormatValue(date ? Variant::Date(*date) : Variant(Value()), WithLiteralSlashes(formatStr_));
}

void SDateBox::RaiseChange()
{
  // A Change handler that assigns Value redraws the face; that redraw raises no second Change
  // inside the first.
  if (raisingChange_) return;
  FlagScope scope(raisingChange_);
  Raise("Change");
}

void SDateBox::DrawDate()
{
  DateFaceModel model;
  model.dividerColor = ToQColor(Enabled() ? BorderColor() : kDisabledLineColor);
  const int h = faceSurface_->height();
  const std::optional<double> date = DateOfValue(Value());
  const QFontMetrics metrics(font());
  QString text;
  bool badWidth = false;
  if (dateStyle_ == kCustomFormat) {
    const QString formatted = Value().isEmpty() ? QString() : Formatted();
    const automation::DateParts parts = automation::SplitDate(date.value_or(0));
    int x = 2;
    for (int i = 0; i < formatted.size(); ++i) {
      const int w = metrics.horizontalAdvance(formatted[i]);
      DateFaceModel::Cell cell{QRect(x, 0, w, h), formatted.mid(i, 1), false};
      if (upDownButton_ && InSelectedPart(i, selPart_, formatStr_, parts.month, parts.day)) {
        cell.selected = true;
        const int band = metrics.height();
        model.fills.push_back(QRect(x, (h - band) / 2, w, band));
      }
      model.cells.push_back(cell);
      x += w + labelWidth_;
    }
    text = formatted;
  } else {
    SegmentFaceInput in{ctlSplit_, labelWidth_, dateType_, labelStyle_, showLabel_, std::nullopt};
    if (date) {
      const automation::DateParts p = automation::SplitDate(*date);
      // Years below 1000 are written with four digits, as the numeral methods read them.
      QString y = QStringLiteral("%1").arg(p.year, 4, 10, QLatin1Char('0'));
      QString m = QString::number(p.month);
      QString d = QString::number(p.day);
      in.partTexts = std::array<QString, 3>{NumToYear(y), NumToMonth(m), NumToDay(d)};
    }
    const SegmentFace segments = LayoutSegments(in);
    for (const FaceCell& field : segments.fields) {
      if (backStyle_ == 2) model.fills.push_back(QRect(field.left, 0, field.right - field.left, h));
      model.cells.push_back({QRect(field.left, 0, field.right - field.left, h), field.text, false});
    }
    for (const FaceCell& label : segments.labels)
      model.cells.push_back({QRect(label.left, 0, label.right - label.left, h), label.text, false});
    model.dividerColumns = segments.dividerColumns;
    text = segments.text;
    badWidth = segments.badWidth;
  }
  face_ = std::move(model);
  SetText(text);
  faceSurface_->update();
  if (badWidth) automation::RaiseError(automation::err::TypeMismatch);
  RaiseChange();
}

SDateBox::FaceSurface::FaceSurface(SDateBox* box) : QWidget(box), box_(box)
{
  setObjectName(QStringLiteral("PicSource"));
  setFocusPolicy(Qt::StrongFocus);
}

void SDateBox::FaceSurface::mousePressEvent(QMouseEvent* e) { e->accept(); }
void SDateBox::FaceSurface::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }
void SDateBox::FaceSurface::mouseMoveEvent(QMouseEvent* e) { e->accept(); }

void SDateBox::FaceSurface::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  const DateFaceModel& model = box_->face_;
  const QColor back = ToQColor(box_->BackColor());
  // BackStyle 0 and 2 let the host's picture under the element show through.
  if (box_->backStyle_ == 1) p.fillRect(rect(), back);
  const bool formatStyle = box_->dateStyle_ == kCustomFormat;
  for (const QRect& fill : model.fills) p.fillRect(fill, formatStyle ? kSelection : back);
  p.setFont(box_->font());
  const QColor textColor =
      formatStyle && box_->upDownButton_ ? ToQColor(box_->ForeColor()) : box_->faceTextColor_;
  for (const DateFaceModel::Cell& cell : model.cells) {
    p.setPen(cell.selected ? QColor(Qt::white) : textColor);
    p.drawText(cell.rect, Qt::AlignCenter | Qt::TextSingleLine, cell.text);
  }
  p.setPen(model.dividerColor);
  for (int column : model.dividerColumns)
    for (int y = 0; y <= height(); y += 2) p.drawPoint(column, y);
}

void SDateBox::FaceSurface::keyPressEvent(QKeyEvent* e)
{
  box_->Quietly([&] { box_->FaceKey(e->key()); });
}

bool SDateBox::event(QEvent* e)
{
  bool handled = true;
  Quietly([&] { handled = Element::event(e); });
  return handled;
}

bool SDateBox::eventFilter(QObject* watched, QEvent* e)
{
  bool handled = false;
  Quietly([&] { handled = Element::eventFilter(watched, e); });
  return handled;
}

// ---- layout ----

SDateBox::Style SDateBox::ButtonStyle() const
{
  if (upDownButton_) return Style::Spin;
  return dropDownButton_ ? Style::DropDown : Style::None;
}

bool SDateBox::InputAllowed() const { return Status() == FillInState && Enabled() && !ReadOnly(); }

void SDateBox::resizeEvent(QResizeEvent*) { Refresh(); }

void SDateBox::Refresh()
{
  if (width() < 4 || height() < 4) return;
  const int b = BorderStyle() == 1 ? 2 : 0;  // pixels of the frame
  buttonSurface_->setGeometry(width() - 20 - b, b, 20, height() - 2 * b);
  buttonSurface_->setVisible(ButtonStyle() != Style::None);
  if (!Enabled() && Status() == FillInState) faceTextColor_ = ToQColor(kDisabledLineColor);
  faceSurface_->setGeometry(b, b, width() - 2 * b, height() - 2 * b);
  buttonSurface_->raise();
  update();
  if (Status() == DesignState) SetValue(NowGeneralForm());
  if (systemTime_) SetValue(NowValueForm());
  if (Status() == FillInState) {
    if (updateTime_ && !timerSpace_.isActive()) timerSpace_.start();
    if (!updateTime_) timerSpace_.stop();
  }
  DrawDate();
}

void SDateBox::paintEvent(QPaintEvent*)
{
  if (width() < 4 || height() < 4) return;
  QPainter p(this);
  if (BorderStyle() == 1) DrawFrame(p);
}

// ---- persistence ----

bool SDateBox::ReadOwnProperty(const PropertyBag& bag, const QString& key)
{
  auto read = [&](const Variant& def) { return bag.ReadProperty(key, def); };
  if (key == u"BackStyle") backStyle_ = read(Variant(int32_t(2))).toLong();
  else if (key == u"CtlSplit") ctlSplit_ = read(Variant("60,60,60")).toString();
  else if (key == u"LabelWidth") labelWidth_ = read(Variant(int16_t(20))).toInt16();
  else if (key == u"DateType") dateType_ = read(Variant("＿年＿月＿日")).toString();
  else if (key == u"ShowLabel") showLabel_ = read(Variant(true)).toBool();
  else if (key == u"ToolTipText") toolTipText_ = read(Variant(QString())).toString();
  else if (key == u"DateStyle") dateStyle_ = read(Variant(int32_t(3))).toLong();
  else if (key == u"FormatStr") formatStr_ = read(Variant("yyyy年MM月dd日")).toString();
  else if (key == u"UpdateTime") updateTime_ = read(Variant(false)).toBool();
  else if (key == u"LabelStyle") labelStyle_ = read(Variant("年月日")).toString();
  else if (key == u"SystemTime") systemTime_ = read(Variant(false)).toBool();
  else if (key == u"PrtChrSpace") prtChrSpace_ = read(Variant("60,60,60")).toString();
  else if (key == u"DropDownButton") dropDownButton_ = read(Variant(false)).toBool();
  else if (key == u"UpDownButton") upDownButton_ = read(Variant(false)).toBool();
  else if (key == u"ForeColor") {
    ReadCommonProperty(bag, key);
    faceTextColor_ = ToQColor(ForeColor());
  } else return false;
  return true;
}

bool SDateBox::WriteOwnProperty(PropertyBag& bag, const QString& key) const
{
  auto write = [&](const Variant& value, const Variant& def) { bag.WriteProperty(key, value, def); };
  if (key == u"BackStyle") write(Variant(backStyle_), Variant(int32_t(2)));
  else if (key == u"CtlSplit") write(Variant(ctlSplit_), Variant("60,60,60"));
  else if (key == u"LabelWidth") write(Variant(labelWidth_), Variant(int16_t(20)));
  else if (key == u"DateType") write(Variant(dateType_), Variant("＿年＿月＿日"));
  else if (key == u"ShowLabel") write(Variant(showLabel_), Variant(true));
  else if (key == u"ToolTipText") write(Variant(toolTipText_), Variant(QString()));
  else if (key == u"DateStyle") write(Variant(dateStyle_), Variant(int32_t(3)));
  else if (key == u"FormatStr") write(Variant(formatStr_), Variant("yyyy年MM月dd日"));
  else if (key == u"UpdateTime") write(Variant(updateTime_), Variant(false));
  else if (key == u"LabelStyle") write(Variant(labelStyle_), Variant("年月日"));
  else if (key == u"SystemTime") write(Variant(systemTime_), Variant(false));
  else if (key == u"PrtChrSpace") write(Variant(prtChrSpace_), Variant("60,60,60"));
  else if (key == u"DropDownButton") write(Variant(dropDownButton_), Variant(false));
  else if (key == u"UpDownButton") write(Variant(upDownButton_), Variant(false));
  else return false;
  return true;
}

}  // namespace elements
