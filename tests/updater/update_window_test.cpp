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

#include <functional>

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
using updater_test::kInstalledRelease;
using updater_test::NewProgram;
using updater_test::ProgramFolder;
using updater_test::Runs;
using updater_test::Sign;
using updater_test::SignWithAnotherKey;
using updater_test::Statement;
using updater_test::TestPublicKey;
using updater_test::VersionText;

const QString kVersionPath = QStringLiteral("/updatesoft/Vantrel/LastUpdate2016.txt");
const QString kProgramPath = QStringLiteral("/updatesoft/Vantrel/VantrelDesk.exe");
const QString kStatementPath = QStringLiteral("/updatesoft/Vantrel/VantrelDesk.exe.release");
const QString kSignaturePath = QStringLiteral("/updatesoft/Vantrel/VantrelDesk.exe.release.sig");
const QString kQuestion = QStringLiteral("VantrelUpdate必须关闭正在运行的Vantrel软件，是否继续？");
const QString kNotSigned = QStringLiteral("下载的程序没有通过签名验证");

Reply Body(const QByteArray& body) {
  Reply reply;
  reply.body = body;
  return reply;
}

// The local server answers at once, but a busy machine may keep it from running for seconds: only a
// case about a server that never answers gives the window a short silence.
constexpr int kPatientSilenceMs = 60000;
int SilenceFor(const Reply& reply) { return reply.silent ? 1000 : kPatientSilenceMs; }

class UpdateWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Install();
    installed_ = folder_.Installed();
    folder_.Server().Route(kVersionPath, Body(VersionText(QStringLiteral("2016-05-20"),
                                                          {QStringLiteral("修正打印偏移"), QStringLiteral("新增发票模板")})));
    folder_.Publish(NewProgram(), Statement(NewProgram()));
    window_.Limits.silenceMs = kPatientSilenceMs;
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

// The question comes once the new program is downloaded and checked; 否 keeps the running
// program and deletes the download.
TEST_F(UpdateWindowTest, NoLeavesTheProgramRunningAndKeepsNoDownload) {
  QProcess& running = folder_.StartStandIn();
  ASSERT_TRUE(Offered());
  replies_.Push(ui::vbNo);
  QTest::mouseClick(window_.BtnOK, Qt::LeftButton);
  ASSERT_TRUE(Closed());
  EXPECT_TRUE(window_.Cancelled());
  EXPECT_EQ(Prompts(), QStringList{kQuestion});
  EXPECT_EQ(running.state(), QProcess::Running);
  EXPECT_TRUE(Untouched());
}

// A download that is not the signed program is refused before the running program is asked to
// end: it keeps running and no question is asked.
TEST_F(UpdateWindowTest, ARefusedDownloadLeavesTheRunningProgramRunning) {
  struct Case {
    const char* what;
    Reply program;
    QString message;  // the start of it
  };
  Reply truncated = Body(NewProgram());
  truncated.closeAfter = 1500;
  const Case cases[] = {
      {"another program than the statement's", Body(NewProgram(3100)),
       QStringLiteral("下载的程序没有通过签名验证（与发布声明中的SHA256不符")},
      {"a truncated body", truncated, QStringLiteral("下载不完整：收到1500字节，应为3000字节")},
      {"an HTML error page", Body("<html><body>Service Unavailable</body></html>"),
       QStringLiteral("下载的文件不是本机可以运行的程序（可能是服务器的错误页面）")},
  };
  QProcess& running = folder_.StartStandIn();
  for (const Case& c : cases) {
    folder_.Server().Route(kProgramPath, c.program);
    ExpectRefused(c.what, kPatientSilenceMs, c.message);
    EXPECT_EQ(running.state(), QProcess::Running) << c.what;
  }
}

// Answers like ScriptedReplies, and does `atQuestion` when the closing question comes.
class RepliesWithAQuestionHook : public ui::ScriptedReplies {
 public:
  std::function<void()> atQuestion;
  ui::DialogReply Answer(const ui::DialogRequest& request) override {
    if (request.prompt == kQuestion && atQuestion) atQuestion();
    return ScriptedReplies::Answer(request);
  }
};

// Something fails after the running program was ended (here the download is changed while the
// question is open): the installed program stays and is started again.
TEST_F(UpdateWindowTest, AFailureAfterTheProgramWasEndedStartsTheInstalledOneAgain) {
  QProcess& running = folder_.StartStandIn();
  ASSERT_TRUE(Offered());
  // The installed program as a marker program, so that its start shows; it carries the same release.
  const QByteArray marked = NewProgram() + updater_test::Stamp(kInstalledRelease);
  RepliesWithAQuestionHook replies;
  replies.atQuestion = [&] {
    for (const QString& download : Downloads(folder_.Folder())) {
      QFile file(folder_.Path(download));
      if (file.open(QIODevice::Append)) file.write("x");
    }
    const QString swap = folder_.Path(QStringLiteral("marked"));
    QFile file(swap);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(marked);
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    file.close();
    ASSERT_TRUE(QFile::remove(folder_.Path(QStringLiteral("VantrelDesk"))));
    ASSERT_TRUE(QFile::rename(swap, folder_.Path(QStringLiteral("VantrelDesk"))));
  };
  replies.Push(ui::vbYes);
  replies.Push(ui::vbOK);
  QTest::mouseClick(window_.BtnOK, Qt::LeftButton);
  ASSERT_TRUE(Closed());
  QStringList prompts;
  for (const ui::DialogRequest& request : replies.Requests()) prompts << request.prompt;
  EXPECT_EQ(prompts, (QStringList{kQuestion, QStringLiteral("下载不完整：收到3001字节，应为3000字节\n主程序没有改变。"
                                                            "已重新启动主程序。")}));
  EXPECT_TRUE(WaitUntil([&] { return running.state() == QProcess::NotRunning; }, 3000));
  EXPECT_EQ(folder_.Installed(), marked);
  EXPECT_EQ(Downloads(folder_.Folder()), QStringList());
  EXPECT_TRUE(WaitUntil([&] { return QFile::exists(folder_.Path(QStringLiteral("VantrelDesk.started"))); }, 5000))
      << "the installed program was started again";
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

// What is installed is the release the program carries, whatever its file's dates say.
TEST_F(UpdateWindowTest, AProgramOfTheReleaseDayIsCurrentHoweverOldItsFile) {
  folder_.Install(updater_test::Release{QStringLiteral("V2016.6.1"), QStringLiteral("2016-05-20")},
                  QDateTime(QDate(2010, 1, 1), QTime(8, 0)));
  installed_ = folder_.Installed();
  replies_.Push(ui::vbOK);
  EXPECT_FALSE(Offered());
  EXPECT_TRUE(Closed());
  EXPECT_EQ(Prompts(), QStringList{QStringLiteral("已是最新版本，无需更新！")});
  EXPECT_TRUE(Untouched());
}

TEST_F(UpdateWindowTest, AnOlderProgramIsOfferedHoweverRecentItsFile) {
  folder_.Install(kInstalledRelease, QDateTime::currentDateTime());
  ASSERT_TRUE(Offered());
}

// A program built before releases were stamped is older than any signed release.
TEST_F(UpdateWindowTest, AProgramCarryingNoReleaseIsUpdated) {
  folder_.Install(std::nullopt, QDateTime::currentDateTime());
  UpdatesWithoutAQuestion();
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
    window.Limits.silenceMs = SilenceFor(c.reply);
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
      {"no Content-Length and a body cut after its headers", cutAfterHeaders,
       QStringLiteral("下载的程序没有通过签名验证（与发布声明中的SHA256不符")},
      {"a 404", notFound, QStringLiteral("服务器返回错误（HTTP 404）")},
      {"a server that never answers", silent, QStringLiteral("网络连接错误：服务器没有应答")},
  };
  for (const Case& c : cases) {
    folder_.Server().Route(kProgramPath, c.reply);
    ExpectRefused(c.what, SilenceFor(c.reply), c.message);
  }
}

// Whatever comes, only the program the maker signed is installed; the statement and its
// signature come from the update server even when the program was sent from elsewhere.
TEST_F(UpdateWindowTest, AProgramWhoseSignatureDoesNotVerifyIsRefused) {
  struct Case {
    const char* what;
    Reply program;
    Reply statement;
    Reply signature;
    QString message;  // the start of it
  };
  net_test::HttpTestServer elsewhere;
  const QByteArray forged = NewProgram(3100);
  elsewhere.Route(kProgramPath, Body(forged));
  Reply redirected;
  redirected.status = 302;
  redirected.location = elsewhere.Url(kProgramPath).toString();
  Reply notFound = Body("Not Found");
  notFound.status = 404;
  const QByteArray statement = Statement(NewProgram());
  const QString notSigned = QStringLiteral("新程序的发布声明没有通过签名验证（不是正式发布的版本）");
  const Case cases[] = {
      {"no statement beside the program", Body(NewProgram()), notFound, Body(Sign(statement)),
       QStringLiteral("无法取得新程序的发布声明：服务器返回错误（HTTP 404）")},
      {"no signature beside the statement", Body(NewProgram()), Body(statement), notFound,
       QStringLiteral("无法取得新程序的签名：服务器返回错误（HTTP 404）")},
      {"signed with another key", Body(NewProgram()), Body(statement), Body(SignWithAnotherKey(statement)), notSigned},
      {"the statement changed after signing", Body(NewProgram()),
       Body(Statement(NewProgram(), {QStringLiteral("V2099.1.1"), QStringLiteral("2099-01-01")})), Body(Sign(statement)),
       notSigned},
      {"the signature of the program's bytes alone", Body(NewProgram()), Body(statement), Body(Sign(NewProgram())),
       notSigned},
      {"another file under the statement of the program", Body(forged), Body(statement), Body(Sign(statement)), kNotSigned},
      {"redirected to another host serving another program", redirected, Body(statement), Body(Sign(statement)),
       kNotSigned},
  };
  for (const Case& c : cases) {
    folder_.Server().Route(kProgramPath, c.program);
    folder_.Server().Route(kStatementPath, c.statement);
    folder_.Server().Route(kSignaturePath, c.signature);
    ExpectRefused(c.what, kPatientSilenceMs, c.message);
  }
}

// A server, or anyone on the way, offering a release the maker did sign but that is not a newer
// main program: refused before anything is downloaded, however the version text dates it. The
// old detached signature of the program's bytes is served too, as a release signed that way had
// it: on its own it installs nothing.
TEST_F(UpdateWindowTest, ASignedReleaseThatIsNotANewerMainProgramIsRefused) {
  struct Case {
    const char* what;
    QByteArray statement;
    QString message;
  };
  const QByteArray program = NewProgram();
  const Case cases[] = {
      {"an older release", Statement(program, {QStringLiteral("V2016.4.2"), QStringLiteral("2016-04-01")}),
       QStringLiteral("服务器提供的版本V2016.4.2（更新日期2016-04-01）不比已安装的版本V2016.5.1（更新日期2016-05-19）新，不能安装")},
      {"the installed release itself", Statement(program, kInstalledRelease),
       QStringLiteral("服务器提供的版本V2016.5.1（更新日期2016-05-19）不比已安装的版本V2016.5.1（更新日期2016-05-19）新，不能安装")},
      {"a later date with an older version", Statement(program, {QStringLiteral("V2016.4.9"), QStringLiteral("2016-06-01")}),
       QStringLiteral("服务器提供的版本V2016.4.9（更新日期2016-06-01）不比已安装的版本V2016.5.1（更新日期2016-05-19）新，不能安装")},
      {"the statement of another signed file",
       Statement(program, updater_test::kOfferedRelease, QStringLiteral("VantrelUpdate.exe")),
       QStringLiteral("服务器提供的发布声明属于“VantrelUpdate.exe”，不是主程序VantrelDesk.exe")},
      {"a statement whose hash is another body's", Statement(NewProgram(3100)),
       QStringLiteral("下载的程序没有通过签名验证（与发布声明中的SHA256不符")},
  };
  folder_.Server().Route(kVersionPath, Body(VersionText(QStringLiteral("2099-01-01"))));
  folder_.Server().Route(QStringLiteral("/updatesoft/Vantrel/VantrelDesk.exe.sig"), Body(Sign(program)));
  for (const Case& c : cases) {
    folder_.Publish(program, c.statement);
    ExpectRefused(c.what, kPatientSilenceMs, c.message);
  }
}

// The statement is checked before the running program is asked to end: a refused release leaves
// it running.
TEST_F(UpdateWindowTest, ARefusedReleaseLeavesTheRunningProgramRunning) {
  QProcess& running = folder_.StartStandIn();
  folder_.Publish(NewProgram(), Statement(NewProgram(), kInstalledRelease));
  ASSERT_TRUE(Offered());
  replies_.Push(ui::vbOK);
  QTest::mouseClick(window_.BtnOK, Qt::LeftButton);
  ASSERT_TRUE(Closed());
  ASSERT_EQ(Prompts().size(), 1);
  EXPECT_TRUE(Prompts()[0].startsWith(QStringLiteral("服务器提供的版本V2016.5.1"))) << Prompts()[0].toStdString();
  EXPECT_EQ(running.state(), QProcess::Running);
  EXPECT_FALSE(folder_.Server().Requests().contains(kProgramPath));
  EXPECT_TRUE(Untouched());
}

// A signature written out as hexadecimal text is the publisher's slip, said as such.
TEST_F(UpdateWindowTest, ASignatureFileOfTheWrongFormIsSaidToBeSo) {
  struct Case {
    const char* what;
    QByteArray signature;
    QString message;
  };
  const QByteArray statement = Statement(NewProgram());
  const Case cases[] = {
      {"hexadecimal text", Sign(statement).toHex() + "\n",
       QStringLiteral("签名文件格式不对：服务器上的签名是128个字符的十六进制文本，应为64字节的二进制签名")},
      {"ten bytes", "0123456789", QStringLiteral("签名文件格式不对：应为64字节，服务器上的签名有10字节")},
      {"an empty file", QByteArray(), QStringLiteral("签名文件格式不对：应为64字节，服务器上的签名有0字节")},
  };
  for (const Case& c : cases) {
    folder_.Server().Route(kSignaturePath, Body(c.signature));
    ExpectRefused(c.what, kPatientSilenceMs, c.message);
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
  folder.Install();
  const QByteArray installed = folder.Installed();
  const QByteArray large = NewProgram(1 << 20);
  struct statvfs room {};
  ASSERT_EQ(statvfs(QFile::encodeName(folder.Folder()).constData(), &room), 0);
  ASSERT_LT(qint64(room.f_bavail) * qint64(room.f_frsize), large.size()) << "the disk has room for the program";
  folder.Server().Route(kVersionPath, Body(VersionText(QStringLiteral("2016-05-20"))));
  folder.Publish(large, Statement(large));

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
