#include "platform/data/recordset.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/automation/safe_array.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/jet_translator.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset_filter.h"
#include "platform/data/sqlite_db.h"
#include "platform/data/sqlite_values.h"

namespace data {

struct Recordset::Store {
  std::vector<FieldInfo> fields;
  std::vector<std::unique_ptr<RowData>> rows;
  long nextBookmark = 1;
  QString baseTable;  // the table edits are written to; empty when none
};

namespace {

[[noreturn]] void NotUpdatable() {
  Fail(ErrorNumber::NotSupported,
       QStringLiteral("当前记录集不支持更新。这可能是提供者的限制，也可能是选定锁定类型的限制。"));
}

[[noreturn]] void DeletedRow() {
  Fail(-2147217885, QStringLiteral("行句柄引用了一个已删除的行或被标记为删除的行。"));
}

bool IsLong(int type) { return type == AdoType::LongVarWChar || type == AdoType::LongVarBinary; }

int FieldAttributes(const FieldInfo& f, bool updatable, bool nullable) {
  int attributes = 0;
  if (updatable) attributes |= adFldUpdatable;
  if (nullable) attributes |= adFldIsNullable | adFldMayBeNull;
  if (IsLong(f.type)) attributes |= adFldLong;
  else if (f.type != AdoType::VarWChar && f.type != AdoType::VarBinary && f.type != AdoType::Variant) attributes |= adFldFixed;
  if (f.key) attributes |= adFldKeyColumn;
  return attributes;
}

// The type of an expression column, judged by the values it holds.
int InferType(const std::vector<std::unique_ptr<RowData>>& rows, size_t column) {
  static const QRegularExpression date(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}:\d{2})?$)"));
  int type = AdoType::Empty;
  for (const auto& row : rows) {
    const Variant& v = row->values[column];
    int t;
    switch (v.rawType()) {
      case automation::vbNull: continue;
      case automation::vbLong: t = AdoType::Integer; break;
      case automation::vbDouble: t = AdoType::Double; break;
      case automation::vbString: t = date.match(v.rawString()).hasMatch() ? AdoType::Date : AdoType::VarWChar; break;
      default: t = AdoType::LongVarBinary; break;
    }
    if (type == AdoType::Empty || type == t) type = t;
    else if ((type == AdoType::Integer && t == AdoType::Double) || (type == AdoType::Double && t == AdoType::Integer)) type = AdoType::Double;
    else if ((type == AdoType::Date && t == AdoType::VarWChar) || (type == AdoType::VarWChar && t == AdoType::Date)) type = AdoType::VarWChar;
    else return AdoType::Variant;
  }
  return type == AdoType::Empty ? AdoType::VarWChar : type;
}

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

int RowData::status() const {
  int s = 0;
  if (isNew) s |= adRecNew;
  if (modified) s |= adRecModified;
  if (pendingDelete) s |= adRecDeleted;
  if (conflict) s |= adRecConcurrencyViolation;
  return s ? s : adRecUnmodified;
}

// ---- Field and FieldCollection ----

Variant Field::Value() const {
  const RowData& row = recordset_->CurrentRow();
  return row.values[size_t(index_)];
}

void Field::SetValue(const Variant& value) {
  Recordset& rs = *recordset_;
  rs.RequireUpdatable();
  RowData& row = rs.CurrentRow();
  const FieldInfo& f = rs.store_->fields[size_t(index_)];
  if (f.counter && !row.isNew) Fail(-2147217887, QStringLiteral("字段不能更新。"));
  if (rs.editMode_ == adEditNone) {
    rs.editMode_ = adEditInProgress;
    rs.editBackup_ = row.values;
    rs.changedBackup_ = row.changed;
  }
  row.values[size_t(index_)] = f.type == AdoType::Variant ? value.value() : CoerceToFieldType(value, f.type);
  row.changed[size_t(index_)] = true;
}

Variant Field::OriginalValue() const { return recordset_->CurrentRow().original[size_t(index_)]; }
Variant Field::UnderlyingValue() const { return recordset_->CurrentRow().underlying[size_t(index_)]; }
QString Field::Name() const { return recordset_->store_->fields[size_t(index_)].name; }
int Field::Type() const { return recordset_->store_->fields[size_t(index_)].type; }
long Field::DefinedSize() const { return recordset_->store_->fields[size_t(index_)].definedSize; }
int Field::Attributes() const { return recordset_->store_->fields[size_t(index_)].attributes; }
int Field::Precision() const { return recordset_->store_->fields[size_t(index_)].precision; }
int Field::NumericScale() const { return recordset_->store_->fields[size_t(index_)].scale; }

long Field::ActualSize() const {
  const Variant v = Value();
  if (v.isNull() || v.isEmpty()) return 0;
  if (v.isString()) return long(v.rawString().size() * 2);
  if (v.isArray()) return long(v.toArray().size());
  return FixedSize(Type());
}

int FieldCollection::Count() const { return recordset_->store_ ? int(recordset_->store_->fields.size()) : 0; }

int FieldCollection::IndexOf(const QString& name) const {
  const auto& fields = recordset_->store_->fields;
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

Field FieldCollection::Item(const QString& name) const {
  const int index = IndexOf(name);
  if (index < 0) Fail(ErrorNumber::ItemNotFound, ItemNotFoundText());
  return Field(recordset_, index);
}

Field FieldCollection::Item(int index) const {
  if (index < 0 || index >= Count()) Fail(ErrorNumber::ItemNotFound, ItemNotFoundText());
  return Field(recordset_, index);
}

void FieldCollection::Append(const QString& name, int type, long definedSize, int attributes) {
  if (recordset_->open_) Fail(3219, QStringLiteral("在此上下文中不允许操作。"));
  if (IndexOf(name) >= 0) Fail(3367, QStringLiteral("无法追加，对象已在集合中。"));
  FieldInfo f;
  f.name = name;
  f.type = type;
  f.definedSize = definedSize > 0 ? definedSize : FixedSize(type);
  f.attributes = attributes | adFldUpdatable;
  recordset_->store_->fields.push_back(f);
}

// ---- opening ----

std::shared_ptr<Recordset> Recordset::Create() { return std::shared_ptr<Recordset>(new Recordset()); }

Recordset::Recordset() : fields_(this), store_(std::make_shared<Store>()) {}

void Recordset::Open(const QString& source, const std::shared_ptr<Connection>& connection, int cursorType, int lockType) {
  if (open_) Fail(ErrorNumber::ObjectOpen, QStringLiteral("对象打开时，不允许操作。"));
  if (!connection) Open();
  if (!connection) return;
  QString jet = source.trimmed();
  // A table named alone stands for all its rows.
  static const QRegularExpression bareName(QStringLiteral(R"(^(\[[^\]]+\]|[^\s\[\]();,'"]+)$)"));
  if (bareName.match(jet).hasMatch() && !jet.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
    jet = QStringLiteral("SELECT * FROM ") + (jet.startsWith(QLatin1Char('[')) ? jet : QLatin1Char('[') + jet + QLatin1Char(']'));
  const JetStatement statement = TranslateJet(jet);
  if (statement.kind != JetStatement::Query) {
    connection->Execute(jet);
    return;
  }
  Connection::AttachGuard attached(*connection, statement.attachments);
  cursorType_ = cursorType;
  OpenTranslated(statement.sql, connection, lockType == adLockUnspecified ? adLockReadOnly : lockType, source);
}

void Recordset::Open() {
  if (open_) Fail(ErrorNumber::ObjectOpen, QStringLiteral("对象打开时，不允许操作。"));
  if (store_->fields.empty()) Fail(3709, QStringLiteral("连接无法用于执行此操作。在此上下文中它可能已被关闭或无效。"));
  for (FieldInfo& f : store_->fields) f.attributes |= adFldUpdatable;
  if (lockType_ == adLockReadOnly) lockType_ = adLockBatchOptimistic;
  cursorType_ = adOpenStatic;
  open_ = true;
  RebuildView();
}

void Recordset::OpenTranslated(const QString& sqliteSql, const std::shared_ptr<Connection>& connection, int lockType,
                               const QString& source) {
  connection_ = connection;
  lockType_ = lockType;
  cursorType_ = adOpenStatic;  // a client cursor is always static
  source_ = source;
  sqliteSource_ = sqliteSql;
  store_ = std::make_shared<Store>();
  LoadRows(sqliteSql);
  open_ = true;
  filter_ = Variant();
  criteria_.reset();
  sortKeys_.clear();
  sort_.clear();
  position_ = 0;
  RebuildView();
}

void Recordset::OpenFilled(std::vector<FieldInfo> fields, std::vector<std::vector<Variant>> rows) {
  store_ = std::make_shared<Store>();
  store_->fields = std::move(fields);
  for (auto& values : rows) {
    auto row = std::make_unique<RowData>();
    row->changed.assign(values.size(), false);
    row->original = values;
    row->underlying = values;
    row->values = std::move(values);
    row->bookmark = store_->nextBookmark++;
    store_->rows.push_back(std::move(row));
  }
  lockType_ = adLockReadOnly;
  cursorType_ = adOpenStatic;
  open_ = true;
  RebuildView();
}

void Recordset::LoadRows(const QString& sqliteSql) {
  sqlite3* db = connection_->handle();
  Statement query(db, sqliteSql);
  sqlite3_stmt* stmt = query.get();
  const int count = query.ColumnCount();
  std::vector<FieldInfo>& fields = store_->fields;
  std::vector<bool> nullable(size_t(count), true);
  for (int i = 0; i < count; ++i) {
    FieldInfo f;
    f.name = query.ColumnName(i);
    const char* declared = sqlite3_column_decltype(stmt, i);
    ColumnType type = declared ? ColumnTypeOfDeclaration(QString::fromUtf8(declared)) : ColumnTypeOfDeclaration(QString());
    const char* schema = sqlite3_column_database_name(stmt, i);
    const char* table = sqlite3_column_table_name(stmt, i);
    const char* origin = sqlite3_column_origin_name(stmt, i);
    if (schema && table && origin) {
      f.baseSchema = QString::fromUtf8(schema);
      f.baseTable = QString::fromUtf8(table);
      f.baseColumn = QString::fromUtf8(origin);
      int notNull = 0, primaryKey = 0, autoincrement = 0;
      if (sqlite3_table_column_metadata(db, schema, table, origin, nullptr, nullptr, &notNull, &primaryKey, &autoincrement) ==
          SQLITE_OK) {
        f.key = primaryKey != 0;
        f.counter = autoincrement != 0;
        nullable[size_t(i)] = !notNull && !f.key;
      }
    }
    f.type = type.adoType;
    f.definedSize = type.definedSize;
    f.precision = type.precision;
    f.scale = type.scale;
    fields.push_back(f);
  }
  while (query.Step()) {
    auto row = std::make_unique<RowData>();
    row->values.reserve(size_t(count));
    for (int i = 0; i < count; ++i) row->values.push_back(VariantFromColumn(stmt, i, fields[size_t(i)].type));
    row->changed.assign(size_t(count), false);
    row->bookmark = store_->nextBookmark++;
    store_->rows.push_back(std::move(row));
  }
  // Expression columns take the type of what they hold.
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].type != AdoType::Variant) continue;
    const int type = InferType(store_->rows, i);
    fields[i].type = type;
    fields[i].definedSize = type == AdoType::VarWChar ? 255 : FixedSize(type);
    if (type == AdoType::Variant) continue;
    for (auto& row : store_->rows) {
      Variant& v = row->values[i];
      if (v.isNull()) continue;
      if (type == AdoType::Date) {
        double ole = 0;
        if (StoredTextToDate(v.rawString(), &ole)) v = Variant::Date(ole);
      } else if (type == AdoType::Double && v.rawType() == automation::vbLong) {
        v = Variant::Double(v.rawInt32());
      }
    }
  }
  // Edits go to the table of the first column that comes from one (of the account set itself).
  for (const FieldInfo& f : fields) {
    if (!f.baseTable.isEmpty() && f.baseSchema == QLatin1String("main")) {
      store_->baseTable = f.baseTable;
      break;
    }
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    FieldInfo& f = fields[i];
    const bool base = !store_->baseTable.isEmpty() && f.baseSchema == QLatin1String("main") && f.baseTable == store_->baseTable;
    if (!base) {
      f.baseColumn.clear();
      f.key = false;
    }
    f.attributes = FieldAttributes(f, base && !f.counter, nullable[i]);
  }
  for (auto& row : store_->rows) {
    row->original = row->values;
    row->underlying = row->values;
  }
}

void Recordset::Close() {
  if (!open_) Fail(ErrorNumber::ObjectClosed, ObjectClosedText());
  open_ = false;
  editMode_ = adEditNone;
  view_.clear();
  position_ = -1;
  store_ = std::make_shared<Store>();
  connection_.reset();
}

// ---- position ----

void Recordset::RequireOpen() const {
  if (!open_) Fail(ErrorNumber::ObjectClosed, ObjectClosedText());
}

void Recordset::RequireCurrent() const {
  RequireOpen();
  if (position_ < 0 || position_ >= long(view_.size())) Fail(ErrorNumber::NoCurrentRecord, NoCurrentRecordText());
}

RowData& Recordset::CurrentRow() const {
  RequireCurrent();
  RowData* row = view_[size_t(position_)];
  if (!Visible(row) && editMode_ != adEditAdd) DeletedRow();
  return *row;
}

void Recordset::RequireUpdatable() const {
  RequireOpen();
  if (lockType_ == adLockReadOnly) NotUpdatable();
}

bool Recordset::Connected() const { return connection_ && connection_->State() == adStateOpen; }

bool Recordset::Bof() const {
  RequireOpen();
  return position_ < 0 || RecordCount() == 0;
}

bool Recordset::Eof() const {
  RequireOpen();
  return position_ >= long(view_.size()) || RecordCount() == 0;
}

bool Recordset::Visible(const RowData* row) const {
  // Deleted rows drop out of the view, except those still to be written under a group filter.
  return !row->deleted || (row->pendingDelete && filter_.isNumeric() && filter_.toLong() != adFilterNone);
}

long Recordset::RecordCount() const {
  RequireOpen();
  return long(std::count_if(view_.begin(), view_.end(), [&](const RowData* r) { return Visible(r); }));
}

long Recordset::AbsolutePosition() const {
  RequireOpen();
  if (RecordCount() == 0) return adPosUnknown;
  if (position_ < 0) return adPosBOF;
  if (position_ >= long(view_.size())) return adPosEOF;
  long n = 0;
  for (long i = 0; i <= position_; ++i)
    if (Visible(view_[size_t(i)]) || i == position_) ++n;
  return n;
}

void Recordset::SetPosition(long position) { position_ = std::clamp(position, -1L, long(view_.size())); }

void Recordset::SetAbsolutePosition(long position) {
  RequireOpen();
  LeaveRow();
  long n = 0;
  for (size_t i = 0; i < view_.size(); ++i) {
    if (!Visible(view_[i])) continue;
    if (++n == position) {
      position_ = long(i);
      return;
    }
  }
  Fail(ErrorNumber::InvalidArgument, QStringLiteral("参数类型不正确，或不在可以接受的范围之内，或与其他参数冲突。"));
}

void Recordset::Move(long count, const Variant& start) {
  RequireOpen();
  LeaveRow();
  long from = position_;
  if (!start.isEmpty() && !start.isMissing()) {
    const long mark = start.toLong();
    if (mark == adBookmarkFirst) from = -1, count = count > 0 ? count : 0;
    else if (mark != adBookmarkCurrent) {
      SetBookmark(start);
      from = position_;
    }
  }
  long p = from;
  const long size = long(view_.size());
  if (count > 0 && p >= size) Fail(ErrorNumber::NoCurrentRecord, NoCurrentRecordText());
  if (count < 0 && p < 0) Fail(ErrorNumber::NoCurrentRecord, NoCurrentRecordText());
  for (long step = count; step > 0 && p < size; --step) {
    ++p;
    while (p < size && !Visible(view_[size_t(p)])) ++p;
  }
  for (long step = count; step < 0 && p >= 0; ++step) {
    --p;
    while (p >= 0 && !Visible(view_[size_t(p)])) --p;
  }
  SetPosition(p);
}

void Recordset::MoveFirst() {
  RequireOpen();
  LeaveRow();
  long p = 0;
  while (p < long(view_.size()) && !Visible(view_[size_t(p)])) ++p;
  SetPosition(p);
}

void Recordset::MoveLast() {
  RequireOpen();
  LeaveRow();
  long p = long(view_.size()) - 1;
  while (p >= 0 && !Visible(view_[size_t(p)])) --p;
  SetPosition(p < 0 ? long(view_.size()) : p);
}

void Recordset::MoveNext() { Move(1); }
void Recordset::MovePrevious() { Move(-1); }

Variant Recordset::Bookmark() const { return Variant::Double(double(CurrentRow().bookmark)); }

void Recordset::SetBookmark(const Variant& bookmark) {
  RequireOpen();
  const long mark = long(bookmark.toDouble());
  for (size_t i = 0; i < view_.size(); ++i) {
    if (view_[i]->bookmark == mark) {
      LeaveRow();
      position_ = long(i);
      return;
    }
  }
  Fail(ErrorNumber::InvalidArgument, QStringLiteral("参数类型不正确，或不在可以接受的范围之内，或与其他参数冲突。"));
}

double Recordset::CompareBookmarks(const Variant& a, const Variant& b) const {
  long ia = -1, ib = -1;
  for (size_t i = 0; i < view_.size(); ++i) {
    if (view_[i]->bookmark == long(a.toDouble())) ia = long(i);
    if (view_[i]->bookmark == long(b.toDouble())) ib = long(i);
  }
  if (ia < 0 || ib < 0) return 3;  // adCompareNotComparable
  return ia < ib ? 0 : (ia == ib ? 1 : 2);  // adCompareLessThan, Equal, GreaterThan
}

int Recordset::Status() const { return CurrentRow().status(); }

// ---- editing ----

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
  const bool batch = lockType_ == adLockBatchOptimistic || !Connected();
  if (!row.isNew) row.modified = true;
  row.affected = true;
  if (!batch) {
    if (!WriteRow(row)) Fail(ErrorNumber::RowNotLocated, QStringLiteral("无法为更新定位行。一些值可能已在最后一次读取后已更改。"));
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
  std::erase(view_, row);
  std::erase_if(store_->rows, [&](const std::unique_ptr<RowData>& r) { return r.get() == row; });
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
  const bool batch = lockType_ == adLockBatchOptimistic || !Connected();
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
  if (!Connected()) {
    for (RowData* row : pending) {
      row->isNew = row->modified = row->pendingDelete = row->conflict = false;
      row->original = row->underlying = row->values;
      row->changed.assign(row->changed.size(), false);
    }
    return;
  }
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

// ---- filter, sort, find ----

void Recordset::SetFilter(const Variant& filter) {
  RequireOpen();
  LeaveRow();
  const Variant value = filter.value();
  criteria_.reset();
  if (value.isString() && !value.rawString().trimmed().isEmpty()) {
    criteria_ = ParseCriteria(value.rawString(), store_->fields);
    filter_ = value;
  } else if (value.isNumeric()) {
    filter_ = Variant::Long(value.toLong());
  } else {
    filter_ = Variant::Long(adFilterNone);
  }
  RebuildView();
  MoveFirst();
}

void Recordset::SetSort(const QString& sort) {
  RequireOpen();
  LeaveRow();
  sortKeys_ = ParseSort(sort, store_->fields);
  sort_ = sort;
  RowData* current = position_ >= 0 && position_ < long(view_.size()) ? view_[size_t(position_)] : nullptr;
  RebuildView();
  const auto it = std::find(view_.begin(), view_.end(), current);
  if (current && it != view_.end()) position_ = long(it - view_.begin());
  else MoveFirst();
}

void Recordset::RebuildView() {
  const int group = filter_.isNumeric() ? int(filter_.toLong()) : adFilterNone;
  view_.clear();
  for (auto& r : store_->rows) {
    RowData* row = r.get();
    bool visible = true;
    switch (group) {
      case adFilterPendingRecords: visible = row->isNew || row->modified || row->pendingDelete; break;
      case adFilterAffectedRecords: visible = row->affected; break;
      case adFilterConflictingRecords: visible = row->conflict; break;
      default: visible = !row->deleted; break;
    }
    if (visible && criteria_) visible = !row->deleted && Matches(*criteria_, *row);
    if (visible) view_.push_back(row);
  }
  if (!sortKeys_.empty()) {
    std::stable_sort(view_.begin(), view_.end(), [&](const RowData* a, const RowData* b) {
      for (const auto& [field, descending] : sortKeys_) {
        const int order = CompareFieldValues(a->values[size_t(field)], b->values[size_t(field)]);
        if (order != 0) return descending ? order > 0 : order < 0;
      }
      return false;
    });
  }
  position_ = view_.empty() ? 0 : std::min(std::max(position_, 0L), long(view_.size()) - 1);
}

void Recordset::Find(const QString& criteria, long skipRecords, int direction, const Variant& start) {
  RequireOpen();
  const auto parsed = ParseCriteria(criteria, store_->fields);
  if (parsed->kind != FilterCriteria::Compare)
    Fail(ErrorNumber::InvalidArgument, QStringLiteral("参数类型不正确，或不在可以接受的范围之内，或与其他参数冲突。"));
  LeaveRow();
  long p = position_;
  if (!start.isEmpty() && !start.isMissing()) {
    const long mark = start.toLong();
    if (mark == adBookmarkFirst) p = 0;
    else if (mark == adBookmarkLast) p = long(view_.size()) - 1;
    else if (mark != adBookmarkCurrent) {
      SetBookmark(start);
      p = position_;
    }
  }
  const long size = long(view_.size());
  if (direction == adSearchBackward) {
    if (p >= size) p = size - 1;
    for (p -= skipRecords; p >= 0; --p)
      if (Visible(view_[size_t(p)]) && Matches(*parsed, *view_[size_t(p)])) break;
  } else {
    if (p < 0) p = 0;
    for (p += skipRecords; p < size; ++p)
      if (Visible(view_[size_t(p)]) && Matches(*parsed, *view_[size_t(p)])) break;
  }
  SetPosition(p);
}

std::shared_ptr<Recordset> Recordset::Clone(int lockType) {
  RequireOpen();
  auto clone = Create();
  clone->store_ = store_;
  clone->connection_ = connection_;
  clone->lockType_ = lockType == adLockUnspecified ? lockType_ : lockType;
  clone->cursorType_ = cursorType_;
  clone->source_ = source_;
  clone->sqliteSource_ = sqliteSource_;
  clone->open_ = true;
  clone->RebuildView();
  return clone;
}

void Recordset::SetLockType(int lockType) {
  if (open_) Fail(ErrorNumber::ObjectOpen, QStringLiteral("对象打开时，不允许操作。"));
  lockType_ = lockType;
}

void Recordset::Requery() {
  RequireOpen();
  if (!Connected()) Fail(3709, QStringLiteral("连接无法用于执行此操作。在此上下文中它可能已被关闭或无效。"));
  editMode_ = adEditNone;
  const auto connection = connection_;
  open_ = false;
  Open(source_, connection, cursorType_, lockType_);
}

}  // namespace data
