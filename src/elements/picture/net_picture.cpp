#include "elements/picture/net_picture.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

#include <cmath>

#include "platform/graphics/picture_cache.h"

namespace elements {

namespace {

QByteArray HttpGet(const QUrl& url, int timeoutMs)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec();
    const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    reply->deleteLater();
    return body;
}

} // namespace

QImage LoadNetPicture(const QString& imgSrc, int timeoutMs)
{
    const QUrl url(imgSrc);
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http" || scheme == u"https")
        return graphics::ReadPicture(HttpGet(url, timeoutMs));
    return graphics::ReadPicture(url.isLocalFile() ? url.toLocalFile() : imgSrc);
}

QImage TurnBmp(const QImage& source)
{
    QImage grey = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = row[x];
            const int g = int(std::lround(qGreen(p) * 0.587 + qRed(p) * 0.299 + qBlue(p) * 0.114));
            row[x] = qRgba(g, g, g, qAlpha(p));
        }
    }
    return grey;
}

} // namespace elements
