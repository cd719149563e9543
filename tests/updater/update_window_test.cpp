// FrmUpdate offscreen against a real server on 127.0.0.1: the offer, the closing question, the
// download with its progress, the replacement and the start of the new program, and every
// hostile answer, after which the installed program must be byte-identical.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QLabel>
#include <QStringEncoder>
#include <QTest>

#include "platform/ui/scripted_replies.h"
#include "updater/update_window.h"
#include "updater_fixture.h"

namespace {

using net_test::Reply;
using net_test::WaitUntil;
using updater::FrmUpdate;
using updater_test::NewProgram;
using updater_test::ProgramFolder;
using updater_test::VersionText;

const QString kVersionPath = QStringLiteral("/updatesoft/Vantrel/LastUpdate2016.txt");
const QString kProgramPath = QStringLiteral("/updatesoft/Vantrel/VantrelDesk.exe");
const QString kQuestion = QStringLiteral("VantrelUpdate必须关闭正在运行的Vantrel软件，是否继续？");
const QDateTime kOlder(QDate(2016, 5, 19), QTime(9, 0));

Reply Body(const QByteArray& body) {
  Reply reply;
  reply.body = body;
  return reply;
}

class UpdateWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Install(kOlder);
    installed_ = folder_.Installed();
    folder_.Server().Route(kVersionPath, Body(VersionText(QStringLiteral("2016-05-20"),
                                                          {QStringLiteral("修正打印偏移"), QStringLiteral("新增发票模板")})));
    folder_.Server().Route(kProgramPath, Body(NewProgram()));
    window_.Limits.silenceMs = 1500;
    window_.CloseGraceMs = 2000;
  }
  // Shows the window and waits until the offer stands (or the window has closed).
  bool Offered() {
    window_.show();
    return WaitUntil([&] { return window_.BtnOK->isEnabled() || !window_.isVisible(); }) && window_.BtnOK->isEnabled();
  }
  bool Closed(int ms = 10000) {
    return WaitUntil([&] { return !window_.isVisible(); }, ms);
  }
  QStringList Prompts() const {
    QStringList prompts;
    for (const ui::DialogRequest& request : replies_.Requests()) prompts << request.prompt;
    return prompts;
  }
  // 开始升级 with no VantrelDesk running: the new program is put in place with no question asked.
  void UpdatesWithoutAQuestion() {
    ASSERT_TRUE(Offered());
    replies_.Push(ui::vbOK);
    QTest::mouseClick(window_.BtnOK, Qt::LeftButton);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("下载完成！")});
    EXPECT_EQ(folder_.Installed(), NewProgram());
  }
  bool Untouched() const {
    return folder_.Installed() == installed_ && !QFile::exists(folder_.Path(QStringLiteral("TavrixVantrel_Tmp"))) &&
           !QFile::exists(folder_.Path(QStringLiteral("VantrelDesk.started")));
  }

  ProgramFolder folder_;
  QByteArray installed_;
  ui::ScriptedReplies replies_;
  FrmUpdate window_;
};

TEST_F(UpdateWindowTest, AnOlderProgramIsOfferedTheUpdateWithItsNotes) {
  ASSERT_TRUE(Offered());
  EXPECT_EQ(window_.LblV->text(), QStringLiteral("最新版本：V2016.6.1"));
  EXPECT_EQ(window_.LblDate->text(), QStringLiteral("更新日期：2016-05-20"));
  ASSERT_EQ(window_.ListBox1->count(), 2);
  EXPECT_EQ(window_.ListBox1->item(0)->text(), QStringLiteral("修正打印偏移"));
  EXPECT_EQ(window_.ListBox1->item(1)->text(), QStringLiteral("新增发票模板"));
  EXPECT_FALSE(QFile::exists(folder_.Path(QStringLiteral("LastUpdateMsg.txt"))));
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("VantrelUpdate"));
}

TEST_F(UpdateWindowTest, YesEndsTheRunningProgramThenReplacesAndStartsTheNewOne) {
  QProcess& running = folder_.StartStandIn();
  ASSERT_TRUE(Offered());
  replies_.Push(ui::vbYes);
  replies_.Push(ui::vbOK);  // 下载完成！
  QTest::mouseClick(window_.BtnOK, Qt::LeftButton);
  ASSERT_TRUE(Closed());
  EXPECT_EQ(Prompts(), (QStringList{kQuestion, QStringLiteral("下载完成！")}));
  EXPECT_TRUE(WaitUntil([&] { return running.state() == QProcess::NotRunning; }, 3000));
  EXPECT_EQ(window_.Lbl_Pro->text(), QStringLiteral("100%"));
  EXPECT_EQ(window_.Lbl_Detail->text(), QStringLiteral("完成进度 2/ 2 KB"));
  EXPECT_EQ(window_.ProgressBar1->value(), window_.ProgressBar1->maximum());
  EXPECT_EQ(folder_.Installed(), NewProgram());
  EXPECT_FALSE(QFile::exists(folder_.Path(QStringLiteral("TavrixVantrel_Tmp"))));
  EXPECT_TRUE(WaitUntil([&] { return QFile::exists(folder_.Path(QStringLiteral("VantrelDesk.started"))); }, 5000))
      << "the new program was started";
}

TEST_F(UpdateWindowTest, NoLeavesTheProgramRunningAndDownloadsNothing) {
  QProcess& running = folder_.StartStandIn();
  ASSERT_TRUE(Offered());
  replies_.Push(ui::vbNo);
  QTest::mouseClick(window_.BtnOK, Qt::LeftButton);
  ASSERT_TRUE(Closed());
  EXPECT_TRUE(window_.Cancelled());
  EXPECT_EQ(Prompts(), QStringList{kQuestion});
  EXPECT_EQ(running.state(), QProcess::Running);
  EXPECT_EQ(folder_.Server().Requests(), QStringList{kVersionPath});
  EXPECT_TRUE(Untouched());
}

TEST_F(UpdateWindowTest, WithoutARunningProgramTheDownloadStartsWithoutAQuestion) {
  UpdatesWithoutAQuestion();
}

TEST_F(UpdateWindowTest, AProgramWithoutContentLengthIsReadToTheEndOfItsBody) {
  Reply reply = Body(NewProgram());
  reply.length = Reply::Length::Missing;
  folder_.Server().Route(kProgramPath, reply);
  UpdatesWithoutAQuestion();
}

TEST_F(UpdateWindowTest, ACurrentProgramIsNotOffered) {
  // Modified during the release day itself: later than the date, which is midnight.
  folder_.Install(QDateTime(QDate(2016, 5, 20), QTime(10, 0)));
  installed_ = folder_.Installed();
  replies_.Push(ui::vbOK);
  EXPECT_FALSE(Offered());
  EXPECT_TRUE(Closed());
  EXPECT_EQ(Prompts(), QStringList{QStringLiteral("已是最新版本，无需更新！")});
  EXPECT_TRUE(Untouched());
}

TEST_F(UpdateWindowTest, TheServersLinesAreShownAsTextNotMarkup) {
  QStringEncoder encode("GB18030");
  folder_.Server().Route(kVersionPath, Body(encode(QStringLiteral("<b>V2016</b><img src='file:///etc/x.png'>\r\n"
                                                                  "更新日期：2016-05-20\r\n<i>注</i>\r\n"))));
  ASSERT_TRUE(Offered());
  EXPECT_EQ(window_.LblV->textFormat(), Qt::PlainText);
  EXPECT_EQ(window_.LblDate->textFormat(), Qt::PlainText);
  EXPECT_EQ(window_.LblV->text(), QStringLiteral("<b>V2016</b><img src='file:///etc/x.png'>"));
  EXPECT_EQ(window_.ListBox1->item(0)->text(), QStringLiteral("<i>注</i>"));
}

TEST_F(UpdateWindowTest, TwoLinesOfferTheUpdateWithoutNotes) {
  folder_.Server().Route(kVersionPath, Body(VersionText(QStringLiteral("2016-05-20"))));
  ASSERT_TRUE(Offered());
  EXPECT_EQ(window_.ListBox1->count(), 0);
}

TEST_F(UpdateWindowTest, AMissingProgramIsReported) {
  QFile::remove(folder_.Path(QStringLiteral("VantrelDesk")));
  replies_.Push(ui::vbOK);
  EXPECT_FALSE(Offered());
  EXPECT_EQ(Prompts(), QStringList{QStringLiteral("找不到TavrixVantrel主程序")});
  EXPECT_FALSE(QFile::exists(folder_.Path(QStringLiteral("VantrelDesk"))));
}

// A version text that does not come, or is none, is reported; the window stays with the update
// not offered, and the user leaves with 取消.
TEST_F(UpdateWindowTest, AVersionTextThatFailsIsReportedAndNothingOffered) {
  struct Case {
    const char* what;
    Reply reply;
    QString message;
  };
  Reply notFound = Body("<html>Not Found</html>");
  notFound.status = 404;
  Reply silent;
  silent.silent = true;
  const Case cases[] = {
      {"404", notFound, QStringLiteral("服务器返回错误（HTTP 404）")},
      {"an error page", Body("<html><body>Bad Gateway</body></html>"), QStringLiteral("无法识别服务器上的版本信息，请稍后再试。")},
      {"no answer", silent, QStringLiteral("网络连接错误：服务器没有应答")},
  };
  for (const Case& c : cases) {
    folder_.Server().Route(kVersionPath, c.reply);
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    FrmUpdate window;
    window.Limits.silenceMs = 1000;
    window.show();
    EXPECT_TRUE(WaitUntil([&] { return replies.Remaining() == 0; })) << c.what;
    ASSERT_EQ(replies.Requests().size(), 1) << c.what;
    EXPECT_EQ(replies.Requests()[0].prompt, c.message) << c.what;
    EXPECT_FALSE(window.BtnOK->isEnabled()) << c.what;
    EXPECT_TRUE(window.isVisible()) << c.what;
    QTest::mouseClick(window.BtnCancel, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible()) << c.what;
    EXPECT_TRUE(Untouched()) << c.what;
  }
}

TEST_F(UpdateWindowTest, HostileProgramDownloadsLeaveTheInstalledProgramByteIdentical) {
  struct Case {
    const char* what;
    Reply reply;
    QString message;  // the start of it
  };
  Reply html = Body("<html><body><h1>Service Unavailable</h1></body></html>");
  Reply truncated = Body(NewProgram());
  truncated.closeAfter = 1500;
  Reply cutWithoutLength = Body(NewProgram());
  cutWithoutLength.length = Reply::Length::Missing;
  cutWithoutLength.closeAfter = 400;
  Reply notFound = Body("<html>Not Found</html>");
  notFound.status = 404;
  Reply silent;
  silent.silent = true;
  const Case cases[] = {
      {"an HTML error page as the program", html, QStringLiteral("下载的文件不是本机可以运行的程序（可能是服务器的错误页面）")},
      {"a truncated body", truncated, QStringLiteral("下载不完整：收到1500字节，应为3000字节")},
      {"no Content-Length and a body cut short", cutWithoutLength, QStringLiteral("下载的文件不是本机可以运行的程序（文件不完整）")},
      {"a 404", notFound, QStringLiteral("服务器返回错误（HTTP 404）")},
      {"a server that never answers", silent, QStringLiteral("网络连接错误：服务器没有应答")},
  };
  for (const Case& c : cases) {
    folder_.Server().Route(kProgramPath, c.reply);
    ui::ScriptedReplies replies;
    FrmUpdate window;
    window.Limits.silenceMs = 1000;
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.BtnOK->isEnabled(); })) << c.what;
    replies.Push(ui::vbOK);
    QTest::mouseClick(window.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return !window.isVisible(); })) << c.what;
    ASSERT_EQ(replies.Requests().size(), 1) << c.what;
    EXPECT_TRUE(replies.Requests()[0].prompt.startsWith(c.message)) << c.what << ": " << replies.Requests()[0].prompt.toStdString();
    EXPECT_TRUE(replies.Requests()[0].prompt.endsWith(QStringLiteral("主程序没有改变。"))) << c.what;
    EXPECT_TRUE(Untouched()) << c.what;
  }
}

TEST_F(UpdateWindowTest, CancelDuringTheDownloadDeletesItAndChangesNothing) {
  Reply stalling = Body(NewProgram());
  stalling.stallAfter = 1024;
  folder_.Server().Route(kProgramPath, stalling);
  window_.Limits.silenceMs = 20000;
  ASSERT_TRUE(Offered());
  QTest::mouseClick(window_.BtnOK, Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return window_.Lbl_Detail->text() == QStringLiteral("完成进度 1/ 2 KB"); }));
  EXPECT_EQ(window_.Lbl_Pro->text(), QStringLiteral("34%"));
  EXPECT_TRUE(QFile::exists(folder_.Path(QStringLiteral("TavrixVantrel_Tmp"))));
  replies_.Push(ui::vbOK);
  QTest::mouseClick(window_.BtnCancel, Qt::LeftButton);
  ASSERT_TRUE(Closed(3000));
  EXPECT_EQ(Prompts(), QStringList{QStringLiteral("下载中止！")});
  EXPECT_TRUE(Untouched());
}

}  // namespace
