#pragma once
// A modal window that no test answers (a dialog a window opens with exec() where the test expected
// none, or one a test forgot) would hold the test program until CTest's time runs out, with no word
// of where. The watch fails the test at hand when one stays open and unanswered for a few seconds,
// naming the window, and closes it so the run goes on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "support/load_factor.h"

namespace test_support {

class ModalWatch {
 public:
  // Seconds a modal window may stay open on a quiet machine (the load stretches them):
  // VD_TEST_MODAL_SECONDS, else 10.
  static int LimitSeconds() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("VD_TEST_MODAL_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 10;
  }

  ModalWatch() : limitMs_(qint64(LimitSeconds()) * 1000) {
    // The timer fires only while an event loop runs: a modal window's own, or a test's wait.
    timer_.setInterval(200);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }

 private:
  void Look() {
    QWidget* modal = QApplication::activePopupWidget();
    if (!modal) modal = QApplication::activeModalWidget();
    if (modal != seen_) {
      seen_ = modal;
      since_.start();
      return;
    }
    if (!modal || since_.elapsed() < LoadStretched(limitMs_)) return;
    ADD_FAILURE() << "a modal window was left open, unanswered, for " << since_.elapsed() / 1000 << " s: "
                  << modal->metaObject()->className() << " \"" << modal->windowTitle().toStdString()
                  << "\"; it is closed so the tests go on";
    seen_ = nullptr;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  }

  qint64 limitMs_;
  QTimer timer_;
  QPointer<QWidget> seen_;
  QElapsedTimer since_;
};

}  // namespace test_support
