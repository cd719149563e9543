#include "frame/account_file_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "frame/account_set_hold.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/data_error.h"
#include "platform/data/database_file.h"
#include "platform/data/held_files.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_db.h"

namespace frame {

namespace {

QString ConnectionStringOf(const QString& path) {
  return data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword));
}

// The files SQLite keeps beside a database in WAL mode.
const char* const kJournalSuffixes[] = {"", "-wal", "-shm", "-journal"};

bool MoveFiles(const QString& from, const QString& to) {
  for (const char* suffix : kJournalSuffixes) {
    const QString source = from + QLatin1String(suffix);
    if (!QFileInfo::exists(source)) continue;
    QFile::remove(to + QLatin1String(suffix));
    if (!QFile::rename(source, to + QLatin1String(suffix))) return false;
  }
  return true;
}

}  // namespace

void CopyAccountSet(const QString& source, const QString& target) {
  if (QFileInfo::exists(target))
    data::Fail(data::ErrorNumber::Unspecified, QStringLiteral("文件“%1”已经存在。").arg(target));
  const auto connection = data::OpenConnection(ConnectionStringOf(source));
  // VACUUM INTO writes a fresh, compacted file from one read transaction.
  data::ExecSql(connection->handle(), QStringLiteral("VACUUM INTO ") + data::SqlText(target));
  connection->Close();
}

QString ReplaceAccountFile(const QString& replacement, const QString& target) {
  // A database this program has open (under this name or another) is never rewritten from
  // under its connections, nor a file SQLite keeps beside one moved or replaced.
  if (data::IsHeldFile(target)) return data::HeldFileText(target);
  // A database is rewritten in place through SQLite, never moved from under another program
  // that has it open; a file SQLite cannot hold (damaged, not a database) is replaced as a file.
  if (data::DetectDatabaseFile(target) == data::DatabaseFileKind::Sqlite) {
    std::unique_ptr<AccountSetHold> hold;
    try {
      hold = AccountSetHold::Take(target);
      if (!hold) return AccountSetInUseText(target);
    } catch (const data::DataError&) {
    }
    if (hold) {
      try {
        hold->CopyFrom(replacement);
      } catch (const data::DataError& e) {
        return e.description();
      }
      hold.reset();
      return AccountSetProblem(target, AccountCheck::Whole, data::UntrustedRead::AsOpened);
    }
  }
  // Nor is anything moved from under another program that has the name's -wal and -shm open.
  if (data::HeldByAnotherProgram(target)) return data::HeldElsewhereText(target);
  // The original waits in a folder of this program's own: nothing of the same name is removed.
  WorkFolder work(target);
  if (const QString problem = work.Problem(); !problem.isEmpty()) return problem;
  const QString aside = work.File(QString::fromLatin1(data::kKeptOriginalName));
  // The original goes back; should it fail to, it stays where it waited, and the user is told.
  const auto putBack = [&](QString problem) {
    if (!MoveFiles(aside, target)) {
      work.Keep();
      problem += QStringLiteral("原文件保存在“%1”。").arg(aside);
    }
    return problem;
  };
  const bool hadTarget = QFileInfo::exists(target);
  if (hadTarget && !MoveFiles(target, aside)) return putBack(QStringLiteral("不能替换文件“%1”。").arg(target));
  QString problem;
  bool placed = false;
  try {
    // The one copy of a database: a -wal, -shm or -journal a crashed writer left at the name goes
    // before the copy takes its place, or the first open would replay it into the copy.
    data::CopyDatabaseFile(replacement, target);
    placed = true;
  } catch (const data::DataError& e) {
    problem = e.description();
  }
  // Checked as a login will open it, with whatever lies beside it.
  if (placed) problem = AccountSetProblem(target, AccountCheck::Whole, data::UntrustedRead::AsOpened);
  if (!problem.isEmpty()) {
    if (placed) data::RemoveDatabaseFiles(target);
    return hadTarget ? putBack(problem) : problem;
  }
  return QString();
}

}  // namespace frame
