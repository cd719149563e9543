#pragma once
// A program folder (with Bin/) and a first account set in a temporary folder, with the frame's
// ConStr pointing at it, for the tests of the grid dialogs.

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "platform/data/connection.h"
#include "platform/ui/spread_grid.h"

namespace data {
class Recordset;
}

namespace dialogs_test {

// The grid of a window that opens the dialogs: a spreadsheet grid bound to the client-side rows
// of one table, the ID column hidden, reloaded with a condition and an order as the windows'
// queries are.
class CallerGrid {
 public:
  CallerGrid(std::shared_ptr<data::Connection> db, const QString& table);
  // " WHERE " + condition when there is one, then the order clause.
  void Load(const QString& condition = {}, const QString& order = {});
  std::shared_ptr<data::Recordset> Records() const { return grid.DataSource(); }
  // The header texts of the visible columns, left to right.
  QStringList VisibleHeaders() const;
  // The texts of the column of that header, row by row.
  QStringList Column(const QString& header) const;

  ui::SpreadGrid grid;

 private:
  std::shared_ptr<data::Connection> db_;
  QString table_;
};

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
