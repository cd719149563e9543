#include "platform/data/jet_functions.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace data {
namespace {

TEST(JetLike, MatchesJetAndAnsiWildcards) {
  struct Case {
    const char* text;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"增值税发票", "增值*", true},     {"增值税发票", "*发票", true},   {"增值税发票", "%税%", true},
      {"增值税发票", "增?税*", true},    {"增值税发票", "增_税%", true},  {"增值税发票", "增?发票", false},
      {"A12", "A##", true},              {"A1B", "A##", false},           {"abc", "ABC", true},
      {"b", "[a-c]", true},              {"d", "[a-c]", false},           {"d", "[!a-c]", true},
      {"a*c", "a[*]c", true},            {"abc", "a[*]c", false},         {"", "*", true},
      {"", "?", false},                  {"abc", "abc*", true},           {"abcd", "abc", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JetLikeMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.matches) << c.text << " " << c.pattern;
}

TEST(JetText, OrdersByPinyinAndIgnoresCase) {
  EXPECT_EQ(CompareJetText(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
  EXPECT_LT(CompareJetText(QStringLiteral("abc"), QStringLiteral("ABD")), 0);
  EXPECT_LT(CompareJetText(QStringLiteral("北京"), QStringLiteral("上海")), 0);   // bei < shang
  EXPECT_LT(CompareJetText(QStringLiteral("安徽"), QStringLiteral("北京")), 0);   // an < bei
  EXPECT_LT(CompareJetText(QStringLiteral("重庆"), QStringLiteral("上海")), 0);   // chong < shang
  EXPECT_LT(CompareJetText(QStringLiteral("Z"), QStringLiteral("啊")), 0);        // Latin before Chinese
  EXPECT_LT(CompareJetText(QStringLiteral("9"), QStringLiteral("a")), 0);
  EXPECT_NE(CompareJetText(QStringLiteral("a b"), QStringLiteral("ab")), 0);
}

// Dates, times and amounts as text sort in their own order, a shorter one before a longer one it
// starts, and mixed with other texts they keep the collator's places (digits before letters and Han).
TEST(JetText, OrdersDatesTimesAndAmountsAsText) {
  const QStringList sorted = {"", "0.50", "1,000.00", "1,200.00", "2015-12-31", "2016-01-01", "2016-01-01 00:00:01",
                              "2016-01-01 09:30:00", "2016-01-02", "2016-02-01", "2016-10-01", "2017-01-01", "9", "a", "记 - 1"};
  for (int i = 0; i < sorted.size(); ++i)
    for (int j = 0; j < sorted.size(); ++j) {
      const int order = CompareJetText(sorted[i], sorted[j]);
      EXPECT_EQ(order < 0, i < j) << sorted[i].toStdString() << " / " << sorted[j].toStdString();
      EXPECT_EQ(order == 0, i == j) << sorted[i].toStdString() << " / " << sorted[j].toStdString();
    }
}

}  // namespace
}  // namespace data
