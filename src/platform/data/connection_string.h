#pragma once
// The Jet OLE DB connection string: "Provider=…;Data Source=path;…;Jet OLEDB:Database Password=…".

#include <QString>

namespace data {

struct ConnectionString {
  QString provider;
  QString dataSource;
  QString password;
  bool hasPassword = false;  // the key was given (possibly empty)
};

// Keys are matched without regard to case; values may be quoted with " or '.
ConnectionString ParseConnectionString(const QString& text);

// Composes the string in the order the system writes it.
QString ComposeConnectionString(const QString& path, const QString& password);

}  // namespace data
