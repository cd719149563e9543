#pragma once
// Another program on the same account set, for tests of two programs sharing one file: a
// python3 process with its own SQLite, which either runs statements, checkpoints and closes as a
// second VantrelDesk does when it saves and quits, or keeps the set open until told to close it.
// Its stand-in for the program's text collation orders by code point: its statements must not
// add to an index over a text column, or the program would find that index out of order.
// Beside it, what this process can see of the files SQLite keeps next to a database.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/process_wait.h"

namespace test_support {

inline ino_t InodeOf(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Whether this process holds a POSIX lock on the file at `path`, as /proc/locks lists them. SQLite
// keeps one on a database and one on its -shm from a connection's first read until its close;
// closing any other descriptor of the file drops them.
inline bool HoldsPosixLock(const QString& path) {
  const ino_t inode = InodeOf(path);
  std::ifstream locks("/proc/locks");
  for (std::string line; inode != 0 && std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string number, kind, advisory, mode, pid, file;
    fields >> number >> kind >> advisory >> mode >> pid >> file;
    if (kind == "POSIX" && pid == std::to_string(::getpid()) &&
        file.substr(file.rfind(':') + 1) == std::to_string(inode))
      return true;
  }
  return false;
}

// Both of SQLite's locks on an account set this process has open.
inline bool HoldsSetLocks(const QString& path) {
  return HoldsPosixLock(path) && HoldsPosixLock(path + QStringLiteral("-shm"));
}

// How many descriptors this process has open on the database at `path` and on the -wal, -shm and
// -journal beside it, as /proc/self/fd lists them: each connection keeps one on the database and
// one on its -wal, and the process one on the -shm.
inline int DescriptorsOn(const QString& path) {
  const ino_t inode = InodeOf(path);
  int count = 0;
  for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
    const QString target = fd.symLinkTarget();
    bool companion = false;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) companion = companion || target == path + QLatin1String(suffix);
    if ((inode != 0 && InodeOf(fd.filePath()) == inode) || companion) ++count;
  }
  return count;
}

// How many connections of this process have the database at `path` open in WAL mode: each keeps a
// descriptor of its own on the -wal until it closes. (SQLite keeps the database descriptor of a
// closed connection while other connections of the process hold locks on the file, so those count
// closed connections too.)
inline int ConnectionsOn(const QString& path) {
  int count = 0;
  for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System))
    if (fd.symLinkTarget() == path + QLatin1String("-wal")) ++count;
  return count;
}

// The -wal and -shm files beside an account set as they are now: the same files later, or not.
struct JournalFiles {
  explicit JournalFiles(const QString& path)
      : path_(QFileInfo(path).absoluteFilePath()), wal_(InodeOf(path_ + QStringLiteral("-wal"))),
        shm_(InodeOf(path_ + QStringLiteral("-shm"))) {}
  bool Present() const { return wal_ != 0 && shm_ != 0; }
  // Neither file was deleted (nor replaced) since, and this process holds no deleted one.
  bool Unchanged() const {
    if (InodeOf(path_ + QStringLiteral("-wal")) != wal_ || InodeOf(path_ + QStringLiteral("-shm")) != shm_) return false;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System))
      if (QFile::symLinkTarget(fds.filePath(fd)).startsWith(path_ + QLatin1Char('-')) &&
          QFile::symLinkTarget(fds.filePath(fd)).endsWith(QStringLiteral(" (deleted)")))
        return false;
    return true;
  }

 private:
  QString path_;
  ino_t wal_, shm_;
};

// Runs `statements` in another process on the database at `path`, commits, checkpoints
// (TRUNCATE) and closes. Empty on success, else what the process said.
inline QString InAnotherProgram(const QString& path, const QStringList& statements) {
  const QString script = QStringLiteral("import sqlite3, sys\n"
                                        "c = sqlite3.connect(sys.argv[1], timeout=10)\n"
                                        "c.create_collation('JETTEXT', lambda a, b: (a > b) - (a < b))\n"
                                        "for s in sys.argv[2:]: c.execute(s)\n"
                                        "c.commit()\n"
                                        "c.execute('PRAGMA wal_checkpoint(TRUNCATE)')\n"
                                        "c.close()\n");
  QProcess other;
  other.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script, path} + statements);
  if (!test_support::Finished(other, 20000)) return QStringLiteral("the other program did not finish");
  return other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0
             ? QString()
             : QString::fromUtf8(other.readAllStandardError());
}

// Another program that has the database open as VantrelDesk opens it (in WAL mode, which keeps
// SQLite's shared lock from the first read to the close) until Finish runs `statements`, commits
// and closes it. With `read` false it has connected and read nothing yet: it holds no lock, which
// nothing outside it can see, and its first statement reads whatever file its descriptor names.
class ProgramHoldingTheFile {
 public:
  explicit ProgramHoldingTheFile(const QString& path, bool read = true) {
    const QString firstRead = read ? QStringLiteral("c.execute('PRAGMA journal_mode=WAL').fetchall()\n"
                                                    "c.execute('SELECT count(*) FROM sqlite_master').fetchall()\n")
                                   : QString();
    process_.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral("-c"), QStringLiteral("import sqlite3, sys\n"
                                                         "c = sqlite3.connect(sys.argv[1], timeout=10)\n"
                                                         "c.create_collation('JETTEXT', lambda a, b: (a > b) - (a < b))\n") +
                                              firstRead +
                                              QStringLiteral("print('open', flush=True)\n"
                                                             "for s in sys.stdin.read().splitlines(): c.execute(s)\n"
                                                             "c.commit()\n"
                                                             "c.close()\n"),
                    path});
    ready_ = test_support::LineReady(process_, 20000) && process_.readLine().trimmed() == "open";
  }
  ~ProgramHoldingTheFile() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  bool Ready() const { return ready_; }
  // Empty on success, else what the process said.
  QString Finish(const QStringList& statements = {}) {
    process_.write((statements.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    process_.closeWriteChannel();
    if (!test_support::Finished(process_, 20000)) return QStringLiteral("the other program did not finish");
    return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0
               ? QString()
               : QString::fromUtf8(process_.readAllStandardError());
  }

 private:
  QProcess process_;
  bool ready_ = false;
};

}  // namespace test_support
