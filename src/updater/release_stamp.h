#pragma once
// The release a program carries inside itself: VantrelDesk is built with a stamp (kStampHead
// followed by the lines 版本=… and 更新日期=…, ended by a zero byte) that the updater finds in
// the installed file's bytes. The bytes of an installed release were checked against its signed
// statement, so the stamp says truly what is installed, as the file's dates cannot.

#include <QByteArray>
#include <QString>
#include <optional>

#include "updater/release_statement.h"

namespace updater {

inline constexpr char kStampHead[] = "\nVantrelDesk-release\n";

// The release the program at `path` carries; nothing when it carries none (a program built
// before releases were stamped) or cannot be read.
std::optional<Release> ReleaseOfProgram(const QString& path);

}  // namespace updater
