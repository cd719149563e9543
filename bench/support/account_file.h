#pragma once
// A new account set for a benchmark: a temporary folder that is also the program folder, the
// account file in it made as the first account set and opened with the client cursor.

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "frame/account_schema.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/system/program_folder.h"

namespace bench_support {

struct AccountFile {
  explicit AccountFile(const QString& fileName) {
    system_layer::SetProgramFolder(dir.path());
    path = QDir(dir.path()).filePath(fileName);
    frame::CreateFirstAccountSet(path);
    conStr = data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword));
    db = data::OpenConnection(conStr);
    db->CursorLocation = data::adUseClient;
  }

  QTemporaryDir dir;
  QString path;
  QString conStr;
  std::shared_ptr<data::Connection> db;
};

}  // namespace bench_support
