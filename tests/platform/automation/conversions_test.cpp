#include "platform/automation/conversions.h"
#include "platform/automation/operators.h"
#include "platform/automation/safe_array.h"
#include "variant_builders.h"

using namespace automation;
using namespace automation::testing;

namespace {

struct ConvertCase {
  const char* what;
  Variant (*fn)(const Variant&);
  Variant in;
  VarType type;
  const char* text;
};

class Conversion : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(Conversion, Converts) {
  const ConvertCase& c = GetParam();
  EXPECT_TRUE(IsVariant(c.fn(c.in), c.type, c.text)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    RoundingHalfToEven, Conversion,
    ::testing::Values(ConvertCase{"CInt(2.5)", CInt, D(2.5), vbInteger, "2"},
                      ConvertCase{"CInt(3.5)", CInt, D(3.5), vbInteger, "4"},
                      ConvertCase{"CInt(-2.5)", CInt, D(-2.5), vbInteger, "-2"},
                      ConvertCase{"CInt(-3.5)", CInt, D(-3.5), vbInteger, "-4"},
                      ConvertCase{"CInt(2.51)", CInt, D(2.51), vbInteger, "3"},
                      ConvertCase{"CLng(0.5)", CLng, D(0.5), vbLong, "0"},
                      ConvertCase{"CLng(1.5)", CLng, D(1.5), vbLong, "2"},
                      ConvertCase{"CByte(254.5)", CByte, D(254.5), vbByte, "254"},
                      ConvertCase{"CLng of Currency 2.5", CLng, Cur(2.5), vbLong, "2"},
                      ConvertCase{"CLng of Decimal 3.5", CLng, Dec("3.5"), vbLong, "4"},
                      ConvertCase{"CCur keeps four places, half to even", CCur, S("1.23455"), vbCurrency, "1.2346"},
                      ConvertCase{"CCur 1.23445", CCur, S("1.23445"), vbCurrency, "1.2344"},
                      ConvertCase{"CCur of large text stays exact", CCur, S("922337203685477.5807"), vbCurrency,
                                  "922337203685477.5807"},
                      ConvertCase{"CCur of grouped text", CCur, S("¥1,234.5"), vbCurrency, "1234.5"}));

INSTANTIATE_TEST_SUITE_P(
    FromText, Conversion,
    ::testing::Values(ConvertCase{"CLng with grouping", CLng, S("1,234"), vbLong, "1234"},
                      ConvertCase{"CDbl with blanks", CDbl, S("  12.5  "), vbDouble, "12.5"},
                      ConvertCase{"CDbl exponent", CDbl, S("1e3"), vbDouble, "1000"},
                      ConvertCase{"CInt hex", CInt, S("&H1F"), vbInteger, "31"},
                      ConvertCase{"CBool True", CBool, S("True"), vbBoolean, "True"},
                      ConvertCase{"CBool false any case", CBool, S("fALSE"), vbBoolean, "False"},
                      ConvertCase{"CBool numeric text", CBool, S("0"), vbBoolean, "False"},
                      ConvertCase{"CBool number", CBool, D(0.1), vbBoolean, "True"},
                      ConvertCase{"CDec exact text", CDec, S("12345678901234567890.123"), vbDecimal,
                                  "12345678901234567890.123"},
                      ConvertCase{"CDate ISO-like", CDate, S("2024-1-5"), vbDate, "2024-1-5"},
                      ConvertCase{"CDate Chinese", CDate, S("2024年1月5日 13:05:09"), vbDate, "2024-1-5 13:05:09"},
                      ConvertCase{"CDate from a number", CDate, D(45296.5), vbDate, "2024-1-5 12:00:00"},
                      ConvertCase{"CStr of Empty", CStr, Empty(), vbString, ""},
                      ConvertCase{"CSng", CSng, S("0.1"), vbSingle, "0.1"}));

struct ErrorCase {
  const char* what;
  Variant (*fn)(const Variant&);
  Variant in;
  int error;
};

class ConversionError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ConversionError, Raises) {
  const ErrorCase& c = GetParam();
  EXPECT_EQ(ErrorOf([&] { c.fn(c.in); }), c.error) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    All, ConversionError,
    ::testing::Values(ErrorCase{"CInt(32767.5) rounds past Integer", CInt, D(32767.5), err::Overflow},
                      ErrorCase{"CInt(-32768.6)", CInt, D(-32768.6), err::Overflow},
                      ErrorCase{"CByte(-1)", CByte, I(-1), err::Overflow},
                      ErrorCase{"CByte(255.5)", CByte, D(255.5), err::Overflow},
                      ErrorCase{"CLng(2147483647.5)", CLng, D(2147483647.5), err::Overflow},
                      ErrorCase{"CCur(1e16)", CCur, D(1e16), err::Overflow},
                      ErrorCase{"CInt of text", CInt, S("abc"), err::TypeMismatch},
                      ErrorCase{"CDbl of empty text", CDbl, S(""), err::TypeMismatch},
                      ErrorCase{"CBool of text", CBool, S("yes"), err::TypeMismatch},
                      ErrorCase{"CDate of text", CDate, S("abc"), err::TypeMismatch},
                      ErrorCase{"CDate of an impossible day", CDate, S("2023-2-29"), err::TypeMismatch},
                      ErrorCase{"CDate past year 9999", CDate, D(3e6), err::Overflow},
                      ErrorCase{"CInt(Null)", CInt, Null(), err::InvalidUseOfNull},
                      ErrorCase{"CStr(Null)", CStr, Null(), err::InvalidUseOfNull},
                      ErrorCase{"CDbl of Nothing", CDbl, Variant::Nothing(), err::ObjectNotSet}));

struct TextCase {
  const char* what;
  Variant in;
  const char* text;
};

class CStrOf : public ::testing::TestWithParam<TextCase> {};

TEST_P(CStrOf, Shows) {
  const TextCase& c = GetParam();
  EXPECT_EQ(CStr(c.in).toString(), QString::fromUtf8(c.text)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, CStrOf,
    ::testing::Values(TextCase{"third", D(1.0 / 3), "0.333333333333333"},
                      TextCase{"two thirds rounds the 15th digit", D(2.0 / 3), "0.666666666666667"},
                      TextCase{"0.1 + 0.2 shows as 0.3", D(0.1 + 0.2), "0.3"},
                      TextCase{"15 digits stay", D(123456789012345.0), "123456789012345"},
                      TextCase{"1E+15", D(1e15), "1E+15"},
                      TextCase{"large", D(1.5e20), "1.5E+20"},
                      TextCase{"negative", D(-1.5), "-1.5"},
                      TextCase{"small", D(0.00001), "0.00001"},
                      TextCase{"tiny", D(1.5e-20), "1.5E-20"},
                      TextCase{"Single sum shown as Double", Add(F(0.01f), D(0.01)), "1.99999997764826E-02"},
                      TextCase{"Single keeps 7 digits", F(1.0f / 3), "0.3333333"},
                      TextCase{"Single large", F(12345678.0f), "1.234568E+07"},
                      TextCase{"Currency", Cur(12.5), "12.5"},
                      TextCase{"Currency negative fraction", Cur(-0.0001), "-0.0001"},
                      TextCase{"Decimal", Dec("-0.50"), "-0.5"},
                      TextCase{"Boolean", B(false), "False"},
                      TextCase{"Byte", Y(255), "255"}));

INSTANTIATE_TEST_SUITE_P(
    Dates, CStrOf,
    ::testing::Values(TextCase{"date only", Dt(2024, 1, 5), "2024-1-5"},
                      TextCase{"date and time", Dt(2024, 12, 25, 13, 5, 9), "2024-12-25 13:05:09"},
                      TextCase{"time only", Variant::Date(0.5), "12:00:00"},
                      TextCase{"early morning", Variant::Date(ToOleDate(1899, 12, 30, 1, 2, 3)), "1:02:03"},
                      TextCase{"before 1900", Dt(1800, 3, 1), "1800-3-1"},
                      TextCase{"the zero date", Variant::Date(0), "0:00:00"},
                      TextCase{"a time rounding up to the next day", Variant::Date(0.999999999), "1899-12-31"},
                      TextCase{"negative serial keeps its time", Variant::Date(-1.25), "1899-12-29 6:00:00"}));

struct NumericCase {
  const char* text;
  bool numeric;
  double val;
};

class TextNumbers : public ::testing::TestWithParam<NumericCase> {};

TEST_P(TextNumbers, IsNumericAndVal) {
  const NumericCase& c = GetParam();
  EXPECT_EQ(IsNumeric(S(c.text)), c.numeric) << "IsNumeric(\"" << c.text << "\")";
  EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.val) << "Val(\"" << c.text << "\")";
}

INSTANTIATE_TEST_SUITE_P(
    Awkward, TextNumbers,
    ::testing::Values(NumericCase{"  12  ", true, 12}, NumericCase{"1,234.5", true, 1},
                      NumericCase{"&H1F", true, 31}, NumericCase{"&h1f", true, 31}, NumericCase{"1e3", true, 1000},
                      NumericCase{"", false, 0}, NumericCase{"-", false, 0}, NumericCase{"12abc", false, 12},
                      NumericCase{" 1 2", false, 12}, NumericCase{"2457", true, 2457},
                      NumericCase{" 2 45 7", false, 2457}, NumericCase{"24 and 57", false, 24},
                      NumericCase{"1615 198th Street N.E.", false, 1615198}, NumericCase{"-3.5e2x", false, -350},
                      NumericCase{"&HFFFF", true, -1}, NumericCase{"&O17", true, 15}, NumericCase{"&H", false, 0},
                      NumericCase{"+.5", true, 0.5}, NumericCase{".", false, 0}, NumericCase{"1.2.3", false, 1.2},
                      NumericCase{"¥12", true, 0}, NumericCase{"(12)", true, 0}, NumericCase{"12-", true, 12},
                      NumericCase{"1e", false, 1}, NumericCase{",5", false, 0}));

TEST(Val, OverflowRaises) {
  EXPECT_EQ(ErrorOf([] { Val(QStringLiteral("1e999")); }), err::Overflow);
  EXPECT_FALSE(IsNumeric(S("1e999")));
}

TEST(IsNumeric, ByType) {
  EXPECT_TRUE(IsNumeric(Empty()));
  EXPECT_FALSE(IsNumeric(Null()));
  EXPECT_TRUE(IsNumeric(B(true)));
  EXPECT_FALSE(IsNumeric(Dt(2024, 1, 1)));
  EXPECT_TRUE(IsNumeric(Cur(1)));
  EXPECT_FALSE(IsNumeric(Variant::Nothing()));
}

TEST(ParseNumber, ReadsSignsAndSymbols) {
  EXPECT_EQ(ParseNumber(QStringLiteral("(12)")), -12.0);
  EXPECT_EQ(ParseNumber(QStringLiteral("12-")), -12.0);
  EXPECT_EQ(ParseNumber(QStringLiteral("¥1,234.50")), 1234.5);
  EXPECT_EQ(ParseNumber(QStringLiteral("-¥5")), -5.0);
  EXPECT_FALSE(ParseNumber(QStringLiteral("--5")));
  EXPECT_FALSE(ParseNumber(QStringLiteral("(-5)")));
}

struct DateTextCase {
  const char* text;
  const char* shown;  // CStr of the parsed date, "" when not a date
};

class DateText : public ::testing::TestWithParam<DateTextCase> {};

TEST_P(DateText, IsDateAndCDate) {
  const DateTextCase& c = GetParam();
  bool expectDate = *c.shown != 0;
  EXPECT_EQ(IsDate(S(c.text)), expectDate) << c.text;
  if (expectDate) {
    EXPECT_EQ(CDate(S(c.text)).toString(), QString::fromUtf8(c.shown)) << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    All, DateText,
    ::testing::Values(DateTextCase{"2024-1-5", "2024-1-5"}, DateTextCase{"2024/01/05", "2024-1-5"},
                      DateTextCase{"2024.1.5", "2024-1-5"}, DateTextCase{"2024年1月5日", "2024-1-5"},
                      DateTextCase{" 2024-1-5 13:05:09 ", "2024-1-5 13:05:09"},
                      DateTextCase{"2024-1-5 1:05 PM", "2024-1-5 13:05:00"},
                      DateTextCase{"下午 1:05", "13:05:00"}, DateTextCase{"12:00 AM", "0:00:00"},
                      DateTextCase{"13:05", "13:05:00"}, DateTextCase{"1/5/2024", "2024-1-5"},
                      DateTextCase{"24-1-5", "2024-1-5"}, DateTextCase{"99-12-31", "1999-12-31"},
                      DateTextCase{"2024-2-29", "2024-2-29"}, DateTextCase{"2023-2-29", ""},
                      DateTextCase{"2024-13-1", ""}, DateTextCase{"25:00", ""}, DateTextCase{"abc", ""},
                      DateTextCase{"12", ""}, DateTextCase{"1.5", ""}, DateTextCase{"", ""}));

TEST(Inspection, TypeNameAndVarType) {
  EXPECT_EQ(TypeName(I(1)), u"Integer");
  EXPECT_EQ(TypeName(Cur(1)), u"Currency");
  EXPECT_EQ(TypeName(Dec("1")), u"Decimal");
  EXPECT_EQ(TypeName(Null()), u"Null");
  EXPECT_EQ(TypeName(Empty()), u"Empty");
  EXPECT_EQ(TypeName(Variant::Nothing()), u"Nothing");
  EXPECT_EQ(TypeName(Variant(SafeArray::FromValues({}))), u"Variant()");
  EXPECT_EQ(VarTypeOf(Variant(SafeArray::FromValues({}))), vbArray + vbVariant);
  EXPECT_EQ(VarTypeOf(Y(1)), vbByte);
  EXPECT_EQ(VarTypeOf(Dt(2024, 1, 1)), vbDate);
  EXPECT_EQ(VarTypeOf(Variant::Missing()), vbError);
}

}  // namespace
