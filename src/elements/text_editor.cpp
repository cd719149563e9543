#include "elements/text_editor.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

namespace elements {

TextEditor::TextEditor(QWidget* parent) : QTextEdit(parent) {
  setFrameShape(QFrame::NoFrame);
  setAcceptRichText(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  document()->setDocumentMargin(0);
  setTabChangesFocus(true);
  connect(document(), &QTextDocument::contentsChange, this, &TextEditor::ContentsChange);
}

QString TextEditor::text() const { return mask_.isEmpty() ? toPlainText() : real_; }

void TextEditor::setText(const QString& text) {
  // A new text comes with a new root frame; its margins place the text and narrow the lines, so
  // they are kept, and the change is announced once they are back: whoever fits the text then
  // measures it as it will show.
  const QTextFrameFormat frame = document()->rootFrame()->frameFormat();
  const bool blocked = blockSignals(true);
  if (mask_.isEmpty()) {
    setPlainText(text);
  } else {
    real_ = text;
    masking_ = true;
    setPlainText(QString(text.size(), mask_[0]));
    masking_ = false;
  }
  setTextMargins(int(frame.leftMargin()), int(frame.topMargin()));
  ApplyAlignment();
  blockSignals(blocked);
  if (!blocked) emit textChanged();
}

void TextEditor::setAlignmentCode(int code) {
  alignment_ = code;
  ApplyAlignment();
}

void TextEditor::ApplyAlignment() {
  Qt::Alignment a = alignment_ == 1 ? Qt::AlignRight : alignment_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  QTextOption option = document()->defaultTextOption();
  if (option.alignment() != a) {
    option.setAlignment(a);
    document()->setDefaultTextOption(option);
  }
}

void TextEditor::setPasswordChar(const QString& mask) {
  const QString typed = text();
  mask_ = mask.left(1);
  setUndoRedoEnabled(mask_.isEmpty());
  setText(typed);
}

void TextEditor::setMaxLength(int length) { maxLength_ = qMax(length, 0); }

void TextEditor::setCaretPosition(int position) {
  QTextCursor c = textCursor();
  c.setPosition(qBound(0, position, int(toPlainText().size())));
  setTextCursor(c);
}

int TextEditor::lineCount() const {
  document()->setTextWidth(width());
  document()->documentLayout()->documentSize();  // lays the whole text out
  int lines = 0;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
    lines += b.layout() ? qMax(b.layout()->lineCount(), 1) : 1;
  return lines;
}

void TextEditor::setTextMargins(int left, int top) {
  QTextFrameFormat f = document()->rootFrame()->frameFormat();
  if (f.leftMargin() == left && f.topMargin() == top) return;
  f.setLeftMargin(left);
  f.setTopMargin(top);
  const bool blocked = document()->blockSignals(true);
  document()->rootFrame()->setFrameFormat(f);
  document()->blockSignals(blocked);
  document()->markContentsDirty(0, document()->characterCount());
}

int TextEditor::textTop() const { return int(document()->rootFrame()->frameFormat().topMargin()); }

void TextEditor::setTextColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Text, color);
  setPalette(p);
}

void TextEditor::setBaseColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Base, color);
  setPalette(p);
}

// Keeps the typed text while the document shows mask characters.
void TextEditor::ContentsChange(int position, int removed, int added) {
  if (mask_.isEmpty() || masking_) return;
  QString inserted;
  for (int i = position; i < position + added; ++i) {
    const QChar c = document()->characterAt(i);
    inserted += c == QChar::ParagraphSeparator ? QChar(u'\n') : c;
  }
  if (removed == added && inserted == QString(added, mask_[0])) return;  // a format change only
  real_.replace(position, removed, inserted);
  masking_ = true;
  QTextCursor c(document());
  c.setPosition(position);
  c.setPosition(position + added, QTextCursor::KeepAnchor);
  c.insertText(QString(added, mask_[0]));
  masking_ = false;
}

int TextEditor::RoomFor(int length) const {
  if (maxLength_ <= 0) return length;
  const int selected = int(textCursor().selectedText().size());
  return qBound(0, maxLength_ - int(text().size()) + selected, length);
}

void TextEditor::keyPressEvent(QKeyEvent* event) {
  if (keyDownHook && !keyDownHook(event)) return;
  int32_t ascii = 0;
  switch (event->key()) {
    case Qt::Key_Backspace: ascii = 8; break;
    case Qt::Key_Return: case Qt::Key_Enter: ascii = 13; break;
    default:
      if (!event->text().isEmpty() && event->text()[0].isPrint() &&
          !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        ascii = event->text()[0].unicode();
  }
  if (ascii) {
    if (keyFilter && !keyFilter(ascii)) return;
    if (ascii != 8 && RoomFor(1) < 1) return;
  }
  QTextEdit::keyPressEvent(event);
}

void TextEditor::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (!commit.isEmpty()) {
    bool accepted = RoomFor(int(commit.size())) == commit.size();
    for (QChar c : commit)
      if (accepted && keyFilter) accepted = keyFilter(c.unicode());
    if (!accepted) {
      QInputMethodEvent none;
      QTextEdit::inputMethodEvent(&none);
      return;
    }
  }
  QTextEdit::inputMethodEvent(event);
}

void TextEditor::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) return;
  const QString text = source->text();
  insertPlainText(text.left(RoomFor(int(text.size()))));
}

void TextEditor::focusInEvent(QFocusEvent* event) {
  QTextEdit::focusInEvent(event);
  emit focusEntered();
}

void TextEditor::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  emit focusLeft();
}

}  // namespace elements
