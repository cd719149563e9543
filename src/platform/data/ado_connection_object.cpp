// "ADODB.Connection" and "ADODB.Command" for scripts, and the registration of the ADO classes.

#include "platform/automation/class_registry.h"
#include "platform/automation/member_table.h"
#include "platform/automation/safe_array.h"
#include "platform/data/ado_object_support.h"
#include "platform/data/ado_objects.h"
#include "platform/data/command.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"

#include <QFileInfo>
#include <mutex>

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

const QString kConnectionSource = QStringLiteral("ADODB.Connection");
const QString kCommandSource = QStringLiteral("ADODB.Command");

// Gives the count of affected records to a ByRef argument.
void GiveAffected(std::span<Variant> args, size_t i, long affected)
{
  if (i < args.size() && args[i].isByRef()) args[i].deref() = Long(affected);
}

// One entry of Connection.Errors.
class ErrorObject : public Object {
 public:
  explicit ErrorObject(ErrorInfo info) : info_(std::move(info)) {}
  QString TypeName() const override { return QStringLiteral("Error"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = Members<ErrorObject>()
        .property("Number", [](ErrorObject& e) { return Long(e.info_.Number); })
        .property("Description", [](ErrorObject& e) { return Variant(e.info_.Description); })
        .property("Source", [](ErrorObject& e) { return Variant(e.info_.Source); })
        .property("NativeError", [](ErrorObject&) { return Long(0); })
        .property("SQLState", [](ErrorObject&) { return Variant(QString()); })
        .defaultMember("Description");
    return table.invoke(*this, member, kind, args);
  }

 private:
  ErrorInfo info_;
};

// Connection.Errors: the errors of the connection's last operation.
class ErrorsObject : public Object {
 public:
  ErrorsObject(std::shared_ptr<Connection> connection, std::shared_ptr<bool> cleared)
      : connection_(std::move(connection)), cleared_(std::move(cleared)) {}
  QString TypeName() const override { return QStringLiteral("Errors"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = Members<ErrorsObject>()
        .property("Count", [](ErrorsObject& e) { return Long(long(e.items().size())); })
        .indexedProperty("Item", 1, 1, [](ErrorsObject& e, std::span<Variant> a) {
          const auto& items = e.items();
          const int32_t i = a[0].toLong();
          if (i < 0 || size_t(i) >= items.size()) Fail(ErrorNumber::ItemNotFound, ItemNotFoundText());
          return Variant(ObjectRef(std::make_shared<ErrorObject>(items[size_t(i)])));
        })
        .method("Clear", 0, 0, [](ErrorsObject& e, std::span<Variant>) {
          *e.cleared_ = true;
          return Variant();
        })
        .method("Refresh", 0, 0, [](ErrorsObject&, std::span<Variant>) { return Variant(); })
        .defaultMember("Item");
    return Guarded(QStringLiteral("ADODB.Errors"), [&] { return table.invoke(*this, member, kind, args); });
  }
  std::vector<Variant> Enumerate() override
  {
    std::vector<Variant> list;
    for (const ErrorInfo& info : items()) list.emplace_back(ObjectRef(std::make_shared<ErrorObject>(info)));
    return list;
  }

 private:
  // The connection's errors, unless cleared since the connection's last method call.
  std::vector<ErrorInfo> items() const { return *cleared_ ? std::vector<ErrorInfo>() : connection_->Errors(); }
  std::shared_ptr<Connection> connection_;
  std::shared_ptr<bool> cleared_;  // shared with the connection object
};

}  // namespace

class ConnectionObject : public Object {
 public:
  explicit ConnectionObject(std::shared_ptr<Connection> connection)
      : connection_(connection ? std::move(connection) : Connection::Create()) {}
  QString TypeName() const override { return QStringLiteral("Connection"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = Members<ConnectionObject>()
        // Open([ConnectionString], [UserID], [Password], [Options])
        .method("Open", 0, 4, [](ConnectionObject& c, std::span<Variant> a) {
          if (c.connection_->State() == adStateOpen)
            Fail(ErrorNumber::ObjectOpen, QStringLiteral("对象打开时，不允许操作。"));
          if (Given(a, 0)) c.connection_->ConnectionString = a[0].toString();
          // A provider given on its own joins a connection string that names none.
          if (!c.provider_.isEmpty() && ParseConnectionString(c.connection_->ConnectionString).provider.isEmpty())
            c.connection_->ConnectionString = QStringLiteral("Provider=%1;").arg(c.provider_) + c.connection_->ConnectionString;
          CheckScriptConnection(c.connection_->ConnectionString);
          c.connection_->Open();
          return Variant();
        })
        .method("Close", 0, 0, [](ConnectionObject& c, std::span<Variant>) {
          if (c.connection_->State() != adStateOpen) Fail(ErrorNumber::ObjectClosed, ObjectClosedText());
          c.connection_->Close();
          return Variant();
        })
        // Execute(CommandText, [RecordsAffected], [Options])
        .method("Execute", 1, 3, [](ConnectionObject& c, std::span<Variant> a) {
          long affected = 0;
          std::shared_ptr<Recordset> rs = c.connection_->Execute(a[0].toString(), &affected);
          GiveAffected(a, 1, affected);
          return Variant(NewRecordsetObject(std::move(rs)));
        })
        .property("State", [](ConnectionObject& c) { return Long(c.connection_->State()); })
        .property("ConnectionString", [](ConnectionObject& c) { return Variant(c.connection_->ConnectionString); },
                  [](ConnectionObject& c, const Variant& v) {
                    if (c.connection_->State() == adStateOpen)
                      Fail(ErrorNumber::ObjectOpen, QStringLiteral("对象打开时，不允许操作。"));
                    c.connection_->ConnectionString = v.toString();
                  })
        .property("CursorLocation", [](ConnectionObject& c) { return Long(c.connection_->CursorLocation); },
                  [](ConnectionObject& c, const Variant& v) { c.connection_->CursorLocation = v.toLong(); })
        .property("CommandTimeout", [](ConnectionObject& c) { return Long(c.commandTimeout_); },
                  [](ConnectionObject& c, const Variant& v) { c.commandTimeout_ = v.toLong(); })
        .property("ConnectionTimeout", [](ConnectionObject& c) { return Long(c.connectionTimeout_); },
                  [](ConnectionObject& c, const Variant& v) { c.connectionTimeout_ = v.toLong(); })
        .property("Mode", [](ConnectionObject& c) { return Long(c.mode_); },
                  [](ConnectionObject& c, const Variant& v) { c.mode_ = v.toLong(); })
        .property("Provider",
                  [](ConnectionObject& c) {
                    const QString named = ParseConnectionString(c.connection_->ConnectionString).provider;
                    return Variant(named.isEmpty() ? c.provider_ : named);
                  },
                  [](ConnectionObject& c, const Variant& v) {
                    if (c.connection_->State() == adStateOpen)
                      Fail(ErrorNumber::ObjectOpen, QStringLiteral("对象打开时，不允许操作。"));
                    c.provider_ = v.toString();
                  })
        .property("Errors", [](ConnectionObject& c) { return Variant(ObjectRef(std::make_shared<ErrorsObject>(c.connection_, c.errorsCleared_))); })
        .property("Version", [](ConnectionObject&) { return Variant(QStringLiteral("2.8")); })
        .method("BeginTrans", 0, 0, [](ConnectionObject& c, std::span<Variant>) {
          return Long(c.connection_->BeginTrans());
        })
        .method("CommitTrans", 0, 0, [](ConnectionObject& c, std::span<Variant>) {
          c.connection_->CommitTrans();
          return Variant();
        })
        .method("RollbackTrans", 0, 0, [](ConnectionObject& c, std::span<Variant>) {
          c.connection_->RollbackTrans();
          return Variant();
        })
        // OpenSchema(QueryType, [Restrictions])
        .method("OpenSchema", 1, 3, [](ConnectionObject& c, std::span<Variant> a) {
          std::vector<Variant> restrictions;
          if (Given(a, 1) && a[1].isArray()) restrictions = a[1].toArray().items();
          return Variant(NewRecordsetObject(c.connection_->OpenSchema(a[0].toLong(), restrictions)));
        })
        .defaultMember("ConnectionString");
    if (kind == InvokeKind::Method) *errorsCleared_ = false;
    return Guarded(kConnectionSource, [&] { return table.invoke(*this, member, kind, args); });
  }

  const std::shared_ptr<Connection>& connection() const { return connection_; }

 private:
  std::shared_ptr<Connection> connection_;
  int commandTimeout_ = 30;
  int connectionTimeout_ = 15;
  int mode_ = 0;  // adModeUnknown
  QString provider_;
  // Errors.Clear empties the list until the next method call, which may fill it anew.
  std::shared_ptr<bool> errorsCleared_ = std::make_shared<bool>(false);
};

namespace {

class CommandObject : public Object {
 public:
  QString TypeName() const override { return QStringLiteral("Command"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = Members<CommandObject>()
        .property("CommandText", [](CommandObject& c) { return Variant(c.command_.CommandText); },
                  [](CommandObject& c, const Variant& v) { c.command_.CommandText = v.toString(); })
        .property("CommandType", [](CommandObject& c) { return Long(c.commandType_); },
                  [](CommandObject& c, const Variant& v) { c.commandType_ = v.toLong(); })
        .property("CommandTimeout", [](CommandObject& c) { return Long(c.commandTimeout_); },
                  [](CommandObject& c, const Variant& v) { c.commandTimeout_ = v.toLong(); })
        .objectProperty("ActiveConnection", [](CommandObject& c) { return c.activeConnection(); },
                        [](CommandObject& c, const Variant& v) { c.setActiveConnection(v); })
        .property("ActiveConnection", [](CommandObject& c) { return c.activeConnection(); },
                  [](CommandObject& c, const Variant& v) { c.setActiveConnection(v); })
        // Execute([RecordsAffected], [Parameters], [Options])
        .method("Execute", 0, 3, [](CommandObject& c, std::span<Variant> a) {
          if (!c.command_.ActiveConnection())
            Fail(3709, QStringLiteral("连接无法用于执行此操作。在此上下文中它可能已被关闭或无效。"));
          long affected = 0;
          std::shared_ptr<Recordset> rs = c.command_.Execute(&affected);
          GiveAffected(a, 0, affected);
          return Variant(NewRecordsetObject(std::move(rs)));
        })
        .defaultMember("CommandText");
    return Guarded(kCommandSource, [&] { return table.invoke(*this, member, kind, args); });
  }

 private:
  Variant activeConnection()
  {
    const std::shared_ptr<Connection> c = command_.ActiveConnection();
    if (!c) return Variant::Nothing();
    if (!connectionObject_ || ConnectionOf(connectionObject_) != c) connectionObject_ = NewConnectionObject(c);
    return Variant(connectionObject_);
  }
  void setActiveConnection(const Variant& value)
  {
    if (value.isObject()) {
      const ObjectRef object = value.rawObject();
      std::shared_ptr<Connection> c = object ? ConnectionOf(object) : nullptr;
      if (object && !c)
        Fail(ErrorNumber::InvalidArgument, QStringLiteral("参数类型不正确，或不在可以接受的范围之内，或与其他参数冲突。"));
      command_.SetActiveConnection(std::move(c));
      connectionObject_ = object;
      return;
    }
    CheckScriptConnection(value.toString());
    command_.SetActiveConnection(value.toString());
    connectionObject_.reset();
  }

  Command command_;
  ObjectRef connectionObject_;
  int commandType_ = 8;  // adCmdUnknown
  int commandTimeout_ = 30;
};

}  // namespace

namespace {
QString& ScriptAccountSet()
{
  static QString path;
  return path;
}

QString CanonicalPath(const QString& path)
{
  const QFileInfo file(path);
  const QString canonical = file.canonicalFilePath();
  return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}
}  // namespace

void SetScriptAccountSet(const QString& path) { ScriptAccountSet() = path.isEmpty() ? QString() : CanonicalPath(path); }

void CheckScriptConnection(const QString& connectionString)
{
  if (ScriptAccountSet().isEmpty()) return;
  const ConnectionString parsed = ParseConnectionString(connectionString);
  if (parsed.password != QLatin1String(kAccountSetPassword)) return;
  if (CanonicalPath(parsed.dataSource) != ScriptAccountSet())
    Fail(ErrorNumber::Unspecified, QStringLiteral("脚本不能连接当前账套以外的账套。"));
}

ObjectRef NewConnectionObject(std::shared_ptr<Connection> connection)
{
  return std::make_shared<ConnectionObject>(std::move(connection));
}

std::shared_ptr<Connection> ConnectionOf(const ObjectRef& object)
{
  auto* c = dynamic_cast<ConnectionObject*>(automation::Resolve(object));
  return c ? c->connection() : nullptr;
}

ObjectRef NewCommandObject() { return std::make_shared<CommandObject>(); }

void RegisterAdoClasses()
{
  static std::once_flag once;
  std::call_once(once, [] {
    automation::RegisterClass(QStringLiteral("ADODB.Connection"), [] { return NewConnectionObject(); });
    automation::RegisterClass(QStringLiteral("ADODB.Recordset"), [] { return NewRecordsetObject(); });
    automation::RegisterClass(QStringLiteral("ADODB.Stream"), NewStreamObject);
    automation::RegisterClass(QStringLiteral("ADODB.Command"), NewCommandObject);
  });
}

}  // namespace data
