#include "updater_fixture.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include "platform/system/program_folder.h"

namespace updater_test {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray NewProgram(int size) {
  QByteArray bytes = ReadAll(QStringLiteral(VD_MARKER_PROGRAM));
  if (bytes.size() < size) bytes.append(QByteArray(size - bytes.size(), '\0'));
  return bytes;
}

QByteArray VersionText(const QString& date, const QStringList& notes) {
  QStringList lines{QStringLiteral("最新版本：V2016.6.1"), QStringLiteral("更新日期：") + date};
  lines += notes;
  QStringEncoder encode("GB18030");
  return encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

ProgramFolder::ProgramFolder() {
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

void ProgramFolder::Install(const QDateTime& modified) {
  const QString path = Path(QStringLiteral("VantrelDesk"));
  QFile::remove(path);
  QFile::copy(QStringLiteral("/bin/sleep"), path);
  QFile file(path);
  file.open(QIODevice::ReadWrite);
  file.setFileTime(modified, QFileDevice::FileModificationTime);
}

QProcess& ProgramFolder::StartStandIn(const QString& name) {
  const QString path = Path(name);
  if (!QFile::exists(path)) QFile::copy(QStringLiteral("/bin/sleep"), path);
  standIn_ = std::make_unique<QProcess>();
  standIn_->start(path, {QStringLiteral("60")});
  standIn_->waitForStarted(10000);
  return *standIn_;
}

}  // namespace updater_test
