// URLEncodeUTF8 against Python's urllib.parse.quote with every ASCII character safe, which is
// the same rule: ASCII as it stands, everything else as %-escaped upper-case UTF-8.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include "platform/net/url_encoding.h"
#include "support/process_wait.h"

namespace {

using net::URLEncodeUTF8;

TEST(UrlEncodingTest, WorkedExamples) {
  EXPECT_EQ(URLEncodeUTF8(QString()), QString());
  EXPECT_EQ(URLEncodeUTF8(QStringLiteral("发")), QStringLiteral("%E5%8F%91"));
  EXPECT_EQ(URLEncodeUTF8(QStringLiteral("A4 发票")), QStringLiteral("A4 %E5%8F%91%E7%A5%A8"));
  EXPECT_EQ(URLEncodeUTF8(QStringLiteral("a b&c%d+e#f")), QStringLiteral("a b&c%d+e#f"));
  // A lone surrogate is the 16-bit code it is: three bytes.
  EXPECT_EQ(URLEncodeUTF8(QString(QChar(0xD83D))), QStringLiteral("%ED%A0%BD"));
  EXPECT_EQ(URLEncodeUTF8(QString(QChar(0xDE00)) + QLatin1Char('x')), QStringLiteral("%ED%B8%80x"));
}

TEST(UrlEncodingTest, AgreesWithPythonQuoteOnEveryCharacterClass) {
  QStringList texts;
  QString ascii;
  for (int c = 0; c < 128; ++c) ascii += QChar(c);
  texts << ascii;
  // The ends of the two- and three-byte ranges, Latin, Greek, Cyrillic, Arabic, CJK, Hangul,
  // full-width forms, private use, the replacement character and U+FFFF.
  for (const char16_t c : {0x80, 0xA9, 0xFF, 0x100, 0x3A9, 0x416, 0x627, 0x7FF, 0x800, 0x2014, 0x3000, 0x4E00, 0x53D1,
                           0x9FA5, 0xAC00, 0xD7FF, 0xE000, 0xF8FF, 0xFF01, 0xFFFD, 0xFFFF})
    texts << QString(QChar(c));
  // Characters beyond the BMP, written as surrogate pairs.
  for (const char32_t c : {0x10000, 0x1F600, 0x20BB7, 0x10FFFF}) texts << QString::fromUcs4(&c, 1);
  texts << QStringLiteral("增值税 发票(A4)&size=1") << QStringLiteral("𠮷野家 😀!");

  QJsonArray input;
  for (const QString& text : texts) input.append(text);
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"), QStringLiteral("import json,sys,urllib.parse\n"
                                                     "safe=''.join(map(chr,range(128)))\n"
                                                     "print(json.dumps([urllib.parse.quote(t,safe=safe) for t in "
                                                     "json.loads(sys.stdin.read())]))")});
  ASSERT_TRUE(test_support::Started(python, 10000));
  python.write(QJsonDocument(input).toJson(QJsonDocument::Compact));
  python.closeWriteChannel();
  ASSERT_TRUE(test_support::Finished(python, 20000));
  const QJsonArray expected = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
  ASSERT_EQ(expected.size(), texts.size()) << python.readAllStandardError().toStdString();
  for (int i = 0; i < texts.size(); ++i)
    EXPECT_EQ(URLEncodeUTF8(texts[i]), expected[i].toString()) << "text " << i;
}

}  // namespace
