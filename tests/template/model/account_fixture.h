#pragma once
// A first account set in a temporary folder, opened through the data layer, with helpers that
// make a template and read back what the tests look at.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/data/connection.h"

namespace template_test {

class AccountSet {
public:
  AccountSet();
  data::Connection& Db() { return *connection_; }
  std::shared_ptr<data::Connection> Connection() { return connection_; }
  QString ConStr() const;

  // A 票据模板表 row and the two record tables with ID only.
  void AddTemplate(const QString& name);
  // "name TYPE" per column of a table, from PRAGMA table_info, ID left out.
  QStringList ColumnsOf(const QString& table);
  QString Scalar(const QString& sql);

private:
  QTemporaryDir dir_;
  QString path_;
  std::shared_ptr<data::Connection> connection_;
};

}  // namespace template_test
