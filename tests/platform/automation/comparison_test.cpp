#include "platform/automation/operators.h"
#include "platform/automation/safe_array.h"
#include "variant_builders.h"

using namespace automation;
using namespace automation::testing;

namespace {

struct CompareCase {
  const char* what;
  Variant a, b;
  CompareMode mode;
  CompareResult expected;
};

class Comparison : public ::testing::TestWithParam<CompareCase> {};

TEST_P(Comparison, Orders) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(Compare(c.a, c.b, c.mode), c.expected) << c.what;
}

constexpr auto Bin = CompareMode::Binary;
constexpr auto Txt = CompareMode::Text;
constexpr auto Less = CompareResult::Less;
constexpr auto Equal = CompareResult::Equal;
constexpr auto Greater = CompareResult::Greater;

INSTANTIATE_TEST_SUITE_P(
    All, Comparison,
    ::testing::Values(
        CompareCase{"numbers", I(1), I(2), Bin, Less},
        CompareCase{"Integer with Double", I(1), D(1.0), Bin, Equal},
        CompareCase{"Currency with Double", Cur(1.1), D(1.1), Bin, Equal},
        CompareCase{"Decimal beyond Double precision", Dec("1.0000000000000000000000000001"), Dec("1"), Bin, Greater},
        CompareCase{"Byte with Boolean", Y(0), B(false), Bin, Equal},
        CompareCase{"True is -1", B(true), I(-1), Bin, Equal},
        CompareCase{"strings compare by code unit", S("10"), S("9"), Bin, Less},
        CompareCase{"binary compare sees case", S("A"), S("a"), Bin, Less},
        CompareCase{"text compare ignores case", S("A"), S("a"), Txt, Equal},
        CompareCase{"Chinese text by code unit (U+7532 after U+4E59)", S("甲"), S("乙"), Bin, Greater},
        CompareCase{"number is less than any string", I(5), S("abc"), Bin, Less},
        CompareCase{"even a numeric string", I(100), S("1"), Bin, Less},
        CompareCase{"string is greater than a number", S("1"), D(100), Bin, Greater},
        CompareCase{"Empty equals 0", Empty(), I(0), Bin, Equal},
        CompareCase{"Empty equals empty string", Empty(), S(""), Bin, Equal},
        CompareCase{"Empty below a positive number", Empty(), D(0.5), Bin, Less},
        CompareCase{"Empty with Empty", Empty(), Empty(), Bin, Equal},
        CompareCase{"Date with its serial number", Dt(2024, 1, 1), L(45292), Bin, Equal},
        CompareCase{"dates", Dt(2024, 1, 1), Dt(2023, 12, 31, 23, 59, 59), Bin, Greater},
        CompareCase{"Null with a number", Null(), I(1), Bin, CompareResult::Null},
        CompareCase{"Null with Null", Null(), Null(), Bin, CompareResult::Null}));

struct LiteralCase {
  const char* what;
  Variant a, b;
  Literals literals;
  CompareResult expected;
};

class LiteralComparison : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(LiteralComparison, ConvertsTheVariableToTheLiteralsKind) {
  const LiteralCase& c = GetParam();
  EXPECT_EQ(Compare(c.a, c.b, CompareMode::Binary, c.literals), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    All, LiteralComparison,
    ::testing::Values(
        LiteralCase{"two variables: the string is greater", S("100"), I(1000), Literals::None, Greater},
        LiteralCase{"number literal reads the string as a number", S("100"), I(1000), Literals::Right, Less},
        LiteralCase{"number literal on the left", I(1000), S("100"), Literals::Left, Greater},
        LiteralCase{"string literal makes the number text", I(1), S("1"), Literals::Right, Equal},
        LiteralCase{"as text 10 sorts before 9", I(10), S("9"), Literals::Right, Less},
        LiteralCase{"two literals compare as numbers", S("1"), I(1), Literals::Both, Equal},
        LiteralCase{"date variable against a date text literal", Dt(2024, 1, 5), S("2024-1-5"), Literals::Right,
                    Equal},
        LiteralCase{"date literal reads the text as a date", Dt(2024, 1, 5), S("2024-1-6"), Literals::Left, Less},
        LiteralCase{"literals leave two numbers alone", I(2), D(2.5), Literals::Both, Less}));

TEST(LiteralComparison, TextThatIsNoNumberMismatches) {
  EXPECT_EQ(ErrorOf([] { Compare(S("abc"), I(1), CompareMode::Binary, Literals::Right); }), err::TypeMismatch);
  EXPECT_TRUE(IsVariant(Eq(S("1"), I(1), CompareMode::Binary, Literals::Right), vbBoolean, "True"));
}

TEST(ComparisonOperators, GiveBooleanOrNull) {
  EXPECT_TRUE(IsVariant(Eq(I(1), D(1)), vbBoolean, "True"));
  EXPECT_TRUE(IsVariant(Ne(I(1), D(1)), vbBoolean, "False"));
  EXPECT_TRUE(IsVariant(Lt(I(1), I(2)), vbBoolean, "True"));
  EXPECT_TRUE(IsVariant(Le(I(2), I(2)), vbBoolean, "True"));
  EXPECT_TRUE(IsVariant(Gt(I(1), I(2)), vbBoolean, "False"));
  EXPECT_TRUE(IsVariant(Ge(S("b"), S("a")), vbBoolean, "True"));
  EXPECT_TRUE(IsVariant(Eq(Null(), Null()), vbNull, ""));
  EXPECT_EQ(Eq(B(true), I(-1)).rawInt16(), -1);  // True is stored as -1
}

TEST(ComparisonOperators, RejectArraysAndObjectsWithoutValue) {
  Variant array = Variant(SafeArray::FromValues({I(1)}));
  EXPECT_EQ(ErrorOf([&] { Compare(array, I(1)); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([&] { Compare(Variant::Nothing(), I(1)); }), err::ObjectNotSet);
}

struct LogicalCase {
  const char* what;
  Variant (*op)(const Variant&, const Variant&);
  Variant a, b;
  VarType type;
  const char* text;
};

class Logical : public ::testing::TestWithParam<LogicalCase> {};

TEST_P(Logical, FollowsVb) {
  const LogicalCase& c = GetParam();
  EXPECT_TRUE(IsVariant(c.op(c.a, c.b), c.type, c.text)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    All, Logical,
    ::testing::Values(
        LogicalCase{"Boolean And", And, B(true), B(false), vbBoolean, "False"},
        LogicalCase{"bitwise And", And, I(12), I(10), vbInteger, "8"},
        LogicalCase{"bitwise Or on Long", Or, L(65536), I(1), vbLong, "65537"},
        LogicalCase{"Byte And Byte stays Byte", And, Y(255), Y(15), vbByte, "15"},
        LogicalCase{"Boolean with Integer is Integer", Or, B(false), I(4), vbInteger, "4"},
        LogicalCase{"Xor", Xor, I(5), I(3), vbInteger, "6"},
        LogicalCase{"Eqv", Eqv, B(true), B(false), vbBoolean, "False"},
        LogicalCase{"Imp", Imp, B(true), B(false), vbBoolean, "False"},
        LogicalCase{"Double rounds to Long", And, D(6.5), I(3), vbLong, "2"},
        LogicalCase{"Null And False is False", And, Null(), B(false), vbBoolean, "False"},
        LogicalCase{"Null And True is Null", And, Null(), B(true), vbNull, ""},
        LogicalCase{"Null And 0 is 0", And, I(0), Null(), vbInteger, "0"},
        LogicalCase{"Null Or True is True", Or, Null(), B(true), vbBoolean, "True"},
        LogicalCase{"Null Or False is Null", Or, B(false), Null(), vbNull, ""},
        LogicalCase{"Null Xor anything is Null", Xor, Null(), B(true), vbNull, ""},
        LogicalCase{"Null Eqv anything is Null", Eqv, B(false), Null(), vbNull, ""},
        LogicalCase{"False Imp Null is True", Imp, B(false), Null(), vbBoolean, "True"},
        LogicalCase{"Null Imp True is True", Imp, Null(), B(true), vbBoolean, "True"},
        LogicalCase{"True Imp Null is Null", Imp, B(true), Null(), vbNull, ""},
        LogicalCase{"Null Imp False is Null", Imp, Null(), B(false), vbNull, ""}));

TEST(Logical, Not) {
  EXPECT_TRUE(IsVariant(Not(B(true)), vbBoolean, "False"));
  EXPECT_TRUE(IsVariant(Not(I(0)), vbInteger, "-1"));
  EXPECT_TRUE(IsVariant(Not(L(5)), vbLong, "-6"));
  EXPECT_TRUE(IsVariant(Not(Y(0)), vbByte, "255"));
  EXPECT_TRUE(IsVariant(Not(Null()), vbNull, ""));
  EXPECT_TRUE(IsVariant(Not(Empty()), vbInteger, "-1"));
  EXPECT_EQ(ErrorOf([] { Not(S("abc")); }), err::TypeMismatch);
}

}  // namespace
