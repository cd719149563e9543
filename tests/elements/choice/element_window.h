#pragma once
// A shown, active window holding the element under test, with a second widget the focus can
// move to, so focus can enter and leave the element.

#include <QRect>
#include <QSize>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace elements::testing {

template <class Kind>
struct ElementWindow {
  QWidget window;
  QWidget* other = new QWidget(&window);
  Kind* box = new Kind(&window);

  // Lays out the window, shows it and gives the focus to the other widget.
  void Show(QSize size, QRect boxGeometry, QRect otherGeometry)
  {
    window.resize(size);
    other->setGeometry(otherGeometry);
    other->setFocusPolicy(Qt::StrongFocus);
    box->setGeometry(boxGeometry);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
  }
  // The state bill entry puts an element in: fill-in, then laid out.
  void FillIn()
  {
    box->SetStatus(1);
    box->Refresh();
  }
};

}  // namespace elements::testing
