#include "platform/archive/rar_archive.h"

#include <QFile>
#include <QTemporaryFile>

#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <cstdio>

namespace archive_layer {

namespace {

// A stored name that would lead anywhere but into the folder it is unpacked in.
bool LeadsOut(const QString& name) {
  QString path = name;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (path.startsWith(QLatin1Char('/')) || (path.size() > 1 && path[1] == QLatin1Char(':'))) return true;
  for (const QString& part : path.split(QLatin1Char('/')))
    if (part == QLatin1String("..")) return true;
  return false;
}

}  // namespace

RarArchive::~RarArchive() { Close(); }

int RarArchive::Open(const QString& path) {
  Close();
  if (!QFile::exists(path)) return ERAR_EOPEN;
  archive_ = archive_read_new();
  if (!archive_) return ERAR_NO_MEMORY;
  archive_read_support_format_rar(archive_);
  archive_read_support_format_rar5(archive_);
  if (archive_read_open_filename(archive_, QFile::encodeName(path).constData(), 16384) == ARCHIVE_OK)
    return ERAR_SUCCESS;
  const int error = archive_errno(archive_);
  Close();
  if (error == ENOMEM) return ERAR_NO_MEMORY;
  if (error == ENOENT || error == EACCES || error == EISDIR || error == EPERM) return ERAR_EOPEN;
  return ERAR_BAD_ARCHIVE;  // read, but no format of the archive library recognised it
}

void RarArchive::SetPassword(const QString& password) {
  if (archive_ && !password.isEmpty()) archive_read_add_passphrase(archive_, password.toLocal8Bit().constData());
}

int RarArchive::ReadHeader() {
  if (!archive_) return ERAR_BAD_ARCHIVE;
  archive_entry* entry = nullptr;
  const int r = archive_read_next_header(archive_, &entry);
  if (r == ARCHIVE_EOF) return ERAR_END_ARCHIVE;
  if (r != ARCHIVE_OK && r != ARCHIVE_WARN) return ERAR_BAD_DATA;
  const wchar_t* wide = archive_entry_pathname_w(entry);
  const char* narrow = archive_entry_pathname(entry);
  entryName_ = wide ? QString::fromWCharArray(wide) : QString::fromLocal8Bit(narrow ? narrow : "");
  entrySize_ = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
  entryRefusal_ = ERAR_SUCCESS;
  if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry) || archive_entry_symlink(entry) ||
      LeadsOut(entryName_))
    entryRefusal_ = ERAR_EREFERENCE;
  else if (entrySize_ > maxEntryBytes_)
    entryRefusal_ = ERAR_BAD_DATA;
  return ERAR_SUCCESS;
}

qint64 RarArchive::BytesRead() const { return archive_ ? qint64(archive_filter_bytes(archive_, -1)) : 0; }

int RarArchive::RefusedEntry() const { return entryRefusal_; }

int RarArchive::ProcessFile(const QString& destination) {
  if (!archive_) return ERAR_BAD_ARCHIVE;
  if (RefusedEntry() != ERAR_SUCCESS) return RefusedEntry();
  // Written beside the destination and renamed over it once whole. Not synced to the disk: the
  // file is a scratch copy read at once, and an archive of many entries writes it once per entry.
  QTemporaryFile out(destination + QStringLiteral(".XXXXXX"));
  if (!out.open()) return ERAR_ECREATE;
  char buffer[65536];
  qint64 written = 0;
  for (;;) {
    const la_ssize_t n = archive_read_data(archive_, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) return ERAR_BAD_DATA;  // the save file is dropped: nothing half-written appears
    written += n;
    // A size stated falsely in the header does not let an entry run past the bound.
    if (written > maxEntryBytes_) return ERAR_BAD_DATA;
    if (out.write(buffer, n) != n) return ERAR_EWRITE;
  }
  if (entrySize_ >= 0 && written != entrySize_) return ERAR_BAD_DATA;
  if (!out.flush()) return ERAR_EWRITE;
  if (std::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(destination).constData()) != 0)
    return ERAR_EWRITE;
  out.setAutoRemove(false);
  return ERAR_SUCCESS;
}

void RarArchive::Close() {
  if (archive_) archive_read_free(archive_);
  archive_ = nullptr;
}

}  // namespace archive_layer
