/*
 * Checks, with tables of cases, how a bill number advances and how a script's declarations are
 * found. RunNo and IncrementedNumber both add one to the last run of digits and differ in how they
 * show that the run is full. FirstFreeAfter repeats that step until a number is free, and
 * DeclaresProcedure searches script text for one procedure name.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "entry/run_no.h"
#include "entry/script_procedures.h"

namespace {

// Only the last run of digits changes, and it never grows: A999B turns into A***B, one asterisk
// for each digit. Up to 28 digits are counted exactly; a run of 29 is starred even when it has
// room.
TEST(RunNo, NextNumberKeepsPrefixSuffixAndWidth) {
  const struct {
    const char16_t* in;
    const char16_t* out;
    const char* why;
  } cases[] = {
      {u"NO099", u"NO100", "run 099 becomes 100, width kept"},
      {u"A09B", u"A10B", "prefix and suffix kept"},
      {u"007", u"008", "leading zeros kept"},
      {u"0999", u"1000", "the number grows into its leading zero"},
      {u"A999B", u"A***B", "1000 needs 4 places, the run has 3"},
      {u"9", u"*", "single digit overflows"},
      {u"-5", u"-6", "the minus is prefix"},
      {u"ABC", u"ABC", "no digit: unchanged"},
      {u"无号码", u"无号码", "no digit, Chinese text"},
      {u"", u"", "empty"},
      {u"NO000", u"NO001", "an all-zero run advances"},
      {u"BH-007", u"BH-008", "a dash is prefix"},
      {u"2024-017", u"2024-018", "of two runs the last advances"},
      {u"1234567890123456789012345678", u"1234567890123456789012345679", "28 digits, exact in the last"},
      {u"9999999999999999999999999998", u"9999999999999999999999999999", "28 digits, no rounding"},
      {u"9999999999999999999999999999", u"****************************", "28 nines need 29 places"},
      {u"12345678901234567890123456789", u"*****************************", "29 digits whatever they are"},
  };
  for (const auto& c : cases) EXPECT_EQ(entry::RunNo(QString::fromUtf16(c.in)), QString::fromUtf16(c.out)) << c.why;
}

// A full run comes back unchanged with the flag set, and text without digits comes back unchanged
// with it clear, so only the flag tells NO99 from NO.
TEST(IncrementedNumber, AdvancesInPlaceOrReportsTheOverflow) {
  const struct {
    const char16_t* in;
    const char16_t* out;
    bool overflow;
  } cases[] = {
      {u"NO099", u"NO100", false}, {u"A09B", u"A10B", false}, {u"NO99", u"NO99", true}, {u"NO", u"NO", false},
      {u"NO000", u"NO001", false}, {u"9", u"9", true},
      {u"123456789012345678901234567890", u"123456789012345678901234567891", false},  // beyond double, exact
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected value, so a call that never writes the flag fails.
    bool overflow = !c.overflow;
    EXPECT_EQ(entry::IncrementedNumber(QString::fromUtf16(c.in), overflow), QString::fromUtf16(c.out)) << QString::fromUtf16(c.in).toStdString();
    EXPECT_EQ(overflow, c.overflow) << QString::fromUtf16(c.in).toStdString();
  }
}

// From A09 the search passes A10 and A11, both taken, and ends at A12. When it fails, stuck names
// the last number reached, not the one it began with: NO98 leads to NO99, which has no successor.
TEST(FirstFreeAfter, EachNextNumberIsCheckedUntilOneIsFree) {
  const struct {
    const char* why;
    const char16_t* greatest;
    QStringList taken;
    const char16_t* number;  // the free number; empty when there is none
    const char16_t* stuck;   // the number without a next one
  } cases[] = {
      {"the next number is free", u"NO008", {"NO007", "NO008"}, u"NO009", u""},
      {"taken next numbers are passed over", u"A09", {"A09", "A10", "A11"}, u"A12", u""},
      {"no digits: no next number", u"note one", {"note one"}, u"", u"note one"},
      {"all nines: no next number", u"9999", {"9999"}, u"", u"9999"},
      {"the last free place taken: no next number", u"NO98", {"NO98", "NO99"}, u"", u"NO99"},
  };
  for (const auto& c : cases) {
    const entry::FreeNumber free =
        entry::FirstFreeAfter(QString::fromUtf16(c.greatest), [&](const QString& number) { return c.taken.contains(number); });
    EXPECT_EQ(free.number, QString::fromUtf16(c.number)) << c.why;
    EXPECT_EQ(free.stuck, QString::fromUtf16(c.stuck)) << c.why;
  }
}

// Keywords match in either case and the parentheses may be absent, but the name must match whole
// and in its own case.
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
