#pragma once
// A clerk at a spreadsheet grid in widget tests: what she types and the keys she presses go where
// the keyboard focus is at that moment, as a real keyboard sends them, and what she does after
// typing into a cell is one of the keys or clicks people use to go on.

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

#include "support/typed_text.h"

namespace test_support {

// What the clerk does after typing into a cell.
enum class Then { Nothing, Enter, Tab, ShiftTab, Up, Down, Esc, ClickAnother, ClickHeader, ClickOutside };

inline void PressAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Presses the key of `then`; false for Nothing and for the clicks, which the test makes itself
// (it knows where its cells and titles are).
inline bool PressKeyOf(Then then) {
  switch (then) {
    case Then::Enter: PressAtFocus(Qt::Key_Return); return true;
    case Then::Tab: PressAtFocus(Qt::Key_Tab); return true;
    case Then::ShiftTab: PressAtFocus(Qt::Key_Backtab, Qt::ShiftModifier); return true;
    case Then::Up: PressAtFocus(Qt::Key_Up); return true;
    case Then::Down: PressAtFocus(Qt::Key_Down); return true;
    case Then::Esc: PressAtFocus(Qt::Key_Escape); return true;
    default: return false;
  }
}

// Each character to the widget with the keyboard focus then, as a keyboard or an input method
// sends it (QTest's key tables know no Chinese).
inline void TypeAtFocus(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 128) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    else TypeText(QApplication::focusWidget(), QString(c));
  }
}

}  // namespace test_support
