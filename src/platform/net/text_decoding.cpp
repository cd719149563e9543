/*
 * Picks a decoder for a downloaded body by trying the header's charset, then the bytes themselves,
 * then plain UTF-8.
 */
#include "platform/net/text_decoding.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace net {

namespace {

QString DeclaredCharset(const QString& contentType) {
  // Accepts the name with or without quotes and in any case: charset="GBK" gives GBK.
  static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_.:+-]+)"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = charset.match(contentType);
  return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

QString DecodeText(const QByteArray& body, const QString& contentType) {
  const QString declared = DeclaredCharset(contentType);
  if (!declared.isEmpty()) {
    QStringDecoder decode(declared.toLatin1().constData());
    // An unknown name gives an invalid decoder, and the choice falls through to the HTML check.
    if (decode.isValid()) return decode(body);
  }
  QStringDecoder decode = QStringDecoder::decoderForHtml(body);
  if (decode.isValid()) return decode(body);
  return QString::fromUtf8(body);
}

}  // namespace net
