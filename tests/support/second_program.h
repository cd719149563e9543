#pragma once
// A second copy of the program on the same account set, for windows left open while another
// program changes their template: a copy of the test program started with a job, which it runs
// with its own connection as that program's command would, and ends. Jobs: 导入模板 of a file
// over the template of the same name (是), or a designer's 保存 of one element renamed.
//
// A test program that starts copies declares the copy's own test:
//   TEST(SecondProgram, RunsItsJob) { test_support::RunSecondProgramJob(); }

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "library/template_import.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "support/process_wait.h"
#include "template/model/query_sync.h"

namespace test_support {

// "connection string <tab> job <tab> its arguments …", set for a copy only.
inline constexpr const char* kSecondProgramJob = "VD_SECOND_PROGRAM_JOB";

// Runs `job` in a copy of this test program on the account set of `conStr`: {"import", file} or
// {"rename", template, element, new name}. Empty when the copy did it, else what went wrong.
inline QString InSecondProgram(const QString& conStr, const QStringList& job) {
  QProcess copy;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kSecondProgramJob), (QStringList{conStr} + job).join(QLatin1Char('\t')));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  copy.setProcessEnvironment(environment);
  copy.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SecondProgram.RunsItsJob")});
  if (!Started(copy, 10000)) return QStringLiteral("the second program did not start");
  if (!Finished(copy, 60000)) return QStringLiteral("the second program did not finish");
  const QString output = QString::fromUtf8(copy.readAllStandardOutput());
  return copy.exitCode() == 0 && output.contains(QStringLiteral("[  PASSED  ] 1 test")) ? QString() : output;
}

inline void RunSecondProgramJob() {
  const QStringList job = qEnvironmentVariable(kSecondProgramJob).split(QLatin1Char('\t'));
  if (job.size() < 3) GTEST_SKIP() << "runs only as the second program a test starts";
  auto account = data::OpenConnection(job[0]);
  account->CursorLocation = data::adUseClient;
  if (job[1] == QStringLiteral("import") && job.size() == 3) {
    const library::ImportOutcome outcome = library::ImportTemplateFiles(
        *account, QStringLiteral("常用票据"), {job[2]}, [](const QString&) { return true; }, [](const QString&) { return true; });
    ASSERT_TRUE(outcome.succeeded) << outcome.failure.toStdString();
  } else if (job[1] == QStringLiteral("rename") && job.size() == 5) {
    // As the designer saves: the rows edited in a batch, the stored-bill columns following them.
    auto rows = data::Recordset::Create();
    rows->Open(QStringLiteral("SELECT * FROM 模板明细表 WHERE 票据模板名称=%1 ORDER BY 模板明细ID").arg(data::SqlText(job[2])), account,
               data::adOpenStatic, data::adLockBatchOptimistic);
    bool found = false;
    for (rows->MoveFirst(); !rows->Eof() && !found; rows->MoveNext()) {
      if ((*rows)(QStringLiteral("控件名称")).Value().toString() != job[3]) continue;
      (*rows)(QStringLiteral("控件名称")) = automation::Variant(job[4]);
      found = true;
    }
    ASSERT_TRUE(found) << job[3].toStdString();
    ASSERT_TRUE(template_model::SaveQueryColumns(*account, job[2], template_model::ReadElementStates(*rows),
                                                 [](const template_model::SyncLosses&) { return true; },
                                                 [&] { rows->UpdateBatch(); }));
  } else {
    FAIL() << "unknown job " << job.join(QLatin1Char(' ')).toStdString();
  }
  account->Close();
}

}  // namespace test_support
