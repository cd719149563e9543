// The commands that put an account set in place (账套恢复 and 新建账套), onto a name where a crash
// left a log behind: what the command says it made is what opens afterwards, never the log's
// rows; and a set another program has open is not replaced.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "frame/account_file_copy.h"
#include "frame/account_maintenance.h"
#include "frame/main_window_stand_in.h"
#include "frame/new_account_window.h"
#include "platform/data/work_folder.h"
#include "frame_test_support.h"
#include "platform/ui/month_box.h"
#include "support/leftover_logs.h"
#include "support/other_program.h"
#include "support/typed_text.h"

namespace {

using frame::MDIFrm;
using frame_test::Count;
using frame_test::Exec;
using frame_test::Scalar;
using test_support::Leftover;

enum class Road { Restore, NewSet };

const char* RoadName(Road road) { return road == Road::Restore ? "账套恢复" : "新建账套"; }

class PlacingRoadTest : public frame_test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    Exec(AccountSet(), QStringLiteral("INSERT INTO 票据种类表(票据种类,排序) VALUES ('BACKEDUP',1)"));
    company_ = Scalar(AccountSet(), QStringLiteral("SELECT 单位名称 FROM 账套设置")).toString();
    ASSERT_NO_FATAL_FAILURE(LogIn());
    target_ = Folder().filePath(QStringLiteral("公司.P16"));
  }
  data::Command& Command() {
    return dynamic_cast<frame::MainWindowStandIn*>(MDIFrm::Instance().MainWindow())->Command();
  }
  QString Backup() {
    const QString pib = Folder().filePath(QStringLiteral("上周.PIB"));
    replies_.PushFile(pib);
    replies_.Push(ui::vbOK);
    EXPECT_TRUE(frame::BackUpAcc(MDIFrm::Instance(), Command(), QDate(2016, 3, 8)));
    return pib;
  }
  // Restores `pib` onto target_ and leaves the login window that follows; what the last message said.
  QString Restore(const QString& pib) {
    replies_.PushFile(pib);
    replies_.PushFile(target_);
    replies_.Push(ui::vbOK);
    QTimer::singleShot(0, [] {
      if (auto* login = dynamic_cast<frame::FrmLogin*>(QApplication::activeModalWidget())) login->BtnCancel->click();
    });
    frame::RestoreAccount(MDIFrm::Instance(), Command(), {});
    return replies_.LastRequest().prompt;
  }
  // Makes a new set named 新公司 at target_; whether the window closed as done. `refused`: a
  // message is awaited.
  bool MakeNewSet(bool refused = false) {
    frame::Frm系统管理_新建账套 window;
    frame_test::ShowActive(window);
    frame_test::TypeInto(window.CompanyName, QStringLiteral("新公司"));
    test_support::TypeOver(window.DateTimePicker1, QStringLiteral("2017年04月"));
    replies_.PushFile(target_);
    if (refused) replies_.Push(ui::vbOK);
    window.OkClicked();
    return window.ResultDlg;
  }
  QString company_;
  QString target_;
};

class LeftoverLogTest : public PlacingRoadTest, public ::testing::WithParamInterface<std::tuple<Road, Leftover>> {};

// After a crash the office removed a 公司.P16 that would not open and puts a set under that name:
// the set that then opens (as a login opens it) holds what the command put there, and nothing of
// the log the crash left.
TEST_P(LeftoverLogTest, TheSetThatOpensIsTheOneThatWasPut) {
  const auto [road, leftover] = GetParam();
  const QString pib = road == Road::Restore ? Backup() : QString();
  const QString earlier = Folder().filePath(QStringLiteral("earlier.P16"));
  frame::CopyAccountSet(AccountSet(), earlier);
  ASSERT_EQ(test_support::LeaveLeftover(leftover, target_, earlier,
                                        {QStringLiteral("UPDATE 账套设置 SET 单位名称='STALECO'"),
                                         QStringLiteral("INSERT INTO 票据种类表(票据种类,排序) VALUES ('STALEBILL',9)")}),
            QString());
  ASSERT_TRUE(test_support::LeftoverRemains(target_));

  if (road == Road::Restore) {
    EXPECT_EQ(Restore(pib), QStringLiteral("恢复成功！"));
  } else {
    EXPECT_TRUE(MakeNewSet());
  }
  EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT 单位名称 FROM 账套设置")).toString(),
            road == Road::Restore ? company_ : QStringLiteral("新公司"));
  EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT count(*) FROM 票据种类表 WHERE 票据种类='STALEBILL'")).toLong(), 0);
  if (road == Road::Restore) {
    EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT count(*) FROM 票据种类表 WHERE 票据种类='BACKEDUP'")).toLong(), 1);
  }
  EXPECT_EQ(frame::AccountSetProblem(target_), QString());
}

INSTANTIATE_TEST_SUITE_P(Roads, LeftoverLogTest,
                         ::testing::Combine(::testing::Values(Road::Restore, Road::NewSet),
                                            ::testing::ValuesIn(test_support::kLeftovers)),
                         [](const auto& info) {
                           const Road road = std::get<0>(info.param);
                           const Leftover leftover = std::get<1>(info.param);
                           return std::string(road == Road::Restore ? "Restore" : "NewSet") +
                                  (leftover == Leftover::SameSetLog         ? "_SameSetLog"
                                   : leftover == Leftover::OtherDatabaseLog ? "_OtherDatabaseLog"
                                                                            : "_Journal");
                         });

// A set another program has open under the name is not replaced by either road, and what that
// program writes afterwards stays in it.
TEST_F(PlacingRoadTest, ATargetAnotherProgramHoldsIsRefusedOnEveryRoad) {
  const QString pib = Backup();
  for (const Road road : {Road::Restore, Road::NewSet}) {
    SCOPED_TRACE(RoadName(road));
    QFile::remove(target_);
    frame::CopyAccountSet(AccountSet(), target_);
    test_support::ProgramHoldingTheFile other(target_);
    ASSERT_TRUE(other.Ready());
    if (road == Road::Restore) {
      EXPECT_EQ(Restore(pib), QStringLiteral("账套恢复失败：账套“%1”正被其他程序使用，请先在其他程序中关闭它。").arg(target_));
    } else {
      EXPECT_FALSE(MakeNewSet(true));
      EXPECT_EQ(replies_.LastRequest().prompt,
                QStringLiteral("新建账套失败：账套“%1”正被其他程序使用，请先在其他程序中关闭它。").arg(target_));
    }
    ASSERT_EQ(other.Finish({QStringLiteral("UPDATE 账套设置 SET 单位名称='别处'")}), QString());
    EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT 单位名称 FROM 账套设置")).toString(), QStringLiteral("别处"));
  }
}

// Another program has connected to the set and read nothing yet, which shows in no lock: the
// restore goes into the file it has open, so its next write lands in the restored set.
TEST_F(PlacingRoadTest, ARestoreOntoASetAnotherProgramOpenedButHasNotReadIsTheSetItWritesTo) {
  const QString pib = Backup();
  frame::CopyAccountSet(AccountSet(), target_);
  Exec(target_, QStringLiteral("DELETE FROM 票据种类表 WHERE 票据种类='BACKEDUP'"));
  test_support::ProgramHoldingTheFile other(target_, false);
  ASSERT_TRUE(other.Ready());
  EXPECT_EQ(Restore(pib), QStringLiteral("恢复成功！"));
  ASSERT_EQ(other.Finish({QStringLiteral("UPDATE 账套设置 SET 单位名称='别处'")}), QString());
  EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT COUNT(*) FROM 票据种类表 WHERE 票据种类='BACKEDUP'")).toLong(), 1)
      << "the restored set";
  EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT 单位名称 FROM 账套设置")).toString(), QStringLiteral("别处"));
}

// A restore killed half-way left its work folder beside the sets: the next restore clears the
// copy it was making, names the original it kept, and leaves that original where it lies.
TEST_F(PlacingRoadTest, TheNextRestoreClearsWhatAStoppedOneLeftAndNamesTheOriginalItKeeps) {
  const QString pib = Backup();
  const QDir left(Folder().filePath(QStringLiteral(".vd-work-Ab12Cd")));
  ASSERT_TRUE(Folder().mkdir(left.dirName()));
  for (const char* name : {"original.P16", "restored.P16", "copy.db"}) {
    QFile file(left.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(name);
  }
  replies_.PushFile(pib);
  replies_.PushFile(target_);
  replies_.Push(ui::vbOK);
  replies_.Push(ui::vbOK);
  QTimer::singleShot(0, [] {
    if (auto* login = dynamic_cast<frame::FrmLogin*>(QApplication::activeModalWidget())) login->BtnCancel->click();
  });
  const qsizetype asked = replies_.Requests().size();
  EXPECT_TRUE(frame::RestoreAccount(MDIFrm::Instance(), Command(), {}));
  ASSERT_GE(replies_.Requests().size(), asked + 4);
  EXPECT_EQ(replies_.Requests()[asked + 2].prompt,
            QStringLiteral("上次未完成的账套操作留下了原来的账套文件，已保留在：\n%1\n请查看后自行移走或删除。")
                .arg(QDir::toNativeSeparators(left.filePath(QStringLiteral("original.P16")))));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("恢复成功！"));
  EXPECT_EQ(left.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("original.P16")});
}

// A restore stopped after it moved the original aside: the original is named with the set it
// belongs to, where it lies and how to put it back, once in this run of the program.
TEST_F(PlacingRoadTest, AKeptOriginalIsNamedWithItsSetOncePerStart) {
  QString kept;
  {
    data::WorkFolder work(target_);
    kept = work.File(QString::fromLatin1(data::kKeptOriginalName));
    ASSERT_TRUE(QFile::copy(AccountSet(), kept));
    work.Keep();
  }
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  frame::ClearLeftWork(Folder().path());
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].prompt,
            QStringLiteral("上次未完成的账套操作留下了账套“%1”原来的文件，已保留在：\n%2\n"
                           "如要用它放回该账套：先退出本程序，再把它（连同旁边同名的 -wal、-shm 文件，如有）移到文件夹“%3”，"
                           "改名为“公司.P16”，替换那里的文件。不再需要时，可自行删除。")
                .arg(QDir::toNativeSeparators(target_), QDir::toNativeSeparators(kept),
                     QDir::toNativeSeparators(Folder().path())));
  EXPECT_TRUE(QFile::exists(kept));
  frame::ClearLeftWork(Folder().path());
  EXPECT_EQ(replies.Requests().size(), 1) << "named once in a run of the program";
  EXPECT_TRUE(QFile::exists(kept));
}

}  // namespace
