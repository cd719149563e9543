#pragma once
// The version text on the update server: line 1 the latest version, line 2 "更新日期：" and the
// release date, every further line a release note. Read in the system's ANSI code page (GB18030).

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "updater/release_statement.h"

namespace updater {

struct VersionText {
  QString versionLine;  // shown as the whole text of the version label
  QString dateLine;     // shown as the whole text of the date label
  QStringList notes;    // lines 3 and further, in order
  QDate releaseDate;
};

// The text read; nothing when it has fewer than two lines or its second line holds no date
// (an error page of the server, say).
std::optional<VersionText> ReadVersionText(const QByteArray& bytes);

// The date of a date line without its "更新日期：": yyyy-mm-dd, or a form the program's own date
// parsing reads (2016/5/20, 2016年5月20日 …), never the machine's locale. Null when none.
QDate ReleaseDateOf(const QString& dateLine);

// The installed program is current when the release it carries is of the release date or later;
// a program that carries none is older than every release. Only whether the update is offered
// hangs on this: what is installed is decided by the signed statement.
bool IsCurrent(const std::optional<Release>& installed, const QDate& releaseDate);

}  // namespace updater
