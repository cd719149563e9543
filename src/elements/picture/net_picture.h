#pragma once

#include <QImage>
#include <QString>

namespace elements {

// A picture from a web address (http or https, fetched with a GET and waited for, at most
// `timeoutMs` milliseconds) or from a file path. Null when it cannot be fetched or decoded.
QImage LoadNetPicture(const QString& imgSrc, int timeoutMs = 30000);

// The picture in grey: each pixel 0.299 red + 0.587 green + 0.114 blue, rounded, alpha kept.
QImage TurnBmp(const QImage& source);

} // namespace elements
