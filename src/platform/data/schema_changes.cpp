/*
 * Carries out structural changes of SQLite tables for Jet-style statements: make-table, append by
 * field name, ALTER TABLE and moving columns to the end. What SQLite cannot change in place goes
 * through a rebuild: the table is read into a TableModel, the model is altered, and a new table is
 * made from it, filled and renamed over the old one. The public functions wrap this work in a
 * transaction or savepoint, and switch foreign keys off before a transaction in which a rebuild
 * may run. After columns change, the triggers that hold Boolean columns to 0 and -1 are made anew.
 */
#include "platform/data/schema_changes.h"

#include <QRegularExpression>
#include <optional>

#include "platform/data/data_error.h"
#include "platform/data/sqlite_db.h"

namespace data {

using automation::Variant;

namespace {

// An empty schema and main both give the bare table name; any other schema is put in front, each
// part quoted on its own by SqliteIdent.
QString Qualified(const QString& schema, const QString& table) {
  return (schema.isEmpty() || schema == QLatin1String("main") ? QString() : SqliteIdent(schema) + QLatin1Char('.')) +
         SqliteIdent(table);
}

// The CREATE TABLE text as SQLite stores it, empty when the schema has no such table. The schema
// must be named here, main included, since it is put before sqlite_master.
QString TableSql(sqlite3* db, const QString& schema, const QString& table) {
  Statement query(db, QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE")
                          .arg(SqliteIdent(schema)));
  query.Bind(1, Variant(table));
  return query.Step() ? query.ColumnText(0) : QString();
}

// These are the types whose columns ColumnDeclaration gives the text collation.
bool IsTextType(const ColumnType& type) {
  return type.adoType == AdoType::VarWChar || type.adoType == AdoType::LongVarWChar || type.adoType == AdoType::Guid;
}

// Compares names without regard to case, as SQL does, and gives -1 when there is none; callers
// must test for it before using the result as an index.
int FindColumn(const std::vector<TableColumn>& columns, const QString& name) {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

[[noreturn]] void NoSuchField(const QString& name, const QString& table) {
  Fail(ErrorNumber::ItemNotFound, QStringLiteral("字段 '%1' 不在表 '%2' 中。").arg(name, table));
}

// The type of a make-table column that comes from an expression, judged by its first value.
ColumnType TypeOfValue(sqlite3_stmt* stmt, int column, bool hasRow) {
  // Without a row there is nothing to judge by, so the column is treated like one whose first
  // value is Null and becomes TEXT of 255.
  const int storage = hasRow ? sqlite3_column_type(stmt, column) : SQLITE_NULL;
  switch (storage) {
    case SQLITE_INTEGER: {
      // A LONG holds 32 bits: 2147483647 still gives LONG, 2147483648 gives DOUBLE.
      const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
      return JetColumnType(v >= INT32_MIN && v <= INT32_MAX ? QStringLiteral("LONG") : QStringLiteral("DOUBLE"));
    }
    case SQLITE_FLOAT: return JetColumnType(QStringLiteral("DOUBLE"));
    case SQLITE_BLOB: return JetColumnType(QStringLiteral("LONGBINARY"));
    case SQLITE_TEXT: {
      // Only the shape counts, and it must fill the whole text: 2024-03-05 and 2024-03-05 10:20:30
      // make a DATETIME column, 2024-3-5 stays text.
      static const QRegularExpression date(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}:\d{2})?$)"));
      const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
      if (date.match(text).hasMatch()) return JetColumnType(QStringLiteral("DATETIME"));
      // A first text of 255 characters still gives TEXT, one of 256 gives MEMO. Later rows are not
      // looked at.
      return text.size() > 255 ? JetColumnType(QStringLiteral("MEMO")) : JetColumnType(QStringLiteral("TEXT"), 255);
    }
    default: return JetColumnType(QStringLiteral("TEXT"), 255);
  }
}

// from[i] refers to to[i], so both lists keep the key's order. A relation that names no referenced
// columns has `to` empty or holding empty names, and then means the other table's primary key.
struct ForeignKey {
  QStringList from, to;
  QString table, onUpdate, onDelete;
};

// The statement is run again as it stands after a rebuild; the columns serve only to tell whether
// the index must go with a dropped column.
struct IndexDef {
  QString sql;
  QStringList columns;
};

// The declaration is all that follows the name in CREATE TABLE: type, collation, NOT NULL,
// default, or the whole counter clause.
struct ModelColumn {
  QString name;
  QString declaration;
};

// Everything a rebuild must carry over.
struct TableModel {
  std::vector<ModelColumn> columns;
  // In key order, not table order. Stays empty when the key is the counter, whose own declaration
  // already says PRIMARY KEY.
  QStringList primaryKey;
  std::vector<QStringList> uniques;
  std::vector<ForeignKey> foreignKeys;
  std::vector<IndexDef> indexes;

  int find(const QString& name) const {
    for (size_t i = 0; i < columns.size(); ++i)
      if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
  }
  // The column must exist, since the result of find() is used unchecked, and `name` must not refer
  // to the string inside the erased entry, as it is still read afterwards. A key, unique
  // constraint, relation or index that mentions the column goes as a whole: a key on A and B
  // without B would claim that A alone is unique, which the rows need not satisfy.
  void removeColumn(const QString& name) {
    columns.erase(columns.begin() + find(name));
    auto mentions = [&](const QStringList& list) { return list.contains(name, Qt::CaseInsensitive); };
    if (mentions(primaryKey)) primaryKey.clear();
    std::erase_if(uniques, mentions);
    std::erase_if(foreignKeys, [&](const ForeignKey& fk) { return mentions(fk.from); });
    std::erase_if(indexes, [&](const IndexDef& index) { return mentions(index.columns); });
  }
};

QString ColumnDeclaration(const TableColumn& c) {
  if (c.counter) return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
  QString decl = c.declaredType;
  if (IsTextType(c.type)) decl += QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
  if (c.notNull) decl += QStringLiteral(" NOT NULL");
  if (!c.defaultSql.isEmpty()) decl += QStringLiteral(" DEFAULT ") + c.defaultSql;
  return decl;
}

// Ordered by position within the index, because the list is written back into a UNIQUE clause,
// where the order of the columns shapes the index.
QStringList IndexColumns(sqlite3* db, const QString& schema, const QString& index) {
  Statement info(db, QStringLiteral("SELECT name FROM pragma_index_info(?1, ?2) ORDER BY seqno"));
  info.Bind(1, Variant(index));
  info.Bind(2, Variant(schema));
  QStringList columns;
  while (info.Step()) columns << info.ColumnText(0);
  return columns;
}

TableModel ReadModel(sqlite3* db, const QString& schema, const QString& table, const std::vector<TableColumn>& columns) {
  TableModel model;
  std::vector<std::pair<int, QString>> key;
  for (const TableColumn& c : columns) {
    model.columns.push_back({c.name, ColumnDeclaration(c)});
    // The counter is left out because a separate PRIMARY KEY clause beside its declaration would
    // give the table two primary keys.
    if (c.primaryKeyIndex > 0 && !c.counter) key.emplace_back(c.primaryKeyIndex, c.name);
  }
  // Sorting the pairs puts the names in key order: with columns A, B and a key on (B, A) the pairs
  // (2, A), (1, B) become B, A.
  std::sort(key.begin(), key.end());
  for (const auto& [position, name] : key) model.primaryKey << name;

  Statement indexes(db, QStringLiteral("SELECT name, origin FROM pragma_index_list(?1, ?2)"));
  indexes.Bind(1, Variant(table));
  indexes.Bind(2, Variant(schema));
  while (indexes.Step()) {
    const QString name = indexes.ColumnText(0), origin = indexes.ColumnText(1);
    // Origin u is a UNIQUE constraint, whose index SQLite makes by itself, so it is carried as a
    // constraint. Origin c is an index made by CREATE INDEX, carried by its statement. The primary
    // key's index has origin pk and is passed over, since the key is already in the model.
    if (origin == QLatin1String("u")) {
      model.uniques.push_back(IndexColumns(db, schema, name));
    } else if (origin == QLatin1String("c")) {
      Statement sql(db, QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'index' AND name = ?1").arg(SqliteIdent(schema)));
      sql.Bind(1, Variant(name));
      if (sql.Step()) model.indexes.push_back({sql.ColumnText(0), IndexColumns(db, schema, name)});
    }
  }

  Statement keys(db, QStringLiteral("SELECT id, \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list(?1, ?2) ORDER BY id, seq"));
  keys.Bind(1, Variant(table));
  keys.Bind(2, Variant(schema));
  int lastId = -1;
  while (keys.Step()) {
    const int id = sqlite3_column_int(keys.get(), 0);
    if (id != lastId) {
      model.foreignKeys.push_back({{}, {}, keys.ColumnText(1), keys.ColumnText(4), keys.ColumnText(5)});
      lastId = id;
    }
    model.foreignKeys.back().from << keys.ColumnText(2);
    model.foreignKeys.back().to << keys.ColumnText(3);
  }
  return model;
}

QString IdentList(const QStringList& names) {
  QStringList quoted;
  for (const QString& n : names) quoted << SqliteIdent(n);
  return quoted.join(QStringLiteral(", "));
}

// `target` goes into the statement as it is, so it must already be quoted and qualified; the
// column names inside the constraints are quoted here.
QString CreateSqlOfModel(const QString& target, const TableModel& model) {
  std::vector<JetColumnDef> defs;
  for (const ModelColumn& c : model.columns) defs.push_back({c.name, c.declaration, false});
  QStringList constraints;
  for (const QStringList& unique : model.uniques) constraints << QStringLiteral("UNIQUE (") + IdentList(unique) + QLatin1Char(')');
  for (const ForeignKey& fk : model.foreignKeys) {
    QString text = QStringLiteral("FOREIGN KEY (") + IdentList(fk.from) + QStringLiteral(") REFERENCES ") + SqliteIdent(fk.table);
    // A relation that named no columns is written without a list again, so that it goes on meaning
    // the referenced table's primary key.
    if (!fk.to.isEmpty() && !fk.to.front().isEmpty()) text += QStringLiteral(" (") + IdentList(fk.to) + QLatin1Char(')');
    // NO ACTION is what SQLite assumes when nothing is said, so it is left out.
    if (!fk.onUpdate.isEmpty() && fk.onUpdate != QLatin1String("NO ACTION")) text += QStringLiteral(" ON UPDATE ") + fk.onUpdate;
    if (!fk.onDelete.isEmpty() && fk.onDelete != QLatin1String("NO ACTION")) text += QStringLiteral(" ON DELETE ") + fk.onDelete;
    constraints << text;
  }
  return CreateTableSql(target, defs, model.primaryKey, constraints);
}

// The last number the table's counter gave, deleted rows' too; none when it has no counter or
// has given none.
std::optional<qint64> CounterPlace(sqlite3* db, const QString& schema, const QString& table) {
  // SQLite makes sqlite_sequence only with the first AUTOINCREMENT table of a schema; until then a
  // query naming it could not even be prepared.
  if (!TableExists(db, schema, QStringLiteral("sqlite_sequence"))) return std::nullopt;
  Statement query(db, QStringLiteral("SELECT seq FROM %1.sqlite_sequence WHERE name = ?1 COLLATE NOCASE").arg(SqliteIdent(schema)));
  query.Bind(1, Variant(table));
  if (!query.Step()) return std::nullopt;
  return sqlite3_column_int64(query.get(), 0);
}

// A rebuilt table's counter goes on from `place`: a number never comes back, since other tables
// may still name the row that had it.
void KeepCounterPlace(sqlite3* db, const QString& schema, const QString& table, qint64 place) {
  // The change may have taken the counter away, for example by altering that column to another
  // type; then there is no place to keep.
  if (!TableSql(db, schema, table).contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive)) return;
  const QString sequence = SqliteIdent(schema) + QStringLiteral(".sqlite_sequence");
  // Copying the rows has set the counter only to the highest number still present. If 10 was given
  // last and the highest row left is 7, max(7, 10) puts back 10 and the next row gets 11.
  Statement raise(db, QStringLiteral("UPDATE %1 SET seq = max(seq, ?2) WHERE name = ?1 COLLATE NOCASE").arg(sequence));
  raise.Bind(1, Variant(table));
  sqlite3_bind_int64(raise.get(), 2, place);
  raise.Step();
  // No row changed means that the new table has no entry in sqlite_sequence yet, so one is
  // inserted.
  if (sqlite3_changes(db) > 0) return;
  Statement insert(db, QStringLiteral("INSERT INTO %1 (name, seq) VALUES (?1, ?2)").arg(sequence));
  insert.Bind(1, Variant(table));
  sqlite3_bind_int64(insert.get(), 2, place);
  insert.Step();
}

// Recreates the table from the model, keeping the rows of the columns that remain. Runs inside
// the transaction AlterTable opens, with foreign keys off: dropping the old table must neither
// cascade into the tables that refer to it nor be refused for them.
void Rebuild(sqlite3* db, const QString& schema, const QString& table, const TableModel& model,
             const std::vector<TableColumn>& oldColumns, bool inTransaction) {
  if (inTransaction)
    Fail(ErrorNumber::Unspecified, QStringLiteral("不能在事务中更改表 '%1' 的结构。").arg(table));
  const QString temporary = QStringLiteral("vd_private_rebuild");
  // Columns present both before and after. The same list names the targets and the sources of the
  // copy, so values follow their names whatever the new order; an added column is not in it and
  // takes its default.
  QStringList common;
  for (const ModelColumn& c : model.columns)
    if (FindColumn(oldColumns, c.name) >= 0) common << SqliteIdent(c.name);
  // A table left under the working name would make the CREATE below fail.
  ExecSql(db, QStringLiteral("DROP TABLE IF EXISTS ") + Qualified(schema, temporary));
  ExecSql(db, CreateSqlOfModel(Qualified(schema, temporary), model));
  if (!common.isEmpty())
    ExecSql(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                    .arg(Qualified(schema, temporary), common.join(QStringLiteral(", ")), Qualified(schema, table)));
  // Read before the DROP, because SQLite removes a dropped table's entry from sqlite_sequence. It
  // is written back only after the rename, when the entry can be found under the final name.
  const std::optional<qint64> counter = CounterPlace(db, schema, table);
  ExecSql(db, QStringLiteral("DROP TABLE ") + Qualified(schema, table));
  ExecSql(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Qualified(schema, temporary), SqliteIdent(table)));
  if (counter) KeepCounterPlace(db, schema, table, *counter);
  // Only now: index names are unique within a schema and the old table held them until it was
  // dropped, and the statements name the table by its final name.
  for (const IndexDef& index : model.indexes) ExecSql(db, index.sql);
  // The old table's triggers went with it.
  InstallYesNoTriggers(db, schema, table);
}

// SQLite's ADD COLUMN takes neither a PRIMARY KEY nor a UNIQUE column, nor a NOT NULL one without
// a default. So LONG NOT NULL needs the rebuild, while LONG NOT NULL DEFAULT 0 is added in place.
// The words are sought anywhere in the declaration, so a default text containing UNIQUE leads to
// the rebuild too.
bool NeedsRebuildToAdd(const JetColumnDef& def) {
  const QString d = def.declaration.toUpper();
  return d.contains(QLatin1String("PRIMARY KEY")) || d.contains(QLatin1String("UNIQUE")) ||
         (d.contains(QLatin1String("NOT NULL")) && !d.contains(QLatin1String("DEFAULT")));
}

bool IndexExists(sqlite3* db, const QString& schema, const QString& name) {
  Statement query(db, QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'index' AND name = ?1 COLLATE NOCASE")
                          .arg(SqliteIdent(schema)));
  query.Bind(1, Variant(name));
  return query.Step();
}

// Runs `change` whole or not at all: in a savepoint of the caller's transaction, otherwise in a
// transaction of its own, begun at once for writing so that no other connection writes between
// what `change` reads and what it writes.
template <class Change>
void AllOrNothing(sqlite3* db, bool inTransaction, const Change& change) {
  if (inTransaction) ExecSql(db, QStringLiteral("SAVEPOINT vd_private_whole"));
  else BeginWriting(db);
  // `change` must report failure by throwing; returning means success. The COMMIT or RELEASE
  // stands inside the try so that its own failure is rolled back as well.
  try {
    change();
    ExecSql(db, inTransaction ? QStringLiteral("RELEASE vd_private_whole") : QStringLiteral("COMMIT"));
  } catch (...) {
    // ROLLBACK TO undoes the work but leaves the savepoint open, hence the RELEASE after it. The
    // result is not looked at: the error that led here is the one to pass on.
    sqlite3_exec(db, inTransaction ? "ROLLBACK TO vd_private_whole; RELEASE vd_private_whole" : "ROLLBACK", nullptr, nullptr,
                 nullptr);
    throw;
  }
}

}  // namespace

// A table that does not exist gives an empty list, which the callers here take as the sign that
// there is none.
std::vector<TableColumn> ReadTableColumns(sqlite3* db, const QString& schema, const QString& table) {
  const bool autoincrement = TableSql(db, schema, table).contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
  Statement info(db, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1, ?2) ORDER BY cid"));
  info.Bind(1, Variant(table));
  info.Bind(2, Variant(schema));
  std::vector<TableColumn> columns;
  int keyColumns = 0;
  while (info.Step()) {
    TableColumn c;
    c.name = info.ColumnText(0);
    c.declaredType = info.ColumnText(1);
    c.notNull = sqlite3_column_int(info.get(), 2) != 0;
    if (sqlite3_column_type(info.get(), 3) != SQLITE_NULL) c.defaultSql = info.ColumnText(3);
    c.primaryKeyIndex = sqlite3_column_int(info.get(), 4);
    if (c.primaryKeyIndex > 0) ++keyColumns;
    c.type = ColumnTypeOfDeclaration(c.declaredType);
    columns.push_back(std::move(c));
  }
  // A second pass, because the number of key columns is known only after the last row. A counter
  // is the sole key column, declared INTEGER, in a table with AUTOINCREMENT; a plain INTEGER
  // PRIMARY KEY is not one.
  for (TableColumn& c : columns) {
    if (keyColumns == 1 && c.primaryKeyIndex == 1 && autoincrement &&
        c.declaredType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) {
      c.counter = true;
      c.type.counter = true;
    }
  }
  return columns;
}

// Makes the triggers from the table's present columns, so it must run again after each change of
// them. The drops come first and stand even when no Boolean column is left.
void InstallYesNoTriggers(sqlite3* db, const QString& schema, const QString& table) {
  const QString insertName = QStringLiteral("vd_private_yesno_insert_") + table;
  const QString updateName = QStringLiteral("vd_private_yesno_update_") + table;
  ExecSql(db, QStringLiteral("DROP TRIGGER IF EXISTS ") + Qualified(schema, insertName));
  ExecSql(db, QStringLiteral("DROP TRIGGER IF EXISTS ") + Qualified(schema, updateName));
  QStringList assignments, conditions, names;
  for (const TableColumn& c : ReadTableColumns(db, schema, table)) {
    if (c.type.adoType != AdoType::Boolean) continue;
    const QString n = SqliteIdent(c.name);
    names << n;
    // Null and 0 become 0, everything else -1: a stored 1 turns into -1, VB's True.
    assignments << QStringLiteral("%1 = CASE WHEN %1 IS NULL OR %1 = 0 THEN 0 ELSE -1 END").arg(n);
    conditions << QStringLiteral("NEW.%1 IS NULL OR NEW.%1 NOT IN (0, -1)").arg(n);
  }
  if (names.isEmpty()) return;
  // The trigger runs only when a value needs mending.
  const QString body = QStringLiteral(" WHEN %3 BEGIN UPDATE %1 SET %2 WHERE rowid = NEW.rowid; END")
                           .arg(SqliteIdent(table), assignments.join(QStringLiteral(", ")), conditions.join(QStringLiteral(" OR ")));
  // The body names the table without its schema, as SQLite requires within a trigger. Its UPDATE
  // leaves 0 or -1 in all Boolean columns, for which the WHEN condition is false, so the mending
  // does not set off another round.
  ExecSql(db, QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2").arg(Qualified(schema, insertName), SqliteIdent(table)) + body);
  ExecSql(db, QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3")
                  .arg(Qualified(schema, updateName), names.join(QStringLiteral(", ")), SqliteIdent(table)) + body);
}

namespace {

// Makes the table of a make-table query and fills it with the query's rows.
long FillNewTable(sqlite3* db, const JetStatement& statement) {
  const QString schema = statement.tableSchema.isEmpty() ? QStringLiteral("main") : statement.tableSchema;
  if (TableExists(db, schema, statement.table))
    Fail(ErrorNumber::SyntaxError, QStringLiteral("表 '%1' 已存在。").arg(statement.table));
  std::vector<JetColumnDef> defs;
  {
    // The first row is fetched only to judge the types of columns made by expressions. The inner
    // scope ends this statement before the table is created.
    Statement query(db, statement.sql);
    const bool hasRow = query.Step();
    bool haveCounter = false;
    for (int i = 0; i < query.ColumnCount(); ++i) {
      ColumnType type;
      if (const char* declared = sqlite3_column_decltype(query.get(), i)) {
        type = ColumnTypeOfDeclaration(QString::fromUtf8(declared));
        const char* origin = sqlite3_column_origin_name(query.get(), i);
        const char* sourceTable = sqlite3_column_table_name(query.get(), i);
        int primaryKey = 0, autoincrement = 0;
        // The metadata call tells whether the source column is a counter. Only the first one stays
        // a counter: a query joining two tables with counters yields two such columns, but a table
        // can have just one AUTOINCREMENT key.
        if (origin && sourceTable &&
            sqlite3_table_column_metadata(db, sqlite3_column_database_name(query.get(), i), sourceTable, origin, nullptr,
                                          nullptr, nullptr, &primaryKey, &autoincrement) == SQLITE_OK &&
            autoincrement && !haveCounter) {
          type.counter = true;
          haveCounter = true;
        }
      } else {
        type = TypeOfValue(query.get(), i, hasRow);
      }
      defs.push_back({query.ColumnName(i), SqliteDeclaration(type, true), false});
    }
  }
  const QString target = Qualified(schema, statement.table);
  ExecSql(db, CreateTableSql(target, defs, {}, {}));
  // Installed before the rows arrive, so that Boolean values that are neither 0 nor -1 are mended
  // as they are inserted.
  InstallYesNoTriggers(db, schema, statement.table);
  QStringList names;
  for (const JetColumnDef& d : defs) names << SqliteIdent(d.name);
  Statement insert(db, QStringLiteral("INSERT INTO %1 (%2) ").arg(target, names.join(QStringLiteral(", "))) + statement.sql);
  insert.Step();
  // Counts the rows of the INSERT alone; updates made by the triggers are not included.
  return sqlite3_changes(db);
}

}  // namespace

long MakeTable(sqlite3* db, const JetStatement& statement, bool inTransaction) {
  // The table is made before its rows are read: a row that fails takes the table with it.
  long affected = 0;
  AllOrNothing(db, inTransaction, [&] { affected = FillNewTable(db, statement); });
  return affected;
}

// Matches the query's columns to the table's fields by name, not position: SELECT x AS Qty, y AS
// Code fills Qty and Code wherever they stand in the table. An unknown name fails before any row
// is written.
long InsertByName(sqlite3* db, const JetStatement& statement) {
  const QString schema = statement.tableSchema.isEmpty() ? QStringLiteral("main") : statement.tableSchema;
  const std::vector<TableColumn> columns = ReadTableColumns(db, schema, statement.table);
  if (columns.empty()) Fail(ErrorNumber::NoSuchTable, NoSuchTableText(statement.table));
  QStringList targets;
  {
    // Not stepped: the prepared statement already knows its column names.
    Statement query(db, statement.sql);
    for (int i = 0; i < query.ColumnCount(); ++i) {
      const QString name = query.ColumnName(i);
      const int found = FindColumn(columns, name);
      if (found < 0)
        Fail(ErrorNumber::SyntaxError,
             QStringLiteral("INSERT INTO 语句包含以下未知字段名：'%1'。请确定您输入的名字是否正确，然后重试该操作。").arg(name));
      targets << SqliteIdent(columns[size_t(found)].name);
    }
  }
  Statement insert(db, QStringLiteral("INSERT INTO %1 (%2) ").arg(Qualified(schema, statement.table), targets.join(QStringLiteral(", "))) +
                           statement.sql);
  insert.Step();
  return sqlite3_changes(db);
}

namespace {

// Jet makes no relation that the stored rows break: every row whose key columns all hold a value
// must name a row of the referenced table (by its primary key when the relation names no
// columns). The rebuild runs with foreign keys off, so this is the only check.
void RequireRowsRelated(sqlite3* db, const QString& schema, const QString& table, const ForeignKey& fk) {
  const std::vector<TableColumn> referenced = ReadTableColumns(db, schema, fk.table);
  if (referenced.empty()) Fail(ErrorNumber::NoSuchTable, NoSuchTableText(fk.table));
  QStringList to = fk.to;
  if (to.isEmpty() || to.front().isEmpty()) {
    to.clear();
    std::vector<std::pair<int, QString>> key;
    for (const TableColumn& c : referenced)
      if (c.primaryKeyIndex > 0) key.emplace_back(c.primaryKeyIndex, c.name);
    std::sort(key.begin(), key.end());
    for (const auto& [position, name] : key) to << name;
  }
  for (const QString& name : to)
    if (FindColumn(referenced, name) < 0) NoSuchField(name, fk.table);
  // Also catches a referenced table without a primary key when the relation names no columns: `to`
  // is then empty.
  if (to.size() != fk.from.size())
    Fail(ErrorNumber::Unspecified, QStringLiteral("关系必须建立在相同数目、相同数据类型的字段上。"));
  // The referenced column stands on the left: its collation decides, as in the key's own check.
  QStringList set, matches;
  // For CustomerId referring to Id this asks for a row where c.CustomerId is not Null and no p.Id
  // equals it. With several columns one Null is enough to leave the row out of the check, as in
  // SQLite's own foreign keys.
  for (qsizetype i = 0; i < to.size(); ++i) {
    set << QStringLiteral("c.%1 IS NOT NULL").arg(SqliteIdent(fk.from[i]));
    matches << QStringLiteral("p.%1 = c.%2").arg(SqliteIdent(to[i]), SqliteIdent(fk.from[i]));
  }
  Statement stray(db, QStringLiteral("SELECT 1 FROM %1 AS c WHERE %2 AND NOT EXISTS (SELECT 1 FROM %3 AS p WHERE %4) LIMIT 1")
                          .arg(Qualified(schema, table), set.join(QStringLiteral(" AND ")), Qualified(schema, fk.table),
                               matches.join(QStringLiteral(" AND "))));
  if (stray.Step()) Fail(ErrorNumber::Unspecified, RelationBrokenText(table, fk.table));
}

void ApplyAlterActions(sqlite3* db, const JetStatement& statement, bool inTransaction) {
  const QString schema = statement.tableSchema.isEmpty() ? QStringLiteral("main") : statement.tableSchema;
  const QString& table = statement.table;
  const QString target = Qualified(schema, table);
  for (const JetAlterAction& action : statement.alterActions) {
    // Read anew for each action, since the one before may have changed the columns, keys or
    // indexes.
    const std::vector<TableColumn> columns = ReadTableColumns(db, schema, table);
    if (columns.empty()) Fail(ErrorNumber::NoSuchTable, NoSuchTableText(table));
    TableModel model = ReadModel(db, schema, table, columns);
    switch (action.kind) {
      case JetAlterAction::AddColumns: {
        bool rebuild = false;
        for (const JetColumnDef& def : action.columns) {
          if (model.find(def.name) >= 0)
            Fail(ErrorNumber::SyntaxError, QStringLiteral("字段 '%1' 已存在于表 '%2' 中。").arg(def.name, table));
          // One column that needs the rebuild takes the whole list with it, so the columns are
          // added together and in the order given.
          rebuild |= NeedsRebuildToAdd(def);
        }
        if (rebuild) {
          for (const JetColumnDef& def : action.columns) model.columns.push_back({def.name, def.declaration});
          Rebuild(db, schema, table, model, columns, inTransaction);
        } else {
          for (const JetColumnDef& def : action.columns)
            ExecSql(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(target, SqliteIdent(def.name), def.declaration));
          InstallYesNoTriggers(db, schema, table);
        }
        break;
      }
      case JetAlterAction::DropColumns: {
        // All names are checked before the first drop.
        for (const QString& name : action.names)
          if (model.find(name) < 0) NoSuchField(name, table);
        bool rebuild = false;
        for (const QString& name : action.names) {
          if (rebuild) continue;
          // SQLite refuses to drop a column a key, index or trigger uses; the rebuild handles those.
          ExecSql(db, QStringLiteral("DROP TRIGGER IF EXISTS ") + Qualified(schema, QStringLiteral("vd_private_yesno_insert_") + table));
          ExecSql(db, QStringLiteral("DROP TRIGGER IF EXISTS ") + Qualified(schema, QStringLiteral("vd_private_yesno_update_") + table));
          // Run without ExecSql because a refusal is expected here and only chooses the other way.
          // After the first refusal the remaining names are left to the rebuild.
          if (sqlite3_exec(db, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(target, SqliteIdent(name)).toUtf8().constData(),
                           nullptr, nullptr, nullptr) != SQLITE_OK)
            rebuild = true;
        }
        if (rebuild) {
          // Read again, because some columns may be gone already: when A was dropped at once and B
          // refused, only B is still found and removed from the model.
          const std::vector<TableColumn> remaining = ReadTableColumns(db, schema, table);
          TableModel current = ReadModel(db, schema, table, remaining);
          for (const QString& name : action.names)
            if (current.find(name) >= 0) current.removeColumn(name);
          Rebuild(db, schema, table, current, remaining, inTransaction);
        } else {
          InstallYesNoTriggers(db, schema, table);
        }
        break;
      }
      case JetAlterAction::AlterColumn: {
        const JetColumnDef& def = action.columns.front();
        const int index = model.find(def.name);
        if (index < 0) NoSuchField(def.name, table);
        // Replaces the whole clause: a NOT NULL or default the column had is gone unless the new
        // declaration states it. Keys, relations and indexes on the column stay in the model.
        model.columns[size_t(index)].declaration = def.declaration;
        Rebuild(db, schema, table, model, columns, inTransaction);
        break;
      }
      case JetAlterAction::AddConstraint: {
        for (const QString& name : action.names)
          if (model.find(name) < 0) NoSuchField(name, table);
        // A unique constraint becomes a unique index, which needs no rebuild and so works within
        // the caller's transaction too. Without a name, columns A and B of Orders give
        // vd_unique_Orders_A_B.
        if (action.constraintType == QLatin1String("UNIQUE")) {
          const QString name = action.constraintName.isEmpty()
                                   ? QStringLiteral("vd_unique_%1_%2").arg(table, action.names.join(QLatin1Char('_')))
                                   : action.constraintName;
          ExecSql(db, QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                          .arg(Qualified(schema, name), SqliteIdent(table), IdentList(action.names)));
        } else if (action.constraintType == QLatin1String("PRIMARY KEY")) {
          // The names were found in the model above, so FindColumn cannot give -1 here.
          const bool onCounter = action.names.size() == 1 && columns[size_t(FindColumn(columns, action.names.front()))].counter;
          if (onCounter) break;  // the counter is the key already
          model.primaryKey = action.names;
          Rebuild(db, schema, table, model, columns, inTransaction);
        } else {
          ForeignKey fk;
          fk.from = action.names;
          // Expects a quoted table name and, if given, a list in parentheses: "Customers" ("Id")
          // yields the table Customers and the column Id, with doubled quotes made single. Without
          // a list fk.to stays empty and means the primary key.
          static const QRegularExpression reference(QStringLiteral(R"re(^"((?:[^"]|"")+)"(?:\s*\((.*)\))?$)re"));
          const QRegularExpressionMatch m = reference.match(action.references.trimmed());
          if (!m.hasMatch()) Fail(ErrorNumber::SyntaxError, QStringLiteral("约束子句语法错误。"));
          fk.table = m.captured(1).replace(QLatin1String("\"\""), QLatin1String("\""));
          for (QString part : m.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            part = part.trimmed();
            fk.to << part.mid(1, part.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
          }
          static const QRegularExpression actions(QStringLiteral(R"(ON (UPDATE|DELETE) (SET NULL|SET DEFAULT|NO ACTION|CASCADE|RESTRICT))"));
          // Each ON UPDATE or ON DELETE clause fills its own field; one not given stays empty and
          // is not written out.
          for (auto it = actions.globalMatch(action.referenceActions); it.hasNext();) {
            const QRegularExpressionMatch a = it.next();
            (a.captured(1) == QLatin1String("UPDATE") ? fk.onUpdate : fk.onDelete) = a.captured(2);
          }
          RequireRowsRelated(db, schema, table, fk);
          model.foreignKeys.push_back(fk);
          Rebuild(db, schema, table, model, columns, inTransaction);
        }
        break;
      }
      case JetAlterAction::DropConstraint: {
        if (IndexExists(db, schema, action.constraintName)) {
          ExecSql(db, QStringLiteral("DROP INDEX ") + Qualified(schema, action.constraintName));
        } else if (!model.primaryKey.isEmpty()) {
          model.primaryKey.clear();
          Rebuild(db, schema, table, model, columns, inTransaction);
        } else {
          Fail(ErrorNumber::ItemNotFound, ItemNotFoundText());
        }
        break;
      }
    }
  }
}

}  // namespace

void AlterTable(sqlite3* db, const JetStatement& statement, bool inTransaction) {
  // The statement changes the table whole or not at all: a column dropped at once must come back
  // when a later step fails. Outside the caller's transaction its own is begun with foreign keys
  // off for the rebuilds (SQLite does not switch them within a transaction); the table is read
  // inside it, so no other connection changes it between reading and rebuilding.
  if (!inTransaction) ExecSql(db, QStringLiteral("PRAGMA foreign_keys=OFF"));
  try {
    AllOrNothing(db, inTransaction, [&] { ApplyAlterActions(db, statement, inTransaction); });
  } catch (...) {
    if (!inTransaction) sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    throw;
  }
  if (!inTransaction) ExecSql(db, QStringLiteral("PRAGMA foreign_keys=ON"));
}

namespace {

// The table's columns with `last` moved to the end in their order; the same order when it is so.
std::vector<ModelColumn> WithColumnsLast(std::vector<ModelColumn> columns, const QStringList& last) {
  auto rank = [&](const ModelColumn& c) {
    for (qsizetype i = 0; i < last.size(); ++i)
      if (c.name.compare(last[i], Qt::CaseInsensitive) == 0) return int(i) + 1;
    return 0;
  };
  // Columns not listed have rank 0 and the stable sort keeps their order. With A, B, C, D and last
  // = C, A the ranks are 2, 0, 1, 0, giving B, D, C, A.
  std::stable_sort(columns.begin(), columns.end(), [&](const ModelColumn& a, const ModelColumn& b) { return rank(a) < rank(b); });
  return columns;
}

bool SameOrder(const std::vector<ModelColumn>& a, const std::vector<ModelColumn>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const ModelColumn& x, const ModelColumn& y) { return x.name == y.name; });
}

}  // namespace

// Must be called outside a transaction, as it begins its own. A missing table or one already in
// order is left alone without opening one.
void MoveColumnsLast(sqlite3* db, const QString& table, const QStringList& last) {
  const QString schema = QStringLiteral("main");
  auto needed = [&] {
    const std::vector<TableColumn> columns = ReadTableColumns(db, schema, table);
    const TableModel model = ReadModel(db, schema, table, columns);
    return !columns.empty() && !SameOrder(model.columns, WithColumnsLast(model.columns, last));
  };
  if (!needed()) return;
  // As AlterTable: foreign keys off for the rebuild, so that dropping the old table neither
  // cascades into the tables that refer to it nor is refused for them; the table read again
  // inside the transaction, so no other connection changes it in between.
  ExecSql(db, QStringLiteral("PRAGMA foreign_keys=OFF"));
  try {
    AllOrNothing(db, false, [&] {
      // Asked again under the write lock, since another connection may have moved the columns or
      // dropped the table after the first look.
      if (!needed()) return;
      const std::vector<TableColumn> columns = ReadTableColumns(db, schema, table);
      TableModel model = ReadModel(db, schema, table, columns);
      model.columns = WithColumnsLast(model.columns, last);
      Rebuild(db, schema, table, model, columns, false);
    });
  } catch (...) {
    sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    throw;
  }
  ExecSql(db, QStringLiteral("PRAGMA foreign_keys=ON"));
}

}  // namespace data
