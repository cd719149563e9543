// Answers are read in the character set they declare.

#include <gtest/gtest.h>

#include <QStringEncoder>

#include "platform/net/text_decoding.h"

namespace {

QByteArray Encoded(const char* set, const QString& text) {
  QStringEncoder encode(set);
  return encode(text);
}

TEST(TextDecodingTest, TheDeclaredCharacterSetIsHonoured) {
  const QString text = QStringLiteral("增值税发票（收款收据）");
  const QString page = QStringLiteral("<html><head><meta charset=\"gbk\"></head><body>") + text + QStringLiteral("</body></html>");
  struct Case {
    const char* what;
    QByteArray body;
    QString contentType;
    QString expected;
  };
  const Case cases[] = {
      {"gbk in the Content-Type", Encoded("GBK", text), QStringLiteral("text/html; charset=gbk"), text},
      {"GB2312 in quotes and capitals", Encoded("GBK", text), QStringLiteral("text/html; Charset=\"GB2312\""), text},
      {"UTF-8 declared", text.toUtf8(), QStringLiteral("text/html; charset=utf-8"), text},
      {"nothing declared reads as UTF-8", text.toUtf8(), QStringLiteral("text/html"), text},
      {"no Content-Type at all", text.toUtf8(), QString(), text},
      {"a page naming gbk in its meta tag", Encoded("GBK", page), QStringLiteral("text/html"), page},
      {"an unknown set named reads as UTF-8", text.toUtf8(), QStringLiteral("text/html; charset=x-no-such-set"), text},
  };
  for (const Case& c : cases) EXPECT_EQ(net::DecodeText(c.body, c.contentType), c.expected) << c.what;
}

}  // namespace
