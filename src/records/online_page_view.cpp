#include "records/online_page_view.h"

#include <QTextDocument>

#include "platform/net/text_decoding.h"

namespace records {

namespace {

constexpr qint64 kPageBytes = 4 * 1024 * 1024;
constexpr qint64 kPictureBytes = 8 * 1024 * 1024;
constexpr int kMostPictures = 64;
// Pictures fetched and not yet decoded: fetching runs ahead of decoding by no more than this, so
// that the compressed bytes waiting stay few.
constexpr int kMostWaiting = 2;

bool IsWebAddress(const QUrl& url) {
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

}  // namespace

OnlinePageView::OnlinePageView(QWidget* parent, OnlinePictureDecoder::Decoding decoding)
    : QTextBrowser(parent), decoder_(nullptr, std::move(decoding)) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  connect(&page_, &net::HttpGet::Finished, this, &OnlinePageView::PageArrived);
  connect(&picture_, &net::HttpGet::Finished, this, &OnlinePageView::PictureArrived);
  connect(&decoder_, &OnlinePictureDecoder::Decoded, this, &OnlinePageView::PictureDecoded);
}

void OnlinePageView::Navigate(const QUrl& url) {
  page_.Cancel();
  picture_.Cancel();
  queue_.clear();
  pictures_.clear();
  decoding_.clear();
  decoder_.StartPage();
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
  const bool asked = queue_.contains(url) || url == fetching_ || decoding_.contains(url);
  if (!asked) {
    if (pictures_.size() + decoding_.size() + queue_.size() >= kMostPictures) return {};
    queue_ << url;
  }
  // Room for nothing until the picture comes: with no image at all the document would load a
  // stand-in icon of its own for every picture of the page, which takes the window a while.
  static const QImage waiting = [] {
    QImage nothing(1, 1, QImage::Format_ARGB32_Premultiplied);
    nothing.fill(Qt::transparent);
    return nothing;
  }();
  return waiting;
}

void OnlinePageView::FetchNextPicture() {
  if (picture_.StillExecuting() || decoding_.size() >= kMostWaiting) return;
  if (queue_.isEmpty()) {
    if (decoding_.isEmpty()) PicturesSettled();
    return;
  }
  fetching_ = queue_.takeFirst();
  net::HttpLimits limits = Limits;
  limits.maxBytes = kPictureBytes;
  picture_.Start(fetching_, nullptr, limits);
}

void OnlinePageView::PictureArrived(const net::HttpResult& result) {
  if (result.outcome == net::HttpOutcome::Cancelled) return;
  if (result.ok()) {
    const int widest = qMax(viewport()->width() - 2 * int(document()->documentMargin()), 64);
    decoding_.insert(fetching_);
    decoder_.Decode(fetching_, picture_.Body(), widest);
  } else {
    pictures_.insert(fetching_, QImage());
  }
  fetching_.clear();
  FetchNextPicture();
}

void OnlinePageView::PictureDecoded(const QUrl& url, const DecodedPicture& picture) {
  decoding_.remove(url);
  // Kept decoded: the compressed bytes are gone, and a layout only looks the image up.
  pictures_.insert(url, picture.tooLarge ? TooLargePicture() : picture.image);
  FetchNextPicture();
}

void OnlinePageView::PicturesSettled() {
  if (!pictures_.isEmpty()) {
    setHtml(html_);  // lays the page out again with the pictures that came
    queue_.clear();  // one round of pictures per page
  }
  emit PageLoaded();
}

}  // namespace records
