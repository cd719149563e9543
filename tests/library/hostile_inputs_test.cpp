// Files from elsewhere made to hurt: template files whose tables are endless or enormous views,
// far too many rows or far too long texts, backups that declare gigabytes, account sets whose
// tables hang or hold a name of megabytes, and a Login.ini of megabytes or a FIFO. Each is
// handed to the function the window calls (import, restore check, login window) in a child
// process of its own; each must end within seconds with a clear message, take less than 200 MB,
// and leave the user's file and the account set as they were.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <functional>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include "frame/account_path.h"
#include "frame/account_schema.h"
#include "frame/account_set_check.h"
#include "frame/compressed_file.h"
#include "frame/login_window.h"
#include "library/template_import.h"
#include "library_fixture.h"
#include "platform/data/connection.h"
#include "platform/system/program_folder.h"
#include "platform/ui/scripted_replies.h"
#include "support/in_child.h"
#include "template_fixtures.h"

namespace {

using library::TemplateFileVersion;
using library_test::AccountSet;
using library_test::Digest;
using library_test::RunSql;

// Against a hang, on a quiet machine (the load stretches both): each read takes well under a second.
constexpr int kChildSeconds = 20;
constexpr qint64 kHangBoundMs = 10000;
constexpr long kMemoryLimitKb = 200 * 1024;

using Outcome = test_support::ChildOutcome;

// Runs `work` in a copy of this process (test_support::InChild), killed after kChildSeconds.
Outcome InChild(const std::function<QString()>& work) { return test_support::InChild(work, kChildSeconds); }

void ExpectBounded(const Outcome& outcome, const QString& expected) {
  EXPECT_TRUE(outcome.finished) << "did not end within " << kChildSeconds << " s";
  EXPECT_TRUE(outcome.Within(kHangBoundMs)) << "took " << outcome.milliseconds << " ms";
  EXPECT_LT(outcome.extraKb, kMemoryLimitKb);
  EXPECT_TRUE(outcome.message.contains(expected)) << outcome.message.toStdString();
}

// ---- template files ----

struct TemplateCase {
  const char* name;
  TemplateFileVersion version;
  const char* sql;       // what is done to a sound file
  const char* expected;  // a part of the failure message
};

class HostileInputs : public ::testing::Test {
 protected:
  // Imports the file into the account set in a child process: "imported" or the failure message.
  Outcome ImportInChild(const QString& path) {
    const QString conStr = account_.ConStr();
    return InChild([&] {
      const auto connection = data::OpenConnection(conStr);
      const library::ImportOutcome result = library::ImportTemplateFiles(
          *connection, QStringLiteral("常用票据"), {path}, [](const QString&) { return true; }, library_test::AllRights);
      return result.succeeded ? QStringLiteral("imported") : result.failure;
    });
  }

  AccountSet account_;
};

TEST_F(HostileInputs, TemplateFilesEndWithAMessageAndStayUnchanged) {
  const TemplateCase cases[] = {
      {"elements as a view over an endless recursion", TemplateFileVersion::T16,
       "DROP TABLE 模板明细表; CREATE VIEW 模板明细表 AS WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM r) "
       "SELECT '样本' AS 票据模板名称, x AS 控件名称 FROM r",
       "模板明细表不是数据表"},
      {"elements as a view of zeroblobs", TemplateFileVersion::T16,
       "DROP TABLE 模板明细表; CREATE VIEW 模板明细表 AS SELECT zeroblob(1000000000) AS 票据模板名称",
       "模板明细表不是数据表"},
      {"template row as a view of three million rows", TemplateFileVersion::T16,
       "CREATE TABLE t AS SELECT * FROM 票据模板表; DROP TABLE 票据模板表; CREATE VIEW 票据模板表 AS WITH RECURSIVE "
       "r(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM r LIMIT 3000000) SELECT t.* FROM t, r",
       "票据模板表不是数据表"},
      {"200,000 elements", TemplateFileVersion::T16,
       "INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型) SELECT 票据模板名称, 控件名称 || x, M控件类型 "
       "FROM 模板明细表, (WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM r LIMIT 199999) SELECT x FROM r)",
       "模板明细表的行数超过20000行"},
      {"an old template of 100,000 elements", TemplateFileVersion::T13,
       "INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型) SELECT 票据模板名称, 控件名称 || x, M控件类型 "
       "FROM 模板明细表, (WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM r LIMIT 99999) SELECT x FROM r)",
       "模板明细表的行数超过20000行"},
      {"a template name of 10 MB", TemplateFileVersion::T16,
       "UPDATE 票据模板表 SET 票据模板名称=printf('%.*c', 10485760, 'x')", "票据模板表的列票据模板名称的内容过长"},
      {"a template name of 300 characters", TemplateFileVersion::T11,
       "UPDATE 票据模板表 SET 票据模板名称=printf('%.*c', 300, 'x')", "模板名称超过255个字符"},
      {"an element name of 300 characters", TemplateFileVersion::TIS,
       "UPDATE 模板明细表 SET 控件名称=printf('%.*c', 300, 'x')", "字段 '控件名称' 太小"},
      {"a script of 2 MB", TemplateFileVersion::T16,
       "UPDATE 票据模板表 SET 模板代码=printf('%.*c', 2097152, 'x')", "票据模板表的列模板代码的内容过长"},
  };
  const QString extensions[] = {QStringLiteral("T16"), QStringLiteral("T13"), QStringLiteral("T11"), QStringLiteral("TIS")};
  for (const TemplateCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = account_.File(QStringLiteral("敌意.") + extensions[int(c.version)]);
    QFile::remove(path);
    library_test::MakeTemplateFile(account_, path, c.version);
    RunSql(path, QString::fromUtf8(c.sql));
    const QByteArray before = Digest(path);
    const long templates = account_.Count(QStringLiteral("SELECT COUNT(*) FROM 票据模板表"));
    const long elements = account_.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表"));
    const Outcome outcome = ImportInChild(path);
    ExpectBounded(outcome, QString::fromUtf8(c.expected));
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("不是有效的模板文件")) ||
                outcome.message.contains(QStringLiteral("太小")))
        << outcome.message.toStdString();
    EXPECT_EQ(Digest(path), before);
    EXPECT_EQ(account_.Count(QStringLiteral("SELECT COUNT(*) FROM 票据模板表")), templates);
    EXPECT_EQ(account_.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表")), elements);
  }
}

// SQLite ignores the case of ASCII letters only, so a file may hold columns "Ä" and "ä" that are
// one column to us: the rows are read into one slot each, never past the row's end.
TEST_F(HostileInputs, ColumnsThatDifferInTheCaseOfOtherLettersAreReadAsOne) {
  const QString path = account_.File(QStringLiteral("大小写.T16"));
  QFile::remove(path);
  library_test::MakeTemplateFile(account_, path, TemplateFileVersion::T16);
  QStringList sql;
  for (int i = 0; i < 100; ++i)
    sql << QStringLiteral("ALTER TABLE 模板明细表 ADD COLUMN \"Ä%1\" TEXT; ALTER TABLE 模板明细表 ADD COLUMN \"ä%1\" TEXT").arg(i);
  sql << QStringLiteral("UPDATE 模板明细表 SET \"Ä0\"='大', \"ä0\"='小'");
  RunSql(path, sql.join(QLatin1Char(';')));
  const long elements = account_.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表"));
  const Outcome outcome = ImportInChild(path);
  ExpectBounded(outcome, QStringLiteral("imported"));
  EXPECT_EQ(account_.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表")), elements + 1);
}

// ---- backups ----

QByteArray PibOf(qint32 declared, const QByteArray& content) {
  QByteArray stream(int(compressBound(uLong(content.size()))), '\0');
  uLongf length = uLongf(stream.size());
  compress2(reinterpret_cast<Bytef*>(stream.data()), &length, reinterpret_cast<const Bytef*>(content.constData()),
            uLong(content.size()), 2);
  stream.truncate(int(length));
  QByteArray head(4, '\0');
  qToLittleEndian<qint32>(declared, head.data());
  return head + stream;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// What the restore does before it replaces anything: inflate beside the target, then check.
QString RestoreCheck(const QString& pib, const QString& restored) {
  try {
    const int32_t code = frame::clsCryptoAPI().DecompressFile(pib, restored);
    if (code != 0) return QStringLiteral("备份文件已损坏（%1）。").arg(code);
  } catch (const frame::FileError& e) {
    return e.Message();
  }
  const QString problem = frame::AccountSetProblem(restored, frame::AccountCheck::Whole, data::UntrustedRead::AsItLies);
  return problem.isEmpty() ? QStringLiteral("restored") : problem;
}

TEST_F(HostileInputs, BackupsEndWithAMessageWithoutTakingTheDeclaredSize) {
  const QString hanging = account_.File(QStringLiteral("挂起.P16"));
  frame::CreateFirstAccountSet(hanging);
  RunSql(hanging, QStringLiteral("DROP TABLE VER; CREATE VIEW VER AS WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL "
                                 "SELECT x+1 FROM r) SELECT x AS Ver FROM r"));
  QFile payload(hanging);
  ASSERT_TRUE(payload.open(QIODevice::ReadOnly));
  const QByteArray hangingBytes = payload.readAll();
  struct Case {
    const char* name;
    QByteArray pib;
    const char* expected;
  };
  const Case cases[] = {
      {"declares 2 GB", PibOf(0x7FFFFFFF, QByteArray("a small account set")), "备份文件已损坏（-3）"},
      {"declares 1.5 GB", PibOf(1500000000, QByteArray(4 * 1024 * 1024, 'x')), "备份文件已损坏（-3）"},
      {"yields far more than it declares", PibOf(10 * 1024 * 1024, QByteArray(64 * 1024 * 1024, '\0')), "备份文件已损坏（-5）"},
      {"an account set whose VER hangs", PibOf(qint32(hangingBytes.size()), hangingBytes), "缺少数据表VER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString pib = account_.File(QStringLiteral("敌意.PIB"));
    WriteFile(pib, c.pib);
    const QString restored = account_.File(QStringLiteral("恢复.P16.restoring"));
    QFile::remove(restored);
    const Outcome outcome = InChild([&] { return RestoreCheck(pib, restored); });
    ExpectBounded(outcome, QString::fromUtf8(c.expected));
    EXPECT_EQ(Digest(pib), QCryptographicHash::hash(c.pib, QCryptographicHash::Sha256));
  }
}

bool WriteProcFile(const char* path, const QByteArray& text) {
  QFile file(QString::fromLatin1(path));
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// In a child: a disk of `bytes` bytes (a tmpfs in a mount namespace of the child's own, so
// nothing outside sees it) mounted on `folder`. False where namespaces are not available.
bool MountSmallDisk(const QString& folder, qint64 bytes) {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (uid == 0) {
    if (unshare(CLONE_NEWNS) != 0) return false;
  } else if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !WriteProcFile("/proc/self/setgroups", "deny") ||
             !WriteProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
             !WriteProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1")) {
    return false;
  }
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const QByteArray options = "size=" + QByteArray::number(bytes);
  return mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
}

TEST_F(HostileInputs, ABackupLargerThanTheFreeSpaceOfItsTargetIsRefusedBeforeAnythingIsWritten) {
  // A sound backup (an account set) and a genuine stream that inflates to 8 MB, restored onto a
  // disk of 2 MB: the first fits, the second is refused for its declared length alone.
  const QString sound = account_.File(QStringLiteral("完好.P16"));
  frame::CreateFirstAccountSet(sound);
  QFile payload(sound);
  ASSERT_TRUE(payload.open(QIODevice::ReadOnly));
  const QByteArray soundBytes = payload.readAll();
  constexpr qint64 kDisk = 2 * 1024 * 1024;
  ASSERT_LT(soundBytes.size(), kDisk / 2);
  struct Case {
    const char* name;
    QByteArray pib;
    const char* expected;
  };
  const Case cases[] = {
      {"fits", PibOf(qint32(soundBytes.size()), soundBytes), "restored"},
      {"4 times the free space", PibOf(4 * kDisk, QByteArray(4 * kDisk, '\0')), "磁盘空间不足"},
  };
  const QString disk = account_.File(QStringLiteral("小盘"));
  ASSERT_TRUE(QDir().mkdir(disk));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString pib = account_.File(QStringLiteral("大.PIB"));
    WriteFile(pib, c.pib);
    const Outcome outcome = InChild([&] {
      if (!MountSmallDisk(disk, kDisk)) return QStringLiteral("no mount namespace");
      const QString restored = QDir(disk).filePath(QStringLiteral("恢复.P16.restoring"));
      const QString result = RestoreCheck(pib, restored);
      // What the refusal leaves on the small disk: nothing at all.
      const QStringList left = QDir(disk).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
      return left.isEmpty() || result == QLatin1String("restored") ? result : result + QStringLiteral("；留下了") + left.join(u',');
    });
    if (outcome.message == QLatin1String("no mount namespace")) GTEST_SKIP() << "no mount namespace for a small disk";
    ExpectBounded(outcome, QString::fromUtf8(c.expected));
    EXPECT_FALSE(outcome.message.contains(QStringLiteral("；留下了"))) << outcome.message.toStdString();
    EXPECT_EQ(Digest(pib), QCryptographicHash::hash(c.pib, QCryptographicHash::Sha256));
  }
}

// ---- account sets and Login.ini, through the login window ----

class HostileLogin : public HostileInputs {
 protected:
  void SetUp() override {
    system_layer::SetProgramFolder(account_.Folder());
    frame::FrmLogin::ResetRunState();
  }
  void TearDown() override { frame::FrmLogin::ResetRunState(); }
};

TEST_F(HostileLogin, AccountSetsAreRefusedUnchangedBeforeTheWindowHangs) {
  struct Case {
    const char* name;
    const char* sql;  // done to a sound account set; empty for another program's database
    const char* expected;
  };
  const Case cases[] = {
      {"users as a view that never ends",
       "DROP TABLE 系统登录表; CREATE VIEW 系统登录表 AS WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM r) "
       "SELECT x AS ID, 'u' || x AS 用户名称, '' AS 用户密码, 0 AS 记住密码, 0 AS 自动登录 FROM r",
       "缺少数据表系统登录表"},
      {"a user name of 10 MB", "UPDATE 系统登录表 SET 用户名称=printf('%.*c', 10485760, 'x')", "用户名称超过255个字符"},
      {"a user name of bytes", "UPDATE 系统登录表 SET 用户名称=X'41'", "用户名称或密码不是文本"},
      {"a million version rows",
       "INSERT INTO VER SELECT VER.Ver FROM VER, (WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM r LIMIT 999999) "
       "SELECT x FROM r)",
       "VER应只有一行"},
      {"another program's database", "", "没有账套的密码"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = account_.File(QStringLiteral("敌意.P16"));
    QFile::remove(path);
    if (*c.sql) {
      frame::CreateFirstAccountSet(path);
      RunSql(path, QString::fromUtf8(c.sql));
    } else {
      RunSql(path, QStringLiteral("PRAGMA journal_mode=DELETE; CREATE TABLE 系统登录表 (用户名称 TEXT); "
                                  "CREATE TABLE VER (Ver INTEGER); INSERT INTO 系统登录表 VALUES ('别人')"));
    }
    const QByteArray before = Digest(path);
    const Outcome outcome = InChild([&] {
      frame::FrmLogin login(nullptr, path);
      return QString();  // the window's own warning
    });
    ExpectBounded(outcome, QString::fromUtf8(c.expected));
    EXPECT_EQ(Digest(path), before);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
  }
}

TEST_F(HostileLogin, ALoginIniThatIsNoSaneOneLineFileCountsAsMissing) {
  const QString ini = QDir(account_.Folder()).filePath(QStringLiteral("Login.ini"));
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"10 MB of text", [&] { WriteFile(ini, QByteArray(10 * 1024 * 1024, 'x')); }},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(ini.toUtf8().constData(), 0600), 0); }},
      {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(ini)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(ini);
    QDir().rmdir(ini);
    c.make();
    const Outcome outcome = InChild([] {
      frame::FrmLogin login;
      return QString();
    });
    ExpectBounded(outcome, QStringLiteral("指定账套不存在或账套路径不正确！"));
  }
  QFile::remove(ini);
  QDir().rmdir(ini);
}

}  // namespace
