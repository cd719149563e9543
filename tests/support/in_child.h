#pragma once
// Runs a piece of work in a forked copy of the test program, so that a crash, a hang or a runaway
// allocation of the program under test ends the copy and not the test: the child reports the last
// message it showed (or what the work returns), the parent measures its time and peak memory and
// kills it after a limit (given for a quiet machine, stretched by the load while the child runs).

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <functional>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ui/scripted_replies.h"
#include "support/load_factor.h"

namespace test_support {

struct ChildOutcome {
  bool finished = false;  // ended by itself, with exit status 0
  qint64 milliseconds = 0;
  double loadFactor = 1.0;  // the highest load per core seen while the child ran (LoadFactor)
  long extraKb = 0;  // peak memory of the child beyond what the parent held when it began
  QString message;

  // Whether the child ended within `quietMs`, a bound against a hang given for a quiet machine,
  // stretched by the load it ran under.
  bool Within(qint64 quietMs) const { return milliseconds < qint64(double(quietMs) * loadFactor); }
};

inline long ResidentKb() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// Every message box of the child is answered by closing it, or by `prepare`'s scripted answers.
inline ChildOutcome InChild(const std::function<QString()>& work, int killAfterSeconds,
                            const std::function<void(ui::ScriptedReplies&)>& prepare = {}) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const long startKb = ResidentKb();
  HangBound limit(qint64(killAfterSeconds) * 1000);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeEnds[0]);
    ui::ScriptedReplies::SetFailureHandler([](const QString&) {});
    QString message;
    {
      ui::ScriptedReplies replies;
      if (prepare) prepare(replies);
      try {
        message = work();
      } catch (const std::exception& e) {
        message = QStringLiteral("exception: ") + QString::fromUtf8(e.what());
      }
      if (message.isEmpty() && !replies.Requests().isEmpty()) message = replies.LastRequest().prompt;
    }
    const QByteArray bytes = message.left(1000).toUtf8();
    if (write(pipeEnds[1], bytes.constData(), size_t(bytes.size())) < 0) _exit(2);
    _exit(0);
  }
  close(pipeEnds[1]);
  ChildOutcome outcome;
  int status = 0;
  rusage usage{};
  for (;;) {
    if (wait4(pid, &status, WNOHANG, &usage) == pid) {
      outcome.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      break;
    }
    if (limit.Passed()) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      break;
    }
    usleep(5000);
  }
  outcome.milliseconds = limit.Elapsed();
  outcome.loadFactor = limit.Factor();
  outcome.extraKb = usage.ru_maxrss - startKb;
  QByteArray reported;
  char buffer[4096];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) reported.append(buffer, got);
  close(pipeEnds[0]);
  outcome.message = QString::fromUtf8(reported);
  return outcome;
}

}  // namespace test_support
