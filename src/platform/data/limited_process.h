#pragma once
// Runs a helper program of ours with limits on its time and memory, and waits for it.

#include <QString>
#include <QStringList>

namespace data {

struct ProcessLimits {
  int seconds = 30;                       // wall-clock time, and the same of processor time
  long long memoryBytes = 1LL << 30;      // address space
};

struct ProcessOutcome {
  bool started = false;
  bool exited = false;   // ended by itself (exit code in exitCode); else killed, crashed or over a limit
  int exitCode = -1;
  bool timedOut = false;
};

ProcessOutcome RunLimited(const QString& program, const QStringList& arguments, const ProcessLimits& limits);

}  // namespace data
