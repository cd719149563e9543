#pragma once
// The text box's inner editor (Text1): a multi-line, wrapping Qt edit with read-only, horizontal
// alignment, a password character, a maximum length, a top margin for vertical placement and a
// filter that may refuse typed characters.

#include <QTextEdit>
#include <functional>

namespace elements {

class TextEditor : public QTextEdit {
  Q_OBJECT

 public:
  explicit TextEditor(QWidget* parent = nullptr);

  // The text as typed (not the mask characters).
  QString text() const;
  void setText(const QString& text);

  // 0 left, 1 right, 2 centre.
  void setAlignmentCode(int code);
  int alignmentCode() const { return alignment_; }
  // Empty: no mask; otherwise every character shows as the first character of `mask`.
  void setPasswordChar(const QString& mask);
  QString passwordChar() const { return mask_; }
  // 0: no limit. Limits typing and pasting, not setText.
  void setMaxLength(int length);
  int maxLength() const { return maxLength_; }

  int caretPosition() const { return textCursor().position(); }
  void setCaretPosition(int position);
  // Lines the text wraps into at the current width and font.
  int lineCount() const;
  // Places the text `top` pixels below the edit's top edge and `left` pixels in from its left.
  void setTextMargins(int left, int top);
  int textTop() const;

  void setTextColor(const QColor& color);
  void setBaseColor(const QColor& color);

  // Called with each typed character code (8 Backspace, 13 Enter); false refuses the key.
  std::function<bool(int32_t keyAscii)> keyFilter;
  // Called with every key going down; returning false swallows the key (KeyCode set to 0).
  std::function<bool(QKeyEvent* event)> keyDownHook;

 signals:
  void focusEntered();
  void focusLeft();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void ContentsChange(int position, int removed, int added);
  int RoomFor(int length) const;
  void ApplyAlignment();

  QString mask_;
  QString real_;  // the typed text while a password character is set
  bool masking_ = false;
  int maxLength_ = 0;
  int alignment_ = 0;
};

}  // namespace elements
