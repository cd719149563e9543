#pragma once
// Template files of every version made by the tests themselves, and what the tests of files
// from elsewhere do to them: change them behind the program's back with SQLite's C API, and
// compare their bytes before and after.

#include <QByteArray>
#include <QString>

#include "library/template_file.h"
#include "library_fixture.h"

namespace library_test {

// Writes a template file of `version` at `path` (extension included) holding the template
// "样本" with one edit box. A .T16 is the export of the sample template cut to one element; the
// older versions have their tables' columns as text.
void MakeTemplateFile(AccountSet& account, const QString& path, library::TemplateFileVersion version);

// Runs SQL on a file through a plain SQLite connection, as another program would.
void RunSql(const QString& path, const QString& sql);

// A digest of the file's bytes, and the bytes themselves.
QByteArray Digest(const QString& path);
QByteArray Contents(const QString& path);

}  // namespace library_test
