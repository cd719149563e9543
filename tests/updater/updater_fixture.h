#pragma once
// A program folder of the updater's own for each test: the installed "VantrelDesk" (a copy of
// /bin/sleep, so that it can also run as the program to be closed), Server.ini pointing at a
// loopback server, and the new program the server offers (the marker program padded to 3,000
// bytes, which leaves VantrelDesk.started in the folder when it runs).

#include <QByteArray>
#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "http_test_server.h"

namespace updater_test {

QByteArray ReadAll(const QString& path);
// The marker program, padded with zero bytes to `size`.
QByteArray NewProgram(int size = 3000);
// A version text in GB18030 with Windows line ends.
QByteArray VersionText(const QString& date, const QStringList& notes = {});
// The public key of the tests' signing key, and the detached signature of `bytes` by it.
QByteArray TestPublicKey();
QByteArray Sign(const QByteArray& bytes);
// The same made with another key, which the updater must not trust.
QByteArray SignWithAnotherKey(const QByteArray& bytes);
// Whether the file at `path` runs and ends normally, given "0" (which the installed copy of
// /bin/sleep reads and the marker program ignores).
bool Runs(const QString& path);
// The download files beside the installed program.
QStringList Downloads(const QString& folder);

class ProgramFolder {
 public:
  // A new folder in the system's temporary folder, or in `parent` when given.
  explicit ProgramFolder(const QString& parent = QString());
  ~ProgramFolder();
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QString Folder() const { return dir_.path(); }
  // Writes the installed program with its last-modified time.
  void Install(const QDateTime& modified);
  QByteArray Installed() const { return ReadAll(Path(QStringLiteral("VantrelDesk"))); }
  // Starts a copy of the installed program (or of /bin/sleep under `name`) that waits.
  QProcess& StartStandIn(const QString& name = QStringLiteral("VantrelDesk"));
  net_test::HttpTestServer& Server() { return server_; }

 private:
  QTemporaryDir dir_;
  net_test::HttpTestServer server_;
  std::unique_ptr<QProcess> standIn_;
};

}  // namespace updater_test
