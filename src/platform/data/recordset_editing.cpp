// Recordset: adding, changing and deleting rows, and writing them to the table they came from.

#include "platform/data/recordset.h"

#include <QScopeGuard>

#include <algorithm>

#include "platform/automation/safe_array.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/jet_translator.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset_filter.h"
#include "platform/data/recordset_store.h"
#include "platform/data/sqlite_db.h"
#include "platform/data/sqlite_values.h"

namespace data {

namespace {

QString WhereTerm(const FieldInfo& f, const Variant& value, int parameter, std::vector<Variant>* parameters) {
  const QString column = SqliteIdent(f.baseColumn);
  if (value.isNull() || value.isEmpty()) return column + QStringLiteral(" IS NULL");
  parameters->push_back(value);
  const QString p = QStringLiteral("?%1").arg(parameter);
  if (f.type == AdoType::Currency) return QStringLiteral("round(%1, 4) = round(%2, 4)").arg(column, p);
  if (f.type == AdoType::Single) return QStringLiteral("abs(%1 - %2) <= 1e-6 * abs(%2)").arg(column, p);
  return column + QStringLiteral(" = ") + p;
}

// A value a new row sets in a field of this type is stored just as it is held, so it need not be
// read back: texts and numbers. A date is stored to the second and a Null Yes/No as No; those,
// and the rest, are read back.
bool StoredAsSet(int type) {
  switch (type) {
    case AdoType::VarWChar:
    case AdoType::LongVarWChar:
    case AdoType::SmallInt:
    case AdoType::Integer:
    case AdoType::UnsignedTinyInt:
    case AdoType::Single:
    case AdoType::Double:
    case AdoType::Currency: return true;
    default: return false;
  }
}

// While a batch of many rows is written and read back, the connection's page cache is kept
// small: the written pages go on to the log as the cache fills instead of all staying in memory
// until the commit, and they are seldom read again soon. Afterwards the cache may grow again to
// its size, but does not hold the batch's pages. A batch of a few rows leaves the cache warm.
class BulkWriteCache {
public:
  BulkWriteCache(sqlite3* db, size_t rows) {
    constexpr size_t kBulkRows = 1000;
    if (rows < kBulkRows) return;
    Statement size(db, QStringLiteral("PRAGMA cache_size"));
    if (!size.Step()) return;
    size_ = sqlite3_column_int64(size.get(), 0);
    db_ = db;
    ExecSql(db_, QStringLiteral("PRAGMA cache_size=-2048"));
  }
  ~BulkWriteCache() {
    if (db_) sqlite3_exec(db_, QStringLiteral("PRAGMA cache_size=%1").arg(size_).toUtf8().constData(), nullptr, nullptr, nullptr);
  }
  BulkWriteCache(const BulkWriteCache&) = delete;
  BulkWriteCache& operator=(const BulkWriteCache&) = delete;

private:
  sqlite3* db_ = nullptr;
  int64_t size_ = 0;
};

}  // namespace

void Recordset::LeaveRow() {
  if (editMode_ == adEditInProgress || editMode_ == adEditAdd) Update();
}

void Recordset::AddNew() {
  RequireUpdatable();
  LeaveRow();
  const bool placesCurrent = placesGeneration_ == store_->generation && places_.Size() == long(view_.size());
  RowData& row = store_->NewRow();
  row.isNew = true;
  row.affected = true;
  view_.push_back(&row);
  position_ = long(view_.size()) - 1;
  editMode_ = adEditAdd;
  // The view grows by one visible row: its counts follow without a recount.
  if (placesCurrent) places_.Append(true);
  if (!placeOfBookmark_.empty()) {
    placeOfBookmark_.resize(store_->rows.size(), -1);
    placeOfBookmark_[size_t(row.bookmark - 1)] = int32_t(position_);
  }
}

void Recordset::AddNew(const QStringList& names, const std::vector<Variant>& values) {
  AddNew();
  for (qsizetype i = 0; i < names.size() && size_t(i) < values.size(); ++i) fields_.Item(names[i]).SetValue(values[size_t(i)]);
  Update();
}

void Recordset::Update() {
  RequireOpen();
  if (editMode_ == adEditNone) return;
  RowData& row = *view_[size_t(position_)];
  const bool batch = lockType_ == adLockBatchOptimistic || !FromDatabase();
  if (!row.isNew) row.modified = true;
  row.affected = true;
  if (!batch) {
    int64_t rowid = 0;
    if (!WriteRow(row, &rowid)) Fail(ErrorNumber::RowNotLocated, QStringLiteral("无法为更新定位行。一些值可能已在最后一次读取后已更改。"));
    if (std::optional<WrittenRow> written = MarkWritten(row, rowid)) {
      std::vector<WrittenRow> added;
      added.push_back(std::move(*written));
      ReadBack(std::move(added));
    }
    connection_->AfterWrite();
  }
  editMode_ = adEditNone;
}

void Recordset::CancelUpdate() {
  RequireOpen();
  const int mode = editMode_;
  editMode_ = adEditNone;
  if (mode == adEditAdd) {
    RemoveRow(view_[size_t(position_)]);
    MoveLast();
  } else if (mode == adEditInProgress) {
    RowData& row = *view_[size_t(position_)];
    row.Restore(editBackup_);
    row.RestoreChanged(changedBackup_, store_->pool);
  }
}

void Recordset::RemoveRow(RowData* row) {
  // The row stays in the store, where clones may still point at it, marked as gone.
  std::erase(view_, row);
  row->isNew = row->modified = row->pendingDelete = row->conflict = false;
  row->deleted = true;
  ++store_->generation;
  ViewChanged();
}

void Recordset::Delete(int affect) {
  RequireUpdatable();
  if (affect != adAffectCurrent) {
    if (editMode_ == adEditAdd) CancelUpdate();
    for (size_t i = 0; i < view_.size(); ++i) {
      if (view_[i]->deleted) continue;
      position_ = long(i);
      Delete(adAffectCurrent);
    }
    return;
  }
  if (editMode_ == adEditAdd) {
    CancelUpdate();
    return;
  }
  RowData& row = CurrentRow();
  editMode_ = adEditNone;
  const bool batch = lockType_ == adLockBatchOptimistic || !FromDatabase();
  row.affected = true;
  if (batch) {
    if (row.isNew) {
      row.deleted = true;  // never written: it simply goes when the cursor moves on
      row.isNew = false;
    } else {
      row.pendingDelete = true;
      row.deleted = true;
    }
    MarksChanged(position_);
    return;
  }
  row.pendingDelete = true;
  if (!WriteRow(row)) {
    row.pendingDelete = false;
    Fail(ErrorNumber::RowNotLocated, QStringLiteral("无法为更新定位行。一些值可能已在最后一次读取后已更改。"));
  }
  MarkWritten(row);
  connection_->AfterWrite();
  row.deleted = true;
  MarksChanged(position_);
}

std::vector<RowData*> Recordset::RowsAffected(int affect) {
  std::vector<RowData*> rows;
  if (affect == adAffectCurrent) {
    RequireCurrent();
    rows.push_back(view_[size_t(position_)]);
  } else if (affect == adAffectGroup) {
    rows = view_;
  } else {
    for (RowData& row : store_->rows) rows.push_back(&row);
  }
  return rows;
}

bool Recordset::WriteRow(RowData& row, int64_t* rowid) {
  // Changes of rows read from a file never vanish unwritten: without the connection they fail.
  if (!Connected()) Fail(3709, QStringLiteral("连接无法用于执行此操作。在此上下文中它可能已被关闭或无效。"));
  sqlite3* db = connection_->handle();
  StatementCache& cache = connection_->statements();
  const auto& fields = store_->fields;
  if (store_->baseTable.isEmpty())
    Fail(ErrorNumber::Unspecified, QStringLiteral("没有足够的基本表信息用于更新或刷新。"));
  const QString table = SqliteIdent(store_->baseTable);
  bool hasKey = false;
  for (const FieldInfo& f : fields) hasKey |= f.key;
  // The row as it was read: by its key, or by all its short columns when it has none.
  auto where = [&](std::vector<Variant>* parameters, bool changedToo) {
    QStringList terms;
    for (size_t i = 0; i < fields.size(); ++i) {
      const FieldInfo& f = fields[i];
      if (f.baseColumn.isEmpty() || IsLong(f.type) || f.type == AdoType::VarBinary) continue;
      if (f.key || !hasKey || (changedToo && row.Changed(i)))
        terms << WhereTerm(f, row.Underlying(i), int(parameters->size() + 1), parameters);
    }
    if (terms.isEmpty()) Fail(ErrorNumber::Unspecified, QStringLiteral("没有足够的基本表信息用于更新或刷新。"));
    return terms.join(QStringLiteral(" AND "));
  };
  std::vector<Variant> parameters;
  // The fields whose values are written, bound from the row's cells after `parameters` (a
  // picture goes as its bytes).
  std::vector<size_t> written;
  QString sql;
  if (row.pendingDelete) {
    sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where(&parameters, false));
  } else if (row.isNew) {
    QByteArray set(qsizetype(fields.size()), '0');
    for (size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].baseColumn.isEmpty() || !row.Changed(i)) continue;
      set[qsizetype(i)] = '1';
      written.push_back(i);
    }
    QString& insert = store_->insertSql[set];
    if (insert.isEmpty()) {
      QStringList columns, marks;
      for (size_t i = 0; i < fields.size(); ++i) {
        if (set[qsizetype(i)] != '1') continue;
        columns << SqliteIdent(fields[i].baseColumn);
        marks << QStringLiteral("?%1").arg(marks.size() + 1);
      }
      insert = columns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                 : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    sql = insert;
  } else {
    for (size_t i = 0; i < fields.size(); ++i)
      if (!fields[i].baseColumn.isEmpty() && row.Changed(i)) written.push_back(i);
    if (written.empty()) {
      row.modified = false;
      return true;
    }
    const QString condition = where(&parameters, true);
    // The parameter's number is joined on, never substituted: a column name may hold "%1".
    QStringList assignments;
    for (size_t i = 0; i < written.size(); ++i)
      assignments << SqliteIdent(fields[written[i]].baseColumn) + QStringLiteral(" = ?") +
                         QString::number(parameters.size() + i + 1);
    sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, assignments.join(QStringLiteral(", ")), condition);
  }
  {
    std::vector<std::string>& texts = store_->boundTexts;
    if (texts.size() < written.size()) texts.resize(written.size());
    Statement statement(db, cache, sql);
    for (size_t i = 0; i < parameters.size(); ++i) statement.Bind(int(i + 1), parameters[i]);
    for (size_t i = 0; i < written.size(); ++i)
      row.cells[written[i]].Bind(statement.get(), int(parameters.size() + i + 1), texts[i]);
    statement.Step();
  }
  if (!row.isNew && sqlite3_changes(db) == 0) return false;
  if (rowid) *rowid = sqlite3_last_insert_rowid(db);
  return true;
}

std::optional<Recordset::WrittenRow> Recordset::MarkWritten(RowData& row, int64_t rowid) {
  const bool added = row.isNew && !row.pendingDelete;
  row.isNew = row.modified = row.conflict = false;
  row.Settle();
  if (!added) return std::nullopt;
  return WrittenRow{rowid, &row};
}

void Recordset::ReadBack(std::vector<WrittenRow> rows) {
  const auto& fields = store_->fields;
  // Whatever is read, the rows are stored now: what they set is no longer marked.
  const auto forget = qScopeGuard([&] {
    for (const WrittenRow& written : rows) written.row->ForgetGiven(fields.size());
  });
  if (rows.empty() || store_->baseTable.isEmpty()) return;
  QString& sql = store_->readBackSql;
  if (sql.isEmpty()) {
    QStringList columns;
    for (const FieldInfo& f : fields)
      if (!f.baseColumn.isEmpty()) columns << SqliteIdent(f.baseColumn);
    if (columns.isEmpty()) return;
    sql = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid BETWEEN ?1 AND ?2 ORDER BY rowid")
              .arg(columns.join(QStringLiteral(", ")), SqliteIdent(store_->baseTable));
  }
  std::sort(rows.begin(), rows.end(), [](const WrittenRow& a, const WrittenRow& b) { return a.rowid < b.rowid; });
  // The rows of a batch are numbered in a run: one read of the run takes them all, where a
  // read per row would begin and end a read transaction each.
  const int64_t first = rows.front().rowid, last = rows.back().rowid;
  const bool run = uint64_t(last - first) < uint64_t(rows.size()) * 2;
  Statement read(connection_->handle(), connection_->statements(), sql);
  auto take = [&](const WrittenRow& written) {
    int c = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].baseColumn.isEmpty()) continue;
      ++c;
      if (written.row->cells[i].given() && StoredAsSet(fields[i].type)) continue;
      written.row->cells[i] = store_->pool.FromColumn(read.get(), c, fields[i].type);
    }
  };
  if (run) {
    sqlite3_bind_int64(read.get(), 1, first);
    sqlite3_bind_int64(read.get(), 2, last);
    size_t next = 0;
    while (next < rows.size() && read.Step()) {
      const int64_t rowid = sqlite3_column_int64(read.get(), 0);
      while (next < rows.size() && rows[next].rowid < rowid) ++next;
      if (next < rows.size() && rows[next].rowid == rowid) take(rows[next++]);
    }
    return;
  }
  for (const WrittenRow& written : rows) {
    read.Reset();
    sqlite3_bind_int64(read.get(), 1, written.rowid);
    sqlite3_bind_int64(read.get(), 2, written.rowid);
    if (read.Step()) take(written);
  }
}

void Recordset::UpdateBatch(int affect) {
  RequireUpdatable();
  LeaveRow();
  std::vector<RowData*> pending;
  for (RowData* row : RowsAffected(affect))
    if ((row->isNew || row->modified || row->pendingDelete) && !awaitingCommit_.contains(row)) pending.push_back(row);
  if (!FromDatabase()) {  // made in memory: nothing to write to
    for (RowData* row : pending) {
      if (row->isNew) row->ForgetGiven(store_->fields.size());
      row->isNew = row->modified = row->pendingDelete = row->conflict = false;
      row->Settle();
    }
    MarksChanged();
    return;
  }
  if (!Connected()) Fail(3709, QStringLiteral("连接无法用于执行此操作。在此上下文中它可能已被关闭或无效。"));
  sqlite3* db = connection_->handle();
  const BulkWriteCache cache(db, pending.size());
  // One transaction for the whole batch; a nested one when the caller has begun its own.
  const bool nested = connection_->inTransaction();
  if (nested) ExecSql(db, QStringLiteral("SAVEPOINT vd_private_batch"));
  else BeginWriting(db);
  // The rows change only once the batch is committed: a failed batch leaves them as they were
  // but for their conflict marks, which are put back.
  std::vector<int64_t> rowids(pending.size(), 0);
  std::vector<bool> written(pending.size(), false), conflictBefore(pending.size(), false);
  int conflicts = 0;
  try {
    for (size_t i = 0; i < pending.size(); ++i) {
      RowData* row = pending[i];
      conflictBefore[i] = row->conflict;
      written[i] = WriteRow(*row, &rowids[i]);
      if (!written[i]) {
        row->conflict = true;
        ++conflicts;
      }
    }
    ExecSql(db, nested ? QStringLiteral("RELEASE vd_private_batch") : QStringLiteral("COMMIT"));
  } catch (...) {
    sqlite3_exec(db, nested ? "ROLLBACK TO vd_private_batch; RELEASE vd_private_batch" : "ROLLBACK", nullptr, nullptr, nullptr);
    for (size_t i = 0; i < pending.size(); ++i) pending[i]->conflict = conflictBefore[i];
    MarksChanged();
    throw;
  }
  std::vector<WrittenRow> done;
  for (size_t i = 0; i < pending.size(); ++i)
    if (written[i]) done.push_back({rowids[i], pending[i]});
  if (nested) {
    // Inside the caller's transaction the rows are stored only once its COMMIT succeeds: until
    // then they stay pending (a failed COMMIT leaves them to be saved again), and a second batch
    // of the same transaction does not write them twice.
    for (const WrittenRow& w : done) awaitingCommit_.insert(w.row);
    std::weak_ptr<Recordset> self = weak_from_this();
    const Store* store = store_.get();
    connection_->WhenTransactionEnds([self, store, done](bool committed) {
      // A recordset requeried meanwhile holds other rows: it has nothing left to mark.
      if (const std::shared_ptr<Recordset> records = self.lock())
        records->SettleWritten(done, committed && records->store_.get() == store);
    });
  } else {
    SettleWritten(done, true);
  }
  if (conflicts > 0) {
    const QString text = QStringLiteral("无法为更新定位行。一些值可能已在最后一次读取后已更改。");
    connection_->RecordError(ErrorNumber::RowNotLocated, text);
    Fail(ErrorNumber::RowNotLocated, text);
  }
}

void Recordset::SettleWritten(const std::vector<WrittenRow>& rows, bool committed) {
  for (const WrittenRow& w : rows) awaitingCommit_.erase(w.row);
  if (!committed) return;
  // Stored: every written row is marked so before any is read back, so a failed read cannot
  // leave a stored row to be written twice.
  std::vector<WrittenRow> added;
  for (const WrittenRow& w : rows) {
    if (std::optional<WrittenRow> row = MarkWritten(*w.row, w.rowid)) added.push_back(std::move(*row));
    w.row->pendingDelete = false;
  }
  MarksChanged();
  if (Connected()) connection_->AfterWrite();
  if (Connected()) ReadBack(std::move(added));
}

void Recordset::CancelBatch(int affect) {
  RequireOpen();
  if (editMode_ != adEditNone) CancelUpdate();
  for (RowData* row : RowsAffected(affect)) {
    if (row->isNew) {
      RemoveRow(row);
      continue;
    }
    if (row->modified && row->edits) {
      row->Restore(row->edits->original);
      row->edits->changed.assign(row->edits->changed.size(), false);
    }
    row->modified = false;
    if (row->pendingDelete) {
      row->pendingDelete = false;
      row->deleted = false;
    }
    row->conflict = false;
  }
  RebuildView();
}

bool Recordset::ReadStoredRow(RowData& row, std::vector<Cell>* values) {
  sqlite3* db = connection_->handle();
  const auto& fields = store_->fields;
  QStringList columns, terms;
  std::vector<Variant> parameters;
  bool hasKey = false;
  for (const FieldInfo& f : fields) hasKey |= f.key;
  for (size_t i = 0; i < fields.size(); ++i) {
    const FieldInfo& f = fields[i];
    if (f.baseColumn.isEmpty()) continue;
    columns << SqliteIdent(f.baseColumn);
    if ((f.key || !hasKey) && !IsLong(f.type) && f.type != AdoType::VarBinary)
      terms << WhereTerm(f, row.Underlying(i), int(parameters.size() + 1), &parameters);
  }
  if (terms.isEmpty() || store_->baseTable.isEmpty())
    Fail(ErrorNumber::Unspecified, QStringLiteral("没有足够的基本表信息用于更新或刷新。"));
  Statement query(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                          .arg(columns.join(QStringLiteral(", ")), SqliteIdent(store_->baseTable), terms.join(QStringLiteral(" AND "))));
  for (size_t i = 0; i < parameters.size(); ++i) query.Bind(int(i + 1), parameters[i]);
  if (!query.Step()) return false;
  values->clear();
  int c = 0;
  for (size_t i = 0; i < fields.size(); ++i)
    values->push_back(fields[i].baseColumn.isEmpty() ? row.UnderlyingCell(i, store_->pool)
                                                     : store_->pool.FromColumn(query.get(), c++, fields[i].type));
  return true;
}

void Recordset::Resync(int affect, int resyncValues) {
  RequireOpen();
  if (!Connected()) Fail(ErrorNumber::Unspecified, QStringLiteral("没有足够的基本表信息用于更新或刷新。"));
  const size_t count = store_->fields.size();
  for (RowData* row : RowsAffected(affect)) {
    if (row->isNew) continue;
    std::vector<Cell> stored;
    if (!ReadStoredRow(*row, &stored)) continue;  // gone from the table: nothing to take
    if (resyncValues == adResyncAllValues) {
      row->Restore(stored);
      row->Settle();
      row->modified = row->conflict = false;
      if (row->pendingDelete) row->pendingDelete = row->deleted = false;
    } else {
      row->Edit(count, store_->pool).underlying = std::move(stored);
    }
  }
  MarksChanged();
}

}  // namespace data
