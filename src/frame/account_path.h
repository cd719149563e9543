#pragma once
// Where an account set named in Login.ini or in the login window's account box lies, and
// Login.ini itself: one line in the ANSI code page (GB18030), the last account set used.

#include <QString>

namespace frame {

// A name without a folder names a file in the program folder; any other path stands as is.
QString ResolveAccountPath(const QString& text);

// What the account box shows for a chosen file: its bare name when it lies directly in the
// program folder (compared exactly, letter case included), otherwise its full path.
QString AccountBoxText(const QString& chosenPath);

// The largest Login.ini that is read: it holds one path.
inline constexpr qint64 kMaxLoginIniBytes = 8 * 1024;

// The first line of the program folder's Login.ini; empty when it is missing or empty, and when
// it is no regular file or larger than kMaxLoginIniBytes (damaged).
QString ReadLoginIni();
// Replaces Login.ini by one line. Returns false when the file cannot be written.
bool WriteLoginIni(const QString& line);

// Decodes text in the ANSI code page of a Chinese system.
QString FromAnsiCodePage(const QByteArray& bytes);

}  // namespace frame
