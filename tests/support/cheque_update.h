#pragma once
// Head office's update of the sample cheque 银行支票, for the tests of windows left open while it
// arrives: the cheque's own export with statements run on the file (its 收款人 renamed 收款单位 and
// its 出票日期 dropped, say), imported over the cheque (是) by this program or by a second one.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "library/template_export.h"
#include "library/template_import.h"
#include "platform/data/connection.h"
#include "support/other_program.h"
#include "support/second_program.h"

namespace test_support {

inline const QStringList kPayeeRenamedDateDropped{QStringLiteral("UPDATE 模板明细表 SET 控件名称='收款单位' WHERE 控件名称='收款人'"),
                                                  QStringLiteral("DELETE FROM 模板明细表 WHERE 控件名称='出票日期'")};

// The export of 银行支票 into `dir` with `statements` run on the file.
inline QString ChequeUpdate(data::Connection& db, const QTemporaryDir& dir, const QStringList& statements) {
  const QString file = dir.filePath(QStringLiteral("银行支票.T16"));
  EXPECT_TRUE(library::ExportTemplate(db, QStringLiteral("银行支票"), file).isEmpty());
  if (!statements.isEmpty()) {
    EXPECT_EQ(InAnotherProgram(file, statements).toStdString(), "");
  }
  return file;
}

// That update imported over 银行支票 by this program.
inline void ImportChequeUpdateHere(data::Connection& db, const QStringList& statements) {
  QTemporaryDir dir;
  const library::ImportOutcome outcome = library::ImportTemplateFiles(
      db, QStringLiteral("常用票据"), {ChequeUpdate(db, dir, statements)}, [](const QString&) { return true; },
      [](const QString&) { return true; });
  EXPECT_TRUE(outcome.succeeded) << outcome.failure.toStdString();
}

// The same by a second program on the set of `conStr`.
inline void ImportChequeUpdateInSecondProgram(data::Connection& db, const QString& conStr, const QStringList& statements) {
  QTemporaryDir dir;
  EXPECT_EQ(InSecondProgram(conStr, {QStringLiteral("import"), ChequeUpdate(db, dir, statements)}).toStdString(), "");
}

}  // namespace test_support
