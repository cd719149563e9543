#include "platform/data/jet_reader/mdb_copy.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/data/jet_translator.h"
#include "platform/data/jet_types.h"
#include "platform/data/schema_changes.h"
#include "platform/data/sqlite_db.h"

namespace data {

namespace {

constexpr size_t kBindSize = 256 * 1024;  // the longest memo kept whole

struct MdbCloser {
  void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TableCloser {
  void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

ColumnType TypeOfMdbColumn(MdbHandle* mdb, const MdbColumn* column) {
  const bool jet3 = mdb->f->jet_version == MDB_VER_JET3;
  switch (column->col_type) {
    case MDB_BOOL: return JetColumnType(QStringLiteral("BIT"));
    case MDB_BYTE: return JetColumnType(QStringLiteral("BYTE"));
    case MDB_INT: return JetColumnType(QStringLiteral("SHORT"));
    case MDB_LONGINT: return JetColumnType(column->is_long_auto ? QStringLiteral("COUNTER") : QStringLiteral("LONG"));
    case MDB_MONEY: return JetColumnType(QStringLiteral("CURRENCY"));
    case MDB_FLOAT: return JetColumnType(QStringLiteral("SINGLE"));
    case MDB_DOUBLE: return JetColumnType(QStringLiteral("DOUBLE"));
    case MDB_DATETIME: return JetColumnType(QStringLiteral("DATETIME"));
    case MDB_BINARY: return JetColumnType(QStringLiteral("BINARY"), column->col_size);
    case MDB_TEXT: return JetColumnType(QStringLiteral("TEXT"), jet3 ? column->col_size : column->col_size / 2);
    case MDB_OLE: return JetColumnType(QStringLiteral("LONGBINARY"));
    case MDB_REPID: return JetColumnType(QStringLiteral("GUID"));
    case MDB_NUMERIC: return JetColumnType(QStringLiteral("DECIMAL"), column->col_prec, column->col_scale);
    default: return JetColumnType(QStringLiteral("MEMO"));
  }
}

bool CopyTable(sqlite3* db, const QString& schema, MdbHandle* mdb, MdbCatalogEntry* entry) {
  std::unique_ptr<MdbTableDef, TableCloser> table(mdb_read_table(entry));
  if (!table) return false;
  mdb_read_columns(table.get());
  mdb_rewind_table(table.get());
  const QString name = QString::fromUtf8(table->name);
  const QString target = SqliteIdent(schema) + QLatin1Char('.') + SqliteIdent(name);

  std::vector<JetColumnDef> defs;
  std::vector<ColumnType> types;
  std::vector<MdbColumn*> columns;
  for (unsigned i = 0; i < table->num_cols; ++i) {
    auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
    types.push_back(TypeOfMdbColumn(mdb, column));
    defs.push_back({QString::fromUtf8(column->name), SqliteDeclaration(types.back(), true), false});
    columns.push_back(column);
  }
  ExecSql(db, CreateTableSql(target, defs, {}, {}));

  std::vector<std::vector<char>> buffers(columns.size(), std::vector<char>(kBindSize + 1));
  std::vector<int> lengths(columns.size());
  for (size_t i = 0; i < columns.size(); ++i) mdb_bind_column(table.get(), int(i + 1), buffers[i].data(), &lengths[i]);

  QStringList placeholders;
  for (size_t i = 0; i < columns.size(); ++i) placeholders << QStringLiteral("?%1").arg(i + 1);
  Statement insert(db, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(target, placeholders.join(QStringLiteral(", "))));
  unsigned long rows = 0;
  while (mdb_fetch_row(table.get())) {
    ++rows;
    insert.Reset();
    for (size_t i = 0; i < columns.size(); ++i) {
      const int index = int(i + 1);
      const int type = columns[i]->col_type;
      if (type == MDB_BOOL) {
        // libmdb reports a Yes/No value as "1" or "0"; it is never Null in Jet.
        sqlite3_bind_int(insert.get(), index, buffers[i][0] == '1' ? -1 : 0);
      } else if (lengths[i] == 0) {
        sqlite3_bind_null(insert.get(), index);
      } else if (type == MDB_OLE) {
        size_t size = 0;
        void* bytes = mdb_ole_read_full(mdb, columns[i], &size);
        sqlite3_bind_blob(insert.get(), index, bytes, int(size), SQLITE_TRANSIENT);
        free(bytes);
      } else if (type == MDB_BINARY) {
        sqlite3_bind_blob(insert.get(), index, buffers[i].data(), lengths[i], SQLITE_TRANSIENT);
      } else {
        QString text = QString::fromUtf8(buffers[i].data(), qstrnlen(buffers[i].data(), kBindSize));
        if (type == MDB_DATETIME && text.endsWith(QLatin1String(" 00:00:00"))) text.chop(9);
        sqlite3_bind_text16(insert.get(), index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
      }
    }
    insert.Step();
  }
  InstallYesNoTriggers(db, schema, name);
  // A damaged data page ends the walk early: the rows read must be the rows the table counts.
  return rows == table->num_rows;
}

// The catalog (the MSysObjects table, whose definition is on page 2) read to its last row:
// libmdb lists what it could read and says nothing of pages it could not.
bool CatalogReadWhole(MdbHandle* mdb) {
  MdbCatalogEntry entry{};
  entry.mdb = mdb;
  std::strncpy(entry.object_name, "MSysObjects", MDB_MAX_OBJ_NAME);
  entry.object_type = MDB_TABLE;
  entry.table_pg = 2;
  std::unique_ptr<MdbTableDef, TableCloser> table(mdb_read_table(&entry));
  if (!table) return false;
  mdb_read_columns(table.get());
  mdb_rewind_table(table.get());
  unsigned long rows = 0;
  while (mdb_fetch_row(table.get())) ++rows;
  return rows > 0 && rows == table->num_rows;
}

}  // namespace

JetCopyResult CopyJetFile(const QString& path, sqlite3* db) {
  std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(path.toLocal8Bit().constData(), MDB_NOFLAGS));
  if (!mdb) return JetCopyResult::NotJet;
  mdb_set_date_fmt(mdb.get(), "%Y-%m-%d %H:%M:%S");
  mdb_set_bind_size(mdb.get(), kBindSize);
  GPtrArray* catalog = mdb_read_catalog(mdb.get(), MDB_TABLE);
  if (!catalog) return JetCopyResult::NotJet;
  // A file cut short: a whole number of pages, and a catalog read whole.
  if (QFileInfo(path).size() % mdb->fmt->pg_size != 0 || !CatalogReadWhole(mdb.get())) return JetCopyResult::Damaged;
  ExecSql(db, QStringLiteral("BEGIN"));
  for (unsigned i = 0; i < catalog->len; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
    // Every table the catalog lists must be read whole, or the file is refused.
    if (mdb_is_user_table(entry) && !CopyTable(db, QStringLiteral("main"), mdb.get(), entry)) return JetCopyResult::Damaged;
  }
  ExecSql(db, QStringLiteral("COMMIT"));
  return JetCopyResult::Copied;
}

}  // namespace data
