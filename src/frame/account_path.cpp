#include "frame/account_path.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <iconv.h>

#include "frame/account_schema.h"
#include "platform/system/program_folder.h"

namespace frame {

namespace {

QString LoginIniPath() {
  return QDir(system_layer::ProgramFolder()).filePath(QString::fromUtf16(kLoginIniName));
}

}  // namespace

QString ResolveAccountPath(const QString& text) {
  if (QDir::isAbsolutePath(text)) return text;
  return QDir(system_layer::ProgramFolder()).filePath(text);
}

QString AccountBoxText(const QString& chosenPath) {
  const QString name = QFileInfo(chosenPath).fileName();
  return chosenPath == QDir(system_layer::ProgramFolder()).filePath(name) ? name : chosenPath;
}

QString FromAnsiCodePage(const QByteArray& bytes) {
  QStringDecoder decoder("GB18030");
  if (decoder.isValid()) return decoder.decode(bytes);
  // Qt built without ICU: the C library's converter knows the code page as well.
  iconv_t cd = iconv_open("UTF-8", "GB18030");
  if (cd == reinterpret_cast<iconv_t>(-1)) return QString::fromLocal8Bit(bytes);
  QByteArray in = bytes;
  QByteArray out(in.size() * 2 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = size_t(in.size()), outLeft = size_t(out.size());
  iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  return QString::fromUtf8(out.constData(), qsizetype(out.size() - qsizetype(outLeft)));
}

QString ReadLoginIni() {
  // One line naming a file: anything but a regular file of a few kilobytes (a FIFO, a device, a
  // file of megabytes) is taken for damaged and treated as a missing Login.ini.
  const QFileInfo info(LoginIniPath());
  if (!info.isFile() || info.size() > kMaxLoginIniBytes) return QString();
  QFile file(LoginIniPath());
  if (!file.open(QIODevice::ReadOnly)) return QString();
  QByteArray line = file.readLine(kMaxLoginIniBytes + 1);
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  return FromAnsiCodePage(line);
}

bool WriteLoginIni(const QString& line) {
  QSaveFile file(LoginIniPath());
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = ToAnsiCodePage(line) + "\r\n";
  return file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace frame
