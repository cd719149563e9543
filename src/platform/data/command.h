#pragma once
// Command: the object every window keeps; setting its active connection from a
// connection string opens a connection of its own.

#include <QString>
#include <memory>

namespace data {

class Connection;
class Recordset;

class Command {
public:
  void SetActiveConnection(const QString& connectionString);
  void SetActiveConnection(std::shared_ptr<Connection> connection);
  std::shared_ptr<Connection> ActiveConnection() const { return connection_; }

  QString CommandText;

  // Runs CommandText (or `jetSql` when given).
  std::shared_ptr<Recordset> Execute(long* recordsAffected = nullptr);
  std::shared_ptr<Recordset> Execute(const QString& jetSql, long* recordsAffected = nullptr);

private:
  std::shared_ptr<Connection> connection_;
};

}  // namespace data
