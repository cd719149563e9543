#include "frame/key_stroke.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace frame {

namespace {

Qt::Key QtKeyOf(int32_t key) {
  switch (key) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    default: return Qt::Key(QChar(char16_t(key & 0xFF)).toUpper().unicode());
  }
}

}  // namespace

void SendKeyStroke(int32_t key, bool release) {
  QWidget* target = QApplication::focusWidget();
  if (target) {
    const QString text = key >= 32 && key < 256 ? QString(QChar(char16_t(key))) : QString();
    QKeyEvent event(release ? QEvent::KeyRelease : QEvent::KeyPress, QtKeyOf(key), Qt::NoModifier, text);
    QApplication::sendEvent(target, &event);
  }
  QApplication::processEvents();
}

}  // namespace frame
