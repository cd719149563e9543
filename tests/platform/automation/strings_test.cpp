/*
 * Runs VB string functions over Variant arguments and compares what they give with tables of
 * expected results. Most rows carry a Variant computed while the table is built, and one shared
 * test body checks its type and text. Calls that must fail are kept as functions instead, so that
 * they run inside a test body, where ErrorOf yields the error code. Split, whose result is an
 * array, and the cutting of given-up texts are checked step by step in tests of their own.
 */
#include "platform/automation/safe_array.h"
#include "platform/automation/vb_strings.h"
#include "variant_builders.h"

using namespace automation;
using namespace automation::testing;

namespace {

// The result is worked out when the row is built, before a test body runs, so a call that raises
// an error belongs in an ErrorCase, which holds it unrun.
struct StringCase {
  const char* what;
  Variant result;
  // The type is expected apart from the text, as a Long 5 and a String "5" read the same as text.
  VarType type;
  const char* text;
};

class StringFunction : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringFunction, Gives) {
  const StringCase& c = GetParam();
  // Value-parameterised tests are numbered by default, so the row's description is what identifies
  // a failing case.
  EXPECT_TRUE(IsVariant(c.result, c.type, c.text)) << c.what;
}

// Positions count from 1 and lengths are clipped to the text: Mid of "abcdef" from 2 for 3 takes
// characters 2 to 4, "bcd", while a start of 5 in "abc" gives an empty String and no error. A
// number is measured as its text, so 12.5 has length 4. A Null text comes back as Null.
INSTANTIATE_TEST_SUITE_P(
    Slicing, StringFunction,
    ::testing::Values(
        StringCase{"Len counts UTF-16 units", Len(S("票据abc")), vbLong, "5"},
        StringCase{"Len of a number is its text", Len(D(12.5)), vbLong, "4"},
        StringCase{"Len(Null)", Len(Null()), vbNull, ""},
        StringCase{"Left", Left(S("票据打印"), I(2)), vbString, "票据"},
        StringCase{"Left past the end", Left(S("ab"), I(5)), vbString, "ab"},
        StringCase{"Right", Right(S("票据打印"), I(2)), vbString, "打印"},
        StringCase{"Left(Null)", Left(Null(), I(1)), vbNull, ""},
        StringCase{"Mid with length", Mid(S("abcdef"), I(2), I(3)), vbString, "bcd"},
        StringCase{"Mid to the end", Mid(S("abcdef"), I(4)), vbString, "def"},
        StringCase{"Mid past the end", Mid(S("abc"), I(5)), vbString, ""},
        StringCase{"Trim only blanks", Trim(S("  a b  ")), vbString, "a b"},
        StringCase{"Trim keeps tabs", Trim(S("\ta ")), vbString, "\ta"},
        StringCase{"LTrim", LTrim(S("  a  ")), vbString, "a  "},
        StringCase{"RTrim", RTrim(S("  a  ")), vbString, "  a"},
        StringCase{"UCase", UCase(S("abc票")), vbString, "ABC票"},
        StringCase{"LCase", LCase(S("ABC")), vbString, "abc"},
        StringCase{"Space", Space(I(3)), vbString, "   "},
        StringCase{"String with a character", String(I(3), S("xyz")), vbString, "xxx"},
        StringCase{"String with a code", String(I(2), I(65)), vbString, "AA"},
        StringCase{"StrReverse", StrReverse(S("abc")), vbString, "cba"}));

// Matches count from 1, and 0 means none. InStrRev's start bounds the end of the match: in
// "abcabc" the "bc" at 5 would end at 6, so a start of 5 gives 2. An empty search text is found at
// the start position, unless that lies past the end. Binary StrComp orders by code, so "a" (97)
// comes after "B" (66) and gives 1; text compare gives -1.
INSTANTIATE_TEST_SUITE_P(
    Searching, StringFunction,
    ::testing::Values(
        StringCase{"InStr", InStr(Missing(), S("abcabc"), S("c")), vbLong, "3"},
        StringCase{"InStr from a start", InStr(I(4), S("abcabc"), S("c")), vbLong, "6"},
        StringCase{"InStr not found", InStr(Missing(), S("abc"), S("d")), vbLong, "0"},
        StringCase{"InStr binary is case-sensitive", InStr(I(1), S("ABC"), S("b"), I(0)), vbLong, "0"},
        StringCase{"InStr text ignores case", InStr(I(1), S("ABC"), S("b"), I(1)), vbLong, "2"},
        StringCase{"InStr text compare ignores full width", InStr(I(1), S("ＡＢＣ"), S("b"), I(1)), vbLong, "2"},
        StringCase{"InStr binary sees full width", InStr(I(1), S("ＡＢＣ"), S("B"), I(0)), vbLong, "0"},
        StringCase{"InStr of empty finds the start", InStr(I(2), S("abc"), S("")), vbLong, "2"},
        StringCase{"InStr in empty", InStr(Missing(), S(""), S("a")), vbLong, "0"},
        StringCase{"InStr start past the end", InStr(I(9), S("abc"), S("")), vbLong, "0"},
        StringCase{"InStr(Null)", InStr(Missing(), Null(), S("a")), vbNull, ""},
        StringCase{"InStrRev", InStrRev(S("abcabc"), S("b")), vbLong, "5"},
        StringCase{"InStrRev from a start", InStrRev(S("abcabc"), S("b"), I(4)), vbLong, "2"},
        StringCase{"InStrRev match must end by start", InStrRev(S("abcabc"), S("bc"), I(5)), vbLong, "2"},
        StringCase{"InStrRev text compare", InStrRev(S("ABC"), S("a"), I(-1), I(1)), vbLong, "1"},
        StringCase{"StrComp binary", StrComp(S("a"), S("B")), vbInteger, "1"},
        StringCase{"StrComp text", StrComp(S("a"), S("B"), I(1)), vbInteger, "-1"},
        StringCase{"StrComp equal", StrComp(S("x"), S("x")), vbInteger, "0"},
        StringCase{"StrComp text with full-width letters", StrComp(S("ＡＢＣ１"), S("abc1"), I(1)), vbInteger, "0"},
        StringCase{"StrComp(Null)", StrComp(Null(), S("x")), vbNull, ""}));

// The result begins at the start position: Replace of "a-b-c" from 3 works on "b-c" and gives
// "b+c", and a start of 4 in "abc" leaves nothing. A count of -1 replaces every match. Text
// compare affects only the matching, so the letters around a match stay full width.
INSTANTIATE_TEST_SUITE_P(
    Replacing, StringFunction,
    ::testing::Values(
        StringCase{"Replace all", Replace(S("a-b-c"), S("-"), S("+")), vbString, "a+b+c"},
        StringCase{"Replace with a count", Replace(S("a-b-c"), S("-"), S("+"), I(1), I(1)), vbString, "a+b-c"},
        StringCase{"Replace from a start drops the head", Replace(S("a-b-c"), S("-"), S("+"), I(3)), vbString,
                   "b+c"},
        StringCase{"Replace text compare", Replace(S("aXbx"), S("x"), S(""), I(1), I(-1), I(1)), vbString, "ab"},
        StringCase{"Replace text compare keeps the original text", Replace(S("ＡbＣ"), S("b"), S("-"), I(1), I(-1), I(1)),
                   vbString, "Ａ-Ｃ"},
        StringCase{"Replace binary keeps case", Replace(S("aXbx"), S("x"), S("")), vbString, "aXb"},
        StringCase{"Replace empty find", Replace(S("abc"), S(""), S("z")), vbString, "abc"},
        StringCase{"Replace start past end", Replace(S("abc"), S("a"), S("z"), I(4)), vbString, ""},
        StringCase{"Join with a delimiter", Join(Variant(SafeArray::FromValues({S("a"), I(1), B(true)})), S(",")),
                   vbString, "a,1,True"},
        StringCase{"Join default blank", Join(Variant(SafeArray::FromValues({S("a"), S("b")}))), vbString, "a b"}));

// Asc and AscW return a 16-bit Integer, so codes above 32767 wrap: 0xB0A1 is 45217, less 65536
// gives -20319, and U+AC00 is 44032, giving -21504. Hex follows the width of the type, four digits
// for Integer -1 and eight for Long -1. 254.5 goes to the even 254, hence FE.
INSTANTIATE_TEST_SUITE_P(
    Codes, StringFunction,
    ::testing::Values(StringCase{"Chr", Chr(I(65)), vbString, "A"},
                      StringCase{"Chr of a GB18030 code", Chr(L(0xB0A1)), vbString, "啊"},
                      StringCase{"ChrW", ChrW(L(0x7968)), vbString, "票"},
                      StringCase{"Asc", Asc(S("Abc")), vbInteger, "65"},
                      StringCase{"Asc of Chinese is the signed GB code", Asc(S("啊")), vbInteger, "-20319"},
                      StringCase{"AscW", AscW(S("票")), vbInteger, "31080"},
                      StringCase{"AscW above 0x7FFF is negative", AscW(S("가")), vbInteger, "-21504"},
                      StringCase{"Hex of Integer -1", Hex(I(-1)), vbString, "FFFF"},
                      StringCase{"Hex of Long -1", Hex(L(-1)), vbString, "FFFFFFFF"},
                      StringCase{"Hex rounds", Hex(D(254.5)), vbString, "FE"},
                      StringCase{"Hex(Null)", Hex(Null()), vbNull, ""},
                      StringCase{"Oct", Oct(I(8)), vbString, "10"},
                      StringCase{"Hex of Empty", Hex(Empty()), vbString, "0"}));

TEST(Split, MakesZeroBasedArrays) {
  Variant parts = Split(S("a,b,,c"), S(","));
  const SafeArray& a = parts.toArray();
  // A shorter array must stop the test here, as the lines below read elements 2 and 3.
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a.lbound(), 0);
  EXPECT_EQ(a.ubound(), 3);
  EXPECT_EQ(a.at(2).toString(), u"");
  EXPECT_EQ(a.at(3).toString(), u"c");
}

TEST(Split, EdgeCases) {
  EXPECT_EQ(Split(S("")).toArray().ubound(), -1);  // an empty string gives an empty array
  EXPECT_EQ(Split(S("a b")).toArray().size(), 2u);  // the default delimiter is a blank
  EXPECT_EQ(Split(S("abc"), S("")).toArray().at(0).toString(), u"abc");
  // A limit of 2 leaves the remainder unsplit in the last piece, delimiter included.
  Variant limited = Split(S("a,b,c"), S(","), I(2));
  EXPECT_EQ(limited.toArray().at(1).toString(), u"b,c");
  // -1 sets no limit, and text compare lets "x" match the "X" too, giving "a", "b" and "c".
  Variant text = Split(S("aXbxc"), S("x"), I(-1), I(1));
  EXPECT_EQ(text.toArray().size(), 3u);
  EXPECT_TRUE(Split(Null()).isNull());
}

// Left and Right of a value given up cut it in place only when nothing else shares its text and
// little is cut away: a text still held elsewhere stays whole, and a long text cut short is copied
// so the result does not keep the long buffer.
TEST(GivenUpText, IsCutWithoutTouchingOtherHoldersOrKeepingALongBuffer) {
  // This second holder lives through both cuts, so the final check on it would show a cut made in
  // the shared text.
  const Variant held = S("abcdef");
  Variant shared = held;
  EXPECT_TRUE(IsVariant(Right(std::move(shared), I(2)), vbString, "ef"));
  // A fresh copy is needed because shared was given up above and its value can no longer be relied
  // on.
  Variant sharedToo = held;
  EXPECT_TRUE(IsVariant(Left(std::move(sharedToo), I(2)), vbString, "ab"));
  EXPECT_TRUE(IsVariant(held, vbString, "abcdef"));

  // A temporary Variant is the sole holder of these 100,002 units, so it is the length cut away,
  // not sharing, that calls for a copy.
  const Variant right = Right(Variant(QString(100000, u'x') + u"yz"_qs), I(2));
  EXPECT_TRUE(IsVariant(right, vbString, "yz"));
  // Capacity is checked because the text would read "yz" even if the result still sat in the long
  // buffer.
  EXPECT_LT(right.rawString().capacity(), 1000);
  const Variant left = Left(Variant(u"yz"_qs + QString(100000, u'x')), I(2));
  EXPECT_TRUE(IsVariant(left, vbString, "yz"));
  EXPECT_LT(left.rawString().capacity(), 1000);
}

struct ErrorCase {
  const char* what;
  std::function<void()> call;
  int error;
};

class StringError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(StringError, Raises) { EXPECT_EQ(ErrorOf(GetParam().call), GetParam().error) << GetParam().what; }

// Left of a Null text gives Null, but a Null length or start is an error, and so is AscW of Null.
// Several rows sit just past a limit: ChrW 65536 follows the last 16-bit code, 65535, and a Split
// count of -2 is refused where -1 means no limit. Space has separate errors for a negative count
// and for one too large.
INSTANTIATE_TEST_SUITE_P(
    All, StringError,
    ::testing::Values(ErrorCase{"Left negative", [] { Left(S("a"), I(-1)); }, err::InvalidCall},
                      ErrorCase{"Right negative", [] { Right(S("ab"), I(-1)); }, err::InvalidCall},
                      ErrorCase{"Right of a held text, length Null", [] { const Variant s = S("a"); Right(s, Null()); },
                                err::InvalidUseOfNull},
                      ErrorCase{"Left length Null", [] { Left(S("a"), Null()); }, err::InvalidUseOfNull},
                      ErrorCase{"Mid start 0", [] { Mid(S("a"), I(0)); }, err::InvalidCall},
                      ErrorCase{"InStr start 0", [] { InStr(I(0), S("a"), S("a")); }, err::InvalidCall},
                      ErrorCase{"InStr start Null", [] { InStr(Null(), S("a"), S("a")); }, err::InvalidUseOfNull},
                      ErrorCase{"InStr compare 5", [] { InStr(I(1), S("a"), S("a"), I(5)); }, err::InvalidCall},
                      ErrorCase{"InStrRev start 0", [] { InStrRev(S("a"), S("a"), I(0)); }, err::InvalidCall},
                      ErrorCase{"Space negative", [] { Space(I(-1)); }, err::InvalidCall},
                      ErrorCase{"Space beyond a string", [] { Space(L(2000000000)); }, err::OutOfStringSpace},
                      ErrorCase{"String of empty text", [] { String(I(2), S("")); }, err::InvalidCall},
                      ErrorCase{"Asc of empty text", [] { Asc(S("")); }, err::InvalidCall},
                      ErrorCase{"AscW(Null)", [] { AscW(Null()); }, err::InvalidUseOfNull},
                      ErrorCase{"ChrW past 65535", [] { ChrW(L(65536)); }, err::InvalidCall},
                      ErrorCase{"Join of a non-array", [] { Join(S("a")); }, err::TypeMismatch},
                      ErrorCase{"Split count -2", [] { Split(S("a"), S(","), I(-2)); }, err::InvalidCall}));

}  // namespace
