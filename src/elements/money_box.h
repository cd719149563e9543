#pragma once
// SMoney, the money element ("金额明细"): an amount one character per box under a row of unit
// captions, typed digit by digit, calculator fashion, with a blinking caret under the box that
// takes the next digit. It can also show a limit mark (the money sign alone in one box).

#include "elements/amount_typing.h"
#include "elements/boxes_left_empty.h"
#include "elements/element.h"
#include "platform/automation/typed_numbers.h"

namespace elements {

class PaintPanel;

class SMoney : public Element, public LeftEmptyBoxes {
  Q_OBJECT

 public:
  explicit SMoney(QWidget* parent = nullptr);
  ~SMoney() override;

  QString ClassName() const override { return QStringLiteral("SMoney"); }
  QStringList DeclaredEvents() const override;
  QStringList PropertyKeys() const override;

  void SetValue(const QString& value) override;
  void SetForeColor(OleColor color) override;
  void Refresh() override;

  int16_t max() const { return max_; }
  void Setmax(int16_t position);
  int16_t min() const { return min_; }
  void Setmin(int16_t position);
  QString MoneySign() const { return moneySign_; }
  void SetMoneySign(const QString& sign);
  bool Negative() const { return negative_; }
  void SetNegative(bool negative);
  bool ZeroStyle() const { return zeroStyle_; }
  void SetZeroStyle(bool zeroStyle);
  int16_t Quota() const { return quota_; }
  void SetQuota(int16_t position);
  int16_t FixHeight() const { return fixHeight_; }
  void SetFixHeight(int16_t pixels);
  bool FixRow() const { return fixRow_; }
  void SetFixRow(bool show);
  int32_t BackStyle() const { return backStyle_; }
  void SetBackStyle(int32_t style);

  // Instance state, for hosts and tests.
  int16_t CaretBox() const { return caretBox_; }
  int16_t CellWidth() const { return cellWidth_; }
  bool Editing() const;
  QWidget* PicSource() const;
  // The typing the boxes could not show as typed ("12.341" in boxes down to 分), held until the
  // focus leaves, where it is refused; empty when the boxes hold all that was typed.
  QString HeldTyping() const { return typing_.Held(); }
  std::optional<AmountBoxes> TypedAmountBoxes(int row, int col) const override;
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
  int BoxCount() const { return min_ - max_ + 1; }
  bool Interactive() const;  // fill-in, enabled, not read-only, no limit mark
  void Render();             // raises Resize, lays the panel out and repaints
  void UpdateCellWidth();
  void PaintPanelContents(QPainter& p);
  void PanelKey(QKeyEvent* event);
  void KeyDownAction(int key);
  void KeyPressAction(QChar c);
  void MoveCaret(int box);
  void StopEdit();
  // Starts (or goes on with) the edit with the caret at the box under x (twips).
  void BeginEdit(float x);
  // The middle of the box an edit starts in when no box holds a digit: 元's, else the last.
  float StartX() const;
  void LayOut(const QString& value);  // the value into the boxes (SetValue in the fill-in state)
  // Whether what was typed is refused as the focus leaves: the message is said, the typing and
  // the focus stay.
  bool RefuseHeldTyping();

  PaintPanel* picSource_;
  QTimer cursorTimer_;

  int16_t max_ = 1;
  int16_t min_ = 11;
  QString moneySign_ = QStringLiteral("￥");
  bool negative_ = false;
  bool zeroStyle_ = false;
  int16_t quota_ = 0;
  int16_t fixHeight_ = 15;
  bool fixRow_ = true;
  int32_t backStyle_ = 2;

  int16_t caretBox_ = 0;
  int16_t cellWidth_ = 0;
  bool caretVisible_ = false;
  QString editStart_;  // the boxes when the edit began, the sign blanked out
  bool negativeAtStart_ = false;
  AmountTyping typing_;
  QString leftEmptyFor_;  // the amount the boxes were last left empty for, said once
  QColor panelTextColor_;
};

}  // namespace elements
