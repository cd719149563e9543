#pragma once
// The database password kept in a file: a salted SHA-256 digest in a private
// table that the schema rowsets never show.

#include <QString>
#include <sqlite3.h>

namespace data {

inline constexpr const char* kSecurityTable = "vd_private_security";

void StorePassword(sqlite3* db, const QString& password);

// True when the file has no password, or when `password` is its password.
bool PasswordMatches(sqlite3* db, const QString& password);

// Tables of the layer's own, hidden from the windows.
bool IsPrivateTable(const QString& name);

}  // namespace data
