#pragma once
// What a release is, signed by the maker: the release statement the server publishes beside the
// program (kStatementSuffix after its path), a short UTF-8 text of `name=value` lines
//
//   程序=VantrelDesk.exe          the file it speaks of: only the main program is installed
//   版本=V2016.6.1                the version, as the program carries it
//   更新日期=2016-06-01           the release date, yyyy-mm-dd
//   SHA256=<64 hexadecimal digits> the hash of the program's bytes
//
// and its Ed25519 detached signature (64 bytes, kSignatureSuffix after the statement's path).
// A download is installed only when the statement verifies against the built-in key, names the
// main program, describes a release newer than the installed one, and its hash is the body's.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace updater {

inline constexpr char16_t kStatementSuffix[] = u".release";
inline constexpr char16_t kMainProgramRole[] = u"VantrelDesk.exe";
// The names of the two fields a program's own stamp shares with the statement.
inline constexpr char16_t kVersionField[] = u"版本";
inline constexpr char16_t kDateField[] = u"更新日期";

// The version and release date of a program.
struct Release {
  QString version;
  QDate date;
};

struct ReleaseStatement {
  QString program;    // 程序
  Release release;    // 版本, 更新日期
  QByteArray sha256;  // the 32 bytes of SHA256
};

// What the server offered for a release: the statement as published, its signature, and the
// key it must verify against.
struct ReleaseClaim {
  QByteArray statement;
  QByteArray signature;
  QByteArray publicKey;
};

// The `name=value` lines of `text` (LF or CR LF ends, empty lines skipped); nothing when a line
// has no "=", a name comes twice or the text is no UTF-8.
std::optional<QList<std::pair<QString, QString>>> ReadFields(const QByteArray& text);

// The statement read, every field present once and well-formed and no other; nothing otherwise.
std::optional<ReleaseStatement> ReadReleaseStatement(const QByteArray& text);

// Whether `offered` is a later release than `installed`: neither its date nor its version goes
// back, and one of them goes forward. Versions compare by their numbers (V2016.10 after V2016.9).
bool IsNewer(const Release& offered, const Release& installed);

// Why `claim` may not replace a program that is `installed` (nothing when that program carries
// no release of its own: every signed release is newer than one made before releases were
// signed); empty when it may, and then `statement` holds what it says.
QString CheckRelease(const ReleaseClaim& claim, const std::optional<Release>& installed,
                     ReleaseStatement* statement = nullptr);

// Why the file at `path` is not the program `statement` speaks of; empty when its SHA256 is the
// statement's.
QString BodyMismatch(const QString& path, const ReleaseStatement& statement);

// "V2016.6.1（更新日期2016-06-01）", for messages.
QString ReleaseText(const Release& release);

}  // namespace updater
