#include "platform/script/regexp.h"

#include "platform/automation/error.h"

#include <gtest/gtest.h>

using script::RegExp;

namespace {

RegExp Make(const QString& pattern, bool global = false, bool ignoreCase = false, bool multiline = false)
{
  RegExp re;
  re.Pattern = pattern;
  re.Global = global;
  re.IgnoreCase = ignoreCase;
  re.Multiline = multiline;
  return re;
}

struct TestCase {
  const char16_t* pattern;
  const char16_t* text;
  bool ignoreCase;
  bool multiline;
  bool expected;
};

class RegExpTestTable : public ::testing::TestWithParam<TestCase> {};

TEST_P(RegExpTestTable, MatchesAsEcmaScriptDoes)
{
  const TestCase& c = GetParam();
  RegExp re = Make(QString::fromUtf16(c.pattern), false, c.ignoreCase, c.multiline);
  EXPECT_EQ(re.Test(QString::fromUtf16(c.text)), c.expected)
      << QString::fromUtf16(c.pattern).toStdString() << " on " << QString::fromUtf16(c.text).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Flavour, RegExpTestTable,
    ::testing::Values(
        TestCase{u"^\\d{3}-\\d{4}$", u"555-1234", false, false, true},
        TestCase{u"^\\d+$", u"12a", false, false, false},
        // "$" without Multiline is the very end, not before a final line feed.
        TestCase{u"abc$", u"abc\n", false, false, false},
        TestCase{u"abc$", u"abc\nx", false, true, true},
        TestCase{u"abc$", u"abc\r\nx", false, true, true},
        TestCase{u"^x", u"abc\nx", false, false, false},
        TestCase{u"^x", u"abc\nx", false, true, true},
        TestCase{u"^x", u"abc\rx", false, true, true},
        // "." stops at CR as well as LF.
        TestCase{u"a.b", u"a\rb", false, false, false},
        TestCase{u"a.b", u"a\nb", false, false, false},
        TestCase{u"a.b", u"a中b", false, false, true},
        TestCase{u"ABC", u"xabcx", true, false, true},
        TestCase{u"ABC", u"xabcx", false, false, false},
        TestCase{u"\\u91d1\\u989d", u"金额", false, false, true},
        TestCase{u"\\x41", u"A", false, false, true},
        TestCase{u"[\\u4e00-\\u9fa5]+", u"abc中文", false, false, true},
        TestCase{u"\\v", u"\n", false, false, false},
        TestCase{u"\\v", u"\x0b", false, false, true},
        TestCase{u"[\\b]", u"\x08", false, false, true},
        TestCase{u"\\bword\\b", u"a word here", false, false, true},
        TestCase{u"[]", u"anything", false, false, false},
        TestCase{u"a[^]b", u"a\nb", false, false, true},
        TestCase{u"[[]", u"[", false, false, true},
        TestCase{u"[[:alpha:]]", u"a", false, false, false},
        TestCase{u"[[:alpha:]]", u":]", false, false, true},
        TestCase{u"\\q", u"q", false, false, true},
        TestCase{u"(a)\\1", u"aa", false, false, true},
        TestCase{u"\\cJ", u"\n", false, false, true},
        TestCase{u"^$", u"", false, false, true},
        TestCase{u"^[0-9]*\\.?[0-9]{0,2}$", u"12.34", false, false, true},
        TestCase{u"^[0-9]*\\.?[0-9]{0,2}$", u"12.345", false, false, false}));

TEST(RegExp, ExecuteWithoutGlobalGivesTheFirstMatch)
{
  auto matches = Make(u"\\d+"_qs).Execute(u"ab12cd345"_qs);
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0].Value, u"12"_qs);
  EXPECT_EQ(matches[0].FirstIndex, 2);
  EXPECT_EQ(matches[0].Length, 2);
}

TEST(RegExp, ExecuteGlobalGivesEveryMatchWithSubMatches)
{
  auto matches = Make(u"(\\w)(\\d)?"_qs, true).Execute(u"a1 b c3"_qs);
  ASSERT_EQ(matches.size(), 3u);
  EXPECT_EQ(matches[0].Value, u"a1"_qs);
  ASSERT_EQ(matches[0].SubMatches.size(), 2u);
  EXPECT_EQ(matches[0].SubMatches[0], u"a"_qs);
  EXPECT_EQ(matches[0].SubMatches[1], u"1"_qs);
  EXPECT_EQ(matches[1].Value, u"b"_qs);
  EXPECT_EQ(matches[1].FirstIndex, 3);
  ASSERT_EQ(matches[1].SubMatches.size(), 2u);
  EXPECT_FALSE(matches[1].SubMatches[1].has_value());
  EXPECT_EQ(matches[2].FirstIndex, 5);
}

TEST(RegExp, EmptyMatchesAdvanceOnePosition)
{
  auto matches = Make(u"x*"_qs, true).Execute(u"axxb"_qs);
  // "" at 0, "xx" at 1, "" at 3, "" at 4
  ASSERT_EQ(matches.size(), 4u);
  EXPECT_EQ(matches[0].FirstIndex, 0);
  EXPECT_EQ(matches[0].Length, 0);
  EXPECT_EQ(matches[1].Value, u"xx"_qs);
  EXPECT_EQ(matches[2].FirstIndex, 3);
  EXPECT_EQ(matches[3].FirstIndex, 4);
}

TEST(RegExp, IndexesCountUtf16Units)
{
  auto matches = Make(u"元"_qs).Execute(u"金额100元"_qs);
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0].FirstIndex, 5);
}

struct ReplaceCase {
  const char16_t* pattern;
  bool global;
  const char16_t* text;
  const char16_t* replacement;
  const char16_t* expected;
};

class RegExpReplaceTable : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(RegExpReplaceTable, ReplacesAsEcmaScriptDoes)
{
  const ReplaceCase& c = GetParam();
  RegExp re = Make(QString::fromUtf16(c.pattern), c.global);
  EXPECT_EQ(re.Replace(QString::fromUtf16(c.text), QString::fromUtf16(c.replacement)), QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Flavour, RegExpReplaceTable,
    ::testing::Values(
        ReplaceCase{u"o", false, u"foo boo", u"0", u"f0o boo"},
        ReplaceCase{u"o", true, u"foo boo", u"0", u"f00 b00"},
        ReplaceCase{u"(\\w+) (\\w+)", false, u"John Smith", u"$2, $1", u"Smith, John"},
        ReplaceCase{u"b", false, u"abc", u"[$`|$&|$']", u"a[a|b|c]c"},
        ReplaceCase{u"b", false, u"abc", u"$$", u"a$c"},
        ReplaceCase{u"(b)", false, u"abc", u"$2$0$", u"a$2$0$c"},
        ReplaceCase{u"(a)(b)?", false, u"ac", u"[$2]", u"[]c"},
        ReplaceCase{u"(a)", false, u"a", u"$10", u"a0"},
        ReplaceCase{u"", true, u"ab", u"-", u"-a-b-"},
        ReplaceCase{u"\\s+", true, u" 金 额 ", u"", u"金额"},
        ReplaceCase{u"z", true, u"abc", u"y", u"abc"}));

TEST(RegExp, InvalidPatternRaisesError5017)
{
  RegExp re = Make(u"(abc"_qs);
  try {
    re.Test(u"abc"_qs);
    FAIL() << "no error";
  } catch (const automation::VbError& e) {
    EXPECT_EQ(e.number, 5017);
  }
  EXPECT_THROW(re.Execute(u"x"_qs), automation::VbError);
  EXPECT_THROW(re.Replace(u"x"_qs, u"y"_qs), automation::VbError);
}

TEST(RegExp, ChangingPropertiesTakesEffect)
{
  RegExp re = Make(u"abc"_qs);
  EXPECT_FALSE(re.Test(u"ABC"_qs));
  re.IgnoreCase = true;
  EXPECT_TRUE(re.Test(u"ABC"_qs));
  re.Pattern = u"^x"_qs;
  EXPECT_FALSE(re.Test(u"ABC"_qs));
  EXPECT_TRUE(re.Test(u"Xy"_qs));
}

}  // namespace
