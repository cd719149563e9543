#include "platform/automation/vb_math.h"
#include "variant_builders.h"

using namespace automation;
using namespace automation::testing;

namespace {

struct MathCase {
  const char* what;
  Variant result;
  VarType type;
  const char* text;
};

class MathFunction : public ::testing::TestWithParam<MathCase> {};

TEST_P(MathFunction, Gives) {
  const MathCase& c = GetParam();
  EXPECT_TRUE(IsVariant(c.result, c.type, c.text)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    IntFixAbsSgn, MathFunction,
    ::testing::Values(MathCase{"Int(99.8)", Int(D(99.8)), vbDouble, "99"},
                      MathCase{"Fix(99.8)", Fix(D(99.8)), vbDouble, "99"},
                      MathCase{"Int(-99.8)", Int(D(-99.8)), vbDouble, "-100"},
                      MathCase{"Fix(-99.8)", Fix(D(-99.8)), vbDouble, "-99"},
                      MathCase{"Int(-99.2)", Int(D(-99.2)), vbDouble, "-100"},
                      MathCase{"Fix(-99.2)", Fix(D(-99.2)), vbDouble, "-99"},
                      MathCase{"Int keeps Currency", Int(Cur(-1.5)), vbCurrency, "-2"},
                      MathCase{"Fix keeps Decimal", Fix(Dec("-7.9")), vbDecimal, "-7"},
                      MathCase{"Int of text is Double", Int(S("2.5")), vbDouble, "2"},
                      MathCase{"Int keeps Integer", Int(I(7)), vbInteger, "7"},
                      MathCase{"Int(Null)", Int(Null()), vbNull, ""},
                      MathCase{"Abs(-32768) overflows to Long", Abs(I(-32768)), vbLong, "32768"},
                      MathCase{"Abs of Currency", Abs(Cur(-1.5)), vbCurrency, "1.5"},
                      MathCase{"Abs of text", Abs(S("-2")), vbDouble, "2"},
                      MathCase{"Abs(Empty)", Abs(Empty()), vbInteger, "0"},
                      MathCase{"Sgn negative", Sgn(D(-0.1)), vbInteger, "-1"},
                      MathCase{"Sgn zero", Sgn(L(0)), vbInteger, "0"},
                      MathCase{"Sgn(Null)", Sgn(Null()), vbNull, ""}));

INSTANTIATE_TEST_SUITE_P(
    RoundHalfToEven, MathFunction,
    ::testing::Values(MathCase{"Round(2.5)", Round(D(2.5)), vbDouble, "2"},
                      MathCase{"Round(3.5)", Round(D(3.5)), vbDouble, "4"},
                      MathCase{"Round(-2.5)", Round(D(-2.5)), vbDouble, "-2"},
                      MathCase{"Round(0.125, 2)", Round(D(0.125), I(2)), vbDouble, "0.12"},
                      MathCase{"Round(0.375, 2)", Round(D(0.375), I(2)), vbDouble, "0.38"},
                      MathCase{"Round(1234.5678, 2)", Round(D(1234.5678), I(2)), vbDouble, "1234.57"},
                      MathCase{"Round of Currency", Round(Cur(2.345), I(2)), vbCurrency, "2.34"},
                      MathCase{"Round of Decimal", Round(Dec("2.3450"), I(2)), vbDecimal, "2.34"},
                      MathCase{"Round keeps Long", Round(L(5)), vbLong, "5"},
                      MathCase{"Round of text", Round(S("2.5")), vbDouble, "2"},
                      MathCase{"Round(Null)", Round(Null()), vbNull, ""}));

INSTANTIATE_TEST_SUITE_P(
    Transcendental, MathFunction,
    ::testing::Values(MathCase{"Sqr(4)", Sqr(I(4)), vbDouble, "2"},
                      MathCase{"Exp(0)", Exp(I(0)), vbDouble, "1"},
                      MathCase{"Log(Exp(1))", Log(Exp(I(1))), vbDouble, "1"},
                      MathCase{"Atn(1) * 4", Variant(Atn(I(1)).toDouble() * 4), vbDouble, "3.14159265358979"},
                      MathCase{"Sin(0)", Sin(I(0)), vbDouble, "0"},
                      MathCase{"Cos(0)", Cos(I(0)), vbDouble, "1"},
                      MathCase{"Tan(0)", Tan(I(0)), vbDouble, "0"}));

INSTANTIATE_TEST_SUITE_P(
    Colours, MathFunction,
    ::testing::Values(MathCase{"RGB(255, 128, 0)", RGB(I(255), I(128), I(0)), vbLong, "33023"},
                      MathCase{"RGB(84, 165, 213)", RGB(I(84), I(165), I(213)), vbLong, "14001492"},
                      MathCase{"parts above 255 count as 255", RGB(I(300), I(0), I(0)), vbLong, "255"}));

TEST(MathFunction, Errors) {
  EXPECT_EQ(ErrorOf([] { RGB(I(-1), I(0), I(0)); }), err::InvalidCall);
  EXPECT_EQ(ErrorOf([] { Sqr(I(-1)); }), err::InvalidCall);
  EXPECT_EQ(ErrorOf([] { Log(I(0)); }), err::InvalidCall);
  EXPECT_EQ(ErrorOf([] { Exp(I(1000)); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { Round(D(1.5), I(-1)); }), err::InvalidCall);
  EXPECT_EQ(ErrorOf([] { Abs(S("x")); }), err::TypeMismatch);
}

TEST(Rnd, FollowsVbSequence) {
  // A negative argument seeds the sequence from that number: Rnd(-1) is always the same.
  float first = Rnd(F(-1)).rawFloat();
  EXPECT_NEAR(first, 0.224007, 1e-6);
  EXPECT_EQ(Rnd(F(-1)).rawFloat(), first);
  EXPECT_EQ(Rnd(I(0)).rawFloat(), first);  // 0 repeats the last number
  for (int i = 0; i < 1000; ++i) {
    float r = Rnd().rawFloat();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
  }
}

TEST(Rnd, RandomizeWithSeedRepeats) {
  Rnd(F(-5));
  Randomize(D(42));
  float a = Rnd().rawFloat();
  Rnd(F(-5));
  Randomize(D(42));
  EXPECT_EQ(Rnd().rawFloat(), a);
}

}  // namespace
