#pragma once
// The text of a web page or other answer in the character set it declares: the charset of its
// Content-Type first, then one an HTML page names in a <meta> tag; UTF-8 when neither says, or
// when the set named is unknown.

#include <QByteArray>
#include <QString>

namespace net {

QString DecodeText(const QByteArray& body, const QString& contentType);

}  // namespace net
