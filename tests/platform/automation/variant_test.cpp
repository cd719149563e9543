#include "platform/automation/operators.h"
#include "platform/automation/safe_array.h"
#include "variant_builders.h"

using namespace automation;
using namespace automation::testing;

namespace {

TEST(Variant, SubtypesOfFactories) {
  EXPECT_EQ(Variant().type(), vbEmpty);
  EXPECT_EQ(Variant::Null().type(), vbNull);
  EXPECT_EQ(B(true).rawInt16(), -1);  // True is -1
  EXPECT_EQ(Y(200).type(), vbByte);
  EXPECT_EQ(I(1).type(), vbInteger);
  EXPECT_EQ(L(1).type(), vbLong);
  EXPECT_EQ(F(1).type(), vbSingle);
  EXPECT_EQ(D(1).type(), vbDouble);
  EXPECT_EQ(Variant::Currency(12345).toString(), u"1.2345");
  EXPECT_EQ(Dec("1.5").type(), vbDecimal);
  EXPECT_EQ(Variant::Date(0).type(), vbDate);
  EXPECT_EQ(S("x").type(), vbString);
  EXPECT_EQ(Variant::Nothing().type(), vbObject);
  EXPECT_TRUE(Variant::Nothing().isNothing());
  EXPECT_TRUE(Variant::Missing().isMissing());
  EXPECT_EQ(Variant::Error(5).type(), vbError);
  EXPECT_EQ(Variant(SafeArray::FromValues({})).type(), vbArray + vbVariant);
  EXPECT_TRUE(B(false).isNumeric());
  EXPECT_FALSE(S("1").isNumeric());
  EXPECT_FALSE(Variant::Date(1).isNumeric());
}

TEST(Variant, NumbersStayInside) {
  static_assert(sizeof(Variant) <= 32, "a Variant stays small");
  Variant a = D(1.5);
  Variant b = a;
  b = S("text");
  EXPECT_EQ(a.rawDouble(), 1.5);
  Variant c = std::move(b);
  EXPECT_EQ(c.toString(), u"text");
  c = c;  // self-assignment keeps the value
  EXPECT_EQ(c.toString(), u"text");
}

TEST(Variant, ByRefReadsAndWritesTheTarget) {
  Variant target = I(1);
  Variant ref = Variant::ByRef(&target);
  EXPECT_TRUE(ref.isByRef());
  EXPECT_EQ(ref.type(), vbInteger);
  EXPECT_EQ(ref.rawType(), vbInteger);
  ref.deref() = S("changed");
  EXPECT_EQ(target.toString(), u"changed");
  Variant refToRef = Variant::ByRef(&ref);  // collapses to the same target
  EXPECT_EQ(&refToRef.deref(), &target);
  Variant copy = ref.value();  // a value copy no longer follows the target
  target = I(2);
  EXPECT_EQ(copy.toString(), u"changed");
}

TEST(SafeArray, BoundsAndElements) {
  auto a = std::make_shared<SafeArray>(std::vector<ArrayBound>{{1, 3}, {0, 2}});  // (1 To 3, 0 To 1)
  EXPECT_EQ(a->dimensions(), 2);
  EXPECT_EQ(a->lbound(1), 1);
  EXPECT_EQ(a->ubound(1), 3);
  EXPECT_EQ(a->ubound(2), 1);
  int32_t at[] = {3, 1};
  a->at(at) = S("corner");
  EXPECT_EQ(a->items().back().toString(), u"corner");  // the first subscript varies fastest
  int32_t outside[] = {0, 1};
  EXPECT_EQ(ErrorOf([&] { a->at(outside); }), err::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { a->at(1); }), err::SubscriptOutOfRange);  // wrong number of subscripts
  EXPECT_EQ(ErrorOf([&] { a->lbound(3); }), err::SubscriptOutOfRange);
}

TEST(SafeArray, ReDimPreserveKeepsElements) {
  auto a = SafeArray::FromValues({I(1), I(2), I(3)});
  a->redim({{0, 5}}, true);
  EXPECT_EQ(a->ubound(), 4);
  EXPECT_EQ(a->at(2).toLong(), 3);
  EXPECT_TRUE(a->at(4).isEmpty());
  a->redim({{0, 2}}, true);
  EXPECT_EQ(a->at(1).toLong(), 2);
  a->redim({{0, 2}}, false);
  EXPECT_TRUE(a->at(1).isEmpty());
}

TEST(SafeArray, ReDimPreserveOnlyChangesTheLastDimension) {
  SafeArray a({{0, 2}, {0, 2}});
  int32_t at[] = {1, 1};
  a.at(at) = I(9);
  a.redim({{0, 2}, {0, 4}}, true);
  EXPECT_EQ(a.at(at).toLong(), 9);
  EXPECT_EQ(ErrorOf([&] { a.redim({{0, 3}, {0, 4}}, true); }), err::SubscriptOutOfRange);
  a.fixed = true;
  EXPECT_EQ(ErrorOf([&] { a.redim({{0, 1}}, false); }), err::ArrayLocked);
  a.fixed = false;
  a.locks = 1;
  EXPECT_EQ(ErrorOf([&] { a.erase(); }), err::ArrayLocked);
}

TEST(SafeArray, AssignmentCopiesOnWrite) {
  Variant a = Variant(SafeArray::FromValues({I(1), I(2)}));
  Variant b = a;  // arrays are values in VB
  b.mutableArray().at(0) = I(100);
  EXPECT_EQ(a.toArray().at(0).toLong(), 1);
  EXPECT_EQ(b.toArray().at(0).toLong(), 100);
  EXPECT_EQ(ErrorOf([] { I(1).toArray(); }), err::TypeMismatch);
}

TEST(Decimal, ExactArithmetic) {
  EXPECT_EQ(DecAdd(*Decimal::Parse("0.1"), *Decimal::Parse("0.2")).toString(), u"0.3");
  EXPECT_EQ(DecSub(*Decimal::Parse("1"), *Decimal::Parse("1.0001")).toString(), u"-0.0001");
  EXPECT_EQ(DecMul(*Decimal::Parse("-1.5"), *Decimal::Parse("2")).toString(), u"-3");
  EXPECT_EQ(DecDiv(*Decimal::Parse("10"), *Decimal::Parse("4")).toString(), u"2.5");
  EXPECT_EQ(DecDiv(*Decimal::Parse("2"), *Decimal::Parse("3")).toString(), u"0.6666666666666666666666666667");
  EXPECT_EQ(DecMul(*Decimal::Parse("79228162514264337593543950335"), *Decimal::Parse("0.1")).toString(),
            u"7922816251426433759354395033.5");
  EXPECT_EQ(DecCompare(*Decimal::Parse("1.10"), *Decimal::Parse("1.1")), 0);
  EXPECT_EQ(DecCompare(*Decimal::Parse("-2"), *Decimal::Parse("1")), -1);
}

TEST(Decimal, ConversionsAndRounding) {
  EXPECT_EQ(Decimal::FromDouble(0.1).toString(), u"0.1");  // 15 significant digits, not the binary tail
  EXPECT_EQ(Decimal::FromInt64(INT64_MIN).toString(), u"-9223372036854775808");
  EXPECT_EQ(Decimal::FromCurrency(-12345).toString(), u"-1.2345");
  EXPECT_EQ(Decimal::Parse("2.5")->rounded(0).toString(), u"2");
  EXPECT_EQ(Decimal::Parse("3.5")->rounded(0).toString(), u"4");
  EXPECT_EQ(Decimal::Parse("-2.7")->floored().toString(), u"-3");
  EXPECT_EQ(Decimal::Parse("1.5E3")->toString(), u"1500");
  EXPECT_EQ(Decimal::Parse("0.00000000000000000000000000001")->toString(), u"0");  // below 28 places
  EXPECT_FALSE(Decimal::Parse("1.2.3"));
  EXPECT_FALSE(Decimal::Parse("abc"));
  EXPECT_EQ(ErrorOf([] { Decimal::Parse("1E30"); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { Decimal::FromDouble(1e30); }), err::Overflow);
  EXPECT_DOUBLE_EQ(Decimal::Parse("-12.25")->toDouble(), -12.25);
  EXPECT_EQ(Decimal::Parse("1.23456")->toCurrency(), 12346);
}

TEST(VbError, CarriesTheStandardWording) {
  try {
    RaiseError(err::TypeMismatch);
    FAIL();
  } catch (const VbError& e) {
    EXPECT_EQ(e.number, 13);
    EXPECT_EQ(e.description, u"类型不匹配");
  }
  try {
    RaiseError(5, QStringLiteral("自定义"), QStringLiteral("来源"));
  } catch (const VbError& e) {
    EXPECT_EQ(e.description, u"自定义");
    EXPECT_EQ(e.source, u"来源");
  }
  EXPECT_EQ(ErrorDescription(9), u"下标越界");
  EXPECT_EQ(ErrorDescription(429), u"ActiveX 部件不能创建对象");
  EXPECT_EQ(ErrorDescription(99999), u"");
}

}  // namespace
