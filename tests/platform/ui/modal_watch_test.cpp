// The widget tests' watch over modal windows: a dialog nobody answers fails the test at hand within
// seconds and is closed, instead of holding the test program until CTest's time runs out.

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QDialog>

#include "support/load_factor.h"
#include "support/modal_watch.h"

namespace {

TEST(ModalWatch, AnUnansweredDialogFailsTheTestWithinSecondsAndIsClosed) {
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("替换"));
  test_support::HangBound bound((test_support::ModalWatch::LimitSeconds() + 3) * 1000);
  int result = -1;
  EXPECT_NONFATAL_FAILURE(result = dialog.exec(), "a modal window was left open, unanswered");
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_TRUE(bound.Holds()) << bound;
}

}  // namespace
