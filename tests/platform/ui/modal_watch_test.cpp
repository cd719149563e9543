// The widget tests' watch over modal windows: a dialog nobody answers fails the test at hand within
// seconds and is closed, instead of holding the test program until CTest's time runs out.

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QDialog>
#include <QElapsedTimer>

#include "support/modal_watch.h"

namespace {

TEST(ModalWatch, AnUnansweredDialogFailsTheTestWithinSecondsAndIsClosed) {
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("替换"));
  QElapsedTimer clock;
  clock.start();
  int result = -1;
  EXPECT_NONFATAL_FAILURE(result = dialog.exec(), "a modal window was left open, unanswered");
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_LT(clock.elapsed(), (test_support::ModalWatch::LimitSeconds() + 3) * 1000);
}

}  // namespace
