/*
 * Parses release statements and decides whether one may replace the installed release.
 * CheckRelease tests form, signature, fields, program name and age in that order and returns the
 * first refusal, so no field is interpreted before the signature holds. BodyMismatch is a separate
 * step that ties a file's bytes to the statement's hash. ReadFields also parses the stamp inside
 * an installed program, so both texts follow the same line rules.
 */
#include "updater/release_statement.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include "updater/release_signature.h"

namespace updater {

namespace {

const QString kProgram = QStringLiteral("程序");
const QString kVersion = QString::fromUtf16(kVersionField);
const QString kDate = QString::fromUtf16(kDateField);
const QString kHash = QStringLiteral("SHA256");

// The numbers of a version text in order: V2016.10.2 → 2016, 10, 2.
QList<qulonglong> VersionNumbers(const QString& version) {
  QList<qulonglong> numbers;
  static const QRegularExpression digits(QStringLiteral("[0-9]+"));
  for (auto it = digits.globalMatch(version); it.hasNext();) numbers << it.next().captured().toULongLong();
  return numbers;
}

}  // namespace

std::optional<QList<std::pair<QString, QString>>> ReadFields(const QByteArray& text) {
  QStringDecoder decode(QStringDecoder::Utf8);
  const QString decoded = decode(text);
  if (decode.hasError()) return std::nullopt;
  QList<std::pair<QString, QString>> fields;
  for (QString line : decoded.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.isEmpty()) continue;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // Refuses a line without the sign (-1) and one with an empty name (0). Only the first sign
    // splits, so "a=b=c" gives the name "a" and the value "b=c".
    if (equals <= 0) return std::nullopt;
    const QString name = line.left(equals);
    for (const auto& field : fields)
      if (field.first == name) return std::nullopt;
    fields.append({name, line.mid(equals + 1)});
  }
  return fields;
}

std::optional<ReleaseStatement> ReadReleaseStatement(const QByteArray& text) {
  const auto fields = ReadFields(text);
  // ReadFields has refused repeated names and the loop below refuses unknown ones, so a count of
  // four means each expected field is present once.
  if (!fields || fields->size() != 4) return std::nullopt;
  ReleaseStatement statement;
  QString hash;
  for (const auto& [name, value] : *fields) {
    if (name == kProgram) statement.program = value;
    else if (name == kVersion) statement.release.version = value;
    else if (name == kDate) statement.release.date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
    else if (name == kHash) hash = value;
    else return std::nullopt;
  }
  // Checked before decoding because QByteArray::fromHex skips characters that are not hexadecimal
  // instead of failing; 64 digits give exactly 32 bytes.
  static const QRegularExpression sha256(QStringLiteral("^[0-9A-Fa-f]{64}$"));
  if (statement.program.isEmpty() || VersionNumbers(statement.release.version).isEmpty() ||
      !statement.release.date.isValid() || !sha256.match(hash).hasMatch())
    return std::nullopt;
  statement.sha256 = QByteArray::fromHex(hash.toLatin1());
  return statement;
}

bool IsNewer(const Release& offered, const Release& installed) {
  const QList<qulonglong> offeredNumbers = VersionNumbers(offered.version);
  const QList<qulonglong> installedNumbers = VersionNumbers(installed.version);
  // Lists compare element by element and a prefix is smaller, so V2016.6 comes before V2016.6.1. A
  // later date does not make up for a lower version: V2016.5 of July is refused over V2016.6 of
  // June.
  if (offered.date < installed.date || offeredNumbers < installedNumbers) return false;
  return offered.date > installed.date || offeredNumbers > installedNumbers;
}

QString ReleaseText(const Release& release) {
  return QStringLiteral("%1（更新日期%2）").arg(release.version, release.date.toString(QStringLiteral("yyyy-MM-dd")));
}

QString CheckRelease(const ReleaseClaim& claim, const std::optional<Release>& installed, ReleaseStatement* statement) {
  const QString malformed = SignatureFormatFailure(claim.signature);
  if (!malformed.isEmpty()) return malformed;
  if (!SignatureVerifies(claim.statement, claim.signature, claim.publicKey))
    return QStringLiteral("新程序的发布声明没有通过签名验证（不是正式发布的版本）");
  const std::optional<ReleaseStatement> read = ReadReleaseStatement(claim.statement);
  if (!read) return QStringLiteral("新程序的发布声明格式不对");
  // A signed statement of any other file (the updater itself, say) never installs as the main program.
  if (read->program != QString::fromUtf16(kMainProgramRole))
    return QStringLiteral("服务器提供的发布声明属于“%1”，不是主程序%2").arg(read->program, QString::fromUtf16(kMainProgramRole));
  if (installed && !IsNewer(read->release, *installed))
    return QStringLiteral("服务器提供的版本%1不比已安装的版本%2新，不能安装")
        .arg(ReleaseText(read->release), ReleaseText(*installed));
  // Written only once every check has passed; after a refusal the caller's statement is untouched.
  if (statement) *statement = *read;
  return {};
}

QString BodyMismatch(const QString& path, const ReleaseStatement& statement) {
  QFile file(path);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // The hash reads the open file piecewise to its end, so a large program is not loaded whole.
  if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) return QStringLiteral("无法读取下载的文件");
  if (hash.result() != statement.sha256)
    return QStringLiteral("下载的程序没有通过签名验证（与发布声明中的SHA256不符：文件不完整、被改动或不是声明的那个程序）");
  return {};
}

}  // namespace updater
