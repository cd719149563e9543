#include "platform/data/recordset.h"

#include "platform/automation/safe_array.h"
#include "platform/data/data_error.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset_store.h"
#include "platform/data/row_cells.h"
#include "platform/data/sqlite_values.h"

namespace data {

void NotUpdatable() {
  Fail(ErrorNumber::NotSupported,
       QStringLiteral("当前记录集不支持更新。这可能是提供者的限制，也可能是选定锁定类型的限制。"));
}

void DeletedRow() { Fail(-2147217885, QStringLiteral("行句柄引用了一个已删除的行或被标记为删除的行。")); }

int RowData::status() const {
  int s = 0;
  if (isNew) s |= adRecNew;
  if (modified) s |= adRecModified;
  if (pendingDelete) s |= adRecDeleted;
  if (conflict) s |= adRecConcurrencyViolation;
  return s ? s : adRecUnmodified;
}
Variant Field::Value() const {
  return recordset_->CurrentRow().Value(size_t(index_));
}

std::optional<QByteArray> Field::Bytes() const {
  if (std::optional<QByteArray> kept = recordset_->CurrentRow().ReadBytes(size_t(index_))) return kept;
  const Variant value = Value();
  if (value.isNull() || value.isEmpty()) return std::nullopt;
  return VariantToBytes(value);
}

RowData& Field::EditedRow() const {
  Recordset& rs = *recordset_;
  RowData& row = rs.CurrentRow();
  const size_t count = rs.store_->fields.size();
  if (rs.editMode_ == adEditNone) {
    rs.editMode_ = adEditInProgress;
    rs.editBackup_ = row.Cells(count, rs.store_->pool);
    rs.changedBackup_ = row.ChangedMarks(count);
  }
  row.MarkChanged(size_t(index_), count, rs.store_->pool);
  return row;
}

namespace {

// A counter is given by the table; only a new row may name its own.
void RequireSettable(const FieldInfo& f, const RowData& row) {
  if (f.counter && !row.isNew) Fail(-2147217887, QStringLiteral("字段不能更新。"));
}

}  // namespace

void Field::SetValue(const Variant& value) {
  Recordset& rs = *recordset_;
  rs.RequireUpdatable();
  const FieldInfo& f = rs.store_->fields[size_t(index_)];
  RequireSettable(f, rs.CurrentRow());
  const Variant stored = f.type == AdoType::Variant ? value.value() : CoerceToFieldType(value, f.type);
  EditedRow().Set(size_t(index_), stored, rs.store_->pool);
}

void Field::SetBytes(const QByteArray& bytes) {
  Recordset& rs = *recordset_;
  const FieldInfo& f = rs.store_->fields[size_t(index_)];
  if (f.type != AdoType::LongVarBinary && f.type != AdoType::VarBinary && f.type != AdoType::Variant) {
    SetValue(BytesToVariant(bytes));
    return;
  }
  rs.RequireUpdatable();
  RequireSettable(f, rs.CurrentRow());
  rs.store_->pool.PutBytes(EditedRow().cells[size_t(index_)], bytes);
}

Variant Field::OriginalValue() const { return recordset_->CurrentRow().Original(size_t(index_)); }
Variant Field::UnderlyingValue() const { return recordset_->CurrentRow().Underlying(size_t(index_)); }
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

}  // namespace data
