#include "updater/program_replacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "updater/release_stamp.h"
#include "platform/system/system_error_text.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace updater {

namespace {

#if defined(__x86_64__)
constexpr int kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int kMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr int kMachine = EM_386;
#else
#error "the machine type of executables for this processor is not known"
#endif

#if __SIZEOF_POINTER__ == 8
using Header = Elf64_Ehdr;
constexpr int kClass = ELFCLASS64;
#else
using Header = Elf32_Ehdr;
constexpr int kClass = ELFCLASS32;
#endif

const QString kRefused = QStringLiteral("下载的文件不是本机可以运行的程序");

bool SyncPath(const QString& path, int flags) {
  const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

bool InsideFile(quint64 offset, quint64 count, quint64 entrySize, quint64 fileSize) {
  if (count == 0) return true;
  if (entrySize == 0 || count > fileSize / entrySize) return false;
  return offset <= fileSize && count * entrySize <= fileSize - offset;
}

}  // namespace

QString NotAnExecutable(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("无法读取下载的文件");
  const quint64 size = quint64(file.size());
  Header header;
  if (file.read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
    return kRefused + QStringLiteral("（可能是服务器的错误页面）");
  const bool littleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
  if (header.e_ident[EI_CLASS] != kClass || header.e_ident[EI_DATA] != (littleEndian ? ELFDATA2LSB : ELFDATA2MSB) ||
      header.e_machine != kMachine || (header.e_type != ET_EXEC && header.e_type != ET_DYN))
    return kRefused + QStringLiteral("（不是本机的程序）");
  // A cut-off file lacks the end of its segments or its section table.
  if (!InsideFile(header.e_phoff, header.e_phnum, header.e_phentsize, size) ||
      !InsideFile(header.e_shoff, header.e_shnum, header.e_shentsize, size) || header.e_phnum == 0)
    return kRefused + QStringLiteral("（文件不完整）");
  for (int i = 0; i < header.e_phnum; ++i) {
#if __SIZEOF_POINTER__ == 8
    Elf64_Phdr segment;
#else
    Elf32_Phdr segment;
#endif
    if (!file.seek(qint64(header.e_phoff + quint64(i) * header.e_phentsize)) ||
        file.read(reinterpret_cast<char*>(&segment), sizeof segment) != qint64(sizeof segment) ||
        segment.p_offset > size || segment.p_filesz > size - segment.p_offset)
      return kRefused + QStringLiteral("（文件不完整）");
  }
  return {};
}

QString CheckDownload(const ReleaseFile& downloaded, const QString& installed) {
  const qint64 size = QFileInfo(downloaded.path).size();
  if (size != downloaded.expectedLength)
    return QStringLiteral("下载不完整：收到%1字节，应为%2字节").arg(size).arg(downloaded.expectedLength);
  const QString refused = NotAnExecutable(downloaded.path);
  if (!refused.isEmpty()) return refused;
  // A body cut short without Content-Length, a file changed on the way, one from anyone but the
  // maker and an older release all end here.
  ReleaseStatement statement;
  const QString notThisRelease = CheckRelease(downloaded.claim, ReleaseOfProgram(installed), &statement);
  if (!notThisRelease.isEmpty()) return notThisRelease;
  return BodyMismatch(downloaded.path, statement);
}

Replacement ReplaceProgram(const ReleaseFile& downloaded, const QString& installed,
                           const std::function<void(ReplaceStep)>& afterStep) {
  const auto step = [&](ReplaceStep done) {
    if (afterStep) afterStep(done);
  };
  const QString refused = CheckDownload(downloaded, installed);
  if (!refused.isEmpty()) return {refused};
  QFile file(downloaded.path);
  if (!file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ReadOwner |
                           QFile::ReadGroup | QFile::ReadOther))
    return {QStringLiteral("无法设置下载的程序为可执行")};
  step(ReplaceStep::MadeExecutable);
  // The contents and the run bit are on the disk before the new file takes the old one's name.
  if (!SyncPath(downloaded.path, O_RDONLY)) return {QStringLiteral("无法把下载的程序写入磁盘")};
  step(ReplaceStep::Synced);
  // rename() puts the new file in place in one step: the old one is never missing.
  if (std::rename(QFile::encodeName(downloaded.path).constData(), QFile::encodeName(installed).constData()) != 0) {
    const QString reason = system_layer::SystemErrorText(errno);
    // The checked program is kept under a name of its own, which the next run does not take
    // for a download it left behind.
    const QString kept = QFileInfo(downloaded.path).dir().filePath(QString::fromUtf16(kKeptProgramName));
    if (std::rename(QFile::encodeName(downloaded.path).constData(), QFile::encodeName(kept).constData()) != 0)
      return {QStringLiteral("无法替换主程序（%1）").arg(reason)};
    return {QStringLiteral("无法替换主程序（%1），新程序保存在%2").arg(reason, QString::fromUtf16(kKeptProgramName)), true};
  }
  step(ReplaceStep::Renamed);
  SyncPath(QFileInfo(installed).absolutePath(), O_RDONLY | O_DIRECTORY);  // the new name itself
  step(ReplaceStep::FolderSynced);
  return {};
}

}  // namespace updater
