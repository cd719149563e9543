// Recordset: adding, changing and deleting rows, and writing them to the table they came from.

#include "platform/data/recordset.h"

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

}  // namespace

void Recordset::LeaveRow() {
  if (editMode_ == adEditInProgress || editMode_ == adEditAdd) Update();
}

void Recordset::AddNew() {
  RequireUpdatable();
  LeaveRow();
  auto row = std::make_unique<RowData>();
  const size_t count = store_->fields.size();
  row->values.assign(count, Variant::Null());
  row->original.assign(count, Variant::Null());
  row->underlying.assign(count, Variant::Null());
  row->changed.assign(count, false);
  row->isNew = true;
  row->affected = true;
  row->bookmark = store_->nextBookmark++;
  view_.push_back(row.get());
  store_->rows.push_back(std::move(row));
  position_ = long(view_.size()) - 1;
  editMode_ = adEditAdd;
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
    if (!WriteRow(row)) Fail(ErrorNumber::RowNotLocated, QStringLiteral("无法为更新定位行。一些值可能已在最后一次读取后已更改。"));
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
    row.values = editBackup_;
    row.changed = changedBackup_;
  }
}

void Recordset::RemoveRow(RowData* row) {
  // The row stays in the store, where clones may still point at it, marked as gone.
  std::erase(view_, row);
  row->isNew = row->modified = row->pendingDelete = row->conflict = false;
  row->deleted = true;
}

void Recordset::Delete(int affect) {
  RequireUpdatable();
  if (affect != adAffectCurrent) {
    for (RowData* row : std::vector<RowData*>(view_)) {
      if (row->deleted) continue;
      const auto it = std::find(view_.begin(), view_.end(), row);
      position_ = long(it - view_.begin());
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
      return;
    }
    row.pendingDelete = true;
    row.deleted = true;
    return;
  }
  row.pendingDelete = true;
  if (!WriteRow(row)) {
    row.pendingDelete = false;
    Fail(ErrorNumber::RowNotLocated, QStringLiteral("无法为更新定位行。一些值可能已在最后一次读取后已更改。"));
  }
  connection_->AfterWrite();
  row.deleted = true;
}

std::vector<RowData*> Recordset::RowsAffected(int affect) {
  std::vector<RowData*> rows;
  if (affect == adAffectCurrent) {
    RequireCurrent();
    rows.push_back(view_[size_t(position_)]);
  } else if (affect == adAffectGroup) {
    rows = view_;
  } else {
    for (auto& row : store_->rows) rows.push_back(row.get());
  }
  return rows;
}

bool Recordset::WriteRow(RowData& row) {
  // Changes of rows read from a file never vanish unwritten: without the connection they fail.
  if (!Connected()) Fail(3709, QStringLiteral("连接无法用于执行此操作。在此上下文中它可能已被关闭或无效。"));
  sqlite3* db = connection_->handle();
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
      if (f.key || !hasKey || (changedToo && row.changed[i]))
        terms << WhereTerm(f, row.underlying[i], int(parameters->size() + 1), parameters);
    }
    if (terms.isEmpty()) Fail(ErrorNumber::Unspecified, QStringLiteral("没有足够的基本表信息用于更新或刷新。"));
    return terms.join(QStringLiteral(" AND "));
  };
  std::vector<Variant> parameters;
  QString sql;
  if (row.pendingDelete) {
    sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where(&parameters, false));
  } else if (row.isNew) {
    QStringList columns, marks;
    for (size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].baseColumn.isEmpty() || !row.changed[i]) continue;
      columns << SqliteIdent(fields[i].baseColumn);
      parameters.push_back(row.values[i]);
      marks << QStringLiteral("?%1").arg(parameters.size());
    }
    sql = columns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
  } else {
    QStringList assignments;
    std::vector<Variant> values;
    for (size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].baseColumn.isEmpty() || !row.changed[i]) continue;
      values.push_back(row.values[i]);
      assignments << SqliteIdent(fields[i].baseColumn) + QStringLiteral(" = ?%1");
    }
    if (assignments.isEmpty()) {
      row.modified = false;
      return true;
    }
    const QString condition = where(&parameters, true);
    for (qsizetype i = 0; i < assignments.size(); ++i) {
      parameters.push_back(values[size_t(i)]);
      assignments[i] = assignments[i].arg(parameters.size());
    }
    sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, assignments.join(QStringLiteral(", ")), condition);
  }
  Statement statement(db, sql);
  for (size_t i = 0; i < parameters.size(); ++i) statement.Bind(int(i + 1), parameters[i]);
  statement.Step();
  if (!row.isNew && sqlite3_changes(db) == 0) return false;
  if (row.isNew) {
    // Read the new row back: its AutoNumber and the defaults of the columns left out.
    Statement reread(db, QStringLiteral("SELECT * FROM %1 WHERE rowid = ?1").arg(table));
    reread.Bind(1, Variant::Double(double(sqlite3_last_insert_rowid(db))));
    if (reread.Step()) {
      for (int c = 0; c < reread.ColumnCount(); ++c) {
        const QString column = reread.ColumnName(c);
        for (size_t i = 0; i < fields.size(); ++i)
          if (fields[i].baseColumn.compare(column, Qt::CaseInsensitive) == 0)
            row.values[i] = VariantFromColumn(reread.get(), c, fields[i].type);
      }
    }
  }
  row.isNew = row.modified = row.conflict = false;
  row.original = row.values;
  row.underlying = row.values;
  row.changed.assign(row.changed.size(), false);
  return true;
}

void Recordset::UpdateBatch(int affect) {
  RequireUpdatable();
  LeaveRow();
  std::vector<RowData*> pending;
  for (RowData* row : RowsAffected(affect))
    if (row->isNew || row->modified || row->pendingDelete) pending.push_back(row);
  if (!FromDatabase()) {  // made in memory: nothing to write to
    for (RowData* row : pending) {
      row->isNew = row->modified = row->pendingDelete = row->conflict = false;
      row->original = row->underlying = row->values;
      row->changed.assign(row->changed.size(), false);
    }
    return;
  }
  if (!Connected()) Fail(3709, QStringLiteral("连接无法用于执行此操作。在此上下文中它可能已被关闭或无效。"));
  sqlite3* db = connection_->handle();
  // One transaction for the whole batch; a nested one when the caller has begun its own.
  const bool nested = connection_->inTransaction();
  ExecSql(db, nested ? QStringLiteral("SAVEPOINT vd_private_batch") : QStringLiteral("BEGIN IMMEDIATE"));
  std::vector<std::pair<RowData*, RowData>> before;  // to restore the rows if the batch fails
  int conflicts = 0;
  try {
    for (RowData* row : pending) {
      before.emplace_back(row, *row);
      if (WriteRow(*row)) {
        if (row->pendingDelete) {
          row->pendingDelete = false;
          row->conflict = false;
        }
      } else {
        row->conflict = true;
        ++conflicts;
      }
    }
    ExecSql(db, nested ? QStringLiteral("RELEASE vd_private_batch") : QStringLiteral("COMMIT"));
    connection_->AfterWrite();
  } catch (...) {
    sqlite3_exec(db, nested ? "ROLLBACK TO vd_private_batch; RELEASE vd_private_batch" : "ROLLBACK", nullptr, nullptr, nullptr);
    for (auto& [row, copy] : before) *row = copy;
    throw;
  }
  if (conflicts > 0) {
    const QString text = QStringLiteral("无法为更新定位行。一些值可能已在最后一次读取后已更改。");
    connection_->RecordError(ErrorNumber::RowNotLocated, text);
    Fail(ErrorNumber::RowNotLocated, text);
  }
}

void Recordset::CancelBatch(int affect) {
  RequireOpen();
  if (editMode_ != adEditNone) CancelUpdate();
  for (RowData* row : RowsAffected(affect)) {
    if (row->isNew) {
      RemoveRow(row);
      continue;
    }
    if (row->modified) {
      row->values = row->original;
      row->changed.assign(row->changed.size(), false);
      row->modified = false;
    }
    if (row->pendingDelete) {
      row->pendingDelete = false;
      row->deleted = false;
    }
    row->conflict = false;
  }
  RebuildView();
}

bool Recordset::ReadStoredRow(RowData& row, std::vector<Variant>* values) {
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
      terms << WhereTerm(f, row.underlying[i], int(parameters.size() + 1), &parameters);
  }
  if (terms.isEmpty() || store_->baseTable.isEmpty())
    Fail(ErrorNumber::Unspecified, QStringLiteral("没有足够的基本表信息用于更新或刷新。"));
  Statement query(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                          .arg(columns.join(QStringLiteral(", ")), SqliteIdent(store_->baseTable), terms.join(QStringLiteral(" AND "))));
  for (size_t i = 0; i < parameters.size(); ++i) query.Bind(int(i + 1), parameters[i]);
  if (!query.Step()) return false;
  *values = row.underlying;
  int c = 0;
  for (size_t i = 0; i < fields.size(); ++i)
    if (!fields[i].baseColumn.isEmpty()) (*values)[i] = VariantFromColumn(query.get(), c++, fields[i].type);
  return true;
}

void Recordset::Resync(int affect, int resyncValues) {
  RequireOpen();
  if (!Connected()) Fail(ErrorNumber::Unspecified, QStringLiteral("没有足够的基本表信息用于更新或刷新。"));
  for (RowData* row : RowsAffected(affect)) {
    if (row->isNew) continue;
    std::vector<Variant> stored;
    if (!ReadStoredRow(*row, &stored)) continue;  // gone from the table: nothing to take
    row->underlying = stored;
    if (resyncValues == adResyncAllValues) {
      row->values = row->original = stored;
      row->changed.assign(row->changed.size(), false);
      row->modified = row->conflict = false;
      if (row->pendingDelete) row->pendingDelete = row->deleted = false;
    }
  }
}

}  // namespace data
