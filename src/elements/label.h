#pragma once
// SLabel, the label element ("标签"): static text drawn onto its own surface, formatted from its
// Value, wrapped, shrunk to fit, spread character by character or rotated, in an optional border,
// transparent or opaque. The drawing is in label_renderer.cpp.

#include "elements/element.h"
#include "elements/value_format.h"

#include <QImage>

namespace elements {

class SLabel : public Element {
  Q_OBJECT

 public:
  explicit SLabel(QWidget* parent = nullptr);

  QString ClassName() const override { return QStringLiteral("SLabel"); }
  QStringList DeclaredEvents() const override;
  QStringList PropertyKeys() const override;

  void SetValue(const QString& value) override;
  void SetFont(const QFont& font) override;
  // Formats Value again into Text, which draws.
  void Refresh() override;

  int32_t FormatType() const { return format_.FormatType; }
  void SetFormatType(int32_t code);
  QString FormatStr() const { return format_.FormatStr; }
  void SetFormatStr(const QString& pattern);
  QString ProFix() const { return format_.ProFix; }
  void SetProFix(const QString& prefix);
  bool ZeroStyle() const { return format_.ZeroStyle; }
  void SetZeroStyle(bool zeroStyle);
  int32_t TextStyle() const { return textStyle_; }
  void SetTextStyle(int32_t style);
  int32_t AlignHorizontal() const { return alignHorizontal_; }
  void SetAlignHorizontal(int32_t align);
  int32_t AlignVertical() const { return alignVertical_; }
  void SetAlignVertical(int32_t align);
  int16_t ChrSpace() const { return chrSpace_; }
  void SetChrSpace(int16_t pixels);
  int16_t LineSpace() const { return lineSpace_; }
  void SetLineSpace(int16_t pixels);
  int16_t TextAngle() const { return textAngle_; }
  void SetTextAngle(int16_t degrees);
  int32_t BackStyle() const { return backStyle_; }
  void SetBackStyle(int32_t style);
  int32_t hdc() const { return hwnd(); }

  // What the last drawing did, for hosts that measure and for tests.
  struct Drawing {
    bool text = false;   // some text was drawn
    double fontSize = 0; // the surface font size used
    QPoint origin;       // the top-left of the first line or run, in pixels
  };
  const Drawing& LastDrawing() const { return drawing_; }
  int BaseFontSize() const { return baseFontSize_; }
  const QImage& Surface() const { return surface_; }

 protected:
  const automation::MemberTableBase* KindMembers() const override;
  bool HasCommonMember(const QString& name) const override;
  bool ReadOwnProperty(const PropertyBag& bag, const QString& key) override;
  bool WriteOwnProperty(PropertyBag& bag, const QString& key) const override;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FormatValue();
  void Render();  // the renderer (UserControl_Resize)
  void DrawWrapped(QPainter& p, int width, int height, int inset);
  bool DrawFitted(QPainter& p, int width, int height, int inset, bool wrapToHeight);
  void PlaceAndDraw(QPainter& p, int width, int height, int inset, int textHeight);
  void DrawSpreadCharacters(QPainter& p, int width, int inset);
  void DrawSpreadRun(QPainter& p, int width, int height, int inset);
  void DrawRotated(QPainter& p, int width, int height);

  FormatSettings format_;
  int32_t textStyle_ = 0;
  int32_t alignHorizontal_ = 0;
  int32_t alignVertical_ = 2;
  int16_t chrSpace_ = 0;
  int16_t lineSpace_ = 0;
  int16_t textAngle_ = 0;
  int32_t backStyle_ = 0;
  int baseFontSize_ = 0;

  QImage surface_;  // keeps the last drawing until the renderer runs again
  Drawing drawing_;
};

}  // namespace elements
