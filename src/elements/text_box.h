#pragma once
// STextBox, the text box element ("编辑框"): a framed editor that shows its Value formatted,
// shrinks long text to fit, places it vertically, filters keys by the value's kind and an input
// pattern, checks numbers when the user leaves it, and can show a grey tip, a password mask and
// a save button. Also the plain input box of several dialogs.

#include "elements/element.h"
#include "elements/value_format.h"

#include <optional>

class QLabel;
class QToolButton;

namespace elements {

class TextEditor;

class STextBox : public Element {
  Q_OBJECT

 public:
  explicit STextBox(QWidget* parent = nullptr);
  ~STextBox() override;

  QString ClassName() const override { return QStringLiteral("STextBox"); }
  QStringList DeclaredEvents() const override;
  QStringList PropertyKeys() const override;

  // Common members with an effect of their own.
  void SetValue(const QString& value) override;
  QString Text() const override;
  void SetText(const QString& text) override;
  void SetEnabled(bool enabled) override;
  void SetReadOnly(bool readOnly) override;
  void SetFont(const QFont& font) override;
  void Refresh() override;

  int32_t FormatType() const { return format_.FormatType; }
  void SetFormatType(int32_t code);
  QString FormatStr() const { return format_.FormatStr; }
  void SetFormatStr(const QString& pattern);
  QString ProFix() const { return format_.ProFix; }
  void SetProFix(const QString& prefix);
  bool ZeroStyle() const { return format_.ZeroStyle; }
  void SetZeroStyle(bool zeroStyle);
  QString DataVail() const { return dataVail_; }
  void SetDataVail(const QString& pattern);
  int32_t TextStyle() const { return textStyle_; }
  void SetTextStyle(int32_t style);
  int32_t AlignHorizontal() const;
  void SetAlignHorizontal(int32_t align);
  int32_t AlignVertical() const { return alignVertical_; }
  void SetAlignVertical(int32_t align);
  OleColor FocusColor() const { return focusColor_; }
  void SetFocusColor(OleColor color);
  QString TipText() const { return tipText_; }
  void SetTipText(const QString& tip);
  QString PasswordChar() const;
  void SetPasswordChar(const QString& mask);
  int32_t MaxLength() const;
  void SetMaxLength(int32_t length);
  int16_t SaveImage() const { return saveImage_; }
  void SetSaveImage(int16_t mode);
  int16_t EditStyle() const { return editStyle_; }
  void SetEditStyle(int16_t style);

  // Whether `s` matches the regular expression anywhere (case-sensitive).
  static bool bTest(const QString& s, const QString& pattern);

  // Inner parts, for hosts that place the element and for tests. The editor comes fitted: a fit
  // put off while the box was hidden is done first.
  TextEditor* Text1();
  QWidget* SavePic() const;
  // The font size the fit step starts from (the assigned font's size in whole points).
  int BaseFontSize() const { return baseFontSize_; }
  bool TipShown() const { return tipShown_; }

 protected:
  const automation::MemberTableBase* KindMembers() const override;
  bool ReadOwnProperty(const PropertyBag& bag, const QString& key) override;
  bool WriteOwnProperty(PropertyBag& bag, const QString& key) const override;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void MouseMoveHandler(int16_t button, int16_t shift, float x, float y) override;
  void OnEnterFocus() override;
  void OnExitFocus() override;
  bool HoverHeld() const override { return focusFlag_; }

 private:
  void Layout();          // the layout step (UserControl_Resize)
  void FitAndAlign();     // the fit-and-align step (Text1_Change)
  void Fit();             // its layout: the font shrunk to the box, the lines placed
  // Formats Value into the editor; false when the formatting rejected it (said, the focus back in
  // the editor).
  bool FormatValue();
  bool SetValueFormatted(const QString& value);
  // The formatted value into the editor, or held while the box is hidden.
  void ShowValueText(const QString& text);
  void PutHeldText();
  void EditorGotFocus();
  void EditorLostFocus();
  void SaveClicked();
  // The message that refuses what the clerk typed: no number in a box of numbers, or what the
  // host's rule refuses; nothing when it is taken.
  std::optional<QString> TypedRefusal(const QString& typed) const;
  // Says why, holds the typing and takes the focus back into the editor.
  void RefuseTyped(const QString& message);
  bool FilterKey(int32_t keyAscii);
  bool EditorKeyDown(QKeyEvent* event);
  void ShowTip();
  void HideTip();
  bool NumericKind() const;

  TextEditor* text1_;
  QToolButton* savePic_;
  QLabel* picSave_;
  QTimer timerRefresh_;

  FormatSettings format_;
  QString dataVail_;
  int32_t textStyle_ = 0;
  int32_t alignVertical_ = 2;
  OleColor focusColor_ = kWhite;
  QString tipText_;
  int16_t saveImage_ = 0;
  int16_t editStyle_ = 0;

  int baseFontSize_ = 0;
  bool focusFlag_ = false;
  bool tipShown_ = false;
  bool tipDismissed_ = false;  // a value was put in since the prompt was set
  bool fitting_ = false;
  bool fitPending_ = false;  // the text changed while the box was hidden; fitted when shown or looked at
  std::optional<QString> heldText_;  // a hidden box's text not yet in the editor (put there by Fit)
};

}  // namespace elements
