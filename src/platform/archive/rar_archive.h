#pragma once
// RAR archives read through libarchive with the open, read-header, process and close operations
// and the result codes of the UnRAR library. Whatever an entry calls itself, it is only ever
// written to the one file the caller names: entries with a path that climbs out ("..") or starts
// at the root, links, devices, and entries beyond a size bound are refused, never written.

#include <QString>

struct archive;

namespace archive_layer {

// The UnRAR library's result codes.
enum RarResult : int {
  ERAR_SUCCESS = 0,
  ERAR_END_ARCHIVE = 10,
  ERAR_NO_MEMORY = 11,
  ERAR_BAD_DATA = 12,
  ERAR_BAD_ARCHIVE = 13,
  ERAR_UNKNOWN_FORMAT = 14,
  ERAR_EOPEN = 15,
  ERAR_ECREATE = 16,
  ERAR_EWRITE = 19,
  ERAR_EREFERENCE = 23,  // an entry that is no plain file of its own (a link), or names a path out
};

// The largest entry written: a template file is far smaller; a bigger entry is a bomb.
inline constexpr qint64 kMaxEntryBytes = 200LL * 1024 * 1024;

class RarArchive {
 public:
  explicit RarArchive(qint64 maxEntryBytes = kMaxEntryBytes) : maxEntryBytes_(maxEntryBytes) {}
  ~RarArchive();
  RarArchive(const RarArchive&) = delete;
  RarArchive& operator=(const RarArchive&) = delete;

  // Opens the archive for extraction; ERAR_SUCCESS, or why not (15: no such file or no rights,
  // 13: not a RAR archive, 11: out of memory). Nothing else runs on an archive that did not open.
  int Open(const QString& path);
  void SetPassword(const QString& password);
  // Positions the next entry: ERAR_SUCCESS, ERAR_END_ARCHIVE at the end, ERAR_BAD_DATA when a
  // header is damaged or cut off.
  int ReadHeader();
  // The stored name of the positioned entry (shown, never used as a path).
  QString EntryName() const { return entryName_; }
  // Writes the positioned entry to `destination`, replacing it; the file appears only when the
  // whole entry was read (a damaged entry leaves the old file, or none).
  int ProcessFile(const QString& destination);
  void Close();
  // The bytes of the archive file read so far, for showing how far a walk has come.
  qint64 BytesRead() const;

 private:
  int RefusedEntry() const;

  ::archive* archive_ = nullptr;
  qint64 maxEntryBytes_;
  QString entryName_;
  int entryRefusal_ = ERAR_SUCCESS;
  qint64 entrySize_ = -1;
};

}  // namespace archive_layer
