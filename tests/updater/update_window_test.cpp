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
#include <QScreen>
#include <QTest>

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <csignal>

#include "platform/ui/scripted_replies.h"
#include "updater/update_window.h"
#include "updater_fixture.h"

namespace {

using net_test::Reply;
using net_test::WaitUntil;
using updater::FrmUpdate;
using updater_test::Downloads;
using updater_test::NewProgram;
using updater_test::ProgramFolder;
using updater_test::Runs;
using updater_test::Sign;
using updater_test::SignWithAnotherKey;
using updater_test::TestPublicKey;
using updater_test::VersionText;

const QString kVersionPath = QStringLiteral("/updatesoft/Vantrel/LastUpdate2016.txt");
const QString kProgramPath = QStringLiteral("/updatesoft/Vantrel/VantrelDesk.exe");
const QString kSignaturePath = QStringLiteral("/updatesoft/Vantrel/VantrelDesk.exe.sig");
const QString kQuestion = QStringLiteral("VantrelUpdate必须关闭正在运行的Vantrel软件，是否继续？");
const QString kNotSigned = QStringLiteral("下载的程序没有通过签名验证");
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
    folder_.Server().Route(kSignaturePath, Body(Sign(NewProgram())));
    window_.Limits.silenceMs = 1500;
    window_.CloseGraceMs = 2000;
    window_.PublicKey = TestPublicKey();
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
  // Starts an update in a window of its own (after the served replies were routed) and checks
  // that it is refused with a message starting with `message`, leaving the program as it was.
  void ExpectRefused(const char* what, int silenceMs, const QString& message) {
    ui::ScriptedReplies replies;
    FrmUpdate window;
    window.Limits.silenceMs = silenceMs;
    window.PublicKey = TestPublicKey();
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.BtnOK->isEnabled(); })) << what;
    replies.Push(ui::vbOK);
    QTest::mouseClick(window.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return !window.isVisible(); })) << what;
    ASSERT_EQ(replies.Requests().size(), 1) << what;
    const QString prompt = replies.Requests()[0].prompt;
    EXPECT_TRUE(prompt.startsWith(message)) << what << ": " << prompt.toStdString();
    EXPECT_TRUE(prompt.endsWith(QStringLiteral("主程序没有改变。"))) << what;
    EXPECT_TRUE(Untouched()) << what;
    EXPECT_TRUE(Runs(folder_.Path(QStringLiteral("VantrelDesk")))) << what;
  }
  bool Untouched() const {
    return folder_.Installed() == installed_ && Downloads(folder_.Folder()).isEmpty() &&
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
  EXPECT_EQ(Downloads(folder_.Folder()), QStringList());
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
    window.PublicKey = TestPublicKey();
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
  Reply cutAfterHeaders = Body(NewProgram());
  cutAfterHeaders.length = Reply::Length::Missing;
  cutAfterHeaders.closeAfter = 2000;
  Reply notFound = Body("<html>Not Found</html>");
  notFound.status = 404;
  Reply silent;
  silent.silent = true;
  const Case cases[] = {
      {"an HTML error page as the program", html, QStringLiteral("下载的文件不是本机可以运行的程序（可能是服务器的错误页面）")},
      {"a truncated body", truncated, QStringLiteral("下载不完整：收到1500字节，应为3000字节")},
      {"no Content-Length and a body cut short", cutWithoutLength, QStringLiteral("下载的文件不是本机可以运行的程序（文件不完整）")},
      {"no Content-Length and a body cut after its headers", cutAfterHeaders, kNotSigned},
      {"a 404", notFound, QStringLiteral("服务器返回错误（HTTP 404）")},
      {"a server that never answers", silent, QStringLiteral("网络连接错误：服务器没有应答")},
  };
  for (const Case& c : cases) {
    folder_.Server().Route(kProgramPath, c.reply);
    ExpectRefused(c.what, 1000, c.message);
  }
}

// Whatever comes, only the program the maker signed is installed; the signature comes from the
// update server even when the program was sent from elsewhere.
TEST_F(UpdateWindowTest, AProgramWhoseSignatureDoesNotVerifyIsRefused) {
  struct Case {
    const char* what;
    Reply program;
    Reply signature;
    QString message;  // the start of it
  };
  net_test::HttpTestServer elsewhere;
  const QByteArray forged = NewProgram(3100);
  elsewhere.Route(kProgramPath, Body(forged));
  Reply redirected;
  redirected.status = 302;
  redirected.location = elsewhere.Url(kProgramPath).toString();
  Reply noSignature = Body("Not Found");
  noSignature.status = 404;
  const Case cases[] = {
      {"no signature beside the program", Body(NewProgram()), noSignature,
       QStringLiteral("无法取得新程序的签名：服务器返回错误（HTTP 404）")},
      {"signed with another key", Body(NewProgram()), Body(SignWithAnotherKey(NewProgram())), kNotSigned},
      {"the signature of another file", Body(forged), Body(Sign(NewProgram())), kNotSigned},
      {"a signature that is no signature", Body(NewProgram()), Body("0123456789"), kNotSigned},
      {"redirected to another host serving another program", redirected, Body(Sign(NewProgram())), kNotSigned},
  };
  for (const Case& c : cases) {
    folder_.Server().Route(kProgramPath, c.program);
    folder_.Server().Route(kSignaturePath, c.signature);
    ExpectRefused(c.what, 3000, c.message);
  }
}

TEST_F(UpdateWindowTest, AProgramSentFromAnotherHostIsInstalledWhenItsSignatureVerifies) {
  net_test::HttpTestServer elsewhere;
  elsewhere.Route(kProgramPath, Body(NewProgram()));
  Reply redirected;
  redirected.status = 302;
  redirected.location = elsewhere.Url(kProgramPath).toString();
  folder_.Server().Route(kProgramPath, redirected);
  UpdatesWithoutAQuestion();
}

// Two updaters of one folder at once (the main window's item clicked twice): each downloads to
// a file of its own, and the program installed is one whole program.
TEST_F(UpdateWindowTest, TwoUpdatesAtOnceLeaveOneWholeProgram) {
  Reply slow = Body(NewProgram());
  slow.dripMs = 1;
  folder_.Server().Route(kProgramPath, slow);
  FrmUpdate second;
  second.PublicKey = TestPublicKey();
  window_.Limits.silenceMs = second.Limits.silenceMs = 20000;
  ASSERT_TRUE(Offered());
  second.show();
  ASSERT_TRUE(WaitUntil([&] { return second.BtnOK->isEnabled(); }));
  replies_.Push(ui::vbOK);
  replies_.Push(ui::vbOK);
  QTest::mouseClick(window_.BtnOK, Qt::LeftButton);
  QTest::mouseClick(second.BtnOK, Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return !window_.isVisible() && !second.isVisible(); }, 30000));
  EXPECT_EQ(Prompts(), (QStringList{QStringLiteral("下载完成！"), QStringLiteral("下载完成！")}));
  EXPECT_EQ(folder_.Installed(), NewProgram());
  EXPECT_TRUE(Runs(folder_.Path(QStringLiteral("VantrelDesk"))));
  EXPECT_EQ(Downloads(folder_.Folder()), QStringList());
}

// 取消, or closing the window, while the version text is still coming only closes the window.
TEST_F(UpdateWindowTest, LeavingWhileTheVersionTextLoadsJustCloses) {
  Reply silent;
  silent.silent = true;
  folder_.Server().Route(kVersionPath, silent);
  for (const bool byButton : {true, false}) {
    ui::ScriptedReplies replies;
    FrmUpdate window;
    window.Limits.silenceMs = 20000;
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return folder_.Server().Requests().size() >= (byButton ? 1 : 2); }));
    if (byButton)
      QTest::mouseClick(window.BtnCancel, Qt::LeftButton);
    else
      window.close();
    EXPECT_FALSE(window.isVisible()) << byButton;
    QTest::qWait(200);  // a message would come from the end of the request
    EXPECT_TRUE(replies.Requests().isEmpty()) << byButton;
    EXPECT_TRUE(Untouched()) << byButton;
  }
}

// However long the server's version line, the window stays on the screen with both buttons.
TEST_F(UpdateWindowTest, ALongVersionLineIsCutAndTheWindowStaysOnTheScreen) {
  for (const int length : {104, 200000}) {
    const QString line = QStringLiteral("最新版本：") + QString(length - 5, QLatin1Char('V'));
    QStringEncoder encode("GB18030");
    folder_.Server().Route(kVersionPath, Body(encode(line + QStringLiteral("\r\n更新日期：2016-05-20\r\n修正打印偏移\r\n"))));
    FrmUpdate window;
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.BtnOK->isEnabled(); })) << length;
    QTest::qWait(50);
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_LE(window.width(), screen.width()) << length;
    for (QWidget* button : {static_cast<QWidget*>(window.BtnOK), static_cast<QWidget*>(window.BtnCancel)})
      EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()))) << length;
    EXPECT_TRUE(window.LblV->text().startsWith(QStringLiteral("最新版本：VVV"))) << length;
    EXPECT_TRUE(window.LblV->text().endsWith(QStringLiteral("…"))) << length;
    EXPECT_TRUE(window.LblV->toolTip().startsWith(line.left(100))) << length;
    window.close();
  }
}

// A disk that cannot take the download is reported as such; the installed program stays.
TEST_F(UpdateWindowTest, ADownloadTheDiskCannotHoldIsReported) {
  ASSERT_TRUE(Offered());
  // This process may write files of 2,000 bytes at most: the 3,000 of the program do not fit.
  rlimit was{};
  getrlimit(RLIMIT_FSIZE, &was);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = was;
  small.rlim_cur = 2000;
  setrlimit(RLIMIT_FSIZE, &small);
  replies_.Push(ui::vbOK);
  QTest::mouseClick(window_.BtnOK, Qt::LeftButton);
  const bool closed = Closed();
  setrlimit(RLIMIT_FSIZE, &was);
  std::signal(SIGXFSZ, previous);
  ASSERT_TRUE(closed);
  EXPECT_EQ(Prompts(), QStringList{QStringLiteral("下载的程序超过了系统允许的文件大小\n主程序没有改变。")});
  EXPECT_TRUE(Untouched());
  EXPECT_TRUE(Runs(folder_.Path(QStringLiteral("VantrelDesk"))));
}

// A real full disk: the program folder lies on a small file system of its own (given by
// on_small_disk.sh, which mounts one in a private namespace) that the download fills up.
TEST(UpdateOnAFullDiskTest, TheDownloadSaysTheDiskIsFullAndReplacesNothing) {
  const QString disk = qEnvironmentVariable("VD_SMALL_DISK");
  if (disk.isEmpty()) GTEST_SKIP() << "needs a small file system of its own (run through on_small_disk.sh)";
  ProgramFolder folder(disk);
  folder.Install(kOlder);
  const QByteArray installed = folder.Installed();
  const QByteArray large = NewProgram(1 << 20);
  struct statvfs room {};
  ASSERT_EQ(statvfs(QFile::encodeName(folder.Folder()).constData(), &room), 0);
  ASSERT_LT(qint64(room.f_bavail) * qint64(room.f_frsize), large.size()) << "the disk has room for the program";
  folder.Server().Route(kVersionPath, Body(VersionText(QStringLiteral("2016-05-20"))));
  folder.Server().Route(kProgramPath, Body(large));
  folder.Server().Route(kSignaturePath, Body(Sign(large)));

  ui::ScriptedReplies replies;
  FrmUpdate window;
  window.PublicKey = TestPublicKey();
  window.show();
  ASSERT_TRUE(WaitUntil([&] { return window.BtnOK->isEnabled(); }));
  replies.Push(ui::vbOK);
  QTest::mouseClick(window.BtnOK, Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return !window.isVisible(); }));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("磁盘已满，无法保存下载的程序\n主程序没有改变。"));
  EXPECT_EQ(folder.Installed(), installed);
  EXPECT_TRUE(Downloads(folder.Folder()).isEmpty());
  EXPECT_TRUE(Runs(folder.Path(QStringLiteral("VantrelDesk"))));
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
  EXPECT_EQ(Downloads(folder_.Folder()).size(), 1);
  replies_.Push(ui::vbOK);
  QTest::mouseClick(window_.BtnCancel, Qt::LeftButton);
  ASSERT_TRUE(Closed(3000));
  EXPECT_EQ(Prompts(), QStringList{QStringLiteral("下载中止！")});
  EXPECT_TRUE(Untouched());
}

}  // namespace
