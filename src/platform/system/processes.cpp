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

// The start time of a process (clock ticks after boot, field 22 of its stat line); empty when the
// process is gone. A process id given to a new process after the old one ended has another.
QByteArray StartTimeOf(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return {};
  const QByteArray line = stat.readAll();
  const qsizetype close = line.lastIndexOf(')');
  if (close < 0) return {};
  // Fields after the name start with the state, field 3; the start time is field 22.
  const QList<QByteArray> fields = line.mid(close + 2).split(' ');
  return fields.size() > 19 ? fields[19] : QByteArray();
}

QString HostName() {
  QFile host(QStringLiteral("/proc/sys/kernel/hostname"));
  return host.open(QIODevice::ReadOnly) ? QString::fromUtf8(host.readAll().trimmed()) : QString();
}

}  // namespace

QString ProcessIdentity() {
  const qint64 pid = qint64(::getpid());
  return QStringLiteral("%1/%2/%3").arg(HostName()).arg(pid).arg(QString::fromLatin1(StartTimeOf(pid)));
}

bool ProcessRunning(const QString& identity) {
  const QStringList parts = identity.split(QLatin1Char('/'));
  bool number = false;
  const qint64 pid = parts.size() == 3 ? parts[1].toLongLong(&number) : 0;
  if (!number || parts[0] != HostName()) return true;
  return !HasEnded(pid) && QString::fromLatin1(StartTimeOf(pid)) == parts[2];
}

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
