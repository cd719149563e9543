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

QString FirstLine(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readLine().trimmed()) : QString();
}

QString HostName() { return FirstLine(QStringLiteral("/proc/sys/kernel/hostname")); }

// VD_MACHINE_FILES names a folder whose files machine-id and boot_id stand for this machine's
// (tests run two programs as two machines of one host name, or as one machine started again);
// nothing else reads it.
QString MachineFile(const QString& name, const QString& systemPath) {
  const QString folder = qEnvironmentVariable("VD_MACHINE_FILES");
  return folder.isEmpty() ? systemPath : QDir(folder).filePath(name);
}

// The machine's own id, made once when the system was installed; "" where the system keeps none.
QString MachineId() {
  QString id = FirstLine(MachineFile(QStringLiteral("machine-id"), QStringLiteral("/etc/machine-id")));
  if (id.isEmpty() && qEnvironmentVariableIsEmpty("VD_MACHINE_FILES")) id = FirstLine(QStringLiteral("/var/lib/dbus/machine-id"));
  return id;
}

// The id of the machine's current boot: a start of the machine ends every process of the one before.
QString BootId() { return FirstLine(MachineFile(QStringLiteral("boot_id"), QStringLiteral("/proc/sys/kernel/random/boot_id"))); }

bool ProcessOfThisBoot(const QString& pidText, const QString& startTime) {
  bool number = false;
  const qint64 pid = pidText.toLongLong(&number);
  return number && pid > 0 && !HasEnded(pid) && QString::fromLatin1(StartTimeOf(pid)) == startTime;
}

}  // namespace

QString ProcessIdentity() {
  const qint64 pid = qint64(::getpid());
  return QStringLiteral("%1/%2/%3/%4/%5")
      .arg(HostName())
      .arg(pid)
      .arg(QString::fromLatin1(StartTimeOf(pid)), MachineId(), BootId());
}

ProcessPlace PlaceOfProcess(const QString& identity) {
  const QStringList parts = identity.split(QLatin1Char('/'));
  if (parts.size() != 3 && parts.size() != 5) return ProcessPlace::OtherMachine;
  const QString machine = parts.size() == 5 ? parts[3] : QString(), ownMachine = MachineId();
  // Told apart by their ids where both have one; by host name only where one has none (a system
  // that keeps no id, a program of an earlier version).
  const bool here = !machine.isEmpty() && !ownMachine.isEmpty() ? machine == ownMachine : parts[0] == HostName();
  if (!here) return ProcessPlace::OtherMachine;
  if (parts.size() == 5 && parts[4] != BootId()) return ProcessPlace::Ended;
  return ProcessOfThisBoot(parts[1], parts[2]) ? ProcessPlace::Running : ProcessPlace::Ended;
}

QString HostOfProcess(const QString& identity) {
  const QStringList parts = identity.split(QLatin1Char('/'));
  return parts.size() == 3 || parts.size() == 5 ? parts[0] : QString();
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
