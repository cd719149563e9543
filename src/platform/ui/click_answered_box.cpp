#include "platform/ui/click_answered_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace ui {

namespace {

// While it lives, the keys typed into a modal box (the one the question shows) are dropped, but for
// those that move about in its text.
class KeysAnswerNothing : public QObject {
 public:
  KeysAnswerNothing() { qApp->installEventFilter(this); }
  ~KeysAnswerNothing() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride &&
        type != QEvent::Shortcut)
      return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* box = QApplication::activeModalWidget();
    if (!widget || !box || (widget != box && !box->isAncestorOf(widget))) return false;
    if (type == QEvent::Shortcut) return true;  // a button's letter (Alt+Y) clicks nothing
    if (Reads(widget, *static_cast<QKeyEvent*>(event))) return false;
    // Taken as a plain key (that then goes nowhere), a button's shortcut letter does not fire either.
    if (type == QEvent::ShortcutOverride) event->accept();
    return true;
  }

 private:
  static bool Reads(QWidget* widget, const QKeyEvent& key) {
    bool inText = false;
    for (QWidget* w = widget; w && !inText; w = w->parentWidget()) inText = qobject_cast<QPlainTextEdit*>(w) != nullptr;
    if (!inText) return false;
    if (key.matches(QKeySequence::Copy) || key.matches(QKeySequence::SelectAll)) return true;
    if (key.modifiers() & Qt::AltModifier) return false;
    switch (key.key()) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End: return true;
      default: return false;
    }
  }
};

}  // namespace

int MsgBoxAnsweredByClick(const QString& prompt, const QString& text, int buttons, const QString& title) {
  const KeysAnswerNothing keys;
  return MsgBoxWithText(prompt, text, buttons, title);
}

}  // namespace ui
