#pragma once
// Putting a downloaded program in place of the installed one without ever leaving a broken
// installation: the download must be whole (its length as announced), an executable of this
// machine (an ELF file whose segments and section table lie inside it) and the very file of a
// release statement the maker signed, a release newer than the installed one. It gets the run
// bit, is flushed to the disk and replaces the old file in one atomic rename: the old file is
// never deleted first, so whenever the updater is stopped the installed file is the old program
// or the new one.

#include <QByteArray>
#include <QString>
#include <functional>

#include "updater/release_statement.h"

namespace updater {

inline constexpr char16_t kProgramName[] = u"VantrelDesk";
// A checked new program that could not take the installed one's place waits under this name.
inline constexpr char16_t kKeptProgramName[] = u"VantrelDesk.new";

// Why the file at `path` is no program this machine runs; empty when it is one.
QString NotAnExecutable(const QString& path);

struct Replacement {
  QString failure;             // for the user; empty when the new program is in place
  bool downloadKept = false;   // the rename failed: the download stays beside the old program, as kKeptProgramName
};

// The steps of a replacement after the checks, in order.
enum class ReplaceStep { MadeExecutable, Synced, Renamed, FolderSynced };

struct ReleaseFile {
  QString path;             // the download
  qint64 expectedLength;    // Content-Length, or the bytes received when the server sent none
  ReleaseClaim claim;       // the signed statement of what it is
};

// Why `downloaded` may not take the place of `installed`: not whole, no program of this machine,
// not the file of a signed statement of a newer release; empty when it may.
QString CheckDownload(const ReleaseFile& downloaded, const QString& installed);

// Checks `downloaded` (again: the file may have changed since it was first checked) and renames
// it over `installed`. A file refused stays where it is for
// the caller to remove; a checked one that cannot take the installed one's place is renamed to
// kKeptProgramName beside it (or stays for the caller to remove when even that fails). `afterStep`, when given, is called after each step.
Replacement ReplaceProgram(const ReleaseFile& downloaded, const QString& installed,
                           const std::function<void(ReplaceStep)>& afterStep = {});

}  // namespace updater
