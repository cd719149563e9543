#pragma once
// The detail page of an online template, shown by QTextBrowser: the page and its pictures come
// through the net layer, only over http(s) (never a local file), and nothing on the page runs.
// Links are not followed. The page is read in the character set it declares; its pictures are
// decoded off the interface thread, no larger than the view and within one budget for the page.

#include <QHash>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>

#include "platform/net/http_get.h"
#include "records/online_picture.h"

namespace records {

class OnlinePageView : public QTextBrowser {
  Q_OBJECT
 public:
  explicit OnlinePageView(QWidget* parent = nullptr, OnlinePictureDecoder::Decoding decoding = DecodePicture);
  // Fetches and shows the page at `url`; a page that cannot be fetched shows why, as text.
  void Navigate(const QUrl& url);
  QUrl Address() const { return address_; }
  // Whether the page and every picture it asked for have arrived (or failed).
  bool Loaded() const {
    return !page_.StillExecuting() && !picture_.StillExecuting() && queue_.isEmpty() && decoding_.isEmpty();
  }

  QVariant loadResource(int type, const QUrl& name) override;

  // The time-outs and bounds of the page's requests (a test shortens them).
  net::HttpLimits Limits;

 signals:
  void PageLoaded();

 private:
  void PageArrived(const net::HttpResult& result);
  void FetchNextPicture();
  void PictureArrived(const net::HttpResult& result);
  void PictureDecoded(const QUrl& url, const DecodedPicture& picture);
  // Every picture asked for has arrived, been decoded or failed: the page is laid out with them.
  void PicturesSettled();

  net::HttpGet page_;
  net::HttpGet picture_;
  QUrl address_;
  QString html_;
  QHash<QUrl, QImage> pictures_;  // fetched and decoded; null when the fetch or decoding failed
  QList<QUrl> queue_;
  QUrl fetching_;
  QSet<QUrl> decoding_;  // fetched, on the worker now
  OnlinePictureDecoder decoder_;
};

}  // namespace records
