#pragma once
// For the designer's tests: a first account set in a temporary folder holding the sample cheque
// 银行支票, made the frame's account with 系统管理员 logged in, and the element classes
// registered so that templates can be built.

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "frame/account_schema.h"
#include "frame/mdi_frame.h"
#include "library/sample_template.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "template/controls/element_builder.h"

namespace designer_test {

inline std::shared_ptr<data::Connection> OpenSampleAccount(const QTemporaryDir& dir) {
  template_controls::RegisterElementClasses();
  const QString path = dir.filePath(QStringLiteral("账套.P16"));
  frame::CreateFirstAccountSet(path);
  const QString conStr = data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword));
  auto account = data::OpenConnection(conStr);
  library::AddSampleTemplate(*account);
  frame::MDIFrm::Instance().ConStr = conStr;
  frame::MDIFrm::Instance().SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
  return account;
}

// The names of a table's columns, as the account's schema lists them.
inline QStringList ColumnNames(data::Connection& account, const QString& table) {
  QStringList names;
  const auto rs = account.OpenSchema(data::adSchemaColumns, {automation::Variant(), automation::Variant(), automation::Variant(table)});
  for (; !rs->Eof(); rs->MoveNext()) names << rs->Fields().Item(QStringLiteral("COLUMN_NAME")).Value().toString();
  return names;
}

}  // namespace designer_test
