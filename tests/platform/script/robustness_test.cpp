// The compiler and the engine never crash or hang on arbitrary text: randomized mutations
// of valid scripts must end in a result or an error the caller can report.

#include "platform/automation/error.h"
#include "platform/script/script_control.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const char16_t* const kSeeds[] = {
    u"Dim a(3)\nFor i = 0 To 3\n a(i) = i * 2\nNext\nresult = Join(a, \",\")",
    u"Function F(x)\n If x > 1 Then F = x * F(x - 1) Else F = 1\nEnd Function\nresult = F(5)",
    u"Class C\n Public V\n Private Sub Class_Initialize\n  V = 1\n End Sub\n Public Property Get W\n  W = V + 1\n End Property\nEnd Class\nSet o = New C\nresult = o.W",
    u"On Error Resume Next\nx = 1 / 0\nSelect Case Err.Number\nCase 11: r = \"div\"\nCase Else: r = \"?\"\nEnd Select",
    u"[金额.(1,2)]=\"12\"\n[合计]=[金额.(1,2)]*2 & \"&vbCrLf&\"\nIf [合计] <> \"\" Then n = n + 1",
    u"s = \"\"\nDo While Len(s) < 5\n s = s & Chr(65 + Len(s))\nLoop\nWith CreateObject(\"Scripting.Dictionary\")\n .Add \"k\", s\n r = .Item(\"k\")\nEnd With",
    u"Set re = New RegExp\nre.Pattern = \"(\\d+)\"\nre.Global = True\nFor Each m In re.Execute(\"a1b22\")\n t = t & m.SubMatches(0)\nNext",
    u"x = &HFF + &O7 - #2024-01-02# * 0.5 ^ 2 Mod 3 \\ 2\ny = Not x And (x Or 1) Xor 2 Eqv 3 Imp 4",
};

const char16_t* const kFragments[] = {
    u"If ", u" Then ", u"Else", u"End If", u"End", u"For ", u" To ", u"Next", u"Do", u"Loop", u"While ", u"Wend",
    u"Sub ", u"Function ", u"End Sub", u"Class ", u"End Class", u"(", u")", u"[", u"]", u"\"", u"\"\"", u"'",
    u"_\n", u"\n", u"\r\n", u":", u".", u",", u"=", u"+", u"&", u"#", u"#1/2/2000#", u"&H", u"1e309", u"Set ",
    u"New ", u"Me", u"With ", u".x", u"Call ", u"ReDim Preserve ", u"Erase ", u"Const ", u"Exit Do", u"Exit Sub",
    u"Select Case ", u"Case ", u"Is ", u"On Error Resume Next", u"Nothing", u"Property Get ", u"Default ",
    u"Execute \"", u"Eval(\"", u"金额", u"\t", u"Rem ", u"Option Explicit", u"Private ", u"Public ", u"ByRef ",
};

QString Mutate(const QString& seed, std::mt19937& rng)
{
  QString s = seed;
  const int edits = 1 + int(rng() % 4);
  for (int e = 0; e < edits; ++e) {
    const qsizetype at = s.isEmpty() ? 0 : qsizetype(rng() % (s.size() + 1));
    switch (rng() % 5) {
      case 0:  // delete a run
        s.remove(at, qsizetype(rng() % 6));
        break;
      case 1:  // insert a fragment of the language
        s.insert(at, QString::fromUtf16(kFragments[rng() % std::size(kFragments)]));
        break;
      case 2:  // insert a random character
        s.insert(at, QChar(char16_t(rng() % 0x3000 + 1)));
        break;
      case 3:  // duplicate a run
        s.insert(at, s.mid(qsizetype(rng() % (s.size() + 1)), qsizetype(rng() % 20)));
        break;
      default:  // swap two characters
        if (s.size() > 1) {
          const qsizetype other = qsizetype(rng() % s.size());
          const qsizetype here = std::min(at, s.size() - 1);
          std::swap(s[here], s[other]);
        }
        break;
    }
  }
  return s;
}

TEST(Robustness, MutatedScriptsCompileOrFailCleanly)
{
  std::mt19937 rng(20240501);
  for (int round = 0; round < 4000; ++round) {
    const QString code = Mutate(QString::fromUtf16(kSeeds[round % std::size(kSeeds)]), rng);
    script::ScriptControl sc;
    sc.SetTimeout(100);
    try {
      sc.AddCode(code);
      sc.Eval(u"result"_qs);
    } catch (const automation::VbError&) {
      EXPECT_NE(sc.Error().Number, 0) << code.toStdString();
      EXPECT_FALSE(sc.Error().Description.isEmpty()) << code.toStdString();
    }
  }
}

TEST(Robustness, RandomExpressionTextsEvaluateOrFailCleanly)
{
  std::mt19937 rng(7);
  script::ScriptControl sc;
  sc.SetTimeout(100);
  for (int round = 0; round < 3000; ++round) {
    QString text;
    const int pieces = 1 + int(rng() % 8);
    for (int p = 0; p < pieces; ++p) text += QString::fromUtf16(kFragments[rng() % std::size(kFragments)]);
    try {
      sc.Eval(text);
    } catch (const automation::VbError&) {
      EXPECT_NE(sc.Error().Number, 0) << text.toStdString();
    }
  }
}

TEST(Robustness, DeepNestingIsRefusedNotOverflowed)
{
  script::ScriptControl sc;
  EXPECT_THROW(sc.AddCode(u"x = "_qs + QString(100000, u'(') + u"1"_qs), automation::VbError);
  EXPECT_EQ(sc.Error().Number, 1001);
  QString ifs;
  for (int i = 0; i < 50000; ++i) ifs += u"If True Then\n"_qs;
  EXPECT_THROW(sc.AddCode(ifs), automation::VbError);
  EXPECT_THROW(sc.AddCode(u"x = "_qs + QString(100000, u'-') + u"1"_qs), automation::VbError);
  QString sum = u"x = 0"_qs;
  for (int i = 0; i < 100000; ++i) sum += u" + 1"_qs;
  EXPECT_THROW(sc.AddCode(sum), automation::VbError);
  QString members = u"x = a"_qs;
  for (int i = 0; i < 100000; ++i) members += u".b"_qs;
  EXPECT_THROW(sc.AddCode(members), automation::VbError);
  QString nots;
  for (int i = 0; i < 50000; ++i) nots += u"Not "_qs;
  EXPECT_THROW(sc.AddCode(u"x = "_qs + nots + u"1"_qs), automation::VbError);
}

TEST(Robustness, LongButShallowTextsCompile)
{
  script::ScriptControl sc;
  QString sum = u"x = 0"_qs;
  for (int i = 0; i < 2000; ++i) sum += u" + 1"_qs;
  sc.AddCode(sum);
  EXPECT_EQ(sc.Eval(u"x"_qs).toLong(), 2000);
}

}  // namespace
