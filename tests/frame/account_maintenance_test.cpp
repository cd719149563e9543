// Backup into a .PIB, restore from one, compaction through a copy of its own, and the exit reminder.

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QtEndian>
#include <functional>
#include <unistd.h>
#include <zlib.h>

#include "frame/account_file_copy.h"
#include "frame/account_maintenance.h"
#include "frame/account_set_hold.h"
#include "frame/login_window.h"
#include "frame/main_window_stand_in.h"
#include "frame_test_support.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/command.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/program_title.h"
#include "support/other_program.h"

namespace {

using frame::MDIFrm;
using frame_test::Count;
using frame_test::Exec;
using frame_test::Scalar;

// Every table of an account set with its rows, as text, for comparing two files.
QString Dump(const QString& path) {
  const auto connection = data::OpenConnection(frame_test::AccountConnectionString(path));
  QStringList tables;
  for (auto rs = connection->OpenSchema(data::adSchemaTables); !rs->Eof(); rs->MoveNext())
    tables << rs->Fields().Item(QStringLiteral("TABLE_NAME")).Value().toString();
  tables.sort();
  QString text;
  for (const QString& table : tables) {
    text += QStringLiteral("## %1\n").arg(table);
    for (auto rs = connection->Execute(QStringLiteral("SELECT * FROM [%1]").arg(table)); !rs->Eof(); rs->MoveNext()) {
      for (int i = 0; i < rs->Fields().Count(); ++i) {
        const automation::Variant v = rs->Fields().Item(i).Value();
        text += (v.isNull() ? QStringLiteral("<null>") : v.toString()) + QLatin1Char('|');
      }
      text += QLatin1Char('\n');
    }
  }
  connection->Close();
  return text;
}

// Files that no command of this program made: each must stay as it was.
struct StrayFiles {
  explicit StrayFiles(const QStringList& paths) : paths_(paths) {
    for (const QString& path : paths_) {
      QFile file(path);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("precious: " + path.toUtf8());
    }
  }
  // The names of the files that are gone or changed.
  QStringList Lost() const {
    QStringList lost;
    for (const QString& path : paths_) {
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly) || file.readAll() != "precious: " + path.toUtf8()) lost << path;
    }
    return lost;
  }
  QStringList paths_;
};

// Everything in a folder, hidden entries too, but the journal files SQLite keeps beside open sets.
QStringList Entries(const QDir& folder) {
  QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  entries.removeIf([](const QString& name) { return name.endsWith(u"-wal") || name.endsWith(u"-shm"); });
  return entries;
}

// The date of the last backup, as yyyy-MM-dd.
QString LastBackupDate(const QString& path) {
  const automation::Variant v = Scalar(path, QStringLiteral("SELECT 最后备份日期 FROM 账套设置"));
  return automation::FromOleDate(v.toDate()).date().toString(QStringLiteral("yyyy-MM-dd"));
}

class AccountMaintenanceTest : public frame_test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    previousDir_ = QDir::currentPath();
    QDir::setCurrent(folder_.path());
    Exec(AccountSet(), QStringLiteral("INSERT INTO 票据种类表(票据种类,排序) VALUES ('银行票据',1)"));
    Exec(AccountSet(), QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('出纳','')"));
    ASSERT_NO_FATAL_FAILURE(LogIn());
    folders_ = Count(AccountSet(), QStringLiteral("票据种类表"));
  }
  void TearDown() override {
    QDir::setCurrent(previousDir_);
    ProgramFolderTest::TearDown();
  }
  MDIFrm& Frame() { return MDIFrm::Instance(); }
  data::Command& Command() { return dynamic_cast<frame::MainWindowStandIn*>(Frame().MainWindow())->Command(); }
  QString Backup(const QString& name) {
    const QString pib = Folder().filePath(name);
    replies_.PushFile(pib);
    replies_.Push(ui::vbOK);
    EXPECT_TRUE(frame::BackUpAcc(Frame(), Command(), QDate(2016, 3, 8)));
    return pib;
  }
  QString previousDir_;
  long folders_ = 0;  // the folders of the account set as the tests begin
};

TEST(ProposedBackupName, IsTheFileNameWithoutItsExtensionAndTheDate) {
  EXPECT_EQ(frame::ProposedBackupName(QStringLiteral("/数据/公司A.P16"), QDate(2016, 3, 8)), QStringLiteral("公司A(2016-03-08)"));
  EXPECT_EQ(frame::ProposedBackupName(QStringLiteral("x.P16"), QDate(2016, 12, 31)), QStringLiteral("x(2016-12-31)"));
}

TEST(ProposedRestoreTarget, IsTheBackupWithP16ForItsExtensionInAnyCase) {
  const struct {
    const char* backup;
    const char* target;
  } cases[] = {
      {"/数据/公司A(2016-03-08).PIB", "/数据/公司A(2016-03-08).P16"},  // as 账套备份 names it
      {"/数据/old.pib", "/数据/old.P16"},                              // lower case: never the backup itself
      {"/数据/old.Pib", "/数据/old.P16"},
      {"/PIB备份/PIB.PIB", "/PIB备份/PIB.P16"},                       // only the extension changes
      {"/数据/备份", "/数据/备份.P16"},                                 // no extension: one is added
      {"/数据/备份.zip", "/数据/备份.zip.P16"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(frame::ProposedRestoreTarget(QString::fromUtf8(c.backup)), QString::fromUtf8(c.target)) << c.backup;
}

TEST_F(AccountMaintenanceTest, AnEmptyOrRelativeBackupFolderIsTakenInTheProgramFolder) {
  // The first account set names no folder of the machine it was made on.
  EXPECT_EQ(Scalar(AccountSet(), QStringLiteral("SELECT 备份路径 FROM 账套设置")).toString(), QString());
  Backup(QStringLiteral("a.PIB"));
  EXPECT_EQ(replies_.Requests()[0].initialDir, QDir::toNativeSeparators(folder_.path()));
  ASSERT_TRUE(Folder().mkpath(QStringLiteral("备份")));
  Exec(AccountSet(), QStringLiteral("UPDATE 账套设置 SET 备份路径='备份'"));
  Backup(QStringLiteral("b.PIB"));
  EXPECT_EQ(replies_.Requests()[2].initialDir, QDir::toNativeSeparators(Folder().filePath(QStringLiteral("备份"))));
}

TEST_F(AccountMaintenanceTest, BackupThenRestoreGivesAnEqualAccountSet) {
  Exec(AccountSet(), QStringLiteral("UPDATE 账套设置 SET 备份路径=%1").arg(data::SqlText(folder_.path())));
  const QString before = Dump(AccountSet());
  const QString pib = Backup(QStringLiteral("演示账套(2016-03-08).PIB"));
  const ui::DialogRequest& save = replies_.Requests()[0];
  EXPECT_EQ(save.title, QStringLiteral("账套备份"));
  EXPECT_EQ(save.fileName, QStringLiteral("演示账套(2016-03-08)"));
  EXPECT_EQ(save.filter, QStringLiteral("账套备份文件(*.PIB)|*.PIB"));
  EXPECT_EQ(save.initialDir, folder_.path());
  EXPECT_TRUE(save.overwritePrompt);
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("备份成功！"));
  EXPECT_EQ(LastBackupDate(AccountSet()), QStringLiteral("2016-03-08"));

  // Any zlib reads the file: four bytes of length, then the stream.
  QFile file(pib);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QByteArray raw(qFromLittleEndian<qint32>(bytes.constData()), '\0');
  uLongf length = uLongf(raw.size());
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &length, reinterpret_cast<const Bytef*>(bytes.constData() + 4),
                       uLong(bytes.size() - 4)),
            Z_OK);
  const QString inflated = Folder().filePath(QStringLiteral("inflated.P16"));
  QFile out(inflated);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(raw);
  out.close();
  EXPECT_EQ(frame::AccountSetProblem(inflated), QString());

  const QString target = Folder().filePath(QStringLiteral("演示账套(2016-03-08).P16"));
  // Files of the user's under the names work files once had: the restore leaves them be.
  const StrayFiles stray({target + QStringLiteral(".restoring"), target + QStringLiteral(".old")});
  const QStringList entries = Entries(Folder()) << QFileInfo(target).fileName();
  replies_.PushFile(pib);
  replies_.PushFile(target);
  replies_.Push(ui::vbOK);
  bool loginShown = false;
  frame_test::OnNextModal<frame::FrmLogin>([&](frame::FrmLogin& login) {
    loginShown = true;
    EXPECT_EQ(login.AccName->Text(), target);
    login.OkClicked();
  });
  const size_t asked = replies_.Requests().size();
  EXPECT_TRUE(frame::RestoreAccount(Frame(), Command(), {}));
  EXPECT_TRUE(loginShown);
  EXPECT_EQ(replies_.Requests()[asked].title, QStringLiteral("选择备份账套"));
  EXPECT_EQ(replies_.Requests()[asked + 1].title, QStringLiteral("恢复到..."));
  EXPECT_EQ(replies_.Requests()[asked + 1].fileName, target);
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("恢复成功！"));
  EXPECT_EQ(Frame().CnDataSource, target);
  EXPECT_TRUE(Frame().ConStr.contains(target));
  EXPECT_EQ(Dump(target), before);
  EXPECT_EQ(stray.Lost(), QStringList());
  QStringList expected = entries;
  expected.sort();
  EXPECT_EQ(Entries(Folder()), expected);  // no work file left behind
}

TEST_F(AccountMaintenanceTest, ADamagedBackupIsRefusedWithNothingLost) {
  const QString pib = Backup(QStringLiteral("b.PIB"));
  QFile file(pib);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  QByteArray bytes = file.readAll();
  bytes.truncate(bytes.size() / 2);
  file.resize(0);
  file.write(bytes);
  file.close();

  const QString before = Dump(AccountSet());
  const QString other = Folder().filePath(QStringLiteral("other.P16"));
  QFile keep(other);
  ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
  keep.write("precious");
  keep.close();
  for (const QString& target : {other, AccountSet()}) {
    replies_.PushFile(pib);
    replies_.PushFile(target);
    replies_.Push(ui::vbOK);
    EXPECT_FALSE(frame::RestoreAccount(Frame(), Command(), {}));
    EXPECT_TRUE(replies_.LastRequest().prompt.startsWith(QStringLiteral("账套恢复失败：")));
  }
  QFile check(other);
  ASSERT_TRUE(check.open(QIODevice::ReadOnly));
  EXPECT_EQ(check.readAll(), "precious");
  EXPECT_EQ(Dump(AccountSet()), before);
  EXPECT_EQ(Count(AccountSet(), QStringLiteral("票据种类表")), folders_);
}

// The backup chosen as its own target (a lower-case .pib, whose proposed target once was itself)
// is refused and left as it was; the target dialog asks before replacing an existing file.
TEST_F(AccountMaintenanceTest, TheBackupItselfIsRefusedAsTheTarget) {
  const QString pib = Backup(QStringLiteral("old.pib"));
  QFile file(pib);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray kept = file.readAll();
  file.close();
  const QString before = Dump(AccountSet());
  replies_.PushFile(pib);
  replies_.PushFile(pib);
  replies_.Push(ui::vbOK);
  const size_t asked = replies_.Requests().size();
  EXPECT_FALSE(frame::RestoreAccount(Frame(), Command(), {}));
  const ui::DialogRequest& target = replies_.Requests()[asked + 1];
  EXPECT_EQ(target.title, QStringLiteral("恢复到..."));
  EXPECT_EQ(target.fileName, Folder().filePath(QStringLiteral("old.P16")));
  EXPECT_TRUE(target.overwritePrompt);
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("“%1”是要恢复的备份文件，不能恢复到它，请另选文件！").arg(pib));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), kept);
  EXPECT_EQ(Dump(AccountSet()), before);
  EXPECT_NO_THROW(Command().Execute(QStringLiteral("SELECT * FROM 账套设置")));
}

TEST_F(AccountMaintenanceTest, RestoringOverTheOpenSetIsRefusedWhileOtherWindowsAreOpen) {
  const QString pib = Backup(QStringLiteral("b.PIB"));
  Exec(AccountSet(), QStringLiteral("INSERT INTO 票据种类表(票据种类,排序) VALUES ('后来的',2)"));
  Frame().AddChild(new QWidget);
  replies_.PushFile(pib);
  replies_.PushFile(AccountSet());
  replies_.Push(ui::vbOK);
  EXPECT_FALSE(frame::RestoreAccount(Frame(), Command(), {}));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("请先关闭其他窗口，再恢复到当前账套！"));
  EXPECT_EQ(Count(AccountSet(), QStringLiteral("票据种类表")), folders_ + 1);

  replies_.Push(ui::vbOK);
  EXPECT_FALSE(frame::CompactAccount(Frame(), Command()));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("请先关闭其他窗口，再整理账套！"));
}

TEST_F(AccountMaintenanceTest, RestoringOverTheOpenSetReplacesItWhenTheMainWindowIsAlone) {
  const QString pib = Backup(QStringLiteral("b.PIB"));
  Exec(AccountSet(), QStringLiteral("INSERT INTO 票据种类表(票据种类,排序) VALUES ('后来的',2)"));
  replies_.PushFile(pib);
  replies_.PushFile(AccountSet());
  replies_.Push(ui::vbOK);
  frame_test::OnNextModal<frame::FrmLogin>([](frame::FrmLogin& login) { login.BtnCancel->click(); });
  EXPECT_TRUE(frame::RestoreAccount(Frame(), Command(), {}));
  EXPECT_EQ(Count(AccountSet(), QStringLiteral("票据种类表")), folders_);
  EXPECT_NO_THROW(Command().Execute(QStringLiteral("SELECT * FROM 账套设置")));  // connected again
}

// A connection of this program that no window holds any longer (a cache, a window closed without
// closing its own) never stops compaction or a restore over the set, and is never taken for
// another program's: the command closes it, and the program's descriptors on the set are the
// main window's alone afterwards.
TEST_F(AccountMaintenanceTest, AConnectionNoWindowHoldsIsClosedNotBlamedOnAnotherProgram) {
  const QString pib = Backup(QStringLiteral("b.PIB"));
  // What the main window holds alone: SQLite keeps a closed connection's descriptor while another
  // holds locks on the file, so the count is read once everything but the main window is closed.
  replies_.Push(ui::vbOK);
  ASSERT_TRUE(frame::CompactAccount(Frame(), Command()));
  const int mainWindow = test_support::DescriptorsOn(AccountSet());
  ASSERT_GT(mainWindow, 0);
  const struct {
    const char* road;
    std::function<bool()> run;
    const char* said;
    bool closesIt;  // a whole-file command closes it; a backup copies through SQLite beside it
  } roads[] = {
      {"账套整理", [&] {
         replies_.Push(ui::vbOK);
         return frame::CompactAccount(Frame(), Command());
       }, "账套整理成功！", true},
      {"账套恢复", [&] {
         replies_.PushFile(pib);
         replies_.PushFile(AccountSet());
         replies_.Push(ui::vbOK);
         frame_test::OnNextModal<frame::FrmLogin>([](frame::FrmLogin& login) { login.BtnCancel->click(); });
         return frame::RestoreAccount(Frame(), Command(), {});
       }, "恢复成功！", true},
      {"账套备份", [&] {
         replies_.PushFile(Folder().filePath(QStringLiteral("again.PIB")));
         replies_.Push(ui::vbOK);
         return frame::BackUpAcc(Frame(), Command(), QDate(2016, 3, 9));
       }, "备份成功！", false},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    const auto left = data::OpenConnection(Frame().ConStr);
    left->Execute(QStringLiteral("SELECT * FROM 账套设置"));
    ASSERT_GT(test_support::DescriptorsOn(AccountSet()), mainWindow);
    EXPECT_TRUE(road.run());
    EXPECT_EQ(replies_.LastRequest().prompt, QString::fromUtf8(road.said));
    EXPECT_NO_THROW(Command().Execute(QStringLiteral("SELECT * FROM 账套设置")));
    EXPECT_EQ(left->State() == data::adStateOpen, !road.closesIt);
    if (road.closesIt) {
      EXPECT_EQ(test_support::DescriptorsOn(AccountSet()), mainWindow) << "the main window's alone";
    }
    left->Close();
  }
}

// What the program itself still holds is named as the program's, never as another program's.
TEST_F(AccountMaintenanceTest, ASetThisProgramHoldsIsNeverSaidToBeInAnotherProgram) {
  EXPECT_EQ(frame::AccountSetInUseText(AccountSet()), QStringLiteral("账套“%1”仍被本程序的其他窗口使用，请先关闭这些窗口。").arg(AccountSet()));
  const QString other = Folder().filePath(QStringLiteral("别的.P16"));
  EXPECT_TRUE(frame::AccountSetInUseText(other).contains(QStringLiteral("其他程序")));
}

TEST_F(AccountMaintenanceTest, CompactionKeepsEveryRowAndLeavesNoTemporaryFile) {
  for (int i = 0; i < 200; ++i)
    Exec(AccountSet(), QStringLiteral("INSERT INTO 票据种类表(票据种类,排序) VALUES ('夹%1',%1)").arg(i + 10));
  Exec(AccountSet(), QStringLiteral("DELETE * FROM 票据种类表 WHERE 排序 > 100"));
  // A TEMP.P16 in the current folder is some other file of the user's: compaction leaves it be.
  const StrayFiles stray({Folder().filePath(QStringLiteral("TEMP.P16")), Folder().filePath(QStringLiteral("temp.p16"))});
  const QStringList entries = Entries(Folder());
  const QString before = Dump(AccountSet());
  replies_.Push(ui::vbOK);
  EXPECT_TRUE(frame::CompactAccount(Frame(), Command()));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("账套整理成功！"));
  EXPECT_EQ(Dump(AccountSet()), before);
  EXPECT_EQ(stray.Lost(), QStringList());
  EXPECT_EQ(Entries(Folder()), entries);  // no work file left behind
  EXPECT_EQ(frame::AccountSetProblem(AccountSet()), QString());
  EXPECT_NO_THROW(Command().Execute(QStringLiteral("SELECT * FROM 账套设置")));
}

// An account set may itself be named TEMP.P16 and lie in the current folder: it is compacted like
// any other, and is there afterwards with every row.
TEST_F(AccountMaintenanceTest, ASetNamedTempP16InTheCurrentFolderIsCompactedNotDeleted) {
  MDIFrm::Destroy();
  const QString set = Folder().filePath(QStringLiteral("TEMP.P16"));
  frame::CopyAccountSet(AccountSet(), set);
  ASSERT_TRUE(frame::WriteLoginIni(QStringLiteral("TEMP.P16")));
  frame::FrmLogin::ResetRunState();
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_EQ(Frame().CnDataSource, set);
  const QString before = Dump(set);
  replies_.Push(ui::vbOK);
  EXPECT_TRUE(frame::CompactAccount(Frame(), Command()));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("账套整理成功！"));
  ASSERT_TRUE(QFileInfo::exists(set));
  EXPECT_EQ(frame::AccountSetProblem(set), QString());
  EXPECT_EQ(Dump(set), before);
  EXPECT_NO_THROW(Command().Execute(QStringLiteral("SELECT * FROM 账套设置")));
}

// Another program has an account set open while this one would rewrite it: the work is refused
// with the reason, and what that program writes afterwards lands in the set (a file moved from
// under it would take its rows with it).
TEST_F(AccountMaintenanceTest, RewritingASetAnotherProgramHasOpenIsRefusedAndItsLaterRowsStay) {
  const QString pib = Backup(QStringLiteral("b.PIB"));
  const QString elsewhere = Folder().filePath(QStringLiteral("别处.P16"));
  frame::CopyAccountSet(AccountSet(), elsewhere);
  struct Case {
    const char* what;
    QString set;
    std::function<bool()> rewrite;
    QString refusal;
  };
  const auto restoreOver = [&](const QString& target) {
    return [&, target] {
      replies_.PushFile(pib);
      replies_.PushFile(target);
      replies_.Push(ui::vbOK);
      // A restore that goes through ends in the login window: leave it.
      QTimer::singleShot(0, [] {
        if (auto* login = dynamic_cast<frame::FrmLogin*>(QApplication::activeModalWidget())) login->BtnCancel->click();
      });
      return frame::RestoreAccount(Frame(), Command(), {});
    };
  };
  const Case cases[] = {
      {"账套整理 of the open set", AccountSet(),
       [&] {
         replies_.Push(ui::vbOK);
         return frame::CompactAccount(Frame(), Command());
       },
       QStringLiteral("账套整理失败：账套“%1”正被其他程序使用，请先在其他程序中关闭它。").arg(AccountSet())},
      {"账套恢复 over the open set", AccountSet(), restoreOver(AccountSet()),
       QStringLiteral("账套恢复失败：账套“%1”正被其他程序使用，请先在其他程序中关闭它。").arg(AccountSet())},
      {"账套恢复 over another set", elsewhere, restoreOver(elsewhere),
       QStringLiteral("账套恢复失败：账套“%1”正被其他程序使用，请先在其他程序中关闭它。").arg(elsewhere)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::ProgramHoldingTheFile other(c.set);
    ASSERT_TRUE(other.Ready());
    EXPECT_FALSE(c.rewrite());
    EXPECT_EQ(replies_.LastRequest().prompt, c.refusal);
    const QString company = QStringLiteral("别处改的单位 ") + QString::fromUtf8(c.what);
    ASSERT_EQ(other.Finish({QStringLiteral("UPDATE 账套设置 SET 单位名称='%1'").arg(company)}), QString());
    EXPECT_EQ(Scalar(c.set, QStringLiteral("SELECT 单位名称 FROM 账套设置")).toString(), company);
    EXPECT_EQ(frame::AccountSetProblem(c.set), QString());
    EXPECT_NO_THROW(Command().Execute(QStringLiteral("SELECT * FROM 账套设置")));  // connected again
  }
}

// An account set chosen as the backup to write or to restore from is refused before it is opened;
// so are the -wal and -shm beside the open set, which a reader's closing would drop the locks of.
TEST_F(AccountMaintenanceTest, AnAccountSetIsNeitherWrittenNorReadAsABackup) {
  const QString before = Dump(AccountSet());
  const test_support::JournalFiles journal(AccountSet());
  ASSERT_TRUE(journal.Present());
  for (const QString& file : {AccountSet(), AccountSet() + QStringLiteral("-wal"), AccountSet() + QStringLiteral("-shm")}) {
    SCOPED_TRACE(file.toStdString());
    const QString refusal = QStringLiteral("“%1”是账套文件，不能用作备份文件，请另选文件！").arg(file);
    replies_.PushFile(file);
    replies_.Push(ui::vbOK);
    EXPECT_FALSE(frame::BackUpAcc(Frame(), Command(), QDate(2016, 3, 8)));
    EXPECT_EQ(replies_.LastRequest().prompt, refusal);
    replies_.PushFile(file);
    replies_.Push(ui::vbOK);
    EXPECT_FALSE(frame::RestoreAccount(Frame(), Command(), {}));
    EXPECT_EQ(replies_.LastRequest().prompt, refusal);
    EXPECT_TRUE(test_support::HoldsSetLocks(AccountSet()));
  }
  EXPECT_EQ(Dump(AccountSet()), before);
  EXPECT_TRUE(journal.Unchanged());
  EXPECT_NO_THROW(Command().Execute(QStringLiteral("SELECT * FROM 账套设置")));
}

// A hard link of the open set is the open set: restoring onto it waits for the other windows to
// close, as restoring onto the set's own name does, and then replaces the set.
TEST_F(AccountMaintenanceTest, RestoringOntoAHardLinkOfTheOpenSetIsRestoringOntoTheSet) {
  const QString pib = Backup(QStringLiteral("b.PIB"));
  Exec(AccountSet(), QStringLiteral("INSERT INTO 票据种类表(票据种类,排序) VALUES ('后来的',2)"));
  const QString link = Folder().filePath(QStringLiteral("硬链接.P16"));
  ASSERT_EQ(::link(QFile::encodeName(AccountSet()).constData(), QFile::encodeName(link).constData()), 0);

  QMdiSubWindow* other = Frame().AddChild(new QWidget);
  replies_.PushFile(pib);
  replies_.PushFile(link);
  replies_.Push(ui::vbOK);
  EXPECT_FALSE(frame::RestoreAccount(Frame(), Command(), {}));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("请先关闭其他窗口，再恢复到当前账套！"));
  EXPECT_EQ(Count(AccountSet(), QStringLiteral("票据种类表")), folders_ + 1);

  delete other;
  replies_.PushFile(pib);
  replies_.PushFile(link);
  replies_.Push(ui::vbOK);
  frame_test::OnNextModal<frame::FrmLogin>([](frame::FrmLogin& login) { login.BtnCancel->click(); });
  EXPECT_TRUE(frame::RestoreAccount(Frame(), Command(), {}));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("恢复成功！"));
  EXPECT_EQ(Count(AccountSet(), QStringLiteral("票据种类表")), folders_);
  EXPECT_FALSE(QFile::exists(link + QStringLiteral("-wal")));
  EXPECT_NO_THROW(Command().Execute(QStringLiteral("SELECT * FROM 账套设置")));
}

TEST_F(AccountMaintenanceTest, ABackupNeedsItsRightAndACancelledDialogChangesNothing) {
  replies_.PushCancel();
  EXPECT_FALSE(frame::BackUpAcc(Frame(), Command(), QDate(2016, 3, 9)));
  Exec(AccountSet(), QStringLiteral("UPDATE 系统登录表 SET 账套备份=0"));
  replies_.Push(ui::vbOK);
  EXPECT_FALSE(frame::BackUpAcc(Frame(), Command(), QDate(2016, 3, 9)));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("用户\"系统管理员\"没有\"账套备份\"权限！"));
  EXPECT_EQ(LastBackupDate(AccountSet()), QStringLiteral("2016-03-08"));
}

TEST_F(AccountMaintenanceTest, TheReminderCountsDaysFromTheDueDate) {
  struct Case {
    int remind;
    const char* last;
    int period;
    QDate today;
    int days;
  } cases[] = {
      {-1, "2016-05-01", 7, QDate(2016, 5, 8), 0},   // the due date itself
      {-1, "2016-05-01", 7, QDate(2016, 5, 9), 2},   // the day after
      {-1, "2016-05-01", 7, QDate(2016, 5, 10), 3},
      {0, "2016-05-01", 7, QDate(2017, 1, 1), 0},    // reminder off
      {-1, "2016-05-01", 0, QDate(2016, 5, 2), 2},
  };
  for (const Case& c : cases) {
    Exec(AccountSet(), QStringLiteral("UPDATE 账套设置 SET 退出提醒备份=%1, 最后备份日期=#%2#, 备份周期=%3")
                           .arg(c.remind)
                           .arg(QString::fromLatin1(c.last))
                           .arg(c.period));
    EXPECT_EQ(frame::OverdueBackupDays(Command(), c.today), c.days) << c.last << " " << c.today.toString().toStdString();
  }
  Exec(AccountSet(), QStringLiteral("UPDATE 账套设置 SET 退出提醒备份=-1, 最后备份日期=Null"));
  EXPECT_EQ(frame::OverdueBackupDays(Command(), QDate(2030, 1, 1)), 0);
}

TEST_F(AccountMaintenanceTest, ClosingTheFrameRemindsThenAsksAndCancelKeepsTheProgram) {
  Exec(AccountSet(), QStringLiteral("UPDATE 账套设置 SET 退出提醒备份=-1, 最后备份日期=#2016-01-01#, 备份周期=7"));
  replies_.Push(ui::vbNo);
  replies_.Push(ui::vbCancel);
  EXPECT_FALSE(Frame().close());
  ASSERT_GE(replies_.Requests().size(), 2);
  EXPECT_TRUE(replies_.Requests()[0].prompt.startsWith(QStringLiteral("您已超过")));
  EXPECT_TRUE(replies_.Requests()[0].prompt.endsWith(QStringLiteral("天未备份，是否现在备份？")));
  EXPECT_EQ(replies_.Requests()[1].prompt, QStringLiteral("确定退出") + ui::ProgramTitle() + QStringLiteral("吗？"));
  EXPECT_TRUE(Frame().isVisible());
  EXPECT_TRUE(Frame().MainWindow()->isVisible());

  // Yes runs the backup (cancelled here), and OK ends the program.
  replies_.Push(ui::vbYes);
  replies_.PushCancel();
  replies_.Push(ui::vbOK);
  EXPECT_TRUE(Frame().close());
  EXPECT_EQ(replies_.Requests()[3].title, QStringLiteral("账套备份"));
  EXPECT_FALSE(Frame().isVisible());
}

}  // namespace
