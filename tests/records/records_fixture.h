#pragma once
// A first account set with the sample template 银行支票, opened on its own connection, for the
// stored-bill window's logic and window tests.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/data/connection.h"

namespace records_test {

class AccountTest : public ::testing::Test {
 protected:
  void SetUp() override;

  data::Connection& Db() { return *db_; }
  QString Path() const { return path_; }
  QString ConStr() const;
  // A second connection to the same file.
  std::shared_ptr<data::Connection> Open() const;
  // Stores a cheque bill in [票据查询_银行支票] directly; its ID.
  long AddCheque(const QString& payee, double amount, const QString& date);
  QString Scalar(const QString& sql);
  // Every row of a query, its values as text joined by spaces.
  QStringList Rows(const QString& sql);
  // The number and status columns that bill management gives the stored-bill table.
  void AddManagementColumns();

  QTemporaryDir dir_;

 private:
  QString path_;
  std::shared_ptr<data::Connection> db_;
};

}  // namespace records_test
