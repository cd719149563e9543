#include <gtest/gtest.h>

#include "entry/run_no.h"
#include "entry/script_procedures.h"

namespace {

TEST(RunNo, NextNumberKeepsPrefixSuffixAndWidth) {
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"NO099", u"NO100"}, {u"A09B", u"A10B"}, {u"BH-007", u"BH-008"}, {u"99", u"**"}, {u"NO999", u"NO***"},
      {u"无号码", u"无号码"}, {u"", u""}, {u"-5", u"-6"}, {u"0", u"1"},
      {u"1234567890123456789012345678", u"1234567890123456789012345679"},
      {u"12345678901234567890123456789", u"*****************************"},  // 29 digits
  };
  for (const auto& c : cases) EXPECT_EQ(entry::RunNo(QString::fromUtf16(c.in)), QString::fromUtf16(c.out)) << QString::fromUtf16(c.in).toStdString();
}

TEST(DeclaresProcedure, OnlyADeclarationOfExactlyThatName) {
  const struct {
    const char* code;
    bool declares;
  } cases[] = {
      {"Sub Change()\nEnd Sub", true},
      {"  private sub Change\r\nEnd Sub", true},
      {"Public Function Change()\nEnd Function", true},
      {"' Sub Change is not written yet", false},
      {"MsgBox \"Change\"", false},
      {"Sub ChangeAll()\nEnd Sub", false},
      {"Sub change()\nEnd Sub", false},  // names are matched exactly
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(entry::DeclaresProcedure(QString::fromUtf8(c.code), QStringLiteral("Change")), c.declares) << c.code;
}

}  // namespace
