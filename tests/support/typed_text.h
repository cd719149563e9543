#pragma once
// Typing for widget tests: text that QTest's key tables do not know (Chinese characters) reaches
// a widget as a key press and release per character, as an input method delivers it.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>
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

// One step of a clerk's at the keyboard: text typed (one key a character) or a key with the
// modifiers held; PressStep sends it to the widget with the keyboard focus then.
struct KeyStep {
    const char* typed = nullptr;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers held = Qt::NoModifier;
};
inline KeyStep Typed(const char* text) { return {text}; }
inline KeyStep Key(Qt::Key key, Qt::KeyboardModifiers held = Qt::NoModifier) { return {nullptr, key, held}; }

inline void PressStep(const KeyStep& step)
{
    if (step.typed) TypeText(QApplication::focusWidget(), QString::fromUtf8(step.typed));
    else QTest::keyClick(QApplication::focusWidget(), step.key, step.held);
}

// A clerk types over a box: a click into it, Ctrl+A, Delete and the keys of the text (none leaves
// the box emptied).
inline void TypeOver(QLineEdit* box, const QString& text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    TypeText(box, text);
}

}  // namespace test_support
