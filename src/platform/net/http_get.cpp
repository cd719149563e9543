/*
 * Runs one GET from Start to a single Finished signal. Arriving data goes through ReadChunks into
 * the sink or body_, and Complete judges the transfer once the reply ends. Errors, both timers and
 * Cancel go through Fail, which aborts the reply first; either way Finish closes the request. A
 * non-null reply_ marks a running request, so the handlers test it again after any call that may
 * have ended it.
 */
#include "platform/net/http_get.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace net {

QString HttpResult::FailureText() const {
  switch (outcome) {
    case HttpOutcome::Complete: return {};
    case HttpOutcome::Unreachable: return QStringLiteral("网络连接错误");
    case HttpOutcome::TimedOut: return QStringLiteral("网络连接错误：服务器没有应答");
    case HttpOutcome::TooSlow:
      // Rounded up to whole seconds, so a limit of 1500 ms reads as 2 and not 1.
      return QStringLiteral("网络连接错误：服务器应答太慢，%1秒内没有传完").arg((totalMs + 999) / 1000);
    case HttpOutcome::ErrorStatus: return QStringLiteral("服务器返回错误（HTTP %1）").arg(status);
    case HttpOutcome::Truncated:
      return contentLength < 0 ? QStringLiteral("下载不完整：连接中断")
                               : QStringLiteral("下载不完整：收到%1字节，应为%2字节").arg(received).arg(contentLength);
    case HttpOutcome::TooLarge: return QStringLiteral("下载的内容过大");
    case HttpOutcome::WriteFailed: return QStringLiteral("无法写入下载的文件");
    case HttpOutcome::Cancelled: return QStringLiteral("下载中止！");
  }
  return {};
}

HttpGet::HttpGet(QObject* parent) : QObject(parent), manager_(new QNetworkAccessManager(this)) {
  // Our own timer rather than the request's transfer time-out: it covers a server that accepts
  // the connection and never sends a header, and it reports as a time-out, not as a cancel.
  silence_.setSingleShot(true);
  connect(&silence_, &QTimer::timeout, this, [this] { Fail(HttpOutcome::TimedOut); });
  // Each byte restarts the silence timer; this one bounds the whole answer.
  total_.setSingleShot(true);
  connect(&total_, &QTimer::timeout, this, [this] { Fail(HttpOutcome::TooSlow); });
}

// Disconnecting first keeps abort() from calling back into an object being destroyed; no Finished
// is emitted for a transfer cut off here.
HttpGet::~HttpGet() {
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
  }
}

// The sink is kept as a bare pointer, so it must stay open and alive until Finished. Body and
// result of the previous request are dropped here, but only once the call is accepted.
bool HttpGet::Start(const QUrl& url, QIODevice* sink, const HttpLimits& limits) {
  if (reply_) return false;
  sink_ = sink;
  limits_ = limits;
  body_.clear();
  result_ = HttpResult{};
  result_.totalMs = limits.totalMs;
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  reply_ = manager_->get(request);
  connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    result_.contentLength = length.isValid() ? length.toLongLong() : -1;
    result_.status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result_.contentType = reply_->header(QNetworkRequest::ContentTypeHeader).toString();
    // Refuses an oversized body by its declared length, before any of it is stored.
    if (result_.contentLength > limits_.maxBytes) Fail(HttpOutcome::TooLarge);
  });
  connect(reply_, &QNetworkReply::readyRead, this, &HttpGet::ReadChunks);
  connect(reply_, &QNetworkReply::finished, this, &HttpGet::Complete);
  silence_.start(limits_.silenceMs);
  if (limits_.totalMs > 0) total_.start(limits_.totalMs);
  return true;
}

void HttpGet::Cancel() {
  if (reply_) Fail(HttpOutcome::Cancelled);
}

// Also called from Complete, to take what is still buffered when the reply finishes.
void HttpGet::ReadChunks() {
  if (!reply_) return;
  silence_.start(limits_.silenceMs);
  const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status != 0 && (status < 200 || status > 299)) {
    result_.status = status;
    Fail(HttpOutcome::ErrorStatus);  // an error page is never taken for the body asked for
    return;
  }
  // A slot on Progress may call Cancel, which clears reply_; the condition therefore tests it
  // before each chunk.
  while (reply_ && reply_->bytesAvailable() > 0) {
    const QByteArray chunk = reply_->read(kChunkBytes);
    if (chunk.isEmpty()) break;
    // Checked before storing, so the sink never gets bytes past either limit. With a
    // Content-Length of 1500, 1024 bytes pass and then 476; a second chunk of 500 would make 1524
    // and end the transfer as TooLarge.
    if (result_.received + chunk.size() > limits_.maxBytes ||
        (result_.contentLength >= 0 && result_.received + chunk.size() > result_.contentLength)) {
      Fail(HttpOutcome::TooLarge);
      return;
    }
    if (sink_) {
      if (sink_->write(chunk) != chunk.size()) {
        Fail(HttpOutcome::WriteFailed);
        return;
      }
    } else {
      body_.append(chunk);
    }
    // Counted only after the chunk is stored, so a failed write is not included.
    result_.received += chunk.size();
    emit Progress(result_.received, result_.contentLength);
  }
}

void HttpGet::Complete() {
  if (!reply_) return;
  ReadChunks();
  if (!reply_) return;  // reading failed and reported
  result_.status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // The order of the tests decides the outcome: a bad status comes before a short body, and a
  // short body before the network error, so a connection lost after 300 of 1000 bytes is
  // Truncated, not Unreachable.
  const QNetworkReply::NetworkError error = reply_->error();
  if (result_.status != 0 && (result_.status < 200 || result_.status > 299)) {
    Finish(HttpOutcome::ErrorStatus);
  } else if (result_.contentLength >= 0 && result_.received != result_.contentLength) {
    Finish(HttpOutcome::Truncated);
  } else if (error == QNetworkReply::NoError) {
    Finish(HttpOutcome::Complete);
  } else if (result_.status != 0) {
    // Headers came but the body broke off (without Content-Length there is no other sign).
    Finish(HttpOutcome::Truncated);
  } else {
    Finish(HttpOutcome::Unreachable);
  }
}

void HttpGet::Fail(HttpOutcome outcome) {
  if (reply_) {
    // abort() emits finished at once; still connected, it would run Complete and report the
    // request a second time.
    reply_->disconnect(this);
    reply_->abort();
  }
  Finish(outcome);
}

void HttpGet::Finish(HttpOutcome outcome) {
  silence_.stop();
  total_.stop();
  if (reply_) {
    reply_->disconnect(this);
    reply_->deleteLater();
    // Cleared before the signal, so StillExecuting() is already false in the slots of Finished.
    reply_ = nullptr;
  }
  result_.outcome = outcome;
  emit Finished(result_);
}

}  // namespace net
