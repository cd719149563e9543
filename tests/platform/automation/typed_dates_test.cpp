// A typed date is the day it names, in every form a clerk types, or it is refused naming its box;
// a dialog's box takes a day alone and refuses an empty box.
#include <gtest/gtest.h>

#include "platform/automation/typed_dates.h"

namespace {

struct TypedDateCase {
  const char* what;
  const char* typed;
  // An empty string differs from nullptr: blank typing is accepted and stored as empty, not
  // refused.
  const char* stored;  // nullptr: no date
};

class TypedDateTest : public ::testing::TestWithParam<TypedDateCase> {};

TEST_P(TypedDateTest, ATypedDateIsTheDayItNames) {
  const TypedDateCase& c = GetParam();
  const std::optional<QString> stored = automation::TypedDateCellText(QString::fromUtf8(c.typed));
  // Both functions must agree: where TypedDateCellText gives no value, DateRefusal must give a
  // message quoting the box's name.
  if (!c.stored) {
    EXPECT_FALSE(stored.has_value()) << c.what << ": " << stored.value_or(QString()).toStdString();
    EXPECT_TRUE(automation::DateRefusal(QString::fromUtf8(c.typed), QStringLiteral("出票日期")).value_or(QString()).contains(QStringLiteral("“出票日期”")))
        << c.what;
    return;
  }
  // Falling back on "(none)" keeps a missing value from passing as the empty text that the blank
  // rows expect.
  EXPECT_EQ(stored.value_or(QStringLiteral("(none)")), QString::fromUtf8(c.stored)) << c.what;
  EXPECT_FALSE(automation::DateRefusal(QString::fromUtf8(c.typed), QStringLiteral("出票日期")).has_value()) << c.what;
}

// Accepted dates are stored as year, month and day with dashes, and a time is kept unless it is
// midnight. 2024 is a leap year and 2026 is not, so 29 February is a date only in the first. Mixed
// separators, as in "2026-5/20", and full-width digits are refused, while a missing 日 is forgiven.
INSTANTIATE_TEST_SUITE_P(
    Dates, TypedDateTest,
    ::testing::Values(
        TypedDateCase{"nothing", "", ""},
        TypedDateCase{"spaces only", "  ", ""},
        TypedDateCase{"spaces around a date", " 2026-05-20 ", "2026-05-20"},
        TypedDateCase{"the leap day of a leap year", "2024-02-29", "2024-02-29"},
        TypedDateCase{"the leap day of another year", "2026-02-29", nullptr},
        TypedDateCase{"a thirteenth month", "2026-13-01", nullptr},
        TypedDateCase{"a day zero", "2026-05-00", nullptr},
        TypedDateCase{"two separators", "2026-5/20", nullptr},
        TypedDateCase{"nine digits", "202605201", nullptr},
        TypedDateCase{"the day first", "20/5/2026", nullptr},
        TypedDateCase{"Chinese without 日", "2026年5月20", "2026-05-20"},
        TypedDateCase{"a time to the second", "2026-05-20 23:59:59", "2026-05-20 23:59:59"},
        TypedDateCase{"midnight is the day alone", "2026-05-20 00:00", "2026-05-20"},
        TypedDateCase{"hour 24", "2026-05-20 24:00", nullptr},
        TypedDateCase{"a time alone", "10:30", nullptr},
        TypedDateCase{"full-width digits", "２０２６-０５-２０", nullptr}));

struct BoxDateCase {
  const char* what;
  const char* typed;
  // An invalid day marks the row as refused, and only then is the refusal text below compared.
  QDate day;            // invalid: refused
  const char* refusal;  // a part of the message, which names the box
};

class BoxDateTest : public ::testing::TestWithParam<BoxDateCase> {};

TEST_P(BoxDateTest, ADialogsDateBoxTakesTheDayTypedInAnyFormOrRefusesItNamingTheBox) {
  const BoxDateCase& c = GetParam();
  const automation::BoxDate date = automation::ReadBoxDate(QString::fromUtf8(c.typed), QStringLiteral("启用日期"));
  // A refused box must give a day equal to QDate(), so that no half-read date is left in the
  // result.
  EXPECT_EQ(date.day, c.day) << c.what;
  // The bool conversion lets a caller tell a taken day from a refusal, so it must agree with the
  // day's validity.
  EXPECT_EQ(bool(date), c.day.isValid()) << c.what;
  if (!c.day.isValid()) {
    EXPECT_TRUE(date.refusal.contains(QStringLiteral("“启用日期”"))) << c.what << ": " << date.refusal.toStdString();
    EXPECT_TRUE(date.refusal.contains(QString::fromUtf8(c.refusal))) << c.what << ": " << date.refusal.toStdString();
  }
}

// An empty box is refused here, while the cell table above accepts empty typing. A day with a time
// is refused too, with a message of its own instead of being called no date. "2016-02-30" has the
// right form but is not in the calendar, so it is quoted back as no date.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxDateTest,
    ::testing::Values(
        BoxDateCase{"with dashes", "2016-2-21", QDate(2016, 2, 21), ""},
        BoxDateCase{"with slashes", "2016/2/21", QDate(2016, 2, 21), ""},
        BoxDateCase{"eight digits", "20160222", QDate(2016, 2, 22), ""},
        BoxDateCase{"in Chinese", "2016年2月23日", QDate(2016, 2, 23), ""},
        BoxDateCase{"with points", "2016.02.24", QDate(2016, 2, 24), ""},
        BoxDateCase{"a thirtieth of February is no day", "2016-02-30", QDate(), "“2016-02-30”不是日期"},
        BoxDateCase{"an emptied box", "", QDate(), "不能空着"},
        BoxDateCase{"a blank box", "   ", QDate(), "不能空着"},
        BoxDateCase{"a day with a time", "2016-02-21 10:30", QDate(), "不带时间"},
        BoxDateCase{"letters", "二月", QDate(), "“二月”不是日期"}));

struct BoxMonthCase {
  const char* what;
  const char* typed;
  // A month is held as its first day, so February 2016 is QDate(2016, 2, 1).
  QDate month;          // invalid: refused
  const char* refusal;  // a part of the message, which names the box
};

class BoxMonthTest : public ::testing::TestWithParam<BoxMonthCase> {};

TEST_P(BoxMonthTest, AMonthBoxTakesTheMonthTypedInAnyFormOrRefusesItNamingTheBox) {
  const BoxMonthCase& c = GetParam();
  // The last argument is the earliest month the box takes, and that month itself is allowed.
  const automation::BoxMonth month =
      automation::ReadBoxMonth(QString::fromUtf8(c.typed), QStringLiteral("启用期间"), QDate(1601, 1, 1));
  EXPECT_EQ(month.month, c.month) << c.what;
  EXPECT_EQ(bool(month), c.month.isValid()) << c.what;
  if (!c.month.isValid()) {
    EXPECT_TRUE(month.refusal.contains(QStringLiteral("“启用期间”"))) << c.what << ": " << month.refusal.toStdString();
    EXPECT_TRUE(month.refusal.contains(QString::fromUtf8(c.refusal))) << c.what << ": " << month.refusal.toStdString();
  }
}

// The lower limit is tried on both sides: January 1601 is taken, and December 1600 is refused with
// a message giving the earliest month, not as a text that is no month. Six digits split into year
// and month, 201602 into 2016 and 02; five digits are refused, as is a two-digit year.
INSTANTIATE_TEST_SUITE_P(
    Months, BoxMonthTest,
    ::testing::Values(
        BoxMonthCase{"as a period is kept", "2016年02月", QDate(2016, 2, 1), ""},
        BoxMonthCase{"in Chinese with one digit", "2016年2月", QDate(2016, 2, 1), ""},
        BoxMonthCase{"with a dash", "2016-02", QDate(2016, 2, 1), ""},
        BoxMonthCase{"with a slash and one digit", "2016/2", QDate(2016, 2, 1), ""},
        BoxMonthCase{"with a point", "2016.12", QDate(2016, 12, 1), ""},
        BoxMonthCase{"six digits", "201602", QDate(2016, 2, 1), ""},
        BoxMonthCase{"spaces around", " 2016年2月 ", QDate(2016, 2, 1), ""},
        BoxMonthCase{"the first month the box takes", "1601-01", QDate(1601, 1, 1), ""},
        BoxMonthCase{"the last month there is", "9999年12月", QDate(9999, 12, 1), ""},
        BoxMonthCase{"a thirteenth month is no month", "2016年13月", QDate(), "“2016年13月”不是月份"},
        BoxMonthCase{"a month zero", "2016-00", QDate(), "“2016-00”不是月份"},
        BoxMonthCase{"five digits are no month", "20162", QDate(), "“20162”不是月份"},
        BoxMonthCase{"a two-digit year would be a guess", "16年2月", QDate(), "不是月份"},
        BoxMonthCase{"a day is not a month", "2016-02-05", QDate(), "“2016-02-05”不是月份"},
        BoxMonthCase{"a month alone", "2月", QDate(), "不是月份"},
        BoxMonthCase{"before the box's first month", "1600年12月", QDate(), "不能早于 1601年01月"},
        BoxMonthCase{"an emptied box", "", QDate(), "不能空着"},
        BoxMonthCase{"a blank box", "  ", QDate(), "不能空着"}));

struct StepMonthCase {
  const char* what;
  const char* text;
  // The caret is a position in the text, and steps is signed: -1 goes back one year or month.
  int caret, steps;
  const char* stepped;
};

class StepMonthTest : public ::testing::TestWithParam<StepMonthCase> {};

TEST_P(StepMonthTest, UpAndDownStepTheYearOrTheMonthUnderTheCaret) {
  const StepMonthCase& c = GetParam();
  // A text that cannot be stepped gives no value, which is compared as "(none)".
  EXPECT_EQ(automation::StepMonthText(QString::fromUtf8(c.text), c.caret, c.steps).value_or(QStringLiteral("(none)")),
            QString::fromUtf8(c.stepped))
      << c.what;
}

// In "2016年02月" caret 2 stands among the year's digits and caret 6 among the month's. Stepping the
// month carries into the year: December 2016 plus 1 is January 2017. In "2016/2" caret 1 also
// stands in the year, yet there the month steps, and the result is rewritten in the form with 年
// and 月.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepMonthTest,
    ::testing::Values(StepMonthCase{"the caret in the year", "2016年02月", 2, -1, "2015年02月"},
                      StepMonthCase{"the caret in the month", "2016年02月", 6, 1, "2016年03月"},
                      StepMonthCase{"past December", "2016年12月", 7, 1, "2017年01月"},
                      StepMonthCase{"another form steps its month", "2016/2", 1, -1, "2016年01月"},
                      StepMonthCase{"a text that is no month has no step", "abc", 1, 1, "(none)"},
                      StepMonthCase{"a month past December is no month", "2016年13月", 6, 1, "(none)"},
                      StepMonthCase{"an empty box has no step", "", 0, -1, "(none)"}));

}  // namespace
