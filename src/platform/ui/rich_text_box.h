#pragma once
// The rich text box of the formula and script editor: plain text in 宋体 10.5 pt with a caret
// and a selection counted in characters, loaded from and saved to RTF files.

#include <QTextEdit>

namespace ui {

class RichTextBox : public QTextEdit {
public:
  explicit RichTextBox(QWidget* parent = nullptr);

  QString Text() const;
  void SetText(const QString& text);
  int SelStart() const;              // the caret
  void SetSelStart(int position);    // puts the caret there, nothing selected
  int SelLength() const;
  void SetSelLength(int length);     // selects from SelStart on
  QString SelText() const;
  void SetSelText(const QString& text);  // replaces the selection (inserts at the caret)

  // Replace the whole text from an RTF file / write it as one; false when the file cannot be read
  // or written or holds no RTF (the text then stays as it was).
  bool LoadFile(const QString& path);
  bool SaveFile(const QString& path) const;
};

}  // namespace ui
