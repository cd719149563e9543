#pragma once
// SSpace, the character-box element ("间隔框"): a row of pre-printed boxes filled one character
// per box. CtlStyle 0 money boxes in capital numerals with unit captions and a prefix mark,
// 1 ID-number cells in one frame, 2 postcode boxes, 3 custom-code boxes (any character).
// The painting is in character_box_renderer.cpp.

#include "elements/amount_typing.h"
#include "elements/boxes_left_empty.h"
#include "elements/element.h"

namespace elements {

class PaintPanel;

class SSpace : public Element, public LeftEmptyBoxes {
  Q_OBJECT

 public:
  enum Style : int32_t { MoneyBoxes = 0, IdCells = 1, PostcodeBoxes = 2, CodeBoxes = 3 };

  explicit SSpace(QWidget* parent = nullptr);
  ~SSpace() override;

  QString ClassName() const override { return QStringLiteral("SSpace"); }
  QStringList DeclaredEvents() const override;
  QStringList PropertyKeys() const override;

  void SetValue(const QString& value) override;
  void SetForeColor(OleColor color) override;
  void SetFont(const QFont& font) override;
  void Refresh() override;

  int32_t CtlStyle() const { return ctlStyle_; }
  void SetCtlStyle(int32_t style);
  int16_t NumberCount() const { return numberCount_; }
  void SetNumberCount(int16_t count);
  int16_t max() const { return max_; }
  void Setmax(int16_t position);
  int16_t min() const { return min_; }
  void Setmin(int16_t position);
  QString ProFix() const { return proFix_; }
  void SetProFix(const QString& mark);
  bool Seal() const { return seal_; }
  void SetSeal(bool seal);
  bool ShowLabel() const { return showLabel_; }
  void SetShowLabel(bool show);
  int16_t LabelWidth() const { return labelWidth_; }
  void SetLabelWidth(int16_t pixels);
  bool Negative() const { return negative_; }
  void SetNegative(bool negative);
  int16_t FixHeight() const { return 0; }
  void SetFixHeight(int16_t) { PropertyChanged("FixHeight"); }
  int32_t BackStyle() const { return backStyle_; }
  void SetBackStyle(int32_t style);

  // Instance state, for hosts and tests.
  int16_t CaretBox() const { return caretBox_; }
  int16_t CellWidth() const { return cellWidth_; }
  int CaretImageLeft() const { return caretLeft_; }  // twips, in the drawing surface
  bool Editing() const;
  QWidget* PicSource() const;
  int BoxCount() const;
  std::optional<AmountBoxes> TypedAmountBoxes(int row, int col) const override;
  // What was typed into money boxes that they could not take as typed, held until it is refused.
  QString HeldTyping() const { return typing_.Held(); }
  // What the boxes are called where an amount they cannot show is said (LeftEmptyText).
  static const QString kBoxesWord;
  QString LeftEmptyFor() const override { return Value().isEmpty() ? leftEmptyFor_ : QString(); }

 protected:
  const automation::MemberTableBase* KindMembers() const override;
  bool ReadOwnProperty(const PropertyBag& bag, const QString& key) override;
  bool WriteOwnProperty(PropertyBag& bag, const QString& key) const override;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void MouseDownHandler(int16_t button, int16_t shift, float x, float y) override;
  void MouseMoveHandler(int16_t button, int16_t shift, float x, float y) override;
  void OnEnterFocus() override;
  void OnExitFocus() override;
  void HoverTick(bool inside, const QPoint& cursor) override;

 private:
  bool Editable() const;
  void LayOutMoney(const QString& s);
  void Render();  // raises Resize, places the surface, works out CellWidth, repaints
  void PlaceSurface();
  void UpdateCellWidth();
  void PaintSurface(QPainter& p);
  void PaintMoneyRow(QPainter& p, const QColor& line);
  void PaintCircledCross(QPainter& p, int box, int right);
  void PanelKey(QKeyEvent* event);
  void KeyDownAction(int key);
  void KeyPressAction(QChar c);
  int Pitch() const;  // twips from one box to the next
  void SetCaret(int box, int leftTwips);
  void SetMoneyCaret(int position);  // money boxes: the caret under the box of a digit position
  void MoneyKey(QChar c);
  // Whether money typing is refused as the focus leaves: said, the typing and the focus kept.
  bool RefuseHeldTyping();

  PaintPanel* picSource_;
  QTimer cursorTimer_;

  int32_t ctlStyle_ = MoneyBoxes;
  int16_t numberCount_ = 6;
  int16_t max_ = 5;
  int16_t min_ = 11;
  QString proFix_ = QStringLiteral("×");
  bool seal_ = true;
  bool showLabel_ = true;
  int16_t labelWidth_ = 20;
  bool negative_ = false;
  int32_t backStyle_ = 2;

  int16_t caretBox_ = 0;
  int16_t cellWidth_ = 0;
  int caretLeft_ = 0;
  bool caretVisible_ = false;
  bool typed_ = false;  // a key changed the boxes during this edit
  // The last box took a character typed since the caret was put there: typing on stops there.
  bool lastBoxTyped_ = false;
  QString leftEmptyFor_;  // the amount the money boxes were last left empty for, said once
  AmountTyping typing_;
  QColor surfaceTextColor_;
  QString fontName_;
  double fontSize_ = 9;
};

}  // namespace elements
