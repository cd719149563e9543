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
  // A template with element rows named `elements` and its stored-bill and batch tables, whose
  // columns are `columns` (text) besides ID.
  void AddTemplate(const QString& name, const QStringList& elements, const QStringList& columns);
  // Shows a window and waits until it is active, so clicks give focus as they do for a user.
  static void ShowActive(QWidget& window);
  // The PNG of a widget in the build folder's test output, named for the picture.
  void SavePicture(QWidget& widget, const QString& name);

  QTemporaryDir folder_;
  std::shared_ptr<data::Connection> db_;
};

}  // namespace dialogs_test
