/*
 * Unpacks a downloaded RAR archive to one destination path while the interface stays responsive.
 * RARExtract runs UnpackArchive on a worker thread and waits in a local event loop behind a modal
 * progress dialog. The two threads share an UnpackProgress, whose atomics carry the percentage one
 * way and the cancel request the other. The outcome is read only after the thread has been joined,
 * and only then turned into messages.
 */
#include "records/online_rar_extract.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>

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

UnpackOutcome UnpackArchive(const QString& archivePath, const QString& password, const QString& destination,
                            UnpackProgress* progress) {
  UnpackOutcome outcome;
  // A missing or empty file has size 0, and the size is a divisor below.
  const qint64 size = std::max<qint64>(QFileInfo(archivePath).size(), 1);
  RarArchive archive;
  outcome.opened = archive.Open(archivePath);
  if (outcome.opened != ERAR_SUCCESS) return outcome;
  archive.SetPassword(password);
  int r = archive.ReadHeader();
  while (r == ERAR_SUCCESS) {
    if (progress && progress->cancel) {
      outcome.cancelled = true;
      break;
    }
    // An entry refused or broken stops the walk: a damaged archive is reported, never imported.
    r = archive.ProcessFile(destination);
    if (r != ERAR_SUCCESS) break;
    ++outcome.written;
    // With 3 MB read of a 4 MB file this gives 75; the cap holds it at 100.
    if (progress) progress->percent = int(std::min<qint64>(archive.BytesRead() * 100 / size, 100));
    r = archive.ReadHeader();
  }
  archive.Close();
  // After a cancel this is still ERAR_SUCCESS, so a caller has to look at cancelled before last.
  outcome.last = r;
  return outcome;
}

bool RARExtract(const QString& archivePath, const QString& password, const QString& destination) {
  // The messages name the archive by its file name: its folder is a temporary one of ours.
  const QString shown = QFileInfo(archivePath).fileName();
  UnpackProgress progress;
  UnpackOutcome outcome;
  {
    QProgressDialog dialog(QStringLiteral("正在解压模板..."), QStringLiteral("取消"), 0, 100, QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("解压"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoReset(false);
    // Shown at once: while it is open nothing else in the program takes clicks or keys.
    dialog.show();
    QObject::connect(&dialog, &QProgressDialog::canceled, [&] { progress.cancel = true; });
    // The lambda holds references to outcome and progress; both outlive the block, and the thread
    // is joined before it ends.
    std::unique_ptr<QThread> worker(QThread::create([&] { outcome = UnpackArchive(archivePath, password, destination, &progress); }));
    QEventLoop wait;
    // Queued, so the quit is handled inside wait.exec() even when the worker finishes before the
    // loop starts.
    QObject::connect(worker.get(), &QThread::finished, &wait, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      if (!progress.cancel) dialog.setValue(std::min(progress.percent.load(), 99));
    });
    tick.start(100);
    worker->start();
    wait.exec();
    worker->wait();
  }
  if (outcome.cancelled) return false;
  if (outcome.opened != ERAR_SUCCESS) {
    const QString text = RARErrorText(outcome.opened, shown);
    ShowRARError(text.isEmpty() ? QStringLiteral("无法打开 ") + shown : text);
    return false;
  }
  if (outcome.last != ERAR_END_ARCHIVE) {
    ui::MsgBox(QStringLiteral("模板已损坏，请检查！"), ui::vbExclamation);
    return false;
  }
  // An archive without entries reaches its end normally, so only the count tells it apart.
  if (outcome.written == 0) {
    ui::MsgBox(QStringLiteral("下载的压缩包中没有模板文件！"), ui::vbExclamation);
    return false;
  }
  return true;
}

}  // namespace records
