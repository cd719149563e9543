// What a hostile or odd server makes of the online library: pictures of 7,999 × 7,999 pixels, a
// progressive JPEG of 20,000 × 20,000, a page of 64 pictures, an answer that comes a byte a second,
// and pages in the Chinese character set they declare.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <memory>

#include "frame/mdi_frame.h"
#include "http_test_server.h"
#include "library/library_fixture.h"
#include "platform/system/program_folder.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "records/online_page_view.h"
#include "records/online_picture.h"
#include "records/online_templates_window.h"
#include "support/flat_jpeg.h"
#include "support/held_gate.h"
#include "support/icon_holding.h"
#include "support/load_factor.h"
#include "support/memory_cap.h"
#include "support/process_wait.h"

namespace {

using net_test::Reply;
using net_test::WaitUntil;

Reply Body(const QByteArray& body, const QString& type = QStringLiteral("text/html")) {
  Reply reply;
  reply.body = body;
  reply.type = type;
  return reply;
}

QByteArray Gbk(const QString& text) {
  QStringEncoder encode("GBK");
  return encode(text);
}

// A search answer listing `names`, as the library's server sends it.
QString ResultPage(const QStringList& names) {
  QString page = QStringLiteral("<html><body><table>");
  for (const QString& name : names)
    page += QStringLiteral("<a name='分页符'></a><tr><td><a name=\"模板名称B\"></a>%1<a name=\"模板名称E\"></a>"
                           "<a name=\"更新时间B\"></a>2016-05-20<a name=\"更新时间E\"></a></td></tr>")
                .arg(name);
  return page + QStringLiteral("</table></body></html>");
}

// A black PNG of `side` × `side` pixels (a few hundred kilobytes that decode to side² × 4 bytes),
// made by a script so that this process never holds the picture itself.
QByteArray HugePng(int side) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"), QStringLiteral("import struct, sys, zlib\n"
                                                     "side = int(sys.argv[1])\n"
                                                     "def chunk(kind, data):\n"
                                                     "    body = kind + data\n"
                                                     "    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))\n"
                                                     "z = zlib.compressobj(9)\n"
                                                     "row = b'\\0' * (1 + 3 * side)\n"
                                                     "data = b''.join(z.compress(row) for _ in range(side)) + z.flush()\n"
                                                     "sys.stdout.buffer.write(b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', side, side, 8, 2, 0, 0, 0))"
                                                     " + chunk(b'IDAT', data) + chunk(b'IEND', b''))\n"),
                QString::number(side)});
  test_support::Finished(python, 60000);
  return python.readAllStandardOutput();
}

// The most memory this process has held since the last ResetPeakMemory, in megabytes.
qint64 PeakMegabytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  status.open(QIODevice::ReadOnly);
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
  return -1;
}

void ResetPeakMemory() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// Each picture's decoding on the worker waits at `gate` first.
records::OnlinePictureDecoder::Decoding HeldAt(const std::shared_ptr<test_support::HeldGate>& gate) {
  return [gate](const QByteArray& bytes, int widest, qint64& budget) {
    gate->Pass();
    return records::DecodePicture(bytes, widest, budget);
  };
}

class OnlineAnswersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_layer::SetProgramFolder(program_.path());
    server_.WriteSetting(program_.path());
    frame::MDIFrm::Instance().ConStr = account_.ConStr();
  }
  void TearDown() override { system_layer::SetProgramFolder(QString()); }

  QTemporaryDir program_;
  net_test::HttpTestServer server_;
  library_test::AccountSet account_{false};
  ui::ScriptedReplies replies_;

  // Serves /detail.php: a page headed 增值税发票 showing `count` copies of `picture` at
  // /pic/1.<suffix>, /pic/2.<suffix> …
  void ServeDetailPage(const QByteArray& picture, int count, const QString& suffix) {
    QString page = QStringLiteral("<html><body><h1>增值税发票</h1>");
    for (int i = 1; i <= count; ++i) {
      server_.AddFile(QStringLiteral("/pic/%1.%2").arg(i).arg(suffix), picture);
      page += QStringLiteral("<img src='/pic/%1.%2'>").arg(i).arg(suffix);
    }
    server_.Route(QStringLiteral("/detail.php"), Body(page.toUtf8()));
  }
  static bool PageShown(const records::OnlinePageView& view) {
    return view.Loaded() && view.toPlainText().contains(QStringLiteral("增值税发票"));
  }
  // Shows `view` `width` pixels wide and opens /detail.php in it.
  void OpenDetailPage(records::OnlinePageView& view, int width) {
    view.resize(width, 480);
    view.show();
    view.Navigate(server_.Url(QStringLiteral("/detail.php")));
  }
  static QImage Shown(records::OnlinePageView& view, const QString& path) {
    return view.loadResource(QTextDocument::ImageResource, QUrl(path)).value<QImage>();
  }
  // The window goes on answering while the gate holds the first picture of the page, then shows
  // the page once the gate opens. A window that decoded on its own thread would stand still at the
  // gate until it gave up.
  void ExpectAnswersWhilePicturesAreDecoded(records::OnlinePageView& view, test_support::HeldGate& gate) {
    ASSERT_TRUE(WaitUntil([&] { return gate.Reached() > 0; }, 60000)) << "no picture reached the decoder";
    EXPECT_FALSE(gate.OpenedByItself()) << "the window stood still while a picture was decoded";
    EXPECT_FALSE(view.Loaded()) << "the page waits for its picture";
    gate.Open();
    ASSERT_TRUE(WaitUntil([&] { return PageShown(view); }, 120000)) << "the page did not load";
  }
  // A page of one `picture` (sent in less than a megabyte) at /pic/1.<suffix>, too large to show:
  // the window answers while it loads, memory grows by less than `megabytes` where that is
  // measured, and the picture shows as too large.
  void ExpectShownTooLarge(const QByteArray& picture, const QString& suffix, qint64 megabytes) {
    ASSERT_LT(picture.size(), 1024 * 1024);
    ServeDetailPage(picture, 1, suffix);
    const auto gate = std::make_shared<test_support::HeldGate>();
    records::OnlinePageView view(nullptr, HeldAt(gate));
    ResetPeakMemory();
    const qint64 start = PeakMegabytes();
    OpenDetailPage(view, 640);
    ExpectAnswersWhilePicturesAreDecoded(view, *gate);
    if (test_support::kMemoryGrowthIsMeasured) {
      EXPECT_LT(PeakMegabytes() - start, megabytes);
    }
    EXPECT_EQ(Shown(view, QStringLiteral("/pic/1.") + suffix), records::TooLargePicture());
  }
};

TEST_F(OnlineAnswersTest, HugePicturesAreShownScaledDownWithoutExhaustingMemory) {
  const QByteArray png = HugePng(7999);
  ASSERT_GT(png.size(), 1000);
  ASSERT_LT(png.size(), 1024 * 1024);
  ServeDetailPage(png, 4, QStringLiteral("png"));
  records::OnlinePageView view;
  ResetPeakMemory();
  const qint64 start = PeakMegabytes();
  OpenDetailPage(view, 640);
  ASSERT_TRUE(WaitUntil([&] { return PageShown(view); }, 60000));
  // The growth, not the size: the tests before this one leave the process larger or smaller.
  // One picture decoding at a time and the page's pictures; decoded whole, each would take 256 MB.
  if (test_support::kMemoryGrowthIsMeasured) {
    EXPECT_LT(PeakMegabytes() - start, (records::kPagePictureBytes + records::kDecodingBytes) / (1024 * 1024));
  }
  const QVariant shown = view.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("/pic/1.png")));
  ASSERT_TRUE(shown.canConvert<QImage>());
  EXPECT_LE(shown.value<QImage>().width(), 640);
  EXPECT_GE(shown.value<QImage>().width(), 400) << "scaled to the view, not to a thumbnail";
}

// libjpeg keeps every coefficient of a progressive JPEG at full size (800 MB for this one, sent
// in 781 KB) whatever size it is asked to read it at: the page shows that the picture is too large
// instead, and the window answers all the while.
TEST_F(OnlineAnswersTest, AProgressiveJpegOfTwentyThousandPixelsASideIsNotDecoded) {
  ExpectShownTooLarge(test_support::FlatJpeg(20000, 20000, {.progressive = true}), QStringLiteral("jpg"),
                      (records::kPagePictureBytes + records::kDecodingBytes) / (1024 * 1024));
}

// An icon of 265 KB whose directory says 256 x 256 but which holds a PNG of 8000 x 8000 pixels
// (256 MB decoded): judged by what it holds, it is shown as too large, and memory stays within
// the page's bounds.
TEST_F(OnlineAnswersTest, AnIconHidingAHugePictureIsJudgedByWhatItHolds) {
  ExpectShownTooLarge(test_support::IconHolding(HugePng(8000)), QStringLiteral("ico"), 128);
}

// Closing the page while a picture is being decoded does not wait for it: the decoding ends on
// its own, and nothing is handed back to the page that has gone.
TEST_F(OnlineAnswersTest, ClosingThePageDoesNotWaitForThePictureBeingDecoded) {
  const auto gate = std::make_shared<test_support::HeldGate>();
  auto decoder = std::make_unique<records::OnlinePictureDecoder>(nullptr, HeldAt(gate));
  int handedBack = 0;
  QObject::connect(decoder.get(), &records::OnlinePictureDecoder::Decoded, [&] { ++handedBack; });
  decoder->StartPage();
  decoder->Decode(QUrl(QStringLiteral("http://left/1.jpg")), test_support::FlatJpeg(2000, 2000), 300);
  ASSERT_TRUE(WaitUntil([&] { return gate->Reached() > 0; }, 30000)) << "the worker never took the picture up";
  decoder.reset();  // a decoder that waited for its picture would wait for the gate
  EXPECT_FALSE(gate->OpenedByItself()) << "closing waited for the decoding";
  gate->Open();

  // The decoding ends on the worker; the next page's picture comes after it.
  records::OnlinePictureDecoder next;
  const QUrl small(QStringLiteral("http://next/1.jpg"));
  QList<QUrl> nextHandedBack;
  QObject::connect(&next, &records::OnlinePictureDecoder::Decoded,
                   [&](const QUrl& url, const records::DecodedPicture&) { nextHandedBack << url; });
  next.StartPage();
  next.Decode(small, test_support::FlatJpeg(64, 64), 300);
  ASSERT_TRUE(WaitUntil([&] { return !nextHandedBack.isEmpty(); }, 30000));
  EXPECT_EQ(nextHandedBack, QList<QUrl>{small});
  EXPECT_EQ(handedBack, 0);
}

// Sixty-four large pictures: the window answers while they load (it goes on while a picture is
// being decoded, however long that takes), and every one is shown at the width of the view.
TEST_F(OnlineAnswersTest, TheWindowAnswersWhileAPageOfSixtyFourPicturesLoads) {
  ServeDetailPage(test_support::FlatJpeg(20000, 20000), 64, QStringLiteral("jpg"));
  const auto gate = std::make_shared<test_support::HeldGate>();
  records::OnlinePageView view(nullptr, HeldAt(gate));
  OpenDetailPage(view, 300);
  ExpectAnswersWhilePicturesAreDecoded(view, *gate);
  for (int i = 1; i <= 64; ++i) {
    const QImage shown = Shown(view, QStringLiteral("/pic/%1.jpg").arg(i));
    EXPECT_LE(shown.width(), 300) << i;
    EXPECT_GE(shown.width(), 200) << i;
  }
}

// A page left before its pictures are decoded: what was waiting is dropped, and the picture being
// decoded is never handed back; the next page's pictures come.
TEST_F(OnlineAnswersTest, PicturesOfAPageThatWasLeftAreDropped) {
  const QByteArray heavy = test_support::FlatJpeg(16000, 16000);
  records::OnlinePictureDecoder decoder;
  QList<QUrl> handedBack;
  QObject::connect(&decoder, &records::OnlinePictureDecoder::Decoded,
                   [&](const QUrl& url, const records::DecodedPicture&) { handedBack << url; });
  decoder.StartPage();
  for (int i = 1; i <= 8; ++i) decoder.Decode(QUrl(QStringLiteral("http://left/%1.jpg").arg(i)), heavy, 300);
  decoder.StartPage();
  const QUrl next(QStringLiteral("http://next/1.jpg"));
  decoder.Decode(next, test_support::FlatJpeg(64, 64), 300);
  ASSERT_TRUE(WaitUntil([&] { return handedBack.contains(next); }, 30000));
  QCoreApplication::processEvents();  // anything else already handed back would come now
  EXPECT_EQ(handedBack, QList<QUrl>{next});
}

// A server that sends one byte a second is never silent; the whole answer still has its limit
// (the answer would take minutes to come whole): the message names that limit.
TEST_F(OnlineAnswersTest, AnAnswerOfAByteASecondEndsAtTheOverallLimitWithAMessage) {
  Reply dripping = Body(ResultPage({QStringLiteral("增值税发票")}).toUtf8());
  dripping.dripMs = 1000;
  server_.Route(QStringLiteral("/findtmpEXE.php"), dripping);
  server_.Route(QStringLiteral("/detail.php"), dripping);
  const QString message = QStringLiteral("网络连接错误：服务器应答太慢，3秒内没有传完");

  replies_.Push(ui::vbOK);
  records::Frm票据打印_在线模板 dialog;
  dialog.FindText = QStringLiteral("发票");
  dialog.Limits.silenceMs = 2500;
  dialog.Limits.totalMs = 3000;
  dialog.show();
  ASSERT_TRUE(WaitUntil([&] { return replies_.Remaining() == 0; }, 60000));
  EXPECT_EQ(replies_.Requests().at(0).prompt, message);
  EXPECT_EQ(dialog.fpSpread1->MaxRows(), 0);

  records::OnlinePageView view;
  view.Limits.silenceMs = 2500;
  view.Limits.totalMs = 3000;
  view.Navigate(server_.Url(QStringLiteral("/detail.php")));
  ASSERT_TRUE(WaitUntil([&] { return view.Loaded(); }, 60000));
  EXPECT_EQ(view.toPlainText(), QStringLiteral("无法打开详情页：") + message);
}

TEST_F(OnlineAnswersTest, PagesDeclaredGbkAreReadInGbk) {
  const QStringList names{QStringLiteral("增值税发票"), QStringLiteral("收款收据")};
  server_.Route(QStringLiteral("/findtmpEXE.php"), Body(Gbk(ResultPage(names)), QStringLiteral("text/html; charset=gbk")));
  server_.Route(QStringLiteral("/detail.php"),
                Body(Gbk(QStringLiteral("<html><head><meta http-equiv='Content-Type' content='text/html; charset=gbk'>"
                                        "</head><body><h1>增值税发票</h1></body></html>")),
                     QStringLiteral("text/html")));
  records::Frm票据打印_在线模板 dialog;
  dialog.FindText = QStringLiteral("发票");
  dialog.show();
  ASSERT_TRUE(WaitUntil([&] { return !dialog.Searching(); }));
  ASSERT_EQ(dialog.fpSpread1->MaxRows(), 2);
  EXPECT_EQ(dialog.fpSpread1->Text(1, 1), names[0]);
  EXPECT_EQ(dialog.fpSpread1->Text(1, 2), names[1]);
  EXPECT_EQ(dialog.fpSpread1->Text(2, 1), QStringLiteral("2016-05-20"));
  EXPECT_TRUE(replies_.Requests().isEmpty());

  records::OnlinePageView view;
  view.Navigate(server_.Url(QStringLiteral("/detail.php")));
  ASSERT_TRUE(WaitUntil([&] { return view.Loaded(); }));
  EXPECT_EQ(view.toPlainText(), QStringLiteral("增值税发票"));
}

}  // namespace
