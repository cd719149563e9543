#include "platform/automation/builtins.h"
#include "platform/automation/safe_array.h"
#include "variant_builders.h"

using namespace automation;
using namespace automation::testing;

namespace {

Variant CallByName(const char* name, std::vector<Variant> args) { return CallBuiltin(QString::fromLatin1(name), args); }

TEST(Builtins, FoundByNameIgnoringCase) {
  ASSERT_NE(FindBuiltin("left"), nullptr);
  EXPECT_EQ(FindBuiltin("LEFT"), FindBuiltin("Left"));
  EXPECT_EQ(FindBuiltin("NoSuchFunction"), nullptr);
  for (const BuiltinFunction& f : Builtins()) {
    EXPECT_EQ(FindBuiltin(QString::fromLatin1(f.name)), &f) << f.name;
    EXPECT_LE(f.minArgs, f.maxArgs) << f.name;
  }
}

struct CallCase {
  const char* name;
  std::vector<Variant> args;
  const char* text;
};

class BuiltinCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(BuiltinCall, Gives) {
  const CallCase& c = GetParam();
  EXPECT_EQ(CallByName(c.name, c.args).toString(), QString::fromUtf8(c.text)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    All, BuiltinCall,
    ::testing::Values(CallCase{"InStr", {S("abc"), S("c")}, "3"},
                      CallCase{"InStr", {I(2), S("abcabc"), S("a")}, "4"},
                      CallCase{"InStr", {I(1), S("ABC"), S("b"), I(1)}, "2"},
                      CallCase{"Mid", {S("abcdef"), I(3)}, "cdef"},
                      CallCase{"Format", {D(1234.5), S("#,##0.00")}, "1,234.50"},
                      CallCase{"format", {Dt(2024, 1, 5), S("yyyy年MM月")}, "2024年01月"},
                      CallCase{"DateAdd", {S("m"), I(1), S("2024-1-31")}, "2024-2-29"},
                      CallCase{"Val", {S(" 1 2abc")}, "12"},
                      CallCase{"CInt", {D(2.5)}, "2"},
                      CallCase{"TypeName", {Cur(1)}, "Currency"},
                      CallCase{"VarType", {S("x")}, "8"},
                      CallCase{"UBound", {Variant(SafeArray::FromValues({I(1), I(2)}))}, "1"},
                      CallCase{"Join", {CallByName("Array", {S("a"), S("b")}), S("-")}, "a-b"},
                      CallCase{"Replace", {S("a.b"), S("."), S("")}, "ab"},
                      CallCase{"Round", {D(2.345), I(2)}, "2.34"}));

TEST(Builtins, ByRefArgumentsAreRead) {
  Variant local = S("abc");
  EXPECT_EQ(CallByName("Len", {Variant::ByRef(&local)}).toLong(), 3);
}

TEST(Builtins, Errors) {
  EXPECT_EQ(ErrorOf([] { CallByName("Nope", {}); }), err::UndefinedProcedure);
  EXPECT_EQ(ErrorOf([] { CallByName("Left", {S("a")}); }), err::WrongArgumentCount);
  EXPECT_EQ(ErrorOf([] { CallByName("Now", {I(1)}); }), err::WrongArgumentCount);
  EXPECT_EQ(ErrorOf([] { CallByName("UBound", {I(1)}); }), err::TypeMismatch);
}

}  // namespace
