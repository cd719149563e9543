#pragma once
// Connection: an open account set (or template file), with ADO's members.

#include <QString>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <vector>

#include "platform/automation/variant.h"
#include "platform/data/ado_constants.h"
#include "platform/data/float_columns.h"
#include "platform/data/jet_translator.h"
#include "platform/data/sqlite_db.h"
#include "platform/data/statement_shapes.h"
#include "platform/data/untrusted_open.h"

namespace data {

class Recordset;

struct ErrorInfo {
  long Number = 0;
  QString Description;
  QString Source;
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
  static std::shared_ptr<Connection> Create();
  ~Connection();

  // Opens the file named by a Jet connection string; refuses a wrong password.
  void Open(const QString& connectionString = QString());
  // Opens a file from elsewhere read-only under the guards of untrusted_open.h; a statement may
  // run `statementSeconds` (0: the guards' usual few seconds).
  void OpenUntrusted(const QString& connectionString, int statementSeconds = 0,
                     UntrustedRead read = UntrustedRead::AsItLies);
  void Close();
  int State() const { return db_ ? adStateOpen : adStateClosed; }
  QString ConnectionString;
  int CursorLocation = adUseServer;

  // Runs a Jet statement. Returns the rows of a query as a read-only recordset,
  // a closed recordset for anything else.
  std::shared_ptr<Recordset> Execute(const QString& jetSql, long* recordsAffected = nullptr);

  // Transactions nest as Jet's do (up to five levels); the returned level is 1-based. A COMMIT
  // that fails (a full disk) rolls the whole transaction back and throws: nothing of it is stored.
  int BeginTrans();
  void CommitTrans();
  void RollbackTrans();
  // Runs `ended` when the level open now ends for good: true once the outermost COMMIT has
  // succeeded, false when that level (or one below it) is rolled back or its COMMIT fails. A
  // recordset written inside a caller's transaction keeps its rows pending until then.
  void WhenTransactionEnds(std::function<void(bool committed)> ended);

  // adSchemaColumns or adSchemaTables, with the restrictions
  // (catalog, schema, table name, column name / table type); Empty or Null means none.
  std::shared_ptr<Recordset> OpenSchema(int schema, const std::vector<automation::Variant>& restrictions = {});

  const std::vector<ErrorInfo>& Errors() const { return errors_; }

  // Changes whenever anything is committed to the file while this connection stays open, by it or
  // by any other connection of this program or another: two equal stamps mean nothing was written
  // in between. A connection opened again never gives a stamp it gave before. Empty when closed.
  QString ChangeStamp();

  // For the rest of the layer.
  sqlite3* handle() const;
  QString path() const { return path_; }
  bool readOnly() const { return readOnly_; }
  bool inTransaction();
  // The translation of a Jet statement, kept for the next time the same text comes.
  JetStatement Translated(const QString& jetSql);
  // Attaches the external databases a statement names for as long as the guard lives.
  class AttachGuard {
  public:
    AttachGuard(Connection& connection, const std::vector<JetAttachment>& attachments);
    ~AttachGuard();
  private:
    Connection& connection_;
    std::vector<QString> aliases_;
  };
  // After a change outside a transaction: copies the write-ahead log into the file
  // itself, so a copy of the file alone (a backup) holds every committed change.
  void AfterWrite();
  // The statements recordsets write rows with, prepared once per text.
  StatementCache& statements() { return statements_; }
  // Keeps the error in Errors() (cleared at the next Execute).
  void RecordError(long number, const QString& description);

private:
  Connection() = default;
  std::shared_ptr<Recordset> ExecuteTranslated(const JetStatement& statement, long* affected);
  void OpenSqlite(const QString& path, const QString& password, bool hasPassword);
  void OpenLegacyJet(const QString& path, const QString& password);
  void FollowSqliteTransaction();
  // Ends the levels from `level` up: runs what waits on them, with `committed`.
  void EndLevels(int level, bool committed);

  sqlite3* db_ = nullptr;
  quint64 openSerial_ = 0;  // this opening among all of the program's
  QString path_;
  bool readOnly_ = false;
  bool untrusted_ = false;
  int untrustedSeconds_ = 0;
  UntrustedRead untrustedRead_ = UntrustedRead::AsItLies;
  int transactionLevel_ = 0;
  struct Waiting {
    int level;
    std::function<void(bool)> ended;
  };
  std::vector<Waiting> waiting_;
  std::vector<ErrorInfo> errors_;
  StatementCache statements_;
  QHash<QString, JetStatement> translations_;
  JetStatement Translated(const QString& jetSql, const FloatColumns* floats);
  // The float columns the translations were made with, as of the schema version read last; a
  // change of the schema (by any connection) drops the translations made before it.
  const FloatColumns* Floats();
  FloatColumns floats_;
  int floatsSchemaVersion_ = -1;
  StatementShapes shapes_;
};

// While one lives on a thread, the statements run on that thread come from a script (a
// template's SQL): one that names a table of another database file ([path].table, IN 'path') is
// refused, so a template reaches no file but the connections it is allowed. The program's own
// statements (a template's export into its file) are not in such a scope.
class ScriptStatements {
public:
  ScriptStatements();
  ~ScriptStatements();
  ScriptStatements(const ScriptStatements&) = delete;
  ScriptStatements& operator=(const ScriptStatements&) = delete;
  static bool Active();

private:
  bool was_;
};

// Opens a connection from a connection string.
std::shared_ptr<Connection> OpenConnection(const QString& connectionString);

// Closes every connection of this process that has the database at `path` open (the same file
// under any name), for a command that must have the file to itself once no window of the program
// uses it: what a cache or a closed window left open is closed, and its holder finds it closed.
// Returns how many were closed.
int CloseConnectionsOn(const QString& path);

}  // namespace data
