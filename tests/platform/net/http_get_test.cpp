// HTTP GET against a real server on 127.0.0.1: complete bodies, and every way a transfer can
// fail short of complete (each must end, with its outcome, within its time-out).

#include <gtest/gtest.h>

#include <QBuffer>
#include <QSignalSpy>
#include <QTcpServer>

#include "http_test_server.h"
#include "platform/net/http_get.h"
#include "support/load_factor.h"

namespace {

using net::HttpOutcome;
using net_test::Reply;

// The letters repeat every 26 bytes, and 1024 is not a multiple of 26 (39 * 26 + 10), so a chunk
// of that size lost, doubled or swapped changes the content and not just the length.
QByteArray Bytes(int size) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = char('a' + i % 26);
  return bytes;
}

// Collected by Get() from the signals and from Body(); the body stays empty when the transfer
// wrote into a sink.
struct Transfer {
  net::HttpResult result;
  QList<qint64> progress;  // bytes received after each chunk
  QByteArray body;
};

// Runs one transfer to its end. Both signals are connected before Start so that none is missed.
// QSignalSpy::wait looks for a signal emitted while it waits, so Finished has to come out of the
// event loop and not from within Start.
Transfer Get(net::HttpGet& get, const QUrl& url, net::HttpLimits limits = {}, QIODevice* sink = nullptr) {
  Transfer run;
  QObject::connect(&get, &net::HttpGet::Progress, [&](qint64 received, qint64) { run.progress << received; });
  QSignalSpy finished(&get, &net::HttpGet::Finished);
  EXPECT_TRUE(get.Start(url, sink, limits));
  EXPECT_TRUE(finished.wait(int(test_support::LoadStretched(20000)))) << "no end within 20 s on a quiet machine";
  // Without a Finished signal the result keeps its defaults, and first() is not called on an empty
  // list.
  if (!finished.isEmpty()) run.result = finished.first().first().value<net::HttpResult>();
  run.body = get.Body();
  // The Progress lambda holds a reference to the local `run`, so it must be cut off before
  // returning. This also drops any connection the caller made to the signals of `get`.
  get.disconnect();
  return run;
}

struct Case {
  const char* what;
  Reply reply;
  HttpOutcome outcome;
  qint64 received;  // -1: any number up to the bound
};

class TransferTest : public ::testing::TestWithParam<Case> {};

// Serves the case's reply at one path, fetches it under short limits and checks the outcome, the
// byte count, the failure text and the body.
TEST_P(TransferTest, EndsWithItsOutcome) {
  const Case& c = GetParam();
  net_test::HttpTestServer server;
  ASSERT_FALSE(server.Address().isEmpty());
  server.Route(QStringLiteral("/f"), c.reply);
  net::HttpGet get;
  // Limits short enough for the cases that meet them, stretched together so that a busy machine
  // neither ends a sound answer nor turns one outcome into the other.
  const double load = test_support::LoadFactor();
  net::HttpLimits limits;
  // The silence limit must stay above the 200 ms drip and below the total limit. Then the dripping
  // case can only meet the 3000 ms total, and the silent server meets the 700 ms silence first.
  limits.silenceMs = int(700 * load);
  limits.maxBytes = 100000;
  limits.totalMs = int(3000 * load);
  const Transfer run = Get(get, server.Url(QStringLiteral("/f")), limits);
  EXPECT_EQ(int(run.result.outcome), int(c.outcome)) << c.what << ": " << run.result.FailureText().toStdString();
  if (c.received >= 0)
    EXPECT_EQ(run.result.received, c.received) << c.what;
  else
    EXPECT_LE(run.result.received, limits.maxBytes) << c.what;
  // Ties the two together for success and failure alike: a failure text exists exactly when the
  // result is not ok.
  EXPECT_EQ(run.result.ok(), run.result.FailureText().isEmpty()) << c.what;
  if (c.outcome == HttpOutcome::Complete) {
    EXPECT_EQ(run.body, c.reply.body.left(int(c.received))) << c.what;
  }
  EXPECT_FALSE(get.StillExecuting());
}

Reply With(QByteArray body, Reply::Length length = Reply::Length::Exact, int closeAfter = -1, int status = 200) {
  Reply reply;
  reply.body = std::move(body);
  reply.length = length;
  reply.closeAfter = closeAfter;
  reply.status = status;
  return reply;
}

// The stated length may disagree with the body. With 500 of 3000 bytes the transfer ends short;
// with 500000000 the header alone exceeds maxBytes, so nothing is received.
Reply Stated(QByteArray body, qint64 length) {
  Reply reply = With(std::move(body), Reply::Length::Stated);
  reply.statedLength = length;
  return reply;
}

// 3000 bytes at 200 ms each would take 600 s, far beyond the total limit of the test.
Reply Dripping(QByteArray body, int ms) {
  Reply reply = With(std::move(body));
  reply.dripMs = ms;
  return reply;
}

// Since no answer comes, a transfer of this reply ends through a time limit or Cancel.
Reply Silent() {
  Reply reply;
  reply.silent = true;
  return reply;
}

// The 404 case expects 0 bytes received although its reply has a body: an error page is not
// counted as content. The cases with -1 stop at a point that depends on timing or chunking, so
// they are held only to maxBytes.
INSTANTIATE_TEST_SUITE_P(
    Loopback, TransferTest,
    ::testing::Values(
        Case{"a body of 3,000 bytes with its length is complete", With(Bytes(3000)), HttpOutcome::Complete, 3000},
        Case{"without Content-Length the body is read to its end", With(Bytes(3000), Reply::Length::Missing),
             HttpOutcome::Complete, 3000},
        Case{"a Content-Length of 0 is an empty body, complete", With(QByteArray(), Reply::Length::Zero),
             HttpOutcome::Complete, 0},
        Case{"the connection closing after 1,000 of 3,000 bytes is a truncated body",
             With(Bytes(3000), Reply::Length::Exact, 1000), HttpOutcome::Truncated, 1000},
        Case{"a body shorter than its stated length is truncated", Stated(Bytes(500), 3000), HttpOutcome::Truncated,
             500},
        Case{"a 404 page is an error status, not the body asked for", With("<html>Not Found</html>",
             Reply::Length::Exact, -1, 404), HttpOutcome::ErrorStatus, 0},
        Case{"a body beyond the bound is refused", With(Bytes(150000), Reply::Length::Missing), HttpOutcome::TooLarge,
             -1},
        Case{"a stated length beyond the bound is refused before any byte", Stated(Bytes(10), 500000000),
             HttpOutcome::TooLarge, 0},
        Case{"a server that never answers times out", Silent(), HttpOutcome::TimedOut, 0},
        Case{"a byte every 200 ms never falls silent but ends at the overall limit", Dripping(Bytes(3000), 200),
             HttpOutcome::TooSlow, -1}));

TEST(HttpGetTest, ReadsInChunksOf1024Bytes) {
  net_test::HttpTestServer server;
  server.Route(QStringLiteral("/f"), With(Bytes(3000)));
  net::HttpGet get;
  const Transfer run = Get(get, server.Url(QStringLiteral("/f")));
  ASSERT_TRUE(run.result.ok());
  ASSERT_FALSE(run.progress.isEmpty());
  EXPECT_EQ(run.progress.last(), 3000);
  // Progress reports running totals, so the size of a chunk is the difference between neighbours;
  // 3000 bytes cannot arrive in fewer than three chunks of 1024.
  for (int i = 1; i < run.progress.size(); ++i) EXPECT_LE(run.progress[i] - run.progress[i - 1], net::kChunkBytes);
  EXPECT_EQ(run.result.contentLength, 3000);
  EXPECT_EQ(run.result.status, 200);
}

TEST(HttpGetTest, WritesTheBodyIntoTheGivenFile) {
  net_test::HttpTestServer server;
  server.AddFile(QStringLiteral("/dir/file.bin"), Bytes(5000));
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  net::HttpGet get;
  const Transfer run = Get(get, server.Url(QStringLiteral("/dir/file.bin")), {}, &sink);
  ASSERT_TRUE(run.result.ok()) << run.result.FailureText().toStdString();
  EXPECT_EQ(sink.data(), Bytes(5000));
  // A body goes either to the sink or into Body(), not both.
  EXPECT_TRUE(run.body.isEmpty());
}

TEST(HttpGetTest, AClosedPortIsANetworkError) {
  QTcpServer probe;  // a port that was free a moment ago and now has no listener
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const quint16 port = probe.serverPort();
  // Closing the listener before the request is what leaves the port without anyone to accept the
  // connection.
  probe.close();
  net::HttpGet get;
  const Transfer run = Get(get, QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)));
  EXPECT_EQ(run.result.outcome, HttpOutcome::Unreachable);
  EXPECT_EQ(run.result.FailureText(), QStringLiteral("网络连接错误"));
}

TEST(HttpGetTest, ASecondRequestWhileOneRunsIsNotSent) {
  net_test::HttpTestServer server;
  server.Route(QStringLiteral("/slow"), Silent());
  net::HttpGet get;
  QSignalSpy finished(&get, &net::HttpGet::Finished);
  ASSERT_TRUE(get.Start(server.Url(QStringLiteral("/slow"))));
  // Waits until the server has logged the first request; cancelling earlier could leave the log
  // empty and fail the last check.
  ASSERT_TRUE(net_test::WaitUntil([&] { return server.Requests().size() == 1; }, 5000));
  EXPECT_TRUE(get.StillExecuting());
  EXPECT_FALSE(get.Start(server.Url(QStringLiteral("/other"))));
  get.Cancel();
  // Checked with no event loop in between, so Cancel must emit Finished before it returns. The
  // count of one also shows that the refused Start emitted nothing.
  ASSERT_EQ(finished.size(), 1);
  EXPECT_EQ(finished.first().first().value<net::HttpResult>().outcome, HttpOutcome::Cancelled);
  EXPECT_FALSE(get.StillExecuting());
  // The refused request never reached the server.
  net_test::WaitUntil([] { return false; }, 300);
  EXPECT_EQ(server.Requests(), QStringList{QStringLiteral("/slow")});
}

}  // namespace
