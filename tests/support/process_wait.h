#pragma once
// Waits on a helper process (Python making a fixture, zbarimg, gs, a copy of the test program)
// bounded against a hang only: the bound is given for a quiet machine and follows the load while
// the helper runs, so a busy machine that runs it ten times slower never fails the test.

#include <QProcess>

#include "support/load_factor.h"

namespace test_support {

// Whether the process has ended (also when it had ended before the call).
inline bool Finished(QProcess& process, qint64 quietMs) {
  HangBound bound(quietMs);
  while (process.state() != QProcess::NotRunning) {
    if (bound.Passed()) return false;
    process.waitForFinished(200);
  }
  return true;
}

// Whether the process has started (false when it failed to).
inline bool Started(QProcess& process, qint64 quietMs) {
  HangBound bound(quietMs);
  while (process.state() == QProcess::Starting) {
    if (bound.Passed()) return false;
    process.waitForStarted(200);
  }
  return process.state() == QProcess::Running || process.error() != QProcess::FailedToStart;
}

// Whether a whole line of its output can be read.
inline bool LineReady(QProcess& process, qint64 quietMs) {
  HangBound bound(quietMs);
  while (!process.canReadLine()) {
    if (process.state() == QProcess::NotRunning || bound.Passed()) return process.canReadLine();
    process.waitForReadyRead(200);
  }
  return true;
}

}  // namespace test_support
