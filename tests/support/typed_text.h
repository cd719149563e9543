#pragma once
// Typing for widget tests: text that QTest's key tables do not know (Chinese characters) reaches
// a widget as a key press and release per character, as an input method delivers it.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace test_support {

inline void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

}  // namespace test_support
