#pragma once
// Account-set and template files: creating them and the database password.

#include <QString>

namespace data {

// The database password every account set carries.
inline constexpr const char* kAccountSetPassword = "20160915v";

// Creates a new, empty database file. A non-empty password protects it; an
// empty one leaves it open to any connection (template files). Fails when the
// file exists already.
void CreateDatabase(const QString& path, const QString& password);

enum class DatabaseFileKind { Missing, Sqlite, Jet, Unknown };
DatabaseFileKind DetectDatabaseFile(const QString& path);

}  // namespace data
