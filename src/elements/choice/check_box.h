#pragma once
// SCheckBox, the check box element ("检查框"): a framed box showing one mark character per state;
// each accepted click in fill-in state steps the state on through two or three states.

#include "elements/element.h"

namespace elements {

class SCheckBox : public Element {
  Q_OBJECT

 public:
  explicit SCheckBox(QWidget* parent = nullptr);
  ~SCheckBox() override;

  QString ClassName() const override { return QStringLiteral("SCheckBox"); }
  QStringList DeclaredEvents() const override;
  QStringList PropertyKeys() const override;

  // Stores the state code, shows its mark and repaints; raises no event. A value that is neither
  // empty nor a number raises 13 after it is stored, leaving the mark as it was.
  void SetValue(const QString& value) override;
  void SetForeColor(OleColor color) override;
  void SetFont(const QFont& font) override;
  void Refresh() override;

  int32_t BackStyle() const { return backStyle_; }
  void SetBackStyle(int32_t style);
  QString CtlStyle() const { return ctlStyle_; }
  void SetCtlStyle(const QString& style);
  QString GroupString() const { return groupString_; }
  void SetGroupString(const QString& group);

  QWidget* MarkArea() const;

 protected:
  const automation::MemberTableBase* KindMembers() const override;
  bool HasCommonMember(const QString& name) const override;
  bool ReadOwnProperty(const PropertyBag& bag, const QString& key) override;
  bool WriteOwnProperty(PropertyBag& bag, const QString& key) const override;

  void MouseMoveHandler(int16_t button, int16_t shift, float x, float y) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void OnEnterFocus() override;
  void OnExitFocus() override;
  void HoverTick(bool inside, const QPoint& cursor) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class MarkSurface;
  void ClickMarkArea();
  void PlaceMarkArea();

  MarkSurface* markArea_;
  int32_t backStyle_ = 0;
  QString ctlStyle_ = QStringLiteral("空√");
  QString groupString_;
  OleColor markColor_;       // the disabled look greys it until ForeColor is assigned again
  bool pressedOnMark_ = false;
};

}  // namespace elements
