#pragma once
// Writing a template into a template file (.T16): a database file without a password holding
// 票据模板表 (the template's row), 模板明细表 (its element rows) and 票据查询 (the empty
// structure of its batch table).

#include <QString>

namespace data {
class Connection;
}

namespace library {

// Why an export failed, in words for the user; empty when it succeeded.
using ExportFailure = QString;

// Writes the template `name` of the account set into a new file at `path`, replacing a file
// that is there (and the -wal, -shm and -journal a writer left beside it) only once the new one
// is complete; a file this program has open as a database
// (the account set itself) is refused. On any failure the half-written file is removed, a file
// that was there is left as it was, and the reason returned.
ExportFailure ExportTemplate(data::Connection& account, const QString& name, const QString& path);

// Whether the account set allows exporting templates (账套设置.导出模板).
bool ExportAllowed(data::Connection& account);

}  // namespace library
