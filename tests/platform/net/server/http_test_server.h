#pragma once
// A real HTTP server on 127.0.0.1 for the tests of the net layer, the updater and the online
// template library: tests/platform/net/server/http_test_server.py in a folder of the test's own,
// started with a bounded wait and ended when the object goes.

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

namespace net_test {

// A prepared answer for one path (the query does not count).
struct Reply {
  enum class Length { Exact, Missing, Zero, Stated };
  QByteArray body;
  int status = 200;
  Length length = Length::Exact;
  qint64 statedLength = 0;  // with Length::Stated
  int closeAfter = -1;      // close the connection after this many body bytes; -1: send it all
  int stallAfter = -1;      // send this many body bytes, then nothing more; -1: send it all
  bool silent = false;      // accept the request and never answer
  int dripMs = 0;           // send the body one byte each this many milliseconds
  QString location;         // a Location header (with a 3xx status: a redirect)
  QString type = QStringLiteral("application/octet-stream");
};

class HttpTestServer {
 public:
  HttpTestServer();
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  // A file served as it is at `path` (e.g. "/upload/file/x.rar"; the folders are made).
  void AddFile(const QString& path, const QByteArray& contents);
  // Answers `path` with `reply` from now on.
  void Route(const QString& path, const Reply& reply);
  // The server's address ("http://127.0.0.1:port"); empty when it did not start.
  QString Address() const { return address_; }
  QUrl Url(const QString& pathAndQuery) const { return QUrl(address_ + pathAndQuery); }
  // The request targets received so far, in order, as sent (path and query).
  QStringList Requests() const;
  // Writes the address into "Server.ini" of `programFolder`, as the program reads it.
  void WriteSetting(const QString& programFolder) const;

 private:
  QTemporaryDir root_;
  QProcess process_;
  QString address_;
  QJsonObject routes_;
};

// Runs the event loop until `done` holds or `ms` have passed (on a quiet machine: the load stretches
// them); whether it holds. The bound is for a machine so busy that the server and the program
// barely run: a wait for what should come ends when it comes.
bool WaitUntil(const std::function<bool()>& done, int ms = 120000);

}  // namespace net_test
