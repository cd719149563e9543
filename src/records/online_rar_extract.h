#pragma once
// Unpacking a downloaded template archive (modRAR): every entry goes to the one fixed template
// file, and archive errors are reported in message boxes. The program goes on after every
// message: an archive that cannot be opened only makes the import fail.

#include <QString>

namespace records {

// Unpacks the archive into `destination` (the last entry stays there). True when at least one
// entry was written and nothing went wrong; otherwise the failure was reported to the user.
bool RARExtract(const QString& archivePath, const QString& password, const QString& destination);

// The message for an archive that did not open with `code`; empty for codes without one.
QString RARErrorText(int code, const QString& archivePath);

// Shows `text` with the error icon and the title "错误".
void ShowRARError(const QString& text);

}  // namespace records
