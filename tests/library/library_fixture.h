#pragma once
// A first account set in a temporary folder, opened through the data layer, for the tests of
// the template library.

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/data/connection.h"

namespace library_test {

class AccountSet {
 public:
  // Makes a first account set (with the sample template unless `withSample` is false).
  explicit AccountSet(bool withSample = true, const QString& name = QStringLiteral("账套.P16"));
  QString Path() const { return path_; }
  QString ConStr() const;
  data::Connection& Db() { return *connection_; }
  QString Folder() const { return dir_.path(); }
  QString File(const QString& name) const { return QDir(dir_.path()).filePath(name); }

  // The first column of the first row of a statement, as text.
  QString Scalar(const QString& sql);
  long Count(const QString& sql);
  // Adds a template with `elements` rows of kind 编辑框 and record tables with one column per element.
  void AddTemplate(const QString& folder, const QString& name, int elements = 2);

 private:
  QTemporaryDir dir_;
  QString path_;
  std::shared_ptr<data::Connection> connection_;
};

// A user who holds every design right, for imports whose rights are not the point.
inline bool AllRights(const QString&) { return true; }

}  // namespace library_test
