// Template files: export, import of every version and the checks before anything changes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <memory>
#include <sqlite3.h>
#include <string>

#include "library/library_sql.h"
#include "library/sample_template.h"
#include "library/template_export.h"
#include "library/template_file.h"
#include "library/template_import.h"
#include "library/template_store.h"
#include "library_fixture.h"
#include "support/leftover_logs.h"
#include "support/other_program.h"
#include "support/process_wait.h"
#include "template_fixtures.h"
#include "support/shared_set_road.h"
#include "platform/data/connection_string.h"
#include "platform/data/data_error.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_db.h"
#include "platform/ui/scripted_replies.h"

namespace {

using library_test::AccountSet;

const QString kSample = QString::fromUtf16(library::kSampleTemplateName);

// Every row of a statement as one text per row (all columns but the ones named), for comparing tables.
QStringList Rows(data::Connection& db, const QString& sql, const QStringList& skip = {}) {
  QStringList rows;
  const auto rs = db.Execute(sql);
  for (; !rs->Eof(); rs->MoveNext()) {
    QStringList values;
    for (int i = 0; i < rs->Fields().Count(); ++i) {
      if (skip.contains(rs->Fields().Item(i).Name())) continue;
      const automation::Variant v = rs->Fields().Item(i).Value();
      values << rs->Fields().Item(i).Name() + QLatin1Char('=') +
                    (v.isNull() ? QStringLiteral("<null>") : v.isArray() ? QStringLiteral("<bytes>") : v.toString());
    }
    rows << values.join(QLatin1Char('|'));
  }
  return rows;
}

bool Overwrite(const QString&) { return true; }

TEST(TemplateExport, WritesTheThreeTablesIntoAFileWithoutPassword) {
  AccountSet account;
  const QString file = account.File(QStringLiteral("支票.T16"));
  EXPECT_TRUE(library::ExportTemplate(account.Db(), kSample, file).isEmpty());
  ASSERT_EQ(data::DetectDatabaseFile(file), data::DatabaseFileKind::Sqlite);
  const auto exported = data::OpenConnection(data::ComposeConnectionString(file, QString()));
  EXPECT_EQ(Rows(*exported, QStringLiteral("SELECT 票据模板名称, 票据种类 FROM 票据模板表")),
            QStringList{QStringLiteral("票据模板名称=银行支票|票据种类=常用票据")});
  EXPECT_EQ(Rows(*exported, QStringLiteral("SELECT * FROM 模板明细表 ORDER BY 模板明细ID")),
            Rows(account.Db(), QStringLiteral("SELECT * FROM 模板明细表 WHERE 票据模板名称='银行支票' ORDER BY 模板明细ID")));
  const auto query = exported->Execute(QStringLiteral("SELECT * FROM 票据查询"));
  EXPECT_TRUE(query->Eof());
  EXPECT_EQ(query->Fields().Count(), 5);  // ID and the four elements
}

TEST(TemplateExport, ManagementColumnsNeverReachTheFileAndAnOldFileIsReplaced) {
  AccountSet account;
  account.Db().Execute(QStringLiteral("ALTER TABLE [票据查询_银行支票] ADD COLUMN 票据号码 TEXT(255), 出票 TEXT(1)"));
  const QString file = account.File(QStringLiteral("支票.T16"));
  {
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not a database");
  }
  EXPECT_TRUE(library::ExportTemplate(account.Db(), kSample, file).isEmpty());
  const auto exported = data::OpenConnection(data::ComposeConnectionString(file, QString()));
  const auto query = exported->Execute(QStringLiteral("SELECT * FROM 票据查询"));
  EXPECT_EQ(query->Fields().IndexOf(QStringLiteral("出票")), -1);
}

// A program that crashed while writing the old file left its -wal beside it: SQLite would take it
// for the new file's own, and the exported file would open as the old one, without the template.
TEST(TemplateExport, AnOldFileIsReplacedWithWhatACrashedWriterLeftBesideIt) {
  AccountSet account;
  const QString file = account.File(QStringLiteral("支票.T16"));
  {
    const QString live = account.File(QStringLiteral("崩溃前.T16"));
    data::CreateDatabase(live, QString());
    const auto writer = data::OpenConnection(data::ComposeConnectionString(live, QString()));
    data::ExecSql(writer->handle(), QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    data::ExecSql(writer->handle(), QStringLiteral("CREATE TABLE 旧表 (内容 TEXT)"));
    // Its files as they are on disk while it runs: what a crash leaves.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
      ASSERT_TRUE(QFile::copy(live + suffix, file + suffix));
  }
  EXPECT_TRUE(library::ExportTemplate(account.Db(), kSample, file).isEmpty());
  const auto exported = data::OpenConnection(data::ComposeConnectionString(file, QString()));
  EXPECT_EQ(Rows(*exported, QStringLiteral("SELECT 票据模板名称 FROM 票据模板表")), QStringList{QStringLiteral("票据模板名称=银行支票")});
  EXPECT_EQ(Rows(*exported, QStringLiteral("SELECT name FROM sqlite_master WHERE name='旧表'")), QStringList());
}

// No file at the name, but what a crash left beside it (a log of an earlier export of this file,
// another database's log, a hot journal of another database): the exported file opens as the
// export alone. A file another program has open is not replaced, and what it writes stays.
TEST(TemplateExport, TheFilePutOpensAsTheExportWhateverACrashLeftAndAHeldFileIsRefused) {
  AccountSet account;
  const QString file = account.File(QStringLiteral("支票.T16"));
  const QString earlier = account.File(QStringLiteral("上次.T16"));
  ASSERT_TRUE(library::ExportTemplate(account.Db(), kSample, earlier).isEmpty());
  for (const test_support::Leftover leftover : test_support::kLeftovers) {
    SCOPED_TRACE(test_support::LeftoverName(leftover));
    ASSERT_EQ(test_support::LeaveLeftover(leftover, file, earlier, {QStringLiteral("UPDATE 票据模板表 SET 票据种类='STALE'")}),
              QString());
    EXPECT_TRUE(library::ExportTemplate(account.Db(), kSample, file).isEmpty());
    const auto exported = data::OpenConnection(data::ComposeConnectionString(file, QString()));
    EXPECT_EQ(Rows(*exported, QStringLiteral("SELECT 票据模板名称, 票据种类 FROM 票据模板表")),
              QStringList{QStringLiteral("票据模板名称=银行支票|票据种类=常用票据")});
    exported->Close();
    data::RemoveDatabaseFiles(file);
  }
  test_support::ProgramHoldingTheFile other(earlier);
  ASSERT_TRUE(other.Ready());
  EXPECT_FALSE(library::ExportTemplate(account.Db(), kSample, earlier).isEmpty());
  ASSERT_EQ(other.Finish({QStringLiteral("UPDATE 票据模板表 SET 票据种类='别处'")}), QString());
  const auto kept = data::OpenConnection(data::ComposeConnectionString(earlier, QString()));
  EXPECT_EQ(Rows(*kept, QStringLiteral("SELECT 票据种类 FROM 票据模板表")), QStringList{QStringLiteral("票据种类=别处")});
}

TEST(TemplateExport, AFailureSaysWhatFailedAndLeavesNoFile) {
  AccountSet account;
  const QString file = account.File(QStringLiteral("坏.T16"));
  account.Db().Execute(QStringLiteral("DROP TABLE [批量套打_银行支票]"));
  const QString failure = library::ExportTemplate(account.Db(), kSample, file);
  EXPECT_FALSE(failure.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_FALSE(library::ExportTemplate(account.Db(), QStringLiteral("没有"), file).isEmpty());
  EXPECT_FALSE(library::ExportTemplate(account.Db(), kSample, account.File(QStringLiteral("a;b.T16"))).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(TemplateExport, AFailedExportLeavesAnOldFileAsItWas) {
  AccountSet account;
  const QString file = account.File(QStringLiteral("支票.T16"));
  ASSERT_TRUE(library::ExportTemplate(account.Db(), kSample, file).isEmpty());
  account.Db().Execute(QStringLiteral("DROP TABLE [批量套打_银行支票]"));
  EXPECT_FALSE(library::ExportTemplate(account.Db(), kSample, file).isEmpty());
  EXPECT_EQ(QDir(account.Folder()).entryList({QStringLiteral("支票.T16*")}, QDir::Files), QStringList{QStringLiteral("支票.T16")});
  const auto kept = data::OpenConnection(data::ComposeConnectionString(file, QString()));
  EXPECT_EQ(Rows(*kept, QStringLiteral("SELECT 票据模板名称 FROM 票据模板表")), QStringList{QStringLiteral("票据模板名称=银行支票")});
}

TEST(TemplateExport, TheOpenAccountSetIsNoTarget) {
  AccountSet account;
  const QString link = account.File(QStringLiteral("链接.T16"));
  ASSERT_TRUE(QFile::link(account.Path(), link));
  for (const QString& target : {account.Path(), link, account.Path() + QStringLiteral("-wal")}) {
    EXPECT_EQ(library::ExportTemplate(account.Db(), kSample, target),
              QStringLiteral("“%1”是正在使用的账套文件，不能用作模板文件，请另选文件！").arg(target));
  }
  EXPECT_EQ(account.Count(QStringLiteral("SELECT count(*) FROM 票据模板表 WHERE 票据模板名称='银行支票'")), 1);
  data::Statement check(account.Db().handle(), QStringLiteral("PRAGMA integrity_check"));
  ASSERT_TRUE(check.Step());
  EXPECT_EQ(check.ColumnText(0), QStringLiteral("ok"));
}

TEST(TemplateExport, OntoASetThisProgramHasOpenAnotherProgramLosesNothing) {
  AccountSet account;
  const QString set = account.File(QStringLiteral("共用.P16"));
  QString said;
  const auto after = test_support::RunRoadOnSharedSet(
      set, [&](const QString& path) { said = library::ExportTemplate(account.Db(), kSample, path); });
  EXPECT_EQ(said, QStringLiteral("“%1”是正在使用的账套文件，不能用作模板文件，请另选文件！").arg(set));
  test_support::ExpectKeptWhole(after);
}

TEST(TemplateExport, TheAccountSetCanForbidIt) {
  AccountSet account(false);
  EXPECT_TRUE(library::ExportAllowed(account.Db()));
  account.Db().Execute(QStringLiteral("UPDATE 账套设置 SET 导出模板=False"));
  EXPECT_FALSE(library::ExportAllowed(account.Db()));
}

TEST(TemplateImport, AnExportedTemplateArrivesEqualInAnotherAccountSet) {
  AccountSet source;
  const QString file = source.File(QStringLiteral("支票.T16"));
  ASSERT_TRUE(library::ExportTemplate(source.Db(), kSample, file).isEmpty());
  AccountSet target(false);
  library::AddFolder(target.Db(), QStringLiteral("银行"));
  const library::ImportOutcome outcome =
      library::ImportTemplateFiles(target.Db(), QStringLiteral("银行"), {file}, Overwrite, library_test::AllRights);
  ASSERT_TRUE(outcome.succeeded) << outcome.failure.toStdString();
  EXPECT_EQ(outcome.lastTemplate, kSample);
  const QStringList skipFolder{QStringLiteral("票据种类"), QStringLiteral("外来模板")};
  EXPECT_EQ(Rows(target.Db(), QStringLiteral("SELECT * FROM 票据模板表"), skipFolder),
            Rows(source.Db(), QStringLiteral("SELECT * FROM 票据模板表"), skipFolder));
  EXPECT_EQ(target.Scalar(QStringLiteral("SELECT 票据种类 FROM 票据模板表")), QStringLiteral("银行"));
  // The template from the file is marked as from elsewhere (its scripts wait for the user's trust).
  EXPECT_EQ(target.Count(QStringLiteral("SELECT COUNT(*) FROM 票据模板表 WHERE 外来模板<>0")), 1);
  EXPECT_EQ(source.Count(QStringLiteral("SELECT COUNT(*) FROM 票据模板表 WHERE 外来模板<>0")), 0);
  const QStringList skipId{QStringLiteral("模板明细ID")};
  EXPECT_EQ(Rows(target.Db(), QStringLiteral("SELECT * FROM 模板明细表 ORDER BY 控件名称"), skipId),
            Rows(source.Db(), QStringLiteral("SELECT * FROM 模板明细表 ORDER BY 控件名称"), skipId));
  for (const QString& table : {QStringLiteral("票据查询_银行支票"), QStringLiteral("批量套打_银行支票")}) {
    const auto rows = target.Db().Execute(QStringLiteral("SELECT * FROM [%1]").arg(table));
    EXPECT_TRUE(rows->Eof());
    EXPECT_EQ(rows->Fields().Count(), 5);
    EXPECT_EQ(rows->Fields().Item(QStringLiteral("出票日期")).Type(),
              source.Db().Execute(QStringLiteral("SELECT 出票日期 FROM [%1]").arg(table))->Fields().Item(0).Type());
  }
  target.Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人) VALUES ('甲')"));
  target.Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人) VALUES ('乙')"));
  EXPECT_EQ(target.Count(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM [票据查询_银行支票]")), 2);
  // A copy made here of a template from elsewhere is from elsewhere too.
  library::CopyTemplate(target.Db(), kSample, QStringLiteral("支票副本"), QStringLiteral("银行"));
  EXPECT_EQ(target.Count(QStringLiteral("SELECT COUNT(*) FROM 票据模板表 WHERE 外来模板<>0")), 2);
}

// Another office's SQLite tool on a template file: it commits `statements` in the file's own
// journal mode (after turning the file to WAL, as some tools do, when `wal`) and keeps the file open
// until it is destroyed, so what it committed stays where SQLite put it: in a -wal beside the file
// in WAL mode, in the file itself otherwise.
class SqliteToolOnTheFile {
 public:
  SqliteToolOnTheFile(const QString& path, const QStringList& statements, bool wal) {
    const QString script = QStringLiteral("import sqlite3, sys\n"
                                          "c = sqlite3.connect(sys.argv[1], timeout=10, isolation_level=None)\n"
                                          "c.create_collation('JETTEXT', lambda a, b: (a > b) - (a < b))\n") +
                           (wal ? QStringLiteral("c.execute('PRAGMA journal_mode=WAL').fetchall()\n") : QString()) +
                           QStringLiteral("c.execute('PRAGMA wal_autocheckpoint=0').fetchall()\n"
                                          "c.execute('BEGIN')\n"
                                          "for s in sys.argv[2:]: c.execute(s)\n"
                                          "c.execute('COMMIT')\n"
                                          "print('committed', flush=True)\n"
                                          "sys.stdin.read()\n"
                                          "c.close()\n");
    process_.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script, path} + statements);
    committed_ = test_support::LineReady(process_, 20000) && process_.readLine().trimmed() == "committed";
  }
  ~SqliteToolOnTheFile() {
    process_.closeWriteChannel();
    if (!test_support::Finished(process_, 20000)) process_.kill();
    process_.waitForFinished(5000);
  }
  bool Committed() const { return committed_; }

 private:
  QProcess process_;
  bool committed_ = false;
};

// The journal mode SQLite reads from the file's header ("delete", "wal"), through a connection of
// its own that only reads.
QString JournalMode(const QString& path) {
  sqlite3* db = nullptr;
  QString mode;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
      mode = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return mode;
}

const QString kMovePayee = QStringLiteral("UPDATE 模板明细表 SET M左边距=M左边距+100 WHERE 控件名称='收款人'");

double PayeeLeft(data::Connection& db) {
  return db.Execute(QStringLiteral("SELECT M左边距 FROM 模板明细表 WHERE 控件名称='收款人'"))->Fields().Item(0).Value().toDouble();
}

// 导入模板 of `file` into a new account set: the payee's left there, or why the import failed.
std::string ImportedPayeeLeft(const QString& file) {
  AccountSet target(false);
  const library::ImportOutcome outcome =
      library::ImportTemplateFiles(target.Db(), QStringLiteral("常用票据"), {file}, Overwrite, library_test::AllRights);
  return outcome.succeeded ? std::to_string(PayeeLeft(target.Db())) : "refused: " + outcome.failure.toStdString();
}

// An exported template file is whole by itself: no -wal beside it and a rollback journal, whether
// it is a new file or written over an earlier export left in WAL mode. What another office then
// changes in it with an SQLite tool (still open there) goes into the file, and 导入模板 brings in
// that changed definition.
TEST(TemplateExport, TheFileIsWholeByItselfAndAnotherOfficesChangeGoesIntoIt) {
  for (const bool overEarlierExport : {false, true}) {
    SCOPED_TRACE(overEarlierExport ? "written over a file in WAL mode" : "a new file");
    AccountSet source;
    const QString file = source.File(QStringLiteral("支票.T16"));
    if (overEarlierExport) {
      data::CreateDatabase(file, QString());  // a database in WAL mode, as earlier exports were
      ASSERT_EQ(JournalMode(file), QStringLiteral("wal"));
    }
    ASSERT_TRUE(library::ExportTemplate(source.Db(), kSample, file).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
    EXPECT_EQ(JournalMode(file), QStringLiteral("delete"));
    const double left = PayeeLeft(source.Db());
    SqliteToolOnTheFile tool(file, {kMovePayee}, false);
    ASSERT_TRUE(tool.Committed());
    EXPECT_EQ(ImportedPayeeLeft(file), std::to_string(left + 100)) << "the changed definition";
  }
}

// A template file from elsewhere in WAL mode whose last change lies in its -wal (the SQLite tool
// still has it open, or stopped and left its log behind): 导入模板 reads it with its log.
TEST(TemplateImport, AFileFromElsewhereIsReadWithItsLog) {
  for (const bool toolStopped : {false, true}) {
    SCOPED_TRACE(toolStopped ? "the tool stopped and left its log" : "the tool still has the file open");
    AccountSet source;
    const QString edited = source.File(QStringLiteral("编辑中.T16"));
    ASSERT_TRUE(library::ExportTemplate(source.Db(), kSample, edited).isEmpty());
    const double left = PayeeLeft(source.Db());
    QString file = edited;
    auto tool = std::make_unique<SqliteToolOnTheFile>(edited, QStringList{kMovePayee}, true);
    ASSERT_TRUE(tool->Committed());
    ASSERT_GT(QFileInfo(edited + QStringLiteral("-wal")).size(), 0) << "the change lies in the -wal";
    if (toolStopped) {
      // The files as they lay on disk while the tool ran: what a tool that was killed leaves.
      file = source.File(QStringLiteral("支票.T16"));
      for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        ASSERT_TRUE(QFile::copy(edited + suffix, file + suffix));
      tool.reset();
    }
    EXPECT_EQ(ImportedPayeeLeft(file), std::to_string(left + 100)) << "the definition with its log";
  }
}

TEST(TemplateImport, SeveralFilesInOrderAndTheOverwriteQuestion) {
  AccountSet source;
  source.AddTemplate(QStringLiteral("常用票据"), QStringLiteral("收据"), 3);
  const QString a = source.File(QStringLiteral("a.T16")), b = source.File(QStringLiteral("b.T15"));
  ASSERT_TRUE(library::ExportTemplate(source.Db(), kSample, a).isEmpty());
  ASSERT_TRUE(library::ExportTemplate(source.Db(), QStringLiteral("收据"), b).isEmpty());
  const QString lower = source.File(QStringLiteral("c.t16"));
  ASSERT_TRUE(QFile::copy(a, lower));

  AccountSet target;  // holds 银行支票 already
  target.Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人) VALUES ('旧')"));
  QStringList asked;
  auto decline = [&](const QString& question) { asked << question; return false; };
  library::ImportOutcome outcome = library::ImportTemplateFiles(
      target.Db(), QStringLiteral("常用票据"), {b, a, source.File(QStringLiteral("gone.T16")), lower}, decline, library_test::AllRights);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_TRUE(outcome.failure.isEmpty());
  EXPECT_EQ(asked, QStringList{QStringLiteral("模板\"银行支票\"已存在，是否覆盖？\n已保存的1张票据将保留。")});
  EXPECT_TRUE(library::TemplateExists(target.Db(), QStringLiteral("收据")));  // imported before the question
  EXPECT_EQ(target.Count(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票]")), 1);

  outcome = library::ImportTemplateFiles(target.Db(), QStringLiteral("常用票据"),
                                         {lower, source.File(QStringLiteral("gone.T16")), a}, Overwrite, library_test::AllRights);
  EXPECT_TRUE(outcome.succeeded);
  EXPECT_EQ(outcome.lastTemplate, kSample);
  // The template is replaced; its stored bill stays.
  EXPECT_EQ(Rows(target.Db(), QStringLiteral("SELECT 收款人 FROM [票据查询_银行支票]")), QStringList{QStringLiteral("收款人=旧")});
  EXPECT_EQ(target.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='银行支票'")), 4);
}

// Importing a template over one of the same name keeps its stored bills and its batch rows: the
// columns the imported template shares keep their values, as a template changed in the designer
// keeps them; the question says how many bills stay and which columns lose their values.
TEST(TemplateImport, ATemplateImportedOverOneOfTheSameNameKeepsItsStoredBills) {
  struct Case {
    const char* what;
    bool extraElement;  // the stored template has an element with values that the file lacks
    QString question;
    QStringList bills;
  };
  const QString all = QStringLiteral("出票日期=2016-3-8|收款人=甲公司|大写金额=壹佰元整|金额=100");
  const Case cases[] = {
      {"the template's own export imported again", false,
       QStringLiteral("模板\"银行支票\"已存在，是否覆盖？\n已保存的2张票据将保留。"),
       {all, QStringLiteral("出票日期=<null>|收款人=乙公司|大写金额=<null>|金额=25.5")}},
      {"a stored element the file lacks", true,
       QStringLiteral("模板\"银行支票\"已存在，是否覆盖？\n已保存的2张票据将保留，但其中\"备注\"的数据将被删除。"),
       {all, QStringLiteral("出票日期=<null>|收款人=乙公司|大写金额=<null>|金额=25.5")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AccountSet account;
    const QString file = account.File(QStringLiteral("支票.T16"));
    ASSERT_TRUE(library::ExportTemplate(account.Db(), kSample, file).isEmpty());
    if (c.extraElement) {
      account.Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, MT1) VALUES ('银行支票', '备注', '编辑框', '0')"));
      for (const char* table : {"票据查询_银行支票", "批量套打_银行支票"})
        account.Db().Execute(QStringLiteral("ALTER TABLE [%1] ADD COLUMN 备注 TEXT(255)").arg(QString::fromUtf8(table)));
    }
    const QString extra = c.extraElement ? QStringLiteral(",备注") : QString();
    const QString extraValue = c.extraElement ? QStringLiteral(",'要紧'") : QString();
    account.Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (出票日期,收款人,大写金额,金额%1) VALUES (#2016-03-08#,'甲公司','壹佰元整',100%2)")
                             .arg(extra, extraValue));
    account.Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人,金额) VALUES ('乙公司',25.5)"));
    account.Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人,金额%1) VALUES ('丙公司',7%2)").arg(extra, extraValue));
    const QStringList ids = Rows(account.Db(), QStringLiteral("SELECT ID FROM [票据查询_银行支票] ORDER BY ID"));

    QStringList asked;
    const library::ImportOutcome outcome = library::ImportTemplateFiles(
        account.Db(), QStringLiteral("常用票据"), {file}, [&](const QString& question) {
          asked << question;
          return true;
        }, library_test::AllRights);
    ASSERT_TRUE(outcome.succeeded) << outcome.failure.toStdString();
    EXPECT_EQ(asked, QStringList{c.question});
    const QString columns = QStringLiteral("出票日期,收款人,大写金额,金额");
    EXPECT_EQ(Rows(account.Db(), QStringLiteral("SELECT %1 FROM [票据查询_银行支票] ORDER BY ID").arg(columns)), c.bills);
    EXPECT_EQ(Rows(account.Db(), QStringLiteral("SELECT ID FROM [票据查询_银行支票] ORDER BY ID")), ids);
    EXPECT_EQ(Rows(account.Db(), QStringLiteral("SELECT 收款人,金额 FROM [批量套打_银行支票]")),
              QStringList{QStringLiteral("收款人=丙公司|金额=7")});
    for (const char* table : {"票据查询_银行支票", "批量套打_银行支票"}) {
      const auto rows = account.Db().Execute(QStringLiteral("SELECT * FROM [%1]").arg(QString::fromUtf8(table)));
      EXPECT_EQ(rows->Fields().Count(), 5) << table;  // ID and the file's four elements
    }
    EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='银行支票'")), 4);
  }
}

// The question before a template is replaced has 否 as its default button.
TEST(TemplateImport, TheOverwriteQuestionDefaultsToNo) {
  ui::ScriptedReplies replies;
  replies.Push(ui::vbNo);
  EXPECT_FALSE(library::AskToReplaceTemplate(QStringLiteral("模板\"银行支票\"已存在，是否覆盖？")));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("模板\"银行支票\"已存在，是否覆盖？"));
  EXPECT_EQ(replies.LastRequest().buttons, ui::vbYesNo);
  EXPECT_EQ(replies.LastRequest().icon, ui::vbQuestion);
  EXPECT_EQ(replies.LastRequest().defaultButton, ui::vbDefaultButton2);
}

TEST(TemplateImport, AFileThatFailsItsChecksLeavesTheExistingTemplate) {
  AccountSet account;
  // A template file whose element table is missing: read before the old template is touched.
  const QString broken = account.File(QStringLiteral("坏.T16"));
  ASSERT_TRUE(library::ExportTemplate(account.Db(), kSample, broken).isEmpty());
  data::OpenConnection(data::ComposeConnectionString(broken, QString()))->Execute(QStringLiteral("DROP TABLE 模板明细表"));
  const QString garbage = account.File(QStringLiteral("乱.T16"));
  {
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("garbage garbage garbage");
  }
  for (const QString& path : {broken, garbage}) {
    const library::ImportOutcome outcome =
        library::ImportTemplateFiles(account.Db(), QStringLiteral("常用票据"), {path}, Overwrite, library_test::AllRights);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_FALSE(outcome.failure.isEmpty());
    EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='银行支票'")), 4);
    EXPECT_TRUE(library::TableExists(account.Db(), QStringLiteral("票据查询_银行支票")));
  }
}

TEST(TemplateImport, AFailingWriteIsUndoneWithTheTemplateItReplaced) {
  AccountSet account;
  const QString file = account.File(QStringLiteral("支票.T16"));
  ASSERT_TRUE(library::ExportTemplate(account.Db(), kSample, file).isEmpty());
  library::TemplateFileContents contents = library::ReadTemplateFile(file);
  library::ImportedTemplate rows = library::ConvertTemplateFile(contents, QStringLiteral("没有这个票夹"));
  EXPECT_THROW(library::WriteImportedTemplate(account.Db(), rows, contents.queryColumns, library::PlanKeptBills(account.Db(), rows)),
               data::DataError);
  EXPECT_EQ(account.Scalar(QStringLiteral("SELECT 票据种类 FROM 票据模板表 WHERE 票据模板名称='银行支票'")), QStringLiteral("常用票据"));
  EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='银行支票'")), 4);
  EXPECT_TRUE(library::TableExists(account.Db(), QStringLiteral("批量套打_银行支票")));
}

TEST(TemplateImport, JetFilesAreReadThroughTheLegacyReader) {
  // A Jet database of the earlier program's engine that is no template file: read, found
  // lacking its tables, and refused before anything changes.
  AccountSet account;
  const QString jet = account.File(QStringLiteral("旧模板.T13"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(VD_FIXTURES_DIR "/jet/data-V2000-test.mdb"), jet));
  try {
    library::ReadTemplateFile(jet);
    FAIL() << "a Jet file without template tables was read";
  } catch (const data::DataError& e) {
    EXPECT_TRUE(e.description().contains(QStringLiteral("缺少表"))) << e.description().toStdString();
  }
  const QByteArray before = [&] {
    QFile f(jet);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  EXPECT_FALSE(library::ImportTemplateFiles(account.Db(), QStringLiteral("常用票据"), {jet}, Overwrite, library_test::AllRights).succeeded);
  QFile after(jet);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before);
}

TEST(TemplateFile, VersionsAreToldByTheirExactExtension) {
  using V = library::TemplateFileVersion;
  const std::vector<std::pair<const char*, std::optional<V>>> cases = {
      {"a.T16", V::T16}, {"a.T15", V::T16}, {"a.b.T13", V::T13}, {"a.T11", V::T11}, {"a.TIS", V::TIS},
      {"a.t16", std::nullopt}, {"a.Tis", std::nullopt}, {"T16", std::nullopt}, {"a.T17", std::nullopt}};
  for (const auto& [name, version] : cases) EXPECT_EQ(library::VersionOfFile(QString::fromUtf8(name)), version) << name;
}

TEST(TemplateImport, ThreeFilesArriveInTheOrderChosen) {
  AccountSet source;
  source.AddTemplate(QStringLiteral("常用票据"), QStringLiteral("甲"));
  source.AddTemplate(QStringLiteral("常用票据"), QStringLiteral("乙"));
  QStringList files;
  for (const QString& name : {QStringLiteral("乙"), QString(kSample), QStringLiteral("甲")}) {
    files << source.File(name + QStringLiteral(".T16"));
    ASSERT_TRUE(library::ExportTemplate(source.Db(), name, files.back()).isEmpty());
  }
  AccountSet target(false);
  const library::ImportOutcome outcome = library::ImportTemplateFiles(target.Db(), QStringLiteral("常用票据"), files, Overwrite, library_test::AllRights);
  EXPECT_TRUE(outcome.succeeded);
  EXPECT_EQ(outcome.lastTemplate, QStringLiteral("甲"));
  EXPECT_EQ(library::TemplateNames(target.Db(), QStringLiteral("常用票据")).size(), 3);
}

}  // namespace

namespace {

// Every row of every template but `except`, for seeing that an import changed no other template.
QStringList OtherTemplates(data::Connection& db, const QString& except) {
  return Rows(db, QStringLiteral("SELECT * FROM 票据模板表 WHERE 票据模板名称<>%1 ORDER BY 票据模板名称").arg(data::SqlText(except))) +
         Rows(db, QStringLiteral("SELECT * FROM 模板明细表 WHERE 票据模板名称 IS NULL OR 票据模板名称<>%1 ORDER BY 模板明细ID")
                      .arg(data::SqlText(except)));
}

}  // namespace

// A file names one template; a row of it that names another template (with a script, renamed, in
// other letters, or none) would be imported into that template: the file is refused, naming the
// rows, and no template of the account set changes. A file whose one template is named like a
// trusted template replaces it only after the question, and as a template from elsewhere.
TEST(TemplateImport, AFileChangesOnlyTheTemplateItNames) {
  struct Case {
    const char* what;
    const char* sql;       // run on the export of 银行支票 renamed 外来发票
    QString refusal;       // the end of the failure; empty: imported
  };
  const QString planted = QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, M左边距, M顶边距, M宽度, M高度, 运行代码) "
                                         "SELECT '银行支票', '收款人', '编辑框', M左边距, M顶边距, M宽度, M高度, "
                                         "'Sub 收款人_GotFocus()\n CreateObject(\"Scripting.FileSystemObject\").CreateTextFile \"x\"\nEnd Sub' "
                                         "FROM 模板明细表 WHERE 控件名称='收款人'");
  const Case cases[] = {
      {"a row of another, trusted template with a script", nullptr,
       QStringLiteral("模板明细表中有不属于模板\"外来发票\"的行：\"银行支票\"的\"收款人\"")},
      {"every row renamed to another template", "UPDATE 模板明细表 SET 票据模板名称='银行支票'",
       QStringLiteral("模板明细表中有不属于模板\"外来发票\"的行：\"银行支票\"的\"出票日期\"、\"银行支票\"的\"收款人\"、"
                      "\"银行支票\"的\"大写金额\"、\"银行支票\"的\"金额\"")},
      {"a row naming its template with a blank more", "UPDATE 模板明细表 SET 票据模板名称='外来发票 ' WHERE 控件名称='金额'",
       QStringLiteral("模板明细表中有不属于模板\"外来发票\"的行：\"外来发票 \"的\"金额\"")},
      {"a row naming no template", "UPDATE 模板明细表 SET 票据模板名称=NULL WHERE 控件名称='金额'",
       QStringLiteral("模板明细表中有不属于模板\"外来发票\"的行：\"\"的\"金额\"")},
      {"its own rows only", "", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AccountSet account;
    const QString file = account.File(QStringLiteral("外来发票.T16"));
    ASSERT_TRUE(library::ExportTemplate(account.Db(), kSample, file).isEmpty());
    library_test::RunSql(file, QStringLiteral("UPDATE 票据模板表 SET 票据模板名称='外来发票'; UPDATE 模板明细表 SET 票据模板名称='外来发票'"));
    library_test::RunSql(file, c.sql ? QString::fromUtf8(c.sql) : planted);
    const QStringList others = OtherTemplates(account.Db(), QStringLiteral("外来发票"));
    const library::ImportOutcome outcome =
        library::ImportTemplateFiles(account.Db(), QStringLiteral("常用票据"), {file}, Overwrite, library_test::AllRights);
    EXPECT_EQ(OtherTemplates(account.Db(), QStringLiteral("外来发票")), others);
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(outcome.succeeded) << outcome.failure.toStdString();
      EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='外来发票'")), 4);
      continue;
    }
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_TRUE(outcome.failure.endsWith(c.refusal)) << outcome.failure.toStdString();
    EXPECT_FALSE(library::TemplateExists(account.Db(), QStringLiteral("外来发票")));
  }
  // A file of a template named like the trusted one: replaced only after 是, and marked as from elsewhere.
  AccountSet account;
  const QString file = account.File(QStringLiteral("银行支票.T16"));
  ASSERT_TRUE(library::ExportTemplate(account.Db(), kSample, file).isEmpty());
  library_test::RunSql(file, QStringLiteral("UPDATE 模板明细表 SET 运行代码='MsgBox 1' WHERE 控件名称='收款人'"));
  account.Db().Execute(QStringLiteral("INSERT INTO 票据模板表 (票据模板名称, 票据种类) VALUES ('另一张', '常用票据')"));
  const QStringList others = OtherTemplates(account.Db(), kSample);
  QStringList asked;
  const library::ImportOutcome declined = library::ImportTemplateFiles(
      account.Db(), QStringLiteral("常用票据"), {file}, [&](const QString& q) { asked << q; return false; }, library_test::AllRights);
  EXPECT_TRUE(declined.declined);
  EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 运行代码='MsgBox 1'")), 0);
  EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 票据模板表 WHERE 外来模板<>0")), 0);
  ASSERT_TRUE(library::ImportTemplateFiles(account.Db(), QStringLiteral("常用票据"), {file}, Overwrite, library_test::AllRights).succeeded);
  EXPECT_EQ(asked.size(), 1);
  EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 票据模板表 WHERE 票据模板名称='银行支票' AND 外来模板<>0")), 1);
  EXPECT_EQ(OtherTemplates(account.Db(), kSample), others);
}

// Importing over a template whose element changed kind: the question names the stored values that
// do not read as the new type before anything changes; 否 changes nothing; 是 clears just those.
// The template's sort orders and summary schemes stay, following the elements by name.
TEST(TemplateImport, AKindChangeNamesTheValuesItClearsAndTheSchemesStay) {
  for (const bool answer : {false, true}) {
    SCOPED_TRACE(answer ? "是" : "否");
    AccountSet account;
    const QString file = account.File(QStringLiteral("支票.T16"));
    ASSERT_TRUE(library::ExportTemplate(account.Db(), kSample, file).isEmpty());
    library_test::RunSql(file, QStringLiteral("UPDATE 模板明细表 SET MT1='1' WHERE 控件名称='收款人'"));
    for (const char* payee : {"'Alpha Co'", "'Beta'", "'12.5'"})
      account.Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人,金额) VALUES (%1,100)").arg(QString::fromUtf8(payee)));
    account.Db().Execute(QStringLiteral("INSERT INTO 查询排序 (票据模板名称, 控件名称ID, 排序) SELECT '银行支票', 模板明细ID, 'DESC' "
                                        "FROM 模板明细表 WHERE 票据模板名称='银行支票' AND 控件名称='金额'"));
    account.Db().Execute(QStringLiteral("INSERT INTO 汇总方案 (所属窗体, 票据模板名称, 方案名称, 列名) VALUES ('票据查询', '银行支票', '按金额', '金额')"));
    QStringList asked;
    const library::ImportOutcome outcome = library::ImportTemplateFiles(
        account.Db(), QStringLiteral("常用票据"), {file}, [&](const QString& q) { asked << q; return answer; }, library_test::AllRights);
    EXPECT_EQ(asked, QStringList{QStringLiteral("模板\"银行支票\"已存在，是否覆盖？\n已保存的3张票据将保留，但已保存票据中\"收款人\"的2个值不能转换为新的类型，将被清空。")});
    EXPECT_EQ(outcome.declined, !answer);
    const QStringList kept = answer ? QStringList{"收款人=<null>", "收款人=<null>", "收款人=12.5"}
                                    : QStringList{"收款人=Alpha Co", "收款人=Beta", "收款人=12.5"};
    EXPECT_EQ(Rows(account.Db(), QStringLiteral("SELECT 收款人 FROM [票据查询_银行支票] ORDER BY ID")), kept);
    EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 汇总方案 WHERE 票据模板名称='银行支票'")), 1);
    EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 查询排序 q INNER JOIN 模板明细表 m ON q.控件名称ID=m.模板明细ID "
                                           "WHERE q.票据模板名称='银行支票' AND m.控件名称='金额'")), 1);
  }
}

// Replacing a template writes its scripts and formula as the designer would: the rights the
// designer asks for are asked before the question, and a withheld one refuses the file.
TEST(TemplateImport, ReplacingScriptsOrTheFormulaNeedsTheirRights) {
  struct Case {
    const char* what;
    const char* sql;  // run on the export
    QStringList rights;
  };
  const Case cases[] = {
      {"the template's own export", "", {}},
      {"an element's script", "UPDATE 模板明细表 SET 运行代码='MsgBox 1' WHERE 控件名称='收款人'", {"模板代码"}},
      {"the template code", "UPDATE 票据模板表 SET 模板代码='Sub BeforePrint()\nEnd Sub'", {"模板代码"}},
      {"the formula", "UPDATE 票据模板表 SET 模板公式='[大写金额]=[收款人]'", {"模板公式"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AccountSet account;
    const QString file = account.File(QStringLiteral("支票.T16"));
    ASSERT_TRUE(library::ExportTemplate(account.Db(), kSample, file).isEmpty());
    library_test::RunSql(file, QString::fromUtf8(c.sql));
    const QStringList before = OtherTemplates(account.Db(), QString());
    QStringList checked;
    const library::ImportOutcome refused = library::ImportTemplateFiles(
        account.Db(), QStringLiteral("常用票据"), {file}, Overwrite, [&](const QString& right) {
          checked << right;
          return false;
        });
    EXPECT_EQ(checked, c.rights);
    EXPECT_EQ(refused.succeeded, c.rights.isEmpty());
    if (!c.rights.isEmpty()) {
      EXPECT_TRUE(refused.failure.endsWith(QStringLiteral("需要\"%1\"权限。").arg(c.rights.front()))) << refused.failure.toStdString();
      EXPECT_EQ(OtherTemplates(account.Db(), QString()), before) << "nothing of the template changed";
    }
  }
}
