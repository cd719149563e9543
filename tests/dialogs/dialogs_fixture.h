#pragma once
// A program folder (with Bin/) and a first account set in a temporary folder, with the frame's
// ConStr pointing at it, for the tests of the grid dialogs.

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "platform/data/connection.h"

namespace dialogs_test {

class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  data::Connection& Db() { return *db_; }
  // The first column of the first row, as text ("" for Null or no row).
  QString Scalar(const QString& sql);
  // Every row of a query, its columns joined by "|".
  QStringList Rows(const QString& sql);
  // The PNG of a widget in the build folder's test output, named for the picture.
  void SavePicture(QWidget& widget, const QString& name);

  QTemporaryDir folder_;
  std::shared_ptr<data::Connection> db_;
};

}  // namespace dialogs_test
