#include "records/online_page_view.h"

#include <QTextDocument>

#include "platform/net/text_decoding.h"
#include "records/online_picture.h"

namespace records {

namespace {

constexpr qint64 kPageBytes = 4 * 1024 * 1024;
constexpr qint64 kPictureBytes = 8 * 1024 * 1024;
constexpr int kMostPictures = 64;

bool IsWebAddress(const QUrl& url) {
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

}  // namespace

OnlinePageView::OnlinePageView(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  connect(&page_, &net::HttpGet::Finished, this, &OnlinePageView::PageArrived);
  connect(&picture_, &net::HttpGet::Finished, this, &OnlinePageView::PictureArrived);
}

void OnlinePageView::Navigate(const QUrl& url) {
  page_.Cancel();
  picture_.Cancel();
  queue_.clear();
  pictures_.clear();
  pictureBudget_ = kPagePictureBytes;
  address_ = url;
  html_.clear();
  setPlainText(QStringLiteral("正在加载..."));
  net::HttpLimits limits = Limits;
  limits.maxBytes = kPageBytes;
  page_.Start(url, nullptr, limits);
}

void OnlinePageView::PageArrived(const net::HttpResult& result) {
  if (result.outcome == net::HttpOutcome::Cancelled) return;
  if (!result.ok()) {
    setPlainText(QStringLiteral("无法打开详情页：") + result.FailureText());
    emit PageLoaded();
    return;
  }
  html_ = net::DecodeText(page_.Body(), result.contentType);
  document()->setBaseUrl(address_);
  setHtml(html_);  // asks loadResource for its pictures, which queues them
  FetchNextPicture();
}

QVariant OnlinePageView::loadResource(int type, const QUrl& name) {
  const QUrl url = address_.resolved(name);
  if (type != QTextDocument::ImageResource || !IsWebAddress(url)) return {};
  const auto known = pictures_.constFind(url);
  if (known != pictures_.constEnd()) return known->isNull() ? QVariant() : QVariant(*known);
  if (!queue_.contains(url) && url != fetching_ && pictures_.size() + queue_.size() < kMostPictures) queue_ << url;
  return {};
}

void OnlinePageView::FetchNextPicture() {
  if (picture_.StillExecuting()) return;
  if (queue_.isEmpty()) {
    emit PageLoaded();
    return;
  }
  fetching_ = queue_.takeFirst();
  net::HttpLimits limits = Limits;
  limits.maxBytes = kPictureBytes;
  picture_.Start(fetching_, nullptr, limits);
}

void OnlinePageView::PictureArrived(const net::HttpResult& result) {
  if (result.outcome == net::HttpOutcome::Cancelled) return;
  // Decoded once, here: the compressed bytes are dropped, and a layout only looks the image up.
  const int widest = qMax(viewport()->width() - 2 * int(document()->documentMargin()), 64);
  pictures_.insert(fetching_, result.ok() ? DecodePicture(picture_.Body(), widest, pictureBudget_) : QImage());
  fetching_.clear();
  if (queue_.isEmpty()) {
    setHtml(html_);  // lays the page out again with the pictures that came
    queue_.clear();  // one round of pictures per page
  }
  FetchNextPicture();
}

}  // namespace records
