/*
 * Builds request addresses from the server setting, which is read anew on each call, so an edited
 * file takes effect without a restart.
 */
#include "platform/net/server_address.h"

#include <QDir>
#include <QFile>

#include "platform/system/program_folder.h"

namespace net {

QUrl ServerAddress() {
  const QUrl fallback(QString::fromUtf16(kDefaultServer));
  QFile file(QDir(system_layer::ProgramFolder()).filePath(QString::fromUtf16(kServerSettingFile)));
  if (!file.open(QIODevice::ReadOnly)) return fallback;
  const QString line = QString::fromLatin1(file.readLine(1024)).trimmed();
  QUrl url(line, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() ||
      (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
    return fallback;
  url.setPath(QString());
  return url;
}

QUrl ServerUrl(const QString& pathAndQuery) {
  return QUrl(ServerAddress().toString(QUrl::FullyEncoded) + pathAndQuery, QUrl::TolerantMode);
}

}  // namespace net
