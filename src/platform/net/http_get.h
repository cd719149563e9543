#pragma once
// One HTTP GET at a time through QNetworkAccessManager, asynchronous: the body is read in chunks
// of 1024 bytes as they arrive, into memory or into a file the caller opened. A transfer is
// complete only when the status is 2xx and the bytes received equal Content-Length (a response
// without the header is read to the end of its body); a silent server ends it after a time-out,
// and a server that sends slowly (a byte now and then) after an overall limit.

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QIODevice;
class QNetworkAccessManager;


namespace net {

inline constexpr int kChunkBytes = 1024;

struct HttpLimits {
  int silenceMs = 15000;                      // no answer or no new byte for this long ends the transfer
  qint64 maxBytes = 256LL * 1024 * 1024;      // a longer body is refused, never read to its end
  int totalMs = 60000;                        // the whole answer takes no longer than this; 0: no bound
};

enum class HttpOutcome {
  Complete,
  Unreachable,  // refused, reset, name unknown …
  TimedOut,
  TooSlow,      // the answer did not end within HttpLimits::totalMs
  ErrorStatus,  // an HTTP status other than 2xx
  Truncated,    // the connection closed before Content-Length bytes arrived
  TooLarge,     // Content-Length or the bytes received beyond HttpLimits::maxBytes
  WriteFailed,  // the file the body goes to took fewer bytes than given
  Cancelled,
};

struct HttpResult {
  HttpOutcome outcome = HttpOutcome::Cancelled;
  int status = 0;               // the HTTP status, 0 when none came
  qint64 contentLength = -1;    // -1 when the response had no Content-Length
  qint64 received = 0;          // body bytes read (and written to the file, if one)
  QString contentType;          // the Content-Type header, empty when none came
  int totalMs = 0;              // the overall limit the request had
  bool ok() const { return outcome == HttpOutcome::Complete; }
  // Why the transfer failed, for the user; empty when it is complete.
  QString FailureText() const;
};

class HttpGet : public QObject {
  Q_OBJECT
 public:
  explicit HttpGet(QObject* parent = nullptr);
  ~HttpGet() override;

  // Sends the request. The body goes to `sink` (opened for writing by the caller, which keeps
  // it) or, with none, into Body(). False, and nothing sent, while a request is still executing.
  bool Start(const QUrl& url, QIODevice* sink = nullptr, const HttpLimits& limits = {});
  bool StillExecuting() const { return reply_ != nullptr; }
  // Ends a running transfer; Finished reports Cancelled.
  void Cancel();
  // The body of the last request read into memory.
  const QByteArray& Body() const { return body_; }

 signals:
  // After each chunk; `total` is Content-Length, -1 when the response has none.
  void Progress(qint64 received, qint64 total);
  // Once per request, also when it failed or was cancelled.
  void Finished(const net::HttpResult& result);

 private:
  void ReadChunks();
  void Fail(HttpOutcome outcome);
  void Complete();
  void Finish(HttpOutcome outcome);

  QNetworkAccessManager* manager_;
  QPointer<QNetworkReply> reply_;
  QIODevice* sink_ = nullptr;
  QByteArray body_;
  HttpLimits limits_;
  HttpResult result_;
  QTimer silence_;
  QTimer total_;
};

}  // namespace net

Q_DECLARE_METATYPE(net::HttpResult)
