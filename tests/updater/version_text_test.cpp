// The version text and the decision whether the installed program is current.

#include <gtest/gtest.h>

#include <QStringEncoder>

#include "updater/version_text.h"

namespace {

using updater::IsCurrent;
using updater::ReadVersionText;
using updater::ReleaseDateOf;

QByteArray Gb(const QString& text) {
  QStringEncoder encode("GB18030");
  return encode(text);
}

TEST(VersionTextTest, LinesThreeAndFurtherAreTheNotes) {
  const auto text = ReadVersionText(Gb(QStringLiteral("最新版本：V2016.6\r\n更新日期：2016-05-20\r\n修正打印偏移\r\n\r\n新增发票模板\r\n")));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->versionLine, QStringLiteral("最新版本：V2016.6"));
  EXPECT_EQ(text->dateLine, QStringLiteral("更新日期：2016-05-20"));
  EXPECT_EQ(text->releaseDate, QDate(2016, 5, 20));
  // An empty line in the middle is a note of its own, as a list of lines read one by one has it.
  EXPECT_EQ(text->notes, (QStringList{QStringLiteral("修正打印偏移"), QString(), QStringLiteral("新增发票模板")}));
}

TEST(VersionTextTest, TwoLinesHaveNoNotes) {
  const auto text = ReadVersionText(Gb(QStringLiteral("V2016.6\n更新日期：2016-05-20")));
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->notes.isEmpty());
}

TEST(VersionTextTest, WhatIsNoVersionTextIsRefused) {
  for (const QByteArray& bytes :
       {QByteArray(), Gb(QStringLiteral("V2016.6")), QByteArray("<html><body><h1>404 Not Found</h1></body></html>\n"),
        QByteArray("<html>\n<body>Server error</body>\n</html>\n"), Gb(QStringLiteral("V2016.6\r\n更新日期：明天\r\n"))})
    EXPECT_FALSE(ReadVersionText(bytes)) << bytes.constData();
}

TEST(VersionTextTest, DateFormsIndependentOfTheLocale) {
  struct Row {
    const char16_t* line;
    QDate date;
  };
  const Row rows[] = {
      {u"更新日期：2016-05-20", QDate(2016, 5, 20)},  {u"更新日期：2016-5-20", QDate(2016, 5, 20)},
      {u"更新日期：2016/5/20", QDate(2016, 5, 20)},   {u"更新日期：2016年5月20日", QDate(2016, 5, 20)},
      {u"更新日期： 2016-05-20 ", QDate(2016, 5, 20)}, {u"更新日期：", QDate()},
      {u"更新日期：2016-13-40", QDate()},
  };
  for (const Row& row : rows) EXPECT_EQ(ReleaseDateOf(QString::fromUtf16(row.line)), row.date) << QString::fromUtf16(row.line).toStdString();
}

TEST(VersionTextTest, AProgramOfTheReleaseDayOrLaterIsCurrent) {
  const QDate release(2016, 5, 20);
  const auto carrying = [](QDate date) { return std::optional<updater::Release>({QStringLiteral("V2016.6.1"), date}); };
  EXPECT_TRUE(IsCurrent(carrying(QDate(2016, 5, 20)), release));
  EXPECT_TRUE(IsCurrent(carrying(QDate(2016, 7, 1)), release));
  EXPECT_FALSE(IsCurrent(carrying(QDate(2016, 5, 19)), release));
  EXPECT_FALSE(IsCurrent(std::nullopt, release)) << "a program that carries no release is older than any";
}

}  // namespace
