// An account set whose log a crash left half written back, one whose user and version row only
// its log holds, and one whose log another program writes back while a login checks the set:
// SQLite reads each whole with its -wal, and so do the check before a login and the login; the
// office gets in with everything it had saved.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <atomic>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "frame/account_set_check.h"
#include "frame_test_support.h"
#include "platform/data/jet_functions.h"

namespace {

constexpr qint64 kScanBytes = qint64(26) * 1024 * 1024;  // an A4 page scanned at 300 dpi, kept as BMP
const char* const kScanName = "扫描支票";
const char* const kLoggedUser = "新出纳";  // a user committed only into the log

sqlite3* OpenRaw(const QString& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  data::RegisterJetFunctions(db);  // the text columns' collation
  sqlite3_busy_timeout(db, 10000);
  return db;
}

QString Sql(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
  const QString text = QString::fromUtf8(message);
  sqlite3_free(message);
  return text;
}

// A writer commits a template with a scanned background into the log and ends without writing it
// back (as a writer killed after its commit leaves it). Returns what failed.
QString CommitScanIntoLog(const QString& path) {
  sqlite3* db = OpenRaw(path);
  if (!db) return QStringLiteral("cannot open the set");
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  QString failure = Sql(db, "PRAGMA wal_autocheckpoint=0");
  if (failure.isEmpty())
    failure = Sql(db, QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 背景图片, 嵌入, 空白背景) "
                                     "SELECT 票据种类, '%1', randomblob(%2), -1, 0 FROM 票据种类表 LIMIT 1")
                          .arg(QString::fromUtf8(kScanName))
                          .arg(kScanBytes)
                          .toUtf8()
                          .constData());
  sqlite3_close(db);
  return failure;
}

// A second connection writes the log back into the set and is killed part-way: the file may grow
// by only half the log, and the write past that ends the process (SIGXFSZ). Returns what failed.
QString KillCheckpointHalfWay(const QString& path) {
  const qint64 limit = QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size() / 2;
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit noCore{0, 0}, fileSize{rlim_t(limit), rlim_t(limit)};
    setrlimit(RLIMIT_CORE, &noCore);
    setrlimit(RLIMIT_FSIZE, &fileSize);
    signal(SIGXFSZ, SIG_DFL);
    sqlite3* db = OpenRaw(path);
    if (db) Sql(db, "PRAGMA wal_checkpoint(FULL)");
    _exit(0);  // not reached when the checkpoint was cut off
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return QStringLiteral("no checkpointing process");
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGXFSZ) return QStringLiteral("the checkpoint was not cut off");
  return {};
}

// The file itself holds a second version row (no account set can have two), and a writer then
// commits into the log what makes the set whole again and a new user, and ends without writing
// the log back: the set is an account set with that user only when read with its log. Returns
// what failed.
QString CommitLoginRowsIntoLog(const QString& path) {
  sqlite3* db = OpenRaw(path);
  if (!db) return QStringLiteral("cannot open the set");
  QString failure = Sql(db, "INSERT INTO VER (Ver) SELECT Ver FROM VER; PRAGMA wal_checkpoint(TRUNCATE)");
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (failure.isEmpty()) failure = Sql(db, "PRAGMA wal_autocheckpoint=0");
  if (failure.isEmpty())
    failure = Sql(db, QStringLiteral("BEGIN; DELETE FROM VER WHERE rowid = (SELECT max(rowid) FROM VER); "
                                     "INSERT INTO 系统登录表 (用户名称, 用户密码) VALUES ('%1', ''); COMMIT")
                          .arg(QString::fromUtf8(kLoggedUser))
                          .toUtf8()
                          .constData());
  sqlite3_close(db);
  return failure;
}

class LogLeftByCrash : public frame_test::ProgramFolderTest {};

TEST_F(LogLeftByCrash, AUserAndTheVersionRowKeptOnlyInTheLogLogIn) {
  ASSERT_EQ(CommitLoginRowsIntoLog(AccountSet()), QString());
  ASSERT_GT(QFileInfo(AccountSet() + QStringLiteral("-wal")).size(), 0) << "the log is left beside the set";
  // Without its log the file is refused: the login's check, the first to open the set (and the
  // last connection's closing writes the log back), passes only by reading it.
  EXPECT_NE(frame::AccountSetProblem(AccountSet(), frame::AccountCheck::BeforeLogin, data::UntrustedRead::AsItLies), QString());
  ASSERT_NO_FATAL_FAILURE(LogIn(QString::fromUtf8(kLoggedUser)));
  EXPECT_EQ(frame::MDIFrm::Instance().UserName(), QString::fromUtf8(kLoggedUser));
  EXPECT_EQ(replies_.Requests().size(), 0) << "no message at login";
}

TEST_F(LogLeftByCrash, ASetLeftMidCheckpointLogsInWithTheLogsRows) {
  ASSERT_EQ(CommitScanIntoLog(AccountSet()), QString());
  ASSERT_EQ(KillCheckpointHalfWay(AccountSet()), QString());
  ASSERT_GT(QFileInfo(AccountSet() + QStringLiteral("-wal")).size(), kScanBytes) << "the log is left beside the set";

  // Every start: the check, then the login, as the office would start the program again.
  for (int start = 0; start < 2; ++start) {
    EXPECT_EQ(frame::AccountSetProblem(AccountSet(), frame::AccountCheck::BeforeLogin), QString()) << "start " << start;
    ASSERT_NO_FATAL_FAILURE(LogIn());
    EXPECT_TRUE(frame::MDIFrm::Exists());
    if (frame::MDIFrm::Exists()) frame::MDIFrm::Destroy();
    frame::FrmLogin::ResetRunState();
  }
  EXPECT_EQ(replies_.Requests().size(), 0) << "no message at login";
  sqlite3* db = OpenRaw(AccountSet());
  ASSERT_NE(db, nullptr);
  sqlite3_stmt* length = nullptr;
  sqlite3_prepare_v2(db, "SELECT length(背景图片) FROM 票据模板表 WHERE 票据模板名称 = ?1", -1, &length, nullptr);
  sqlite3_bind_text(length, 1, kScanName, -1, SQLITE_STATIC);
  EXPECT_EQ(sqlite3_step(length), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(length, 0), kScanBytes) << "the template committed into the log is there, its scan whole";
  sqlite3_finalize(length);
  sqlite3_close(db);
  EXPECT_EQ(frame::AccountSetProblem(AccountSet(), frame::AccountCheck::Whole), QString()) << "every page sound";
}

TEST_F(LogLeftByCrash, TheCheckBeforeLoginReadsTheSetWhileAnotherProgramWritesItsLogBack) {
  // Another program writes rows and writes its log back after every few commits, the set growing,
  // while the office's login checks the set again and again.
  std::atomic<bool> stop = false;
  std::atomic<int> rounds = 0;
  std::atomic<bool> ended = false;
  QString writerFailure;
  std::thread writer([&] {
    sqlite3* db = OpenRaw(AccountSet());
    if (!db) {
      writerFailure = QStringLiteral("cannot open the set");
      ended = true;
      return;
    }
    writerFailure = Sql(db, "PRAGMA wal_autocheckpoint=0; CREATE TABLE 其他程序 (x BLOB)");
    for (int i = 0; !stop && writerFailure.isEmpty(); ++i) {
      writerFailure = Sql(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                              "INSERT INTO 其他程序 SELECT randomblob(3000) FROM n; "
                              "UPDATE 系统登录表 SET 用户名称 = 用户名称");
      if (writerFailure.isEmpty() && i % 2 == 1) writerFailure = Sql(db, "PRAGMA wal_checkpoint(FULL)");
      ++rounds;
    }
    sqlite3_close(db);
    ended = true;
  });
  while (rounds < 3 && !ended) std::this_thread::yield();
  QStringList problems;
  for (int check = 0; check < 100; ++check) {
    const QString problem = frame::AccountSetProblem(AccountSet(), frame::AccountCheck::BeforeLogin);
    if (!problem.isEmpty()) problems << problem;
  }
  stop = true;
  writer.join();
  EXPECT_EQ(writerFailure, QString());
  EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
  ASSERT_NO_FATAL_FAILURE(LogIn());
}

}  // namespace
