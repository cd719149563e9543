#pragma once
// The plain controls a template shows besides its elements: a line ("直线"), a rectangle
// ("矩形") and a push button ("按钮"). Like elements they are automation objects whose members
// the builder and scripts reach by name: Name, Visible, Left, Top, Width, Height and Move for
// all; X1, Y1, X2, Y2 for the line; BorderStyle (0 none, 1 solid, 2 dash, 3 dot, 4 dash-dot,
// 5 dash-dot-dot), BorderWidth (pixels) and BorderColor (BGR) for line and rectangle; Caption,
// TextImageRelation (1 picture above the text, 3 picture left of it), Picture and Enabled for
// the button. Lines and rectangles take no mouse input and raise no events; the button raises
// Click, MouseDown, MouseMove and MouseUp (Button, Shift, X, Y in twips).

#include <QImage>
#include <QWidget>

#include "platform/automation/member_table.h"
#include "platform/automation/object.h"

class QToolButton;

namespace template_controls {

class PlainControl : public QWidget, public automation::Object {
public:
  explicit PlainControl(QWidget* parent);
  automation::Variant Invoke(const QString& member, automation::InvokeKind kind,
                             std::span<automation::Variant> args) override;

protected:
  // The kind's own members; the common ones are looked up after them.
  virtual const automation::MemberTableBase& KindMembers() const = 0;
};

// Line and rectangle share their frame settings.
class FramedControl : public PlainControl {
public:
  using PlainControl::PlainControl;
  automation::Variant Invoke(const QString& member, automation::InvokeKind kind,
                             std::span<automation::Variant> args) override;
  int32_t BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int32_t style);
  int32_t BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int32_t width);
  int32_t BorderColor() const { return borderColor_; }
  void SetBorderColor(int32_t color);

protected:
  QPen Pen() const;
  // The frame settings changed: repaint (a line also grows with its width).
  virtual void FrameChanged() { update(); }
  static const automation::Members<FramedControl>& FrameMembers();

private:
  int32_t borderStyle_ = 1;
  int32_t borderWidth_ = 1;
  int32_t borderColor_ = 0;
};

class LineControl : public FramedControl {
public:
  explicit LineControl(QWidget* parent);
  QString TypeName() const override { return QStringLiteral("Line"); }
  double X1() const { return x1_; }
  double Y1() const { return y1_; }
  double X2() const { return x2_; }
  double Y2() const { return y2_; }
  // End points in the container's pixels.
  void SetPoints(double x1, double y1, double x2, double y2);

protected:
  const automation::MemberTableBase& KindMembers() const override;
  void paintEvent(QPaintEvent*) override;
  void FrameChanged() override { Place(); }

private:
  void Place();
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

class ShapeControl : public FramedControl {
public:
  explicit ShapeControl(QWidget* parent);
  QString TypeName() const override { return QStringLiteral("Shape"); }

protected:
  const automation::MemberTableBase& KindMembers() const override;
  void paintEvent(QPaintEvent*) override;
};

class PushButtonControl : public PlainControl {
public:
  explicit PushButtonControl(QWidget* parent);
  QString TypeName() const override { return QStringLiteral("PushButton"); }
  QString Caption() const;
  void SetCaption(const QString& caption);
  int32_t TextImageRelation() const { return relation_; }
  void SetTextImageRelation(int32_t relation);
  QImage Picture() const { return picture_; }
  void SetPicture(const QImage& picture);
  QToolButton* Button() const { return button_; }

protected:
  const automation::MemberTableBase& KindMembers() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent*) override;

private:
  QToolButton* button_;
  int32_t relation_ = 3;
  QImage picture_;
};

}  // namespace template_controls
