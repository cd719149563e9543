/*
 * Implements lines, rectangles and push buttons that are both Qt widgets and automation objects,
 * so members can be read, set and called by name. A name is looked up in the control's own table
 * first, then for lines and rectangles in the frame table, and last in the common one. Changes to
 * the frame settings pass through FrameChanged, which repaints a rectangle but recomputes a line's
 * widget box as well. The button wraps a QToolButton that fills it, and turns that child's mouse
 * input and clicked signal into automation events.
 */
#include "template/controls/plain_controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <cmath>

#include "elements/element.h"
#include "elements/ole_color.h"
#include "elements/picture/picture_object.h"
#include "platform/automation/error.h"
#include "platform/graphics/units.h"

namespace template_controls {

using automation::Variant;

namespace {

// Positions and sizes are pixels, read as doubles and rounded to whole pixels when set. Visible
// reads isVisibleTo the parent, so a control that is itself shown still answers true while its
// container is hidden.
const automation::Members<PlainControl>& CommonMembers() {
  using C = PlainControl;
  // Built on the first call and shared by every control, so the lambdas take the control as a
  // parameter and must not capture one.
  static const auto table =
      automation::Members<PlainControl>()
          .property("Name", [](C& c) { return Variant(c.objectName()); })
          .property("Visible", [](C& c) { return Variant(c.isVisibleTo(c.parentWidget())); },
                    [](C& c, const Variant& v) { c.setVisible(v.toBool()); })
          .property("Left", [](C& c) { return Variant(double(c.x())); }, [](C& c, const Variant& v) { c.move(qRound(v.toDouble()), c.y()); })
          .property("Top", [](C& c) { return Variant(double(c.y())); }, [](C& c, const Variant& v) { c.move(c.x(), qRound(v.toDouble())); })
          .property("Width", [](C& c) { return Variant(double(c.width())); },
                    [](C& c, const Variant& v) { c.resize(qRound(v.toDouble()), c.height()); })
          .property("Height", [](C& c) { return Variant(double(c.height())); },
                    [](C& c, const Variant& v) { c.resize(c.width(), qRound(v.toDouble())); })
          .method("Move", 1, 4, [](C& c, std::span<Variant> a) {
            // An argument left out, at the end or in the middle, keeps the present value: Move
            // with 10 and 20 alone changes the position and leaves width and height.
            auto arg = [&a](size_t i, int fallback) { return a.size() > i && !a[i].isMissing() ? qRound(a[i].toDouble()) : fallback; };
            c.setGeometry(arg(0, c.x()), arg(1, c.y()), arg(2, c.width()), arg(3, c.height()));
            return Variant();
          });
  return table;
}

// 0 and any number outside 1 to 5 give no pen, so nothing is drawn.
Qt::PenStyle PenStyleOf(int32_t borderStyle) {
  switch (borderStyle) {
    case 1: return Qt::SolidLine;
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::NoPen;
  }
}

}  // namespace

PlainControl::PlainControl(QWidget* parent) : QWidget(parent) {}

// The kind's table is asked first, so a kind can replace a common member by using the same name.
Variant PlainControl::Invoke(const QString& member, automation::InvokeKind kind, std::span<Variant> args) {
  if (KindMembers().has(member)) return KindMembers().invoke(*this, member, kind, args);
  return CommonMembers().invoke(*this, member, kind, args);
}

void FramedControl::SetBorderStyle(int32_t style) {
  borderStyle_ = style;
  FrameChanged();
}
void FramedControl::SetBorderWidth(int32_t width) {
  borderWidth_ = width;
  FrameChanged();
}
void FramedControl::SetBorderColor(int32_t color) {
  borderColor_ = color;
  FrameChanged();
}

// Frame members are served here only when the kind has no member of that name; everything else
// goes on to the base, which keeps the order kind, frame, common.
Variant FramedControl::Invoke(const QString& member, automation::InvokeKind kind, std::span<Variant> args) {
  if (!KindMembers().has(member) && FrameMembers().has(member)) return FrameMembers().invoke(*this, member, kind, args);
  return PlainControl::Invoke(member, kind, args);
}

QPen FramedControl::Pen() const {
  // A width of 0 or less is drawn as 1 pixel, while BorderWidth still reads back the number that
  // was set.
  QPen pen(elements::ToQColor(borderColor_), std::max(1, borderWidth_), PenStyleOf(borderStyle_));
  // Qt's default square cap would lengthen a line by half its width at both ends; a flat cap stops
  // at the end points.
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

// Writes go through the setters rather than the fields, so that FrameChanged runs for them too.
const automation::Members<FramedControl>& FramedControl::FrameMembers() {
  using F = FramedControl;
  static const auto table =
      automation::Members<FramedControl>()
          .property("BorderStyle", [](F& f) { return Variant(f.BorderStyle()); }, [](F& f, const Variant& v) { f.SetBorderStyle(v.toLong()); })
          .property("BorderWidth", [](F& f) { return Variant(f.BorderWidth()); }, [](F& f, const Variant& v) { f.SetBorderWidth(v.toLong()); })
          .property("BorderColor", [](F& f) { return Variant(f.BorderColor()); }, [](F& f, const Variant& v) { f.SetBorderColor(v.toLong()); })
          .method("Refresh", 0, 0, [](F& f, std::span<Variant>) { f.update(); return Variant(); });
  return table;
}

// Mouse input passes through to whatever lies beneath, although the widget's box can be much
// larger than the visible line.
LineControl::LineControl(QWidget* parent) : FramedControl(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void LineControl::SetPoints(double x1, double y1, double x2, double y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  Place();
}

void LineControl::Place() {
  // The widget covers the line with room for its width; it draws in the container's pixels.
  const int pad = BorderWidth() / 2 + 1;
  // Normalized because a line may run leftwards or upwards. From (10.5, 40) to (4, 20) the box is
  // 4, 20 with size 7 by 20; at border width 3 the pad is 2, giving 2, 18 with size 11 by 24.
  const QRect box = QRectF(QPointF(x1_, y1_), QPointF(x2_, y2_)).normalized().toAlignedRect();
  setGeometry(box.adjusted(-pad, -pad, pad, pad));
  // Needed even when the geometry stays the same, as after a colour change or when the line flips
  // to the other diagonal of its box.
  update();
}

const automation::MemberTableBase& LineControl::KindMembers() const {
  using L = LineControl;
  // Each setter replaces one coordinate and hands the other three back to SetPoints, so the box is
  // recomputed after every single change.
  static const auto table = [] {
    auto t = automation::Members<LineControl>();
    t.property("X1", [](L& l) { return Variant(l.X1()); }, [](L& l, const Variant& v) { l.SetPoints(v.toDouble(), l.y1_, l.x2_, l.y2_); })
        .property("Y1", [](L& l) { return Variant(l.Y1()); }, [](L& l, const Variant& v) { l.SetPoints(l.x1_, v.toDouble(), l.x2_, l.y2_); })
        .property("X2", [](L& l) { return Variant(l.X2()); }, [](L& l, const Variant& v) { l.SetPoints(l.x1_, l.y1_, v.toDouble(), l.y2_); })
        .property("Y2", [](L& l) { return Variant(l.Y2()); }, [](L& l, const Variant& v) { l.SetPoints(l.x1_, l.y1_, l.x2_, v.toDouble()); });
    return t;
  }();
  return table;
}

void LineControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Pen());
  // The points are in the container's pixels but the painter starts at the widget's corner: with
  // the widget at 2, 18 the point 4, 20 is drawn at 2, 2.
  painter.translate(-pos());
  painter.drawLine(QPointF(x1_, y1_), QPointF(x2_, y2_));
}

ShapeControl::ShapeControl(QWidget* parent) : FramedControl(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

const automation::MemberTableBase& ShapeControl::KindMembers() const {
  static const automation::Members<ShapeControl> table;  // the frame and common members serve
  return table;
}

void ShapeControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPen pen = Pen();
  painter.setPen(pen);
  // The frame lies inside the control's box, as a shape's border does.
  const qreal inset = pen.widthF() / 2;
  // A stroke is centred on its path, so the path moves in by half the width: a pen of 4 in a box
  // 100 by 50 follows a rectangle at 2, 2 of 96 by 46.
  painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

PushButtonControl::PushButtonControl(QWidget* parent) : PlainControl(parent), button_(new QToolButton(this)) {
  button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button_->setMouseTracking(true);  // MouseMove is raised while the pointer passes over, as for every control
  // The child receives the mouse input in place of this control, so its events have to be watched
  // from here.
  button_->installEventFilter(this);
  QObject::connect(button_, &QToolButton::clicked, button_, [this] { RaiseEvent(QStringLiteral("Click")); });
}

QString PushButtonControl::Caption() const { return button_->text(); }
void PushButtonControl::SetCaption(const QString& caption) { button_->setText(caption); }

// Only 1 puts the text under the picture; any other number puts it beside, yet is kept and read
// back as given.
void PushButtonControl::SetTextImageRelation(int32_t relation) {
  relation_ = relation;
  button_->setToolButtonStyle(relation == 1 ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
}

void PushButtonControl::SetPicture(const QImage& picture) {
  // The image itself is kept so that Picture returns it as set, not a pixmap made for the icon.
  picture_ = picture;
  button_->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
}

const automation::MemberTableBase& PushButtonControl::KindMembers() const {
  using P = PushButtonControl;
  static const auto table =
      automation::Members<PushButtonControl>()
          .property("Caption", [](P& p) { return Variant(p.Caption()); }, [](P& p, const Variant& v) { p.SetCaption(v.toString()); })
          .property("TextImageRelation", [](P& p) { return Variant(p.TextImageRelation()); },
                    [](P& p, const Variant& v) { p.SetTextImageRelation(v.toLong()); })
          .objectProperty("Picture", [](P& p) { return elements::PictureVariant(p.Picture()); },
                          [](P& p, const Variant& v) {
                            // An object that yields no image clears the picture, whereas a value
                            // that is no object raises a type mismatch.
                            if (auto image = elements::PictureOf(v)) p.SetPicture(*image);
                            else if (v.isObject()) p.SetPicture(QImage());
                            else automation::RaiseError(automation::err::TypeMismatch);
                          })
          .property("Enabled", [](P& p) { return Variant(p.isEnabled()); }, [](P& p, const Variant& v) { p.setEnabled(v.toBool()); });
  return table;
}

bool PushButtonControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == button_ &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QString name = event->type() == QEvent::MouseButtonPress ? QStringLiteral("MouseDown")
                         : event->type() == QEvent::MouseMove     ? QStringLiteral("MouseMove")
                                                                  : QStringLiteral("MouseUp");
    // On release buttons() no longer holds the button just let go, so button() names it; press and
    // move report all buttons held, which may be none during a move.
    const Qt::MouseButtons buttons = event->type() == QEvent::MouseButtonRelease ? Qt::MouseButtons(mouse->button()) : mouse->buttons();
    // The child covers the whole control from its corner, so its coordinates serve as the
    // control's own.
    const graphics::Twips x = graphics::Pixels(mouse->position().x()).ToTwips();
    const graphics::Twips y = graphics::Pixels(mouse->position().y()).ToTwips();
    Variant args[] = {Variant(elements::VbButtons(buttons)), Variant(elements::VbShift(mouse->modifiers())),
                      Variant(float(x.value)), Variant(float(y.value))};
    RaiseEvent(name, args);
  }
  // The event is passed on, so the tool button still handles it; MouseUp is therefore raised
  // before the Click that the same release causes.
  return PlainControl::eventFilter(watched, event);
}

void PushButtonControl::resizeEvent(QResizeEvent*) { button_->setGeometry(rect()); }

}  // namespace template_controls
