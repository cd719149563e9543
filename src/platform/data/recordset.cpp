#include "platform/data/recordset.h"

#include <QRegularExpression>
#include <algorithm>
#include <numeric>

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

int FieldAttributes(const FieldInfo& f, bool updatable, bool nullable) {
  int attributes = 0;
  if (updatable) attributes |= adFldUpdatable;
  if (nullable) attributes |= adFldIsNullable | adFldMayBeNull;
  if (IsLong(f.type)) attributes |= adFldLong;
  else if (f.type != AdoType::VarWChar && f.type != AdoType::VarBinary && f.type != AdoType::Variant) attributes |= adFldFixed;
  if (f.key) attributes |= adFldKeyColumn;
  return attributes;
}

// Whether a text has the stored date form "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss" (ASCII digits
// where the form has digits). Checked by hand: a column of dates asks it of every row.
bool HasStoredDateForm(const QString& text) {
  static constexpr char form[] = "0000-00-00 00:00:00";
  if (text.size() != 10 && text.size() != 19) return false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (form[i] == '0' ? !(c >= u'0' && c <= u'9') : c != char16_t(form[i])) return false;
  }
  return true;
}

// The type of an expression column, judged by the values it holds.
int InferType(const BlockList<RowData>& rows, size_t column) {
  int type = AdoType::Empty;
  for (const RowData& row : rows) {
    const Cell& cell = row.cells[column];
    int t;
    switch (cell.type()) {
      case automation::vbNull: continue;
      case automation::vbLong: t = AdoType::Integer; break;
      case automation::vbDouble: t = AdoType::Double; break;
      case automation::vbString:
        // Once a text is no date the column is text whatever the next texts are: no need to look.
        if (type == AdoType::VarWChar) continue;
        t = HasStoredDateForm(cell.value().rawString()) ? AdoType::Date : AdoType::VarWChar;
        break;
      default: t = AdoType::LongVarBinary; break;
    }
    if (type == AdoType::Empty || type == t) type = t;
    else if ((type == AdoType::Integer && t == AdoType::Double) || (type == AdoType::Double && t == AdoType::Integer)) type = AdoType::Double;
    else if ((type == AdoType::Date && t == AdoType::VarWChar) || (type == AdoType::VarWChar && t == AdoType::Date)) type = AdoType::VarWChar;
    else return AdoType::Variant;
  }
  return type == AdoType::Empty ? AdoType::VarWChar : type;
}

// StoredTextToDate for the texts of a column found to hold dates, most of them read as the file
// stores dates without taking them apart by pattern.
bool StoredDateText(const QString& text, double* oleDate) {
  unsigned char latin[19];
  if (text.size() == 10 || text.size() == 19) {
    for (qsizetype i = 0; i < text.size(); ++i) latin[i] = text[i].unicode() < 128 ? uchar(text[i].unicode()) : uchar('?');
    if (FastStoredDate(latin, int(text.size()), oleDate)) return true;
  }
  return StoredTextToDate(text, oleDate);
}

}  // namespace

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
  const JetStatement statement = connection->Translated(jet);
  if (statement.kind != JetStatement::Query) {
    connection->Execute(jet);
    return;
  }
  Connection::AttachGuard attached(*connection, statement.attachments);
  cursorType_ = cursorType;
  OpenTranslated(statement.sql, connection, lockType == adLockUnspecified ? adLockReadOnly : lockType, source,
                 statement.textColumns, statement.hiddenColumns);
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
                               const QString& source, const std::vector<bool>& textColumns, int hiddenColumns) {
  connection_ = connection;
  lockType_ = lockType;
  cursorType_ = adOpenStatic;  // a client cursor is always static
  source_ = source;
  sqliteSource_ = sqliteSql;
  store_ = std::make_shared<Store>();
  LoadRows(sqliteSql, textColumns, hiddenColumns);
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
  for (const auto& values : rows) store_->NewRow().SetAll(values, store_->pool);
  lockType_ = adLockReadOnly;
  cursorType_ = adOpenStatic;
  open_ = true;
  RebuildView();
}

void Recordset::LoadRows(const QString& sqliteSql, const std::vector<bool>& textColumns, int hiddenColumns) {
  sqlite3* db = connection_->handle();
  Statement query(db, sqliteSql);
  sqlite3_stmt* stmt = query.get();
  // SQLite prepares against the schema this connection read last. When another connection has
  // changed it since, the first step finds out and prepares the statement again, and a * may then
  // stand for other columns: the columns are known only after that step.
  bool hasRow = query.Step();
  const int count = query.ColumnCount() - hiddenColumns;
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
  ValuePool& pool = store_->pool;
  for (; hasRow; hasRow = query.Step()) {
    Cell* cells = store_->NewRow().cells;
    for (int i = 0; i < count; ++i) cells[i] = pool.FromColumn(stmt, i, fields[size_t(i)].type);
  }
  pool.FinishLoading();
  // Expression columns take the type of what they hold.
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].type != AdoType::Variant) continue;
    const bool text = i < textColumns.size() && textColumns[i];
    const int type = text ? AdoType::VarWChar : InferType(store_->rows, i);
    fields[i].type = type;
    fields[i].definedSize = type == AdoType::VarWChar ? 255 : FixedSize(type);
    if (type == AdoType::Variant) continue;
    for (RowData& row : store_->rows) {
      const Variant v = row.Value(i);
      if (v.isNull()) continue;
      if (type == AdoType::Date) {
        double ole = 0;
        if (StoredDateText(v.rawString(), &ole)) row.Set(i, Variant::Date(ole), pool);
      } else if (type == AdoType::Double && v.rawType() == automation::vbLong) {
        row.Set(i, Variant::Double(v.rawInt32()), pool);
      } else if (type == AdoType::VarWChar && !v.isString() && !v.isArray()) {
        row.Set(i, Variant(v.toString()), pool);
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
}

void Recordset::Close() {
  if (!open_) Fail(ErrorNumber::ObjectClosed, ObjectClosedText());
  open_ = false;
  editMode_ = adEditNone;
  view_.clear();
  ViewChanged();
  position_ = -1;
  store_ = std::make_shared<Store>();
  connection_.reset();
  sqliteSource_.clear();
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
  return position_ < 0 || Places().VisibleCount() == 0;
}

bool Recordset::Eof() const {
  RequireOpen();
  return position_ >= long(view_.size()) || Places().VisibleCount() == 0;
}

bool Recordset::Visible(const RowData* row) const {
  // Deleted rows drop out of the view, except those still to be written under a group filter.
  return !row->deleted || (row->pendingDelete && filter_.isNumeric() && filter_.toLong() != adFilterNone);
}

const VisibleRows& Recordset::Places() const {
  if (placesGeneration_ != store_->generation || places_.Size() != long(view_.size())) {
    places_.Reset(long(view_.size()));
    for (size_t i = 0; i < view_.size(); ++i)
      if (!Visible(view_[i])) places_.SetHidden(long(i), true);
    placesGeneration_ = store_->generation;
  }
  return places_;
}

void Recordset::MarksChanged(long place) {
  const bool current = placesGeneration_ == store_->generation && places_.Size() == long(view_.size());
  ++store_->generation;
  if (current && place >= 0 && place < long(view_.size())) {
    places_.SetHidden(place, !Visible(view_[size_t(place)]));
    placesGeneration_ = store_->generation;
  }
}

void Recordset::ViewChanged() {
  placesGeneration_ = store_->generation - 1;  // recounted at the next use
  placeOfBookmark_.clear();
}

long Recordset::PlaceOfBookmark(long bookmark) const {
  if (placeOfBookmark_.empty() && !view_.empty()) {
    placeOfBookmark_.assign(store_->rows.size(), -1);
    for (size_t i = 0; i < view_.size(); ++i) placeOfBookmark_[size_t(view_[i]->bookmark - 1)] = int32_t(i);
  }
  if (bookmark < 1 || bookmark > long(placeOfBookmark_.size())) return -1;
  return placeOfBookmark_[size_t(bookmark - 1)];
}

long Recordset::RecordCount() const {
  RequireOpen();
  return Places().VisibleCount();
}

long Recordset::AbsolutePosition() const {
  RequireOpen();
  if (Places().VisibleCount() == 0) return adPosUnknown;
  if (position_ < 0) return adPosBOF;
  if (position_ >= long(view_.size())) return adPosEOF;
  return Places().VisibleUpTo(position_ - 1) + 1;  // the current row counts even when deleted
}

void Recordset::SetPosition(long position) { position_ = std::clamp(position, -1L, long(view_.size())); }

void Recordset::SetAbsolutePosition(long position) {
  RequireOpen();
  LeaveRow();
  if (position < 1 || position > Places().VisibleCount())
    Fail(ErrorNumber::InvalidArgument, QStringLiteral("参数类型不正确，或不在可以接受的范围之内，或与其他参数冲突。"));
  position_ = Places().PlaceOfVisible(position);
}

long Recordset::NextVisible(long from, long count) const {
  const VisibleRows& places = Places();
  if (count > 0) return places.PlaceOfVisible(places.VisibleUpTo(from) + count);
  if (count < 0) return places.PlaceOfVisible(places.VisibleUpTo(from - 1) + count + 1);
  return from;
}

long Recordset::StartIndex(const Variant& start) {
  if (start.isEmpty() || start.isMissing()) return position_;
  // A bookmark is a Double; the BookmarkEnum constants come as whole numbers.
  if (start.type() == automation::vbDouble) {
    SetBookmark(start);
    return position_;
  }
  switch (start.toLong()) {
    case adBookmarkFirst: return Places().PlaceOfVisible(1);
    case adBookmarkLast: return Places().VisibleCount() == 0 ? -1 : Places().PlaceOfVisible(Places().VisibleCount());
    case adBookmarkCurrent: return position_;
    default: Fail(ErrorNumber::InvalidArgument, QStringLiteral("参数类型不正确，或不在可以接受的范围之内，或与其他参数冲突。"));
  }
}

void Recordset::Move(long count, const Variant& start) {
  RequireOpen();
  LeaveRow();
  const long p = StartIndex(start);
  const long size = long(view_.size());
  if (count > 0 && p >= size) Fail(ErrorNumber::NoCurrentRecord, NoCurrentRecordText());
  if (count < 0 && p < 0) Fail(ErrorNumber::NoCurrentRecord, NoCurrentRecordText());
  SetPosition(NextVisible(p, count));
}

void Recordset::MoveFirst() {
  RequireOpen();
  LeaveRow();
  SetPosition(Places().PlaceOfVisible(1));
}

void Recordset::MoveLast() {
  RequireOpen();
  LeaveRow();
  const long count = Places().VisibleCount();
  SetPosition(count == 0 ? long(view_.size()) : Places().PlaceOfVisible(count));
}

void Recordset::MoveNext() { Move(1); }
void Recordset::MovePrevious() { Move(-1); }

Variant Recordset::Bookmark() const { return Variant::Double(double(CurrentRow().bookmark)); }

void Recordset::SetBookmark(const Variant& bookmark) {
  RequireOpen();
  const long place = PlaceOfBookmark(long(bookmark.toDouble()));
  if (place < 0) Fail(ErrorNumber::InvalidArgument, QStringLiteral("参数类型不正确，或不在可以接受的范围之内，或与其他参数冲突。"));
  LeaveRow();
  position_ = place;
}

double Recordset::CompareBookmarks(const Variant& a, const Variant& b) const {
  const long ia = PlaceOfBookmark(long(a.toDouble())), ib = PlaceOfBookmark(long(b.toDouble()));
  if (ia < 0 || ib < 0) return 3;  // adCompareNotComparable
  return ia < ib ? 0 : (ia == ib ? 1 : 2);  // adCompareLessThan, Equal, GreaterThan
}

int Recordset::Status() const { return CurrentRow().status(); }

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
  for (RowData& r : store_->rows) {
    RowData* row = &r;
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
    // Each row's keys are read once, not at every comparison.
    const size_t width = sortKeys_.size();
    std::vector<Variant> keys(view_.size() * width);
    for (size_t r = 0; r < view_.size(); ++r)
      for (size_t k = 0; k < width; ++k) keys[r * width + k] = view_[r]->Value(size_t(sortKeys_[k].first));
    std::vector<uint32_t> order(view_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
      for (size_t k = 0; k < width; ++k) {
        const int compared = CompareFieldValues(keys[a * width + k], keys[b * width + k]);
        if (compared != 0) return sortKeys_[k].second ? compared > 0 : compared < 0;
      }
      return false;
    });
    std::vector<RowData*> sorted(view_.size());
    for (size_t i = 0; i < order.size(); ++i) sorted[i] = view_[order[i]];
    view_.swap(sorted);
  }
  position_ = view_.empty() ? 0 : std::min(std::max(position_, 0L), long(view_.size()) - 1);
  ViewChanged();
}

void Recordset::Find(const QString& criteria, long skipRecords, int direction, const Variant& start) {
  RequireOpen();
  const auto parsed = ParseCriteria(criteria, store_->fields);
  if (parsed->kind != FilterCriteria::Compare)
    Fail(ErrorNumber::InvalidArgument, QStringLiteral("参数类型不正确，或不在可以接受的范围之内，或与其他参数冲突。"));
  LeaveRow();
  long p = StartIndex(start);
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

