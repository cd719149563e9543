// A template formula as bill entry runs it: a prologue of bracketed element variables
// ending with LF alone, the formula, then every variable read back with Eval.

#include "platform/automation/error.h"
#include "platform/script/script_control.h"

#include <gtest/gtest.h>

namespace {

QString Prologue()
{
  return u"[用途]=\"货款\"\n"
         u"[摘要]=\"\"\n"
         u"[单价]=12.5\n"
         u"[数量]=4\n"
         u"[合计]=0\n"
         u"[地址]=\"东区&vbCrLf&3号\"\n"
         u"[明细.(1,1)]=\"笔\"\n"
         u"[明细.(1,2)]=0\n"_qs;
}

TEST(Formula, WorkedExampleReadsBackTheTotal)
{
  script::ScriptControl sc;
  // The empty text box 摘要 is read as 0 after the formula's rewrite.
  sc.AddCode(Prologue() + u"[合计]=[单价]*[数量]+0"_qs);
  EXPECT_EQ(sc.Eval(u"[合计]"_qs).toString(), u"50"_qs);
  EXPECT_EQ(sc.Eval(u"[用途]"_qs).toString(), u"货款"_qs);
  EXPECT_EQ(sc.Eval(u"[摘要]"_qs).toString(), QString());
  EXPECT_EQ(sc.Eval(u"[单价]"_qs).toString(), u"12.5"_qs);
  EXPECT_EQ(sc.Eval(u"[地址]"_qs).toString(), u"东区&vbCrLf&3号"_qs);
  EXPECT_EQ(sc.Eval(u"[明细.(1,1)]"_qs).toString(), u"笔"_qs);
  EXPECT_EQ(sc.Eval(u"[明细.(1,2)]"_qs).toString(), u"0"_qs);
}

TEST(Formula, LineBreakWrittenByTheFormulaArrivesAsEightCharacters)
{
  script::ScriptControl sc;
  sc.AddCode(u"[备注]=\"\"\n[备注]=\"第一行&vbCrLf&第二行\""_qs);
  EXPECT_EQ(sc.Eval(u"[备注]"_qs).toString(), u"第一行&vbCrLf&第二行"_qs);
}

TEST(Formula, AFaultIsReportedOnItsLineCountingThePrologue)
{
  script::ScriptControl sc;
  EXPECT_THROW(sc.AddCode(Prologue() + u"[合计]=[单价]*[数量]\n[合计]=[合计]/0"_qs), automation::VbError);
  EXPECT_EQ(sc.Error().Line, 10);
  EXPECT_EQ(sc.Error().Number, 11);
  // What ran before the fault stays in the module.
  EXPECT_EQ(sc.Eval(u"[合计]"_qs).toString(), u"50"_qs);
}

TEST(Formula, AnAssignmentWithABlankBeforeTheEqualsSignRewrittenToZeroIsRejected)
{
  script::ScriptControl sc;
  EXPECT_THROW(sc.AddCode(u"[合计]=0\n0 =1"_qs), automation::VbError);
  EXPECT_EQ(sc.Error().Line, 2);
}

TEST(Formula, OwnVariablesKeepCountingAcrossRuns)
{
  script::ScriptControl sc;
  for (int run = 1; run <= 3; ++run) sc.AddCode(u"[金额]="_qs + QString::number(run) + u"\n次数=次数+1"_qs);
  EXPECT_EQ(sc.Eval(u"次数"_qs).toLong(), 3);
  EXPECT_EQ(sc.Eval(u"[金额]"_qs).toLong(), 3);
}

TEST(Formula, VariablesLeftByAFormulaAreSeenByTemplateProcedures)
{
  script::ScriptControl sc;
  sc.AddCode(u"[合计]=42"_qs);
  sc.AddCode(u"Function Total()\n Total = [合计] + 1\nEnd Function"_qs);
  EXPECT_EQ(sc.Run(u"Total"_qs).toLong(), 43);
}

}  // namespace
