#pragma once
// A program folder of the updater's own for each test: the installed "VantrelDesk" (a copy of
// /bin/sleep, so that it can also run as the program to be closed, with the release stamp a
// built VantrelDesk carries appended), Server.ini pointing at a loopback server, and the new
// program the server offers (the marker program padded to 3,000 bytes, which leaves
// VantrelDesk.started in the folder when it runs).
//
// How a release is signed, as the maker does it: write the release statement, UTF-8 lines
//   程序=VantrelDesk.exe
//   版本=V2016.6.1
//   更新日期=2016-06-01
//   SHA256=<the 64 hexadecimal digits of the program's SHA-256>
// and sign exactly those bytes with the release key (Ed25519, detached: 64 bytes). The server
// offers VantrelDesk.exe, VantrelDesk.exe.release (the statement) and VantrelDesk.exe.release.sig.

#include <QByteArray>
#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "http_test_server.h"

namespace updater_test {

QByteArray ReadAll(const QString& path);
// The marker program, padded with zero bytes to `size`.
QByteArray NewProgram(int size = 3000);
// A version text in GB18030 with Windows line ends.
QByteArray VersionText(const QString& date, const QStringList& notes = {});
// The release the installed program of a test folder carries, and the one the server offers.
struct Release {
  QString version;
  QString date;  // yyyy-mm-dd
};
inline const Release kInstalledRelease{QStringLiteral("V2016.5.1"), QStringLiteral("2016-05-19")};
inline const Release kOfferedRelease{QStringLiteral("V2016.6.1"), QStringLiteral("2016-05-20")};
// The stamp a built VantrelDesk carries in its bytes for `release`.
QByteArray Stamp(const Release& release);
// The release statement of `program` as the maker writes it; `role` is the file it speaks of.
QByteArray Statement(const QByteArray& program, const Release& release = kOfferedRelease,
                     const QString& role = QStringLiteral("VantrelDesk.exe"));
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
  // Writes the installed program carrying `release` (or no release at all), last modified at
  // `modified` (by default the day before the offered release).
  void Install(const std::optional<Release>& release = kInstalledRelease,
               const QDateTime& modified = QDateTime(QDate(2016, 5, 19), QTime(9, 0)));
  // Has the server offer `program` with `statement` and its signature by the tests' key.
  void Publish(const QByteArray& program, const QByteArray& statement);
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
