#pragma once
// Putting a downloaded program in place of the installed one without ever leaving a broken
// installation: the download must be whole (its length as announced) and an executable of this
// machine (an ELF file whose segments and section table lie inside it); it gets the run bit and
// replaces the old file in one atomic rename, so the old file stays until the new one is whole.

#include <QString>

namespace updater {

// The downloaded program beside the installed one until it replaces it.
inline constexpr char16_t kDownloadName[] = u"TavrixVantrel_Tmp";
inline constexpr char16_t kProgramName[] = u"VantrelDesk";

// Why the file at `path` is no program this machine runs; empty when it is one.
QString NotAnExecutable(const QString& path);

struct Replacement {
  QString failure;             // for the user; empty when the new program is in place
  bool downloadKept = false;   // the rename failed: the download stays beside the old program
};

// Checks `downloaded` against `expectedLength` and renames it over `installed`. A file refused
// stays where it is for the caller to remove.
Replacement ReplaceProgram(const QString& downloaded, const QString& installed, qint64 expectedLength);

}  // namespace updater
