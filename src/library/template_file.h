#pragma once
// Reading a template file of any version (.T16, .T15, .T13, .T11, .TIS) into memory, both
// the SQLite files this program writes and the Jet files of the earlier Windows program (read
// through the data layer's legacy Jet reader). The file itself is only read, never written.

#include <QString>
#include <optional>
#include <vector>

#include "library/field_values.h"
#include "platform/data/schema_changes.h"

namespace library {

// The most elements a file may hold, and the longest text one of its values may hold: a file
// beyond them is no real template and is refused rather than ground through.
inline constexpr int kMaxTemplateElements = 20000;
inline constexpr int kMaxTextBytes = 1024 * 1024;
// A template's name is a TEXT(255) column of the account set.
inline constexpr int kMaxNameLength = 255;

enum class TemplateFileVersion { T16, T13, T11, TIS };  // .T15 shares the layout of .T16

// The version an extension names, compared exactly ("T16", "T15", "T13", "T11", "TIS");
// nothing for any other extension, also the same letters in lower case.
std::optional<TemplateFileVersion> VersionOfFile(const QString& path);

struct TemplateFileContents {
  TemplateFileVersion version = TemplateFileVersion::T16;
  FieldValues templateRow;               // the file's one 票据模板表 row
  std::vector<FieldValues> elementRows;  // its 模板明细表 rows, in the order stored
  std::vector<data::TableColumn> queryColumns;  // the columns of its 票据查询
  QString Name() const { return templateRow.Text(QStringLiteral("票据模板名称")); }
};

// Reads a template file, in one pass and under the data layer's guards for untrusted files: the
// file is opened read-only and never changed. Throws data::DataError, with a description for the
// user, when the extension is not one of the five, the file cannot be read as a database, a table
// is missing or is a view, 票据模板表 does not hold exactly one row, an element row names another
// template than that row (the description lists them), a column the version needs is missing, a
// value is binary where a text or number belongs, or the file is far beyond any real template
// (more elements or longer texts than the limits above).
TemplateFileContents ReadTemplateFile(const QString& path);

// Names (of columns, of element kinds) written one after another, separated by commas, as a list.
QStringList NameList(const char16_t* commaSeparated);

// The columns each version's import reads from the file's two tables.
QStringList TemplateColumnsRead(TemplateFileVersion version);
QStringList ElementColumnsRead(TemplateFileVersion version);

}  // namespace library
