#include "platform/automation/operators.h"
#include "platform/automation/vb_strings.h"
#include "variant_builders.h"

using namespace automation;
using namespace automation::testing;

namespace {

using BinaryOp = Variant (*)(const Variant&, const Variant&);

struct BinaryCase {
  const char* what;
  BinaryOp op;
  Variant a, b;
  VarType type;
  const char* text;
};

class Arithmetic : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(Arithmetic, GivesSubtypeAndValue) {
  const BinaryCase& c = GetParam();
  EXPECT_TRUE(IsVariant(c.op(c.a, c.b), c.type, c.text)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Add, Arithmetic,
    ::testing::Values(
        BinaryCase{"Integer + Integer", Add, I(100), I(200), vbInteger, "300"},
        BinaryCase{"Integer overflow goes to Long", Add, I(32767), I(1), vbLong, "32768"},
        BinaryCase{"Long overflow goes to Double", Add, L(2147483647), L(1), vbDouble, "2147483648"},
        BinaryCase{"Byte overflow goes to Integer", Add, Y(200), Y(100), vbInteger, "300"},
        BinaryCase{"Byte + Byte stays Byte", Add, Y(1), Y(2), vbByte, "3"},
        BinaryCase{"Single + Long is Double", Add, F(1.5f), L(1), vbDouble, "2.5"},
        BinaryCase{"Single + Integer is Single", Add, F(1.5f), I(1), vbSingle, "2.5"},
        BinaryCase{"Double + Currency is Currency", Add, D(1.25), Cur(1), vbCurrency, "2.25"},
        BinaryCase{"Integer + Decimal is Decimal", Add, I(1), Dec("0.1"), vbDecimal, "1.1"},
        BinaryCase{"Date + number is Date", Add, Dt(2024, 1, 5), I(1), vbDate, "2024-1-6"},
        BinaryCase{"number + Date is Date", Add, D(0.5), Dt(2024, 1, 5), vbDate, "2024-1-5 12:00:00"},
        BinaryCase{"numeric string + number adds", Add, S("34"), I(6), vbDouble, "40"},
        BinaryCase{"two strings concatenate", Add, S("34"), S("6"), vbString, "346"},
        BinaryCase{"Empty + Empty is Integer 0", Add, Empty(), Empty(), vbInteger, "0"},
        BinaryCase{"Empty + string returns the string", Add, Empty(), S("abc"), vbString, "abc"},
        BinaryCase{"Empty + Long returns the Long", Add, L(7), Empty(), vbLong, "7"},
        BinaryCase{"Null + number is Null", Add, Null(), I(1), vbNull, ""},
        BinaryCase{"Boolean + Boolean is Integer", Add, B(true), B(true), vbInteger, "-2"},
        BinaryCase{"Currency stays exact", Add, Cur(0.1), Cur(0.2), vbCurrency, "0.3"},
        BinaryCase{"Decimal stays exact", Add, Dec("0.1"), Dec("0.2"), vbDecimal, "0.3"},
        BinaryCase{"Decimal counts past Long", Add, Dec("99999999999999999999"), I(1), vbDecimal,
                   "100000000000000000000"}));

INSTANTIATE_TEST_SUITE_P(
    Subtract, Arithmetic,
    ::testing::Values(
        BinaryCase{"Integer underflow goes to Long", Sub, I(-32768), I(1), vbLong, "-32769"},
        BinaryCase{"Empty - number treats Empty as 0", Sub, Empty(), I(5), vbInteger, "-5"},
        BinaryCase{"Date - Date is Double days", Sub, Dt(2024, 3, 1), Dt(2024, 2, 1), vbDouble, "29"},
        BinaryCase{"Date - number is Date", Sub, Dt(2024, 3, 1), I(1), vbDate, "2024-2-29"},
        BinaryCase{"string - string subtracts", Sub, S("10"), S("4"), vbDouble, "6"},
        BinaryCase{"Byte - Byte below zero goes to Integer", Sub, Y(1), Y(2), vbInteger, "-1"},
        BinaryCase{"Null - number is Null", Sub, I(1), Null(), vbNull, ""}));

INSTANTIATE_TEST_SUITE_P(
    Multiply, Arithmetic,
    ::testing::Values(
        BinaryCase{"Integer overflow goes to Long", Mul, I(200), I(200), vbLong, "40000"},
        BinaryCase{"Long overflow goes to Double", Mul, L(65536), L(65536), vbDouble, "4294967296"},
        BinaryCase{"Byte overflow goes to Integer", Mul, Y(16), Y(16), vbInteger, "256"},
        BinaryCase{"Currency * Double is Double", Mul, Cur(1.5), D(2), vbDouble, "3"},
        BinaryCase{"Single * Currency is Currency", Mul, F(2), Cur(1.5), vbCurrency, "3"},
        BinaryCase{"Single * Long is Double", Mul, F(0.5f), L(3), vbDouble, "1.5"},
        BinaryCase{"Currency * Currency rounds to four places", Mul, Cur(1.2345), Cur(0.5), vbCurrency, "0.6172"},
        BinaryCase{"Decimal * Decimal is exact", Mul, Dec("1.1"), Dec("1.1"), vbDecimal, "1.21"},
        BinaryCase{"Empty * number is 0", Mul, Empty(), I(5), vbInteger, "0"}));

INSTANTIATE_TEST_SUITE_P(
    Divide, Arithmetic,
    ::testing::Values(
        BinaryCase{"Long / Long is Double", Div, L(1), L(2), vbDouble, "0.5"},
        BinaryCase{"Integer / Integer is Single", Div, I(1), I(4), vbSingle, "0.25"},
        BinaryCase{"Single / Long is Double", Div, F(1), L(4), vbDouble, "0.25"},
        BinaryCase{"Currency / Integer is Double", Div, Cur(1), I(4), vbDouble, "0.25"},
        BinaryCase{"Decimal keeps 28 places", Div, Dec("1"), I(3), vbDecimal, "0.3333333333333333333333333333"},
        BinaryCase{"Double shows 15 digits", Div, D(2), D(3), vbDouble, "0.666666666666667"},
        BinaryCase{"Null / number is Null", Div, Null(), I(3), vbNull, ""}));

INSTANTIATE_TEST_SUITE_P(
    IntegerDivideAndMod, Arithmetic,
    ::testing::Values(
        BinaryCase{"operands round half to even first", IntDiv, D(10.5), I(3), vbLong, "3"},
        BinaryCase{"11.5 rounds to 12", IntDiv, D(11.5), I(3), vbLong, "4"},
        BinaryCase{"Integer \\ Integer is Integer", IntDiv, I(7), I(2), vbInteger, "3"},
        BinaryCase{"truncates toward zero", IntDiv, I(-7), I(2), vbInteger, "-3"},
        BinaryCase{"Byte \\ Byte is Byte", IntDiv, Y(9), Y(2), vbByte, "4"},
        BinaryCase{"Mod keeps the dividend's sign", Mod, I(-10), I(3), vbInteger, "-1"},
        BinaryCase{"Mod with negative divisor", Mod, I(10), I(-3), vbInteger, "1"},
        BinaryCase{"Mod rounds operands", Mod, D(12.5), I(5), vbLong, "2"},
        BinaryCase{"Mod of strings", Mod, S("17"), S("5"), vbLong, "2"}));

INSTANTIATE_TEST_SUITE_P(
    PowerAndConcat, Arithmetic,
    ::testing::Values(
        BinaryCase{"power is Double", Pow, I(2), I(10), vbDouble, "1024"},
        BinaryCase{"fractional power", Pow, I(4), D(0.5), vbDouble, "2"},
        BinaryCase{"negative base, whole exponent", Pow, I(-2), I(3), vbDouble, "-8"},
        BinaryCase{"numbers concatenate as text", Concat, I(1), I(2), vbString, "12"},
        BinaryCase{"Null & text is the text", Concat, Null(), S("a"), vbString, "a"},
        BinaryCase{"Null & Null is Null", Concat, Null(), Null(), vbNull, ""},
        BinaryCase{"Boolean shows as True", Concat, B(true), S(""), vbString, "True"},
        BinaryCase{"Date shows in the short date form", Concat, Dt(2024, 1, 5), S("!"), vbString, "2024-1-5!"}));

struct ErrorCase {
  const char* what;
  BinaryOp op;
  Variant a, b;
  int error;
};

class ArithmeticError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ArithmeticError, Raises) {
  const ErrorCase& c = GetParam();
  EXPECT_EQ(ErrorOf([&] { c.op(c.a, c.b); }), c.error) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    All, ArithmeticError,
    ::testing::Values(
        ErrorCase{"Currency past its range", Add, Variant::Currency(INT64_MAX), Cur(1), err::Overflow},
        ErrorCase{"Double past its range", Mul, D(1e308), D(10), err::Overflow},
        ErrorCase{"Decimal past its range", Add, Dec("79228162514264337593543950335"), I(1), err::Overflow},
        ErrorCase{"division by zero", Div, I(1), I(0), err::DivisionByZero},
        ErrorCase{"zero by zero overflows", Div, I(0), I(0), err::Overflow},
        ErrorCase{"Decimal division by zero", Div, Dec("1"), Dec("0"), err::DivisionByZero},
        ErrorCase{"integer division by zero", IntDiv, I(5), I(0), err::DivisionByZero},
        ErrorCase{"Mod by zero", Mod, I(5), D(0.4), err::DivisionByZero},
        ErrorCase{"Long \\ -1 overflows", IntDiv, L(INT32_MIN), L(-1), err::Overflow},
        ErrorCase{"\\ operand past Long", IntDiv, D(3e9), I(2), err::Overflow},
        ErrorCase{"text that is no number", Add, S("abc"), I(1), err::TypeMismatch},
        ErrorCase{"text that is no number in -", Sub, I(1), S("1x"), err::TypeMismatch},
        ErrorCase{"root of a negative number", Pow, I(-8), D(1.0 / 3), err::InvalidCall},
        ErrorCase{"zero to a negative power", Pow, I(0), I(-1), err::InvalidCall}));

struct UnaryCase {
  const char* what;
  Variant a;
  VarType type;
  const char* text;
};

class Negation : public ::testing::TestWithParam<UnaryCase> {};

TEST_P(Negation, GivesSubtypeAndValue) {
  const UnaryCase& c = GetParam();
  EXPECT_TRUE(IsVariant(Neg(c.a), c.type, c.text)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    All, Negation,
    ::testing::Values(UnaryCase{"Integer", I(5), vbInteger, "-5"},
                      UnaryCase{"-32768 overflows to Long", I(-32768), vbLong, "32768"},
                      UnaryCase{"Byte becomes Integer", Y(5), vbInteger, "-5"},
                      UnaryCase{"Boolean becomes Integer", B(true), vbInteger, "1"},
                      UnaryCase{"Empty is Integer 0", Empty(), vbInteger, "0"},
                      UnaryCase{"Null stays Null", Null(), vbNull, ""},
                      UnaryCase{"text becomes Double", S("2.5"), vbDouble, "-2.5"},
                      UnaryCase{"Decimal", Dec("1.5"), vbDecimal, "-1.5"}));

TEST(Arithmetic, FollowsByRefArguments) {
  Variant target = I(40);
  EXPECT_TRUE(IsVariant(Add(Variant::ByRef(&target), I(2)), vbInteger, "42"));
}

}  // namespace
