#include "elements/choice/check_box.h"

#include "elements/choice/check_box_states.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace elements {

using automation::Variant;

// The mark area PicSource: draws the mark and takes the keyboard focus.
class SCheckBox::MarkSurface : public QWidget {
 public:
  explicit MarkSurface(SCheckBox* box) : QWidget(box), box_(box)
  {
    setObjectName(QStringLiteral("PicSource"));
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  // The element has seen the event through its filter; it goes no further up.
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
  void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }

  void paintEvent(QPaintEvent*) override
  {
    if (box_->width() < 4 || box_->height() < 4) return;
    QPainter p(this);
    if (box_->BackStyle() != 0) p.fillRect(rect(), ToQColor(box_->BackColor()));
    p.setPen(ToQColor(box_->markColor_));
    p.setFont(box_->font());
    const QRect markRect(QPoint(2, 2), QPoint(width() - 3, height() - 3));
    p.drawText(markRect, Qt::AlignCenter | Qt::TextSingleLine, box_->Text());
  }

 private:
  SCheckBox* box_;
};

SCheckBox::SCheckBox(QWidget* parent)
    : Element(parent), markArea_(new MarkSurface(this)), markColor_(ForeColor())
{
  setFont(AmbientFont());
  setFocusProxy(markArea_);
  ForwardMouseEvents(markArea_);
  PlaceMarkArea();
}

SCheckBox::~SCheckBox()
{
  // The mark area goes after this object; its focus change must not reach it.
  QObject::disconnect(qApp, nullptr, this, nullptr);
}

QStringList SCheckBox::DeclaredEvents() const
{
  return {"MouseDown", "MouseMove", "MouseUp",  "Click",   "DblClick",   "CtlGotFocus", "CtlClick", "CtlLostFocus",
          "Change",    "KeyDown",   "KeyPress", "KeyUp",   "MouseEnter", "MouseLeave",  "Resize"};
}

QStringList SCheckBox::PropertyKeys() const
{
  return {"BackStyle", "BackColor", "BorderColor", "BorderStyle", "Font",     "ForeColor",    "Locked",
          "Enabled",   "ReadOnly",  "Value",       "Status",      "Text",     "CtlStyle",     "BackColor",
          "GroupString", "PrtLeft", "PrtTop",      "PrtWidth",    "PrtHeight", "PrtFont",     "PrtFontColor",
          "RunCode"};
}

const automation::MemberTableBase* SCheckBox::KindMembers() const
{
  using C = SCheckBox;
  static const auto table =
      automation::Members<SCheckBox>()
          .property("BackStyle", [](C& c) { return Variant(c.BackStyle()); },
                    [](C& c, const Variant& v) { c.SetBackStyle(v.toLong()); })
          .property("CtlStyle", [](C& c) { return Variant(c.CtlStyle()); },
                    [](C& c, const Variant& v) { c.SetCtlStyle(v.toString()); })
          .property("GroupString", [](C& c) { return Variant(c.GroupString()); },
                    [](C& c, const Variant& v) { c.SetGroupString(v.toString()); });
  return &table;
}

bool SCheckBox::HasCommonMember(const QString& name) const
{
  return name != QStringLiteral("PrtChrSpace") && name != QStringLiteral("Required");
}

QWidget* SCheckBox::MarkArea() const { return markArea_; }

void SCheckBox::SetBackStyle(int32_t style) { StoreProperty(backStyle_, style, "BackStyle"); }

void SCheckBox::SetCtlStyle(const QString& style) { StoreProperty(ctlStyle_, style, "CtlStyle"); }

void SCheckBox::SetGroupString(const QString& group) { StoreProperty(groupString_, group, "GroupString"); }

void SCheckBox::SetValue(const QString& value)
{
  Element::SetValue(value);
  SetText(MarkOfValue(value, ctlStyle_));
  Refresh();
}

void SCheckBox::SetForeColor(OleColor color)
{
  Element::SetForeColor(color);
  markColor_ = color;
  markArea_->update();
}

void SCheckBox::SetFont(const QFont& font)
{
  Element::SetFont(font);
  markArea_->update();
}

void SCheckBox::Refresh()
{
  if (!Enabled() && Status() == FillInState) markColor_ = kDisabledLineColor;
  PlaceMarkArea();
  update();
  markArea_->update();
}

void SCheckBox::PlaceMarkArea()
{
  const int inset = BorderStyle() * 2;
  markArea_->setGeometry(inset, inset, qMax(0, width() - 2 * inset), qMax(0, height() - 2 * inset));
}

void SCheckBox::resizeEvent(QResizeEvent*) { Refresh(); }

void SCheckBox::paintEvent(QPaintEvent*)
{
  if (width() < 4 || height() < 4) return;
  QPainter p(this);
  if (BackStyle() != 0) p.fillRect(rect(), ToQColor(BackColor()));
  if (BorderStyle() == 1) DrawFrame(p);
}

// ---- input ----

void SCheckBox::MouseMoveHandler(int16_t button, int16_t shift, float x, float y)
{
  Element::MouseMoveHandler(button, shift, x, y);
  if (HoverAllowed()) StartHoverFrame();
}

bool SCheckBox::eventFilter(QObject* watched, QEvent* event)
{
  const bool handled = Element::eventFilter(watched, event);
  if (watched == markArea_) {
    if (event->type() == QEvent::MouseButtonPress) {
      pressedOnMark_ = true;
    } else if (event->type() == QEvent::MouseButtonRelease && pressedOnMark_) {
      pressedOnMark_ = false;
      const auto* e = static_cast<QMouseEvent*>(event);
      if (markArea_->rect().contains(e->position().toPoint())) ClickMarkArea();
    }
  }
  return handled;
}

void SCheckBox::ClickMarkArea()
{
  if (Status() != FillInState || ReadOnly() || !Enabled()) return;
  SetValue(NextCheckValue(Value(), ctlStyle_));
  Raise("Click");
  Raise("CtlClick");
  Raise("Change");
}

void SCheckBox::OnEnterFocus() { Raise("CtlGotFocus"); }

void SCheckBox::OnExitFocus() { Raise("CtlLostFocus"); }

void SCheckBox::HoverTick(bool inside, const QPoint& cursor)
{
  if (!HoverAllowed()) return;
  Element::HoverTick(inside, cursor);
  Variant args[] = {Variant(int32_t(cursor.x())), Variant(int32_t(cursor.y()))};
  Raise(inside ? "MouseEnter" : "MouseLeave", args);
}

// ---- persistence ----

bool SCheckBox::ReadOwnProperty(const PropertyBag& bag, const QString& key)
{
  if (key == u"BackStyle") backStyle_ = bag.ReadProperty(key, Variant(int32_t(0))).toLong();
  else if (key == u"CtlStyle") ctlStyle_ = bag.ReadProperty(key, Variant(QStringLiteral("空√"))).toString();
  else if (key == u"GroupString") groupString_ = bag.ReadProperty(key, Variant(QString())).toString();
  else if (key == u"ForeColor") {
    ReadCommonProperty(bag, key);
    markColor_ = ForeColor();
  } else return false;
  return true;
}

bool SCheckBox::WriteOwnProperty(PropertyBag& bag, const QString& key) const
{
  if (key == u"BackStyle") bag.WriteProperty(key, Variant(backStyle_), Variant(int32_t(0)));
  else if (key == u"CtlStyle") bag.WriteProperty(key, Variant(ctlStyle_), Variant(QStringLiteral("空√")));
  else if (key == u"GroupString") bag.WriteProperty(key, Variant(groupString_), Variant(QString()));
  else return false;
  return true;
}

}  // namespace elements
