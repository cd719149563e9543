/*
 * Expresses text, caret and selection as plain strings and numbers on top of a QTextEdit. The
 * getters read the widget's cursor; the setters change a copy of it, which takes effect once
 * setTextCursor hands it back. Loading and saving pass through RtfToText and TextToRtf.
 */
#include "platform/ui/rich_text_box.h"

#include <QFile>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "platform/data/held_files.h"
#include "platform/ui/rtf_text.h"

namespace ui {

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  QFont font(QStringLiteral("宋体"));
  font.setPointSizeF(10.5);
  setFont(font);
  document()->setDefaultFont(font);
}

QString RichTextBox::Text() const { return toPlainText(); }

void RichTextBox::SetText(const QString& text) { setPlainText(text); }

int RichTextBox::SelStart() const { return textCursor().selectionStart(); }

void RichTextBox::SetSelStart(int position) {
  QTextCursor c = textCursor();
  c.setPosition(std::clamp(position, 0, int(toPlainText().size())));
  setTextCursor(c);
}

int RichTextBox::SelLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }

void RichTextBox::SetSelLength(int length) {
  QTextCursor c = textCursor();
  const int start = c.selectionStart();
  c.setPosition(start);
  // The anchor stays at the old selection start while the position moves, clamped to the text:
  // start 3 with length 100 in a text of 5 characters selects 2.
  c.setPosition(std::clamp(start + length, 0, int(toPlainText().size())), QTextCursor::KeepAnchor);
  setTextCursor(c);
}

QString RichTextBox::SelText() const {
  // QTextCursor marks line ends inside a selection as U+2029.
  return textCursor().selectedText().replace(QChar(0x2029), QLatin1Char('\n'));
}

void RichTextBox::SetSelText(const QString& text) {
  QTextCursor c = textCursor();
  c.insertText(text);
  setTextCursor(c);
}

bool RichTextBox::LoadFile(const QString& path) {
  const auto bytes = data::ReadUnheldFile(path);
  if (!bytes) return false;
  const auto text = RtfToText(*bytes);
  if (!text) return false;
  SetText(*text);
  return true;
}

bool RichTextBox::SaveFile(const QString& path) const {
  if (data::IsHeldFile(path)) return false;
  // QSaveFile writes to a temporary file and replaces the target in commit(), which also returns
  // false after a failed write, so the old file survives an error.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(TextToRtf(Text()));
  return file.commit();
}

}  // namespace ui
