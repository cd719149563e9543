#include "records/online_rar_extract.h"

#include <QFileInfo>

#include "platform/archive/rar_archive.h"
#include "platform/ui/message_box.h"

namespace records {

using namespace archive_layer;

QString RARErrorText(int code, const QString& archivePath) {
  switch (code) {
    case ERAR_NO_MEMORY: return QStringLiteral("内存不足");
    case ERAR_BAD_DATA: return archivePath + QStringLiteral(": 压缩文件头信息丢失");
    case ERAR_BAD_ARCHIVE:
    case ERAR_UNKNOWN_FORMAT: return archivePath + QStringLiteral(" 不是 RAR 压缩文件");
    case ERAR_EOPEN: return QStringLiteral("无法打开 ") + archivePath;
    default: return {};
  }
}

void ShowRARError(const QString& text) { ui::MsgBox(text, ui::vbCritical, QStringLiteral("错误")); }

bool RARExtract(const QString& archivePath, const QString& password, const QString& destination) {
  // The messages name the archive by its file name: its folder is a temporary one of ours.
  const QString shown = QFileInfo(archivePath).fileName();
  RarArchive archive;
  const int opened = archive.Open(archivePath);
  if (opened != ERAR_SUCCESS) {
    const QString text = RARErrorText(opened, shown);
    ShowRARError(text.isEmpty() ? QStringLiteral("无法打开 ") + shown : text);
    return false;
  }
  archive.SetPassword(password);
  int written = 0;
  int r = archive.ReadHeader();
  while (r == ERAR_SUCCESS) {
    // An entry refused or broken stops the walk: a damaged archive is reported, never imported.
    r = archive.ProcessFile(destination);
    if (r != ERAR_SUCCESS) break;
    ++written;
    r = archive.ReadHeader();
  }
  archive.Close();
  if (r != ERAR_END_ARCHIVE) {
    ui::MsgBox(QStringLiteral("模板已损坏，请检查！"), ui::vbExclamation);
    return false;
  }
  return written > 0;
}

}  // namespace records
