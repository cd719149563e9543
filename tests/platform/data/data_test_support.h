#pragma once
// Shared by the data layer's tests: fresh account-set files in a scratch folder.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/data_error.h"
#include "platform/data/stream.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace data::testing {

// A folder of its own inside `parent` (the build's test output unless given), removed at the end.
// The parent is made first: a QTemporaryDir in a folder that does not exist is not made, and every
// path in it would be empty.
class ScratchFolder {
public:
  explicit ScratchFolder(const QString& parent = QStringLiteral(VD_TEST_OUTPUT_DIR)) : dir_(Pattern(parent)) {}
  QString path(const QString& name) const {
    if (!dir_.isValid()) throw std::runtime_error("no scratch folder: " + dir_.errorString().toStdString());
    return dir_.filePath(name);
  }

private:
  static QString Pattern(const QString& parent) {
    QDir().mkpath(parent);
    return QDir(parent).filePath(QStringLiteral("data-XXXXXX"));
  }

  QTemporaryDir dir_;
};

// A script's copy through an ADODB.Stream: LoadFromFile, then SaveToFile over whatever is there.
inline void CopyThroughAStream(const QString& from, const QString& to) {
  Stream stream;
  stream.Open();
  stream.LoadFromFile(from);
  stream.SaveToFile(to, adSaveCreateOverWrite);
}

// A new account set protected by the system's password, connected.
inline std::shared_ptr<Connection> NewAccountSet(const QString& path) {
  CreateDatabase(path, QString::fromLatin1(kAccountSetPassword));
  return OpenConnection(ComposeConnectionString(path, QString::fromLatin1(kAccountSetPassword)));
}

inline QString AccountSetConnectionString(const QString& path) {
  return ComposeConnectionString(path, QString::fromLatin1(kAccountSetPassword));
}

// The statements of the first account set's scripts (schema/*.sql, in the order of their names):
// notes are lines beginning with "--"; a statement ends with a semicolon at the end of a line.
inline QStringList FirstAccountSetStatements() {
  QStringList statements;
  const QDir dir(QStringLiteral(VD_SOURCE_DIR "/schema"));
  for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    file.open(QIODevice::ReadOnly);
    QString current;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
      if (line.trimmed().startsWith(QLatin1String("--"))) continue;
      current += line + QLatin1Char('\n');
      if (line.trimmed().endsWith(QLatin1Char(';'))) {
        statements << current.trimmed().chopped(1);
        current.clear();
      }
    }
  }
  return statements;
}

// A new account set with every base table and the first rows.
inline std::shared_ptr<Connection> FirstAccountSet(const QString& path) {
  auto connection = NewAccountSet(path);
  for (const QString& statement : FirstAccountSetStatements()) connection->Execute(statement);
  return connection;
}

// Runs a query and gives the first field of its first row.
inline automation::Variant Scalar(Connection& connection, const QString& sql) {
  auto rs = connection.Execute(sql);
  return rs->Eof() ? automation::Variant() : rs->Fields().Item(0).Value();
}

}  // namespace data::testing
