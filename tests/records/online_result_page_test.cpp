// The result page of the online library read into rows.

#include <gtest/gtest.h>

#include "records/online_result_page.h"

namespace {

using records::FieldOf;
using records::ParseResultPage;

// Puts the value between an anchor named field plus B and one named field plus E, so 更新时间 gives
// 更新时间B and 更新时间E.
QString Anchored(const QString& field, const QString& value) {
  return QStringLiteral("<a name=\"%1B\"></a>%2<a name=\"%1E\"></a>").arg(field, value);
}

TEST(OnlineResultPage, PiecesBecomeRowsInOrder) {
  const QString marker = QStringLiteral("<a name='分页符'></a>");
  // Four markers cut this page into five pieces: the head, a full template, a paragraph, an empty
  // piece and a template whose 更新时间 never ends. Only the second and the last hold a name, hence
  // two rows.
  const QString page =
      QStringLiteral("<html><body>") + marker +
      QStringLiteral("<td>") + Anchored(QStringLiteral("模板名称"), QStringLiteral("增值税发票")) +
      Anchored(QStringLiteral("更新时间"), QStringLiteral("2016-05-20")) + Anchored(QStringLiteral("实际尺寸"), QStringLiteral(" 240×140mm ")) +
      Anchored(QStringLiteral("下载连接"), QStringLiteral("upload/file/T16/a.rar")) + marker +
      QStringLiteral("<p>no template here</p>") + marker + marker +
      Anchored(QStringLiteral("模板名称"), QStringLiteral("<b>收据</b> & 'x'")) + QStringLiteral("<a name=\"更新时间B\"></a>no end");
  const auto rows = ParseResultPage(page, QUrl(QStringLiteral("http://127.0.0.1:8000")));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, QStringLiteral("增值税发票"));
  EXPECT_EQ(rows[0].updated, QStringLiteral("2016-05-20"));
  EXPECT_EQ(rows[0].size, QStringLiteral(" 240×140mm ")) << "taken as it stands, not trimmed";
  // The page's link is relative and has no leading slash; it is resolved against the server
  // address passed in.
  EXPECT_EQ(rows[0].link, QStringLiteral("http://127.0.0.1:8000/upload/file/T16/a.rar"));
  EXPECT_EQ(rows[1].name, QStringLiteral("<b>收据</b> & 'x'")) << "markup stays text";
  EXPECT_EQ(rows[1].updated, QString()) << "a field without its end anchor reads empty";
}

TEST(OnlineResultPage, APageWithoutNameAnchorsHasNoRows) {
  // With no name field there is no row, whatever the address, so an empty QUrl will do.
  EXPECT_TRUE(ParseResultPage(QStringLiteral("<html>nothing found</html>"), QUrl()).empty());
  EXPECT_TRUE(ParseResultPage(QString(), QUrl()).empty());
}

TEST(OnlineResultPage, AFieldIsBetweenTheFirstStartAndTheEndAfterIt) {
  const QString start = QStringLiteral("<a name=\"模板名称B\"></a>");
  const QString end = QStringLiteral("<a name=\"模板名称E\"></a>");
  // Two complete pairs follow each other, and the first one's value is returned.
  EXPECT_EQ(FieldOf(start + QStringLiteral("甲") + end + start + QStringLiteral("乙") + end, QStringLiteral("模板名称")),
            QStringLiteral("甲"));
  EXPECT_EQ(FieldOf(end + QStringLiteral("x") + start + QStringLiteral("乙") + end, QStringLiteral("模板名称")),
            QStringLiteral("乙")) << "an end anchor before the start does not count";
  // A missing start anchor gives no value at all, while a start directly followed by its end gives
  // a value that is present but empty.
  EXPECT_FALSE(FieldOf(QStringLiteral("x") + end, QStringLiteral("模板名称")));
  EXPECT_EQ(FieldOf(start + end, QStringLiteral("模板名称")), QString());
}

}  // namespace
