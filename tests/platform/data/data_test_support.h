#pragma once
// Shared by the data layer's tests: fresh account-set files in a scratch folder.

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/data_error.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"

namespace data::testing {

class ScratchFolder {
public:
  ScratchFolder() : dir_(QDir(QStringLiteral(VD_TEST_OUTPUT_DIR)).filePath(QStringLiteral("data-XXXXXX"))) {
    QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
  }
  QString path(const QString& name) const { return dir_.filePath(name); }

private:
  QTemporaryDir dir_;
};

// A new account set protected by the system's password, connected.
inline std::shared_ptr<Connection> NewAccountSet(const QString& path) {
  CreateDatabase(path, QString::fromLatin1(kAccountSetPassword));
  return OpenConnection(ComposeConnectionString(path, QString::fromLatin1(kAccountSetPassword)));
}

inline QString AccountSetConnectionString(const QString& path) {
  return ComposeConnectionString(path, QString::fromLatin1(kAccountSetPassword));
}

// Runs a query and gives the first field of its first row.
inline automation::Variant Scalar(Connection& connection, const QString& sql) {
  auto rs = connection.Execute(sql);
  return rs->Eof() ? automation::Variant() : rs->Fields().Item(0).Value();
}

}  // namespace data::testing
