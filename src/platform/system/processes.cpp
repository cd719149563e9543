#include "platform/system/processes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <cerrno>
#include <unistd.h>

namespace system_layer {

namespace {

// The executable of a process; a file replaced while it runs reads "path (deleted)".
QString ExecutableOf(const QString& pid) {
  QString target = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
  const QString deleted = QStringLiteral(" (deleted)");
  if (target.endsWith(deleted)) target.chop(deleted.size());
  return target;
}

bool HasEnded(qint64 pid) {
  if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return true;
  // A child of ours that ended stays a zombie until its parent collects it.
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray line = stat.readAll();
  const qsizetype close = line.lastIndexOf(')');
  return close >= 0 && close + 2 < line.size() && (line[close + 2] == 'Z' || line[close + 2] == 'X');
}

bool WaitForEnd(qint64 pid, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!HasEnded(pid)) {
    if (timer.elapsed() >= ms) return false;
    QThread::msleep(20);
  }
  return true;
}

}  // namespace

std::optional<qint64> FindProcess(const QString& fileName, const QString& folder) {
  std::optional<qint64> found;
  const QString wantedFolder = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool number = false;
    const qint64 pid = entry.toLongLong(&number);
    if (!number || pid == qint64(::getpid()) || (found && pid > *found)) continue;
    const QString executable = ExecutableOf(entry);
    if (executable.isEmpty()) continue;
    const QFileInfo info(executable);
    if (info.fileName().compare(fileName, Qt::CaseInsensitive) != 0) continue;
    if (!wantedFolder.isEmpty() && QFileInfo(info.path()).canonicalFilePath() != wantedFolder) continue;
    found = pid;
  }
  return found;
}

bool EndProcess(qint64 pid, int graceMs) {
  if (pid <= 0) return false;
  if (::kill(pid_t(pid), SIGTERM) != 0) return HasEnded(pid);
  if (WaitForEnd(pid, graceMs)) return true;
  ::kill(pid_t(pid), SIGKILL);
  return WaitForEnd(pid, graceMs);
}

}  // namespace system_layer
