/*
 * Builds the on-disk and served state that updater tests run against: an installed program in a
 * temporary folder, and a release offered by a loopback server. The text builders produce the
 * stamp, the statement and the version text, and the signing helpers derive their key pairs from
 * fixed seeds, so signatures are the same on every run. ProgramFolder ties these together:
 * constructing it sets the program folder and writes the server setting, then Install, Publish and
 * StartStandIn fill in what a test needs. The program folder setting is shared beyond the object,
 * and the destructor resets it.
 */
#include "updater_fixture.h"

#include <QDir>
#include <QFile>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QStringEncoder>

#include <sodium.h>

#include "platform/system/program_folder.h"
#include "support/process_wait.h"

namespace updater_test {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // A file that cannot be opened gives the same empty result as an empty file.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray NewProgram(int size) {
  QByteArray bytes = ReadAll(QStringLiteral(VD_MARKER_PROGRAM));
  // `size` is a minimum: a marker program already that long is returned whole, never cut.
  if (bytes.size() < size) bytes.append(QByteArray(size - bytes.size(), '\0'));
  return bytes;
}

QByteArray VersionText(const QString& date, const QStringList& notes) {
  QStringList lines{QStringLiteral("最新版本：V2016.6.1"), QStringLiteral("更新日期：") + date};
  lines += notes;
  QStringEncoder encode("GB18030");
  return encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QByteArray Stamp(const Release& release) {
  return QStringLiteral("\nVantrelDesk-release\n版本=%1\n更新日期=%2\n").arg(release.version, release.date).toUtf8() +
         '\0';
}

QByteArray Statement(const QByteArray& program, const Release& release, const QString& role) {
  // The four-argument arg() fills all places in one pass, so a percent sign inside a value is not
  // taken for another place.
  return QStringLiteral("程序=%1\n版本=%2\n更新日期=%3\nSHA256=%4\n")
      .arg(role, release.version, release.date,
           QString::fromLatin1(QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex()))
      .toUtf8();
}

namespace {

// The seed of the tests' key pair; its public half is tests/updater/test_update_key.pub.
QByteArray Seed(char first) {
  QByteArray seed(crypto_sign_SEEDBYTES, '\0');
  // Seed(0x40) gives 0x40, 0x41 and so on to 0x5f, over 32 bytes.
  for (int i = 0; i < seed.size(); ++i) seed[i] = char(first + i);
  return seed;
}

QByteArray SignWithSeed(const QByteArray& seed, const QByteArray& bytes) {
  // sodium_init() returns 1 when already initialised, so only a negative result is a failure; the
  // signature is then empty.
  if (sodium_init() < 0) return {};
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
  crypto_sign_seed_keypair(publicKey, secretKey, reinterpret_cast<const unsigned char*>(seed.constData()));
  QByteArray signature(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(bytes.constData()), quint64(bytes.size()), secretKey);
  return signature;
}

}  // namespace

QByteArray TestPublicKey() {
  return QByteArray::fromHex("2543b92ff1095511476adc8369db6ddc933665a11978dda1404ee1066ca9559d");
}

QByteArray Sign(const QByteArray& bytes) { return SignWithSeed(Seed(0x40), bytes); }

QByteArray SignWithAnotherKey(const QByteArray& bytes) { return SignWithSeed(Seed(0x10), bytes); }

bool Runs(const QString& path) {
  QProcess process;
  process.setWorkingDirectory(QFileInfo(path).absolutePath());
  process.start(path, {QStringLiteral("0")});
  return test_support::Finished(process, 10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QStringList Downloads(const QString& folder) {
  // Without the Hidden and System flags QDir would leave such files out. The result holds bare
  // names, not paths.
  return QDir(folder).entryList({QStringLiteral("TavrixVantrel_Tmp*")}, QDir::Files | QDir::Hidden | QDir::System);
}

ProgramFolder::ProgramFolder(const QString& parent)
    : dir_(parent.isEmpty() ? QDir::temp().filePath(QStringLiteral("updater_tests-XXXXXX"))
                            : QDir(parent).filePath(QStringLiteral("XXXXXX"))) {
  system_layer::SetProgramFolder(dir_.path());
  server_.WriteSetting(dir_.path());
}

ProgramFolder::~ProgramFolder() {
  if (standIn_ && standIn_->state() != QProcess::NotRunning) {
    standIn_->kill();
    standIn_->waitForFinished(3000);
  }
  system_layer::SetProgramFolder(QString());
}

void ProgramFolder::Install(const std::optional<Release>& release, const QDateTime& modified) {
  const QString path = Path(QStringLiteral("VantrelDesk"));
  // QFile::copy refuses to overwrite, so an earlier install has to go first.
  QFile::remove(path);
  QFile::copy(QStringLiteral("/bin/sleep"), path);
  QFile file(path);
  file.open(QIODevice::Append);
  if (release) file.write(Stamp(*release));
  file.flush();  // written before the time is set, or the write would stamp the file anew
  file.setFileTime(modified, QFileDevice::FileModificationTime);
}

// The statement is signed as given and not compared with `program`, so a test can publish a pair
// that disagrees.
void ProgramFolder::Publish(const QByteArray& program, const QByteArray& statement) {
  net_test::Reply reply;
  reply.body = program;
  server_.Route(QStringLiteral("/updatesoft/Vantrel/VantrelDesk.exe"), reply);
  reply.body = statement;
  server_.Route(QStringLiteral("/updatesoft/Vantrel/VantrelDesk.exe.release"), reply);
  reply.body = Sign(statement);
  server_.Route(QStringLiteral("/updatesoft/Vantrel/VantrelDesk.exe.release.sig"), reply);
}

QProcess& ProgramFolder::StartStandIn(const QString& name) {
  const QString path = Path(name);
  // After Install the stamped program itself is started; only a missing file is replaced by a
  // plain copy.
  if (!QFile::exists(path)) QFile::copy(QStringLiteral("/bin/sleep"), path);
  // A second call destroys the earlier QProcess, so a reference returned before is no longer
  // valid.
  standIn_ = std::make_unique<QProcess>();
  standIn_->start(path, {QStringLiteral("60")});
  test_support::Started(*standIn_, 10000);
  return *standIn_;
}

}  // namespace updater_test
