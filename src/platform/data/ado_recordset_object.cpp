// "ADODB.Recordset" with its Fields collection and Field objects, for scripts.

#include "platform/automation/member_table.h"
#include "platform/automation/safe_array.h"
#include "platform/data/ado_object_support.h"
#include "platform/data/ado_objects.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"

namespace data {

using automation::InvokeKind;
using automation::Members;
using automation::Object;
using automation::ObjectRef;
using automation::Variant;
using ado_detail::Given;
using ado_detail::Guarded;
using ado_detail::Long;

namespace {

const QString kRecordsetSource = QStringLiteral("ADODB.Recordset");
const QString kFieldSource = QStringLiteral("ADODB.Field");
const QString kFieldsSource = QStringLiteral("ADODB.Fields");

// A field of the recordset by its position; follows the recordset's current row.
class FieldObject : public Object {
 public:
  FieldObject(std::shared_ptr<Recordset> recordset, int index)
      : recordset_(std::move(recordset)), field_(recordset_.get(), index) {}
  QString TypeName() const override { return QStringLiteral("Field"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = Members<FieldObject>()
        .property("Value", [](FieldObject& f) { return f.field_.Value(); },
                  [](FieldObject& f, const Variant& v) { f.field_.SetValue(v); })
        .property("Name", [](FieldObject& f) { return Variant(f.field_.Name()); })
        .property("Type", [](FieldObject& f) { return Long(f.field_.Type()); })
        .property("DefinedSize", [](FieldObject& f) { return Long(f.field_.DefinedSize()); })
        .property("ActualSize", [](FieldObject& f) { return Long(f.field_.ActualSize()); })
        .property("Attributes", [](FieldObject& f) { return Long(f.field_.Attributes()); })
        .property("Precision", [](FieldObject& f) { return Variant::Byte(uint8_t(f.field_.Precision())); })
        .property("NumericScale", [](FieldObject& f) { return Variant::Byte(uint8_t(f.field_.NumericScale())); })
        .property("OriginalValue", [](FieldObject& f) { return f.field_.OriginalValue(); })
        .property("UnderlyingValue", [](FieldObject& f) { return f.field_.UnderlyingValue(); })
        .defaultMember("Value");
    return Guarded(kFieldSource, [&] {
      // A field kept from before the recordset was closed (or reopened with fewer fields) is gone.
      if (field_.index() >= recordset_->Fields().Count()) Fail(ErrorNumber::ItemNotFound, ItemNotFoundText());
      return table.invoke(*this, member, kind, args);
    });
  }

 private:
  std::shared_ptr<Recordset> recordset_;  // keeps the recordset alive while the script holds the field
  Field field_;
};

// A field chosen by name (case ignored) or by position.
int FieldIndex(Recordset& recordset, const Variant& key)
{
  const Variant k = automation::DefaultValue(key.value());
  if (k.isNumeric()) return recordset.Fields().Item(int(k.toLong())).index();
  return recordset.Fields().Item(k.toString()).index();
}

ObjectRef FieldAt(const std::shared_ptr<Recordset>& recordset, const Variant& key)
{
  return std::make_shared<FieldObject>(recordset, FieldIndex(*recordset, key));
}

class FieldsObject : public Object {
 public:
  explicit FieldsObject(std::shared_ptr<Recordset> recordset) : recordset_(std::move(recordset)) {}
  QString TypeName() const override { return QStringLiteral("Fields"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = Members<FieldsObject>()
        .property("Count", [](FieldsObject& f) { return Long(f.recordset_->Fields().Count()); })
        .indexedProperty("Item", 1, 1,
                         [](FieldsObject& f, std::span<Variant> a) { return Variant(FieldAt(f.recordset_, a[0])); },
                         [](FieldsObject& f, std::span<Variant> a, const Variant& v) {
                           Field(f.recordset_.get(), FieldIndex(*f.recordset_, a[0])).SetValue(v);
                         })
        .method("Append", 2, 5, [](FieldsObject& f, std::span<Variant> a) {
          f.recordset_->Fields().Append(a[0].toString(), a[1].toLong(), Given(a, 2) ? a[2].toLong() : 0,
                                        Given(a, 3) ? a[3].toLong() : 0);
          return Variant();
        })
        .method("Refresh", 0, 0, [](FieldsObject&, std::span<Variant>) { return Variant(); })
        .defaultMember("Item");
    return Guarded(kFieldsSource, [&] { return table.invoke(*this, member, kind, args); });
  }
  std::vector<Variant> Enumerate() override
  {
    std::vector<Variant> items;
    const int count = recordset_->Fields().Count();
    for (int i = 0; i < count; ++i) items.emplace_back(std::make_shared<FieldObject>(recordset_, i));
    return items;
  }

 private:
  std::shared_ptr<Recordset> recordset_;
};

// Field names and values given as one value each or as arrays of them (AddNew, Update).
void ListArgs(const Variant& names, const Variant& values, QStringList* nameList, std::vector<Variant>* valueList)
{
  if (names.isArray()) {
    for (const Variant& n : names.toArray().items()) *nameList << n.toString();
    for (const Variant& v : values.toArray().items()) valueList->push_back(v);
  } else {
    *nameList << names.toString();
    valueList->push_back(values.value());
  }
  if (int(valueList->size()) != nameList->size())
    Fail(ErrorNumber::InvalidArgument, QStringLiteral("参数类型不正确，或不在可以接受的范围之内，或与其他参数冲突。"));
}

}  // namespace

class RecordsetObject : public Object {
 public:
  explicit RecordsetObject(std::shared_ptr<Recordset> recordset)
      : recordset_(recordset ? std::move(recordset) : Recordset::Create()) {}
  QString TypeName() const override { return QStringLiteral("Recordset"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = Members<RecordsetObject>()
        .method("Open", 0, 5, [](RecordsetObject& r, std::span<Variant> a) { r.open(a); return Variant(); })
        .method("Close", 0, 0, [](RecordsetObject& r, std::span<Variant>) {
          // A closed recordset keeps its connection for the next Open, as ADO's does.
          if (r.recordset_->State() == adStateOpen && r.recordset_->ActiveConnection()) {
            r.connection_ = r.recordset_->ActiveConnection();
            if (r.connectionObject_ && ConnectionOf(r.connectionObject_) != r.connection_) r.connectionObject_.reset();
          }
          r.recordset_->Close();
          return Variant();
        })
        .property("State", [](RecordsetObject& r) { return Long(r.recordset_->State()); })
        .property("EOF", [](RecordsetObject& r) { return Variant(r.recordset_->Eof()); })
        .property("BOF", [](RecordsetObject& r) { return Variant(r.recordset_->Bof()); })
        .property("RecordCount", [](RecordsetObject& r) { return Long(r.recordset_->RecordCount()); })
        .property("AbsolutePosition", [](RecordsetObject& r) { return Long(r.recordset_->AbsolutePosition()); },
                  [](RecordsetObject& r, const Variant& v) { r.recordset_->SetAbsolutePosition(v.toLong()); })
        .method("MoveFirst", 0, 0, [](RecordsetObject& r, std::span<Variant>) { r.recordset_->MoveFirst(); return Variant(); })
        .method("MoveLast", 0, 1, [](RecordsetObject& r, std::span<Variant>) { r.recordset_->MoveLast(); return Variant(); })
        .method("MoveNext", 0, 0, [](RecordsetObject& r, std::span<Variant>) { r.recordset_->MoveNext(); return Variant(); })
        .method("MovePrevious", 0, 0, [](RecordsetObject& r, std::span<Variant>) {
          r.recordset_->MovePrevious();
          return Variant();
        })
        .method("Move", 1, 2, [](RecordsetObject& r, std::span<Variant> a) {
          r.recordset_->Move(a[0].toLong(), Given(a, 1) ? a[1].value() : Variant());
          return Variant();
        })
        .indexedProperty("Fields", 0, 1,
                         [](RecordsetObject& r, std::span<Variant> a) {
                           if (a.empty()) return Variant(ObjectRef(std::make_shared<FieldsObject>(r.recordset_)));
                           return Variant(FieldAt(r.recordset_, a[0]));
                         },
                         [](RecordsetObject& r, std::span<Variant> a, const Variant& v) {
                           if (a.empty()) automation::RaiseError(automation::err::WrongArgumentCount);
                           Field(r.recordset_.get(), FieldIndex(*r.recordset_, a[0])).SetValue(v);
                         })
        .method("AddNew", 0, 2, [](RecordsetObject& r, std::span<Variant> a) {
          if (!Given(a, 0)) {
            r.recordset_->AddNew();
          } else {
            QStringList names;
            std::vector<Variant> values;
            ListArgs(a[0], Given(a, 1) ? a[1] : Variant(), &names, &values);
            r.recordset_->AddNew(names, values);
          }
          return Variant();
        })
        .method("Update", 0, 2, [](RecordsetObject& r, std::span<Variant> a) {
          if (Given(a, 0)) {
            QStringList names;
            std::vector<Variant> values;
            ListArgs(a[0], Given(a, 1) ? a[1] : Variant(), &names, &values);
            for (int i = 0; i < names.size(); ++i) r.recordset_->Fields().Item(names[i]).SetValue(values[size_t(i)]);
          }
          r.recordset_->Update();
          return Variant();
        })
        .method("CancelUpdate", 0, 0, [](RecordsetObject& r, std::span<Variant>) {
          r.recordset_->CancelUpdate();
          return Variant();
        })
        .method("Delete", 0, 1, [](RecordsetObject& r, std::span<Variant> a) {
          r.recordset_->Delete(Given(a, 0) ? a[0].toLong() : adAffectCurrent);
          return Variant();
        })
        .method("UpdateBatch", 0, 1, [](RecordsetObject& r, std::span<Variant> a) {
          r.recordset_->UpdateBatch(Given(a, 0) ? a[0].toLong() : adAffectAll);
          return Variant();
        })
        .method("CancelBatch", 0, 1, [](RecordsetObject& r, std::span<Variant> a) {
          r.recordset_->CancelBatch(Given(a, 0) ? a[0].toLong() : adAffectAll);
          return Variant();
        })
        .method("Resync", 0, 2, [](RecordsetObject& r, std::span<Variant> a) {
          r.recordset_->Resync(Given(a, 0) ? a[0].toLong() : adAffectAll,
                               Given(a, 1) ? a[1].toLong() : adResyncAllValues);
          return Variant();
        })
        .method("Requery", 0, 1, [](RecordsetObject& r, std::span<Variant>) { r.recordset_->Requery(); return Variant(); })
        .method("Clone", 0, 1, [](RecordsetObject& r, std::span<Variant> a) {
          return Variant(NewRecordsetObject(r.recordset_->Clone(Given(a, 0) ? a[0].toLong() : adLockUnspecified)));
        })
        // GetRows([Rows], [Start], [Fields]): a two-dimensional array (field, row) from the current row on.
        .method("GetRows", 0, 3, [](RecordsetObject& r, std::span<Variant> a) { return r.getRows(a); })
        .property("EditMode", [](RecordsetObject& r) { return Long(r.recordset_->EditMode()); })
        .property("Status", [](RecordsetObject& r) { return Long(r.recordset_->Status()); })
        .property("Filter", [](RecordsetObject& r) { return r.recordset_->Filter(); },
                  [](RecordsetObject& r, const Variant& v) { r.recordset_->SetFilter(v); })
        .property("Sort", [](RecordsetObject& r) { return Variant(r.recordset_->Sort()); },
                  [](RecordsetObject& r, const Variant& v) { r.recordset_->SetSort(v.toString()); })
        .method("Find", 1, 4, [](RecordsetObject& r, std::span<Variant> a) {
          r.recordset_->Find(a[0].toString(), Given(a, 1) ? a[1].toLong() : 0,
                             Given(a, 2) ? a[2].toLong() : adSearchForward, Given(a, 3) ? a[3].value() : Variant());
          return Variant();
        })
        .property("Bookmark", [](RecordsetObject& r) { return r.recordset_->Bookmark(); },
                  [](RecordsetObject& r, const Variant& v) { r.recordset_->SetBookmark(v); })
        .method("CompareBookmarks", 2, 2, [](RecordsetObject& r, std::span<Variant> a) {
          return Variant(int32_t(r.recordset_->CompareBookmarks(a[0].value(), a[1].value())));
        })
        .property("CursorLocation", [](RecordsetObject& r) { return Long(r.recordset_->CursorLocation); },
                  [](RecordsetObject& r, const Variant& v) {
                    r.requireClosed();
                    r.recordset_->CursorLocation = v.toLong();
                  })
        .property("CursorType",
                  [](RecordsetObject& r) {
                    return Long(r.recordset_->State() == adStateOpen ? r.recordset_->CursorType() : r.cursorType_);
                  },
                  [](RecordsetObject& r, const Variant& v) {
                    r.requireClosed();
                    r.cursorType_ = v.toLong();
                  })
        .property("LockType",
                  [](RecordsetObject& r) {
                    return Long(r.recordset_->State() == adStateOpen ? r.recordset_->LockType() : r.lockType_);
                  },
                  [](RecordsetObject& r, const Variant& v) {
                    r.requireClosed();
                    r.lockType_ = v.toLong();
                  })
        .property("Source", [](RecordsetObject& r) {
                    return Variant(r.recordset_->State() == adStateOpen ? r.recordset_->Source() : r.source_);
                  },
                  [](RecordsetObject& r, const Variant& v) {
                    r.requireClosed();
                    r.source_ = v.toString();
                  })
        .objectProperty("ActiveConnection", [](RecordsetObject& r) { return r.activeConnection(); },
                        [](RecordsetObject& r, const Variant& v) { r.setActiveConnection(v); })
        .property("ActiveConnection", [](RecordsetObject& r) { return r.activeConnection(); },
                  [](RecordsetObject& r, const Variant& v) { r.setActiveConnection(v); })
        .defaultMember("Fields");
    return Guarded(kRecordsetSource, [&] { return table.invoke(*this, member, kind, args); });
  }

  const std::shared_ptr<Recordset>& recordset() const { return recordset_; }

 private:
  void requireClosed() const
  {
    if (recordset_->State() == adStateOpen) Fail(ErrorNumber::ObjectOpen, QStringLiteral("对象打开时，不允许操作。"));
  }

  // Open([Source], [ActiveConnection], [CursorType], [LockType], [Options])
  void open(std::span<Variant> a)
  {
    requireClosed();
    if (Given(a, 0)) {
      source_ = a[0].toString();
    }
    if (Given(a, 1)) setActiveConnection(a[1].value());
    if (Given(a, 2)) cursorType_ = a[2].toLong();
    if (Given(a, 3)) lockType_ = a[3].toLong();
    if (source_.isEmpty() && !connection_) {
      recordset_->Open();  // made in memory with Fields.Append
      return;
    }
    if (!connection_)
      Fail(3709, QStringLiteral("连接无法用于执行此操作。在此上下文中它可能已被关闭或无效。"));
    recordset_->Open(source_, connection_, cursorType_, lockType_);
  }

  Variant getRows(std::span<Variant> a)
  {
    Recordset& rs = *recordset_;
    const long wanted = Given(a, 0) ? long(a[0].toLong()) : -1;  // adGetRowsRest
    if (Given(a, 1) && !a[1].isEmpty()) rs.SetBookmark(a[1].value());
    std::vector<int> fields;
    if (Given(a, 2) && a[2].isArray()) {
      for (const Variant& f : a[2].toArray().items()) fields.push_back(FieldIndex(rs, f));
    } else if (Given(a, 2)) {
      fields.push_back(FieldIndex(rs, a[2]));
    } else {
      for (int i = 0; i < rs.Fields().Count(); ++i) fields.push_back(i);
    }
    if (rs.Eof() || rs.Bof()) Fail(ErrorNumber::NoCurrentRecord, NoCurrentRecordText());
    std::vector<std::vector<Variant>> rows;
    while (!rs.Eof() && (wanted < 0 || long(rows.size()) < wanted)) {
      std::vector<Variant>& row = rows.emplace_back();
      for (int f : fields) row.push_back(rs.Fields().Item(f).Value());
      rs.MoveNext();
    }
    auto array = std::make_shared<automation::SafeArray>(std::vector<automation::ArrayBound>{
        {0, int32_t(fields.size())}, {0, int32_t(rows.size())}});
    for (size_t row = 0; row < rows.size(); ++row)
      for (size_t f = 0; f < fields.size(); ++f) {
        const int32_t subscripts[] = {int32_t(f), int32_t(row)};
        array->at(subscripts) = rows[row][f];
      }
    return Variant(array);
  }

  Variant activeConnection()
  {
    std::shared_ptr<Connection> c = recordset_->State() == adStateOpen ? recordset_->ActiveConnection() : connection_;
    if (!c) return Variant::Nothing();
    if (!connectionObject_ || ConnectionOf(connectionObject_) != c) connectionObject_ = NewConnectionObject(c);
    return Variant(connectionObject_);
  }

  // A Connection object, a connection string (which opens a connection of its own) or Nothing.
  void setActiveConnection(const Variant& value)
  {
    if (value.isObject()) {
      const ObjectRef object = value.rawObject();
      if (!object) {
        connection_.reset();
        connectionObject_.reset();
        if (recordset_->State() == adStateOpen) recordset_->Disconnect();
        return;
      }
      std::shared_ptr<Connection> c = ConnectionOf(object);
      if (!c) Fail(ErrorNumber::InvalidArgument, QStringLiteral("参数类型不正确，或不在可以接受的范围之内，或与其他参数冲突。"));
      requireClosed();
      connection_ = c;
      connectionObject_ = object;
      return;
    }
    requireClosed();
    const QString text = value.toString();
    if (text.isEmpty()) {
      connection_.reset();
      connectionObject_.reset();
      return;
    }
    CheckScriptConnection(text);
    connection_ = OpenConnection(text);
    connectionObject_.reset();
  }

  std::shared_ptr<Recordset> recordset_;
  std::shared_ptr<Connection> connection_;  // for the next Open
  ObjectRef connectionObject_;
  QString source_;
  int cursorType_ = adOpenForwardOnly;
  int lockType_ = adLockReadOnly;
};

ObjectRef NewRecordsetObject(std::shared_ptr<Recordset> recordset)
{
  return std::make_shared<RecordsetObject>(std::move(recordset));
}

std::shared_ptr<Recordset> RecordsetOf(const ObjectRef& object)
{
  auto* r = dynamic_cast<RecordsetObject*>(automation::Resolve(object));
  return r ? r->recordset() : nullptr;
}

}  // namespace data
