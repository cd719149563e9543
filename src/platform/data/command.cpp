#include "platform/data/command.h"

#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"

namespace data {

void Command::SetActiveConnection(const QString& connectionString) {
  auto connection = Connection::Create();
  connection->Open(connectionString);
  connection_ = std::move(connection);
}

void Command::SetActiveConnection(std::shared_ptr<Connection> connection) { connection_ = std::move(connection); }

std::shared_ptr<Recordset> Command::Execute(long* recordsAffected) { return Execute(CommandText, recordsAffected); }

std::shared_ptr<Recordset> Command::Execute(const QString& jetSql, long* recordsAffected) {
  if (!connection_ || connection_->State() != adStateOpen)
    Fail(3709, QStringLiteral("连接无法用于执行此操作。在此上下文中它可能已被关闭或无效。"));
  return connection_->Execute(jetSql, recordsAffected);
}

}  // namespace data
