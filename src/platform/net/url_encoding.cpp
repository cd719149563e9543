/*
 * Escapes non-ASCII text for an address by writing its UTF-8 bytes by hand.
 */
#include "platform/net/url_encoding.h"

namespace net {

namespace {

void AppendEscaped(QString& out, unsigned byte) {
  static const char kHex[] = "0123456789ABCDEF";
  out += QLatin1Char('%');
  out += QLatin1Char(kHex[byte >> 4]);
  out += QLatin1Char(kHex[byte & 15]);
}

}  // namespace

QString URLEncodeUTF8(const QString& text) {
  QString out;
  out.reserve(text.size() * 3);
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t code = text[i].unicode();
    if (code < 0x80) {
      out += text[i];
      continue;
    }
    // Joins a pair into one code and skips its second half, which would otherwise be escaped
    // again.
    if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      code = QChar::surrogateToUcs4(char16_t(code), text[i + 1].unicode());
      ++i;
    }
    if (code < 0x800) {
      AppendEscaped(out, 0xC0 | (code >> 6));
    } else if (code < 0x10000) {
      // U+4E2D takes this branch: 0xE0 | 4, 0x80 | 0x38 and, after the branches, 0x80 | 0x2D give
      // %E4%B8%AD.
      AppendEscaped(out, 0xE0 | (code >> 12));
      AppendEscaped(out, 0x80 | ((code >> 6) & 0x3F));
    } else {
      AppendEscaped(out, 0xF0 | (code >> 18));
      AppendEscaped(out, 0x80 | ((code >> 12) & 0x3F));
      AppendEscaped(out, 0x80 | ((code >> 6) & 0x3F));
    }
    AppendEscaped(out, 0x80 | (code & 0x3F));
  }
  return out;
}

}  // namespace net
