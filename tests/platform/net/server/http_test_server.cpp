/*
 * Runs a Python script as a child process and talks to it through files in a temporary folder. The
 * constructor starts the script and takes the port from its first output line, from which the
 * address is built. After that, Route rewrites routes.json, AddFile places files under the same
 * folder, and Requests reads requests.log back. The destructor ends the process before the folder
 * goes.
 */
#include "http_test_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include "support/load_factor.h"

namespace net_test {

HttpTestServer::HttpTestServer() {
  process_.setProgram(QStringLiteral("/usr/bin/python3"));
  process_.setArguments({QStringLiteral(VD_HTTP_TEST_SERVER), root_.path()});
  // Only the error channel is forwarded to the test's own output; standard output stays readable
  // here for the port line.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start();
  if (!process_.waitForStarted(10000)) return;
  // The first line is the port; a server that does not start within the bound leaves the
  // address empty and the test fails on its first request.
  test_support::HangBound bound(10000);
  while (!process_.canReadLine() && bound.Holds()) process_.waitForReadyRead(100);
  // When no line came, this is empty and so the address stays empty.
  const QByteArray port = process_.readLine().trimmed();
  if (!port.isEmpty()) address_ = QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(port);
}

// Closing the script's standard input is the request to stop; the kill follows if it has not ended
// within 3 s. The folder outlives the process because root_ is declared before process_ and
// members are destroyed in reverse order.
HttpTestServer::~HttpTestServer() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.closeWriteChannel();
  if (!process_.waitForFinished(3000)) {
    process_.kill();
    process_.waitForFinished(3000);
  }
}

// The path is appended to the folder as it stands, so it must begin with a slash.
void HttpTestServer::AddFile(const QString& path, const QByteArray& contents) {
  const QString file = root_.path() + path;
  QDir().mkpath(QFileInfo(file).path());
  QFile out(file);
  if (out.open(QIODevice::WriteOnly)) out.write(contents);
}

// The table is kept in routes_ and written out whole, so earlier paths survive and a repeated path
// replaces its reply. The body travels as Base64 because a JSON string cannot hold arbitrary
// bytes.
void HttpTestServer::Route(const QString& path, const Reply& reply) {
  QJsonObject route;
  route[QStringLiteral("body")] = QString::fromLatin1(reply.body.toBase64());
  route[QStringLiteral("status")] = reply.status;
  route[QStringLiteral("type")] = reply.type;
  switch (reply.length) {
    case Reply::Length::Exact: route[QStringLiteral("length")] = QStringLiteral("exact"); break;
    case Reply::Length::Missing: route[QStringLiteral("length")] = QStringLiteral("missing"); break;
    case Reply::Length::Zero: route[QStringLiteral("length")] = QStringLiteral("zero"); break;
    // A number here, where the other cases write a word; a double holds whole numbers exactly up
    // to 2^53.
    case Reply::Length::Stated: route[QStringLiteral("length")] = double(reply.statedLength); break;
  }
  // Zero is a real value for this and the next field, so -1 is what leaves the key out.
  if (reply.closeAfter >= 0) route[QStringLiteral("close_after")] = reply.closeAfter;
  if (reply.stallAfter >= 0) route[QStringLiteral("stall_after")] = reply.stallAfter;
  if (reply.dripMs > 0) route[QStringLiteral("drip_ms")] = reply.dripMs;
  if (!reply.location.isEmpty()) route[QStringLiteral("location")] = reply.location;
  route[QStringLiteral("silent")] = reply.silent;
  routes_[path] = route;
  QFile out(root_.filePath(QStringLiteral("routes.json")));
  if (out.open(QIODevice::WriteOnly)) out.write(QJsonDocument(routes_).toJson());
}

QStringList HttpTestServer::Requests() const {
  QFile log(root_.filePath(QStringLiteral("requests.log")));
  // No log yet reads as no requests, which lets callers poll from the start.
  if (!log.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void HttpTestServer::WriteSetting(const QString& programFolder) const {
  QFile out(QDir(programFolder).filePath(QStringLiteral("Server.ini")));
  if (out.open(QIODevice::WriteOnly)) out.write(address_.toLatin1() + "\r\n");
}

// `done` is tested before the bound, so a condition that already holds succeeds at once. It is
// called repeatedly and must bear that. Processing events between tests lets signals and timers
// run, and the 20 ms cap returns control to both checks.
bool WaitUntil(const std::function<bool()>& done, int ms) {
  test_support::HangBound bound(ms);
  while (!done()) {
    if (bound.Passed()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

}  // namespace net_test
