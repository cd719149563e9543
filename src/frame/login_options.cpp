#include "frame/login_options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "platform/system/program_folder.h"

namespace frame {

namespace {

const QString kFileName = QStringLiteral("LoginOptions.json");
const QString kSet = QStringLiteral("账套");
const QString kUser = QStringLiteral("用户");
const QString kRemember = QStringLiteral("记住密码");
const QString kAuto = QStringLiteral("自动登录");
const QString kHash = QStringLiteral("密码");

QString FilePath() { return QDir(system_layer::ProgramFolder()).filePath(kFileName); }

// One set under any spelling of its path.
QString SetKey(const QString& accountSet) {
  const QFileInfo info(accountSet);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QJsonArray ReadEntries() {
  const QFileInfo info(FilePath());
  if (!info.isFile() || info.size() > kMaxLoginOptionsBytes) return {};
  QFile file(FilePath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).array();
}

bool IsEntryOf(const QJsonValue& entry, const QString& key, const QString& user) {
  const QJsonObject object = entry.toObject();
  return object.value(kSet).toString() == key && object.value(kUser).toString() == user;
}

}  // namespace

LoginOptions ReadLoginOptions(const QString& accountSet, const QString& user) {
  const QString key = SetKey(accountSet);
  for (const QJsonValue& entry : ReadEntries()) {
    if (!IsEntryOf(entry, key, user)) continue;
    const QJsonObject object = entry.toObject();
    LoginOptions options;
    options.rememberPassword = object.value(kRemember).toBool();
    options.autoLogin = object.value(kAuto).toBool();
    if (options.rememberPassword) options.passwordHash = object.value(kHash).toString();
    return options;
  }
  return {};
}

bool WriteLoginOptions(const QString& accountSet, const QString& user, const LoginOptions& options) {
  const QString key = SetKey(accountSet);
  QJsonArray entries;
  for (const QJsonValue& entry : ReadEntries())
    if (!IsEntryOf(entry, key, user)) entries.append(entry);
  if (options.rememberPassword || options.autoLogin) {
    QJsonObject entry{{kSet, key}, {kUser, user}, {kRemember, options.rememberPassword}, {kAuto, options.autoLogin}};
    if (options.rememberPassword) entry.insert(kHash, options.passwordHash);
    entries.append(entry);
  }
  QSaveFile file(FilePath());
  // It holds password hashes: for this user of the machine alone.
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QByteArray bytes = QJsonDocument(entries).toJson();
  return file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace frame
