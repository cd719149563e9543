// Each distinct text is compiled once and its compiled form shared by later additions.

#include "platform/script/compile_cache.h"
#include "platform/script/syntax_error.h"

#include <gtest/gtest.h>

namespace {

TEST(CompileCache, TheSameTextGivesTheSameCompiledForm)
{
  const QString text = u"Sub P\n x = 1\nEnd Sub\ny = 2"_qs;
  const script::UnitRef first = script::CompileProgram(text);
  EXPECT_EQ(script::CompileProgram(text).get(), first.get());
  EXPECT_NE(script::CompileProgram(text + u"\n"_qs).get(), first.get());
  EXPECT_EQ(script::CompileExpression(u"[金额] * 2"_qs).get(), script::CompileExpression(u"[金额] * 2"_qs).get());
}

TEST(CompileCache, TextsWithSyntaxErrorsFailEveryTime)
{
  EXPECT_THROW(script::CompileProgram(u"If"_qs), script::SyntaxError);
  EXPECT_THROW(script::CompileProgram(u"If"_qs), script::SyntaxError);
}

}  // namespace
