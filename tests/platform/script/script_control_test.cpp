// The control's operations as a window uses them: named objects, adding code again and
// again, running procedures, Eval, the error record and the time limit.

#include "platform/script/script_control.h"

#include "platform/automation/error.h"
#include "platform/automation/member_table.h"
#include "platform/ui/dialog_responder.h"
#include "platform/ui/scripted_replies.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QThread>
#include <gtest/gtest.h>
#include "support/load_factor.h"

namespace {

using automation::InvokeKind;
using automation::Variant;

// An element of the test window: a text value, reached as Controls("name").Value.
class Element : public automation::Object {
 public:
  QString value;
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = automation::Members<Element>()
        .property("Value", [](Element& e) { return Variant(e.value); },
                  [](Element& e, const Variant& v) { e.value = v.toString(); })
        .defaultMember("Value");
    return table.invoke(*this, member, kind, args);
  }
};

// Stands for a bill entry window as scripts see it through "My".
class Window : public automation::Object {
 public:
  bool cancelCode = false;
  std::function<void(const QString&)> inner;
  QHash<QString, std::shared_ptr<Element>> controls;
  QStringList calls;
  int busyCalls = 0;

  std::shared_ptr<Element> add(const QString& name, const QString& value)
  {
    auto e = std::make_shared<Element>();
    e->value = value;
    controls.insert(name, e);
    return e;
  }

  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = automation::Members<Window>()
        .property("CancelCode", [](Window& w) { return Variant(w.cancelCode); },
                  [](Window& w, const Variant& v) { w.cancelCode = v.toBool(); })
        .indexedProperty("Controls", 1, 1, [](Window& w, std::span<Variant> a) {
          auto e = w.controls.value(a[0].toString());
          if (!e) automation::RaiseError(automation::err::InvalidCall);
          return Variant(automation::ObjectRef(e));
        })
        .method("Note", 1, 1, [](Window& w, std::span<Variant> a) {
          w.calls << a[0].toString();
          return Variant();
        })
        .method("Wait", 1, 1, [](Window&, std::span<Variant> a) {
          // Stands for a modal window the user takes a while to close.
          const ui::ModalWait wait;
          QThread::msleep(a[0].toLong());
          return Variant();
        })
        .method("Busy", 1, 1, [](Window& w, std::span<Variant> a) {
          // Stands for a member that works a while (a query, a redraw) without the user.
          ++w.busyCalls;
          QThread::msleep(a[0].toLong());
          return Variant();
        })
        .method("Inner", 1, 1, [](Window& w, std::span<Variant> a) {
          // Runs code in the same module from inside a call, as My.MyCode does.
          w.inner(a[0].toString());
          return Variant();
        })
        .method("Double", 1, 1, [](Window&, std::span<Variant> a) {
          // Changes its ByRef argument as a VB method may.
          a[0].deref() = Variant(int32_t(a[0].toLong() * 2));
          return Variant();
        });
    return table.invoke(*this, member, kind, args);
  }
};

class ScriptControlTest : public ::testing::Test {
 protected:
  script::ScriptControl sc;
  std::shared_ptr<Window> window = std::make_shared<Window>();
  void SetUp() override
  {
    sc.AddObject(u"My"_qs, window);
    window->inner = [this](const QString& code) { sc.AddCode(code); };
  }
};

TEST_F(ScriptControlTest, NamedObjectMembersAreReachedThroughItsName)
{
  auto amount = window->add(u"金额_Name"_qs, u"12"_qs);
  sc.AddCode(u"My.Controls(\"金额_Name\").Value = My.Controls(\"金额_Name\").Value * 2\nMy.CancelCode = True"_qs);
  EXPECT_EQ(amount->value, u"24"_qs);
  EXPECT_TRUE(window->cancelCode);
  // The default member: Controls(...) read as a value gives Value.
  EXPECT_EQ(sc.Eval(u"My.Controls(\"金额_Name\") & \"\""_qs).toString(), u"24"_qs);
}

TEST_F(ScriptControlTest, AssigningThroughAnIndexedGetterSetsTheDefaultMember)
{
  auto amount = window->add(u"金额_Name"_qs, u"1"_qs);
  sc.AddCode(u"My.Controls(\"金额_Name\") = \"9\""_qs);
  EXPECT_EQ(amount->value, u"9"_qs);
}

TEST_F(ScriptControlTest, NamedObjectMembersAreNotGlobal)
{
  EXPECT_THROW(sc.AddCode(u"Option Explicit\nCancelCode = True"_qs), automation::VbError);
  EXPECT_FALSE(window->cancelCode);
}

TEST_F(ScriptControlTest, ModuleVariablesAreSetAndReadByName)
{
  // A bracketed name with a quote in its value: no code is compiled for the value.
  sc.SetVariable(u"金额.(1,2)"_qs, Variant(u"说\"好\""_qs));
  sc.AddCode(u"[结果] = [金额.(1,2)] & \"!\""_qs);
  EXPECT_EQ(sc.Variable(u"结果"_qs)->toString(), u"说\"好\"!"_qs);
  EXPECT_EQ(sc.Variable(u"金额.(1,2)"_qs)->toString(), u"说\"好\""_qs);
  EXPECT_FALSE(sc.Variable(u"从未赋值"_qs).has_value());
  sc.AddCode(u"Sub P()\nEnd Sub"_qs);
  EXPECT_FALSE(sc.Variable(u"P"_qs).has_value());  // a procedure is no variable
  EXPECT_THROW(sc.SetVariable(u"My"_qs, Variant(1.0)), automation::VbError);
}

TEST_F(ScriptControlTest, KeptVariablesTakeWhatTheKeepingGivesAsTheyAreAssigned)
{
  // Each value assigned to [行.(1,4)] or [Total] is doubled as it is assigned: the statement after
  // the assignment reads the kept value; a value set from outside, and other names, stay as given.
  // The keeping is told the name assigned, in lower case however the script spells it.
  QStringList kept;
  sc.SetVariable(u"行.(1,2)"_qs, Variant(3.0));
  sc.KeepAssigned({u"行.(1,4)"_qs, u"Total"_qs}, [&](const QString& name, const Variant& v) {
    kept << name;
    return Variant(v.toDouble() * 2);
  });
  sc.AddCode(u"[行.(1,4)] = [行.(1,2)] + 1\n[TOTAL] = [行.(1,4)] + 1\n[其他] = [Total] + 1"_qs);
  EXPECT_EQ(sc.Variable(u"行.(1,4)"_qs)->toDouble(), 8);
  EXPECT_EQ(sc.Variable(u"Total"_qs)->toDouble(), 18);
  EXPECT_EQ(sc.Variable(u"其他"_qs)->toDouble(), 19);
  EXPECT_EQ(kept, (QStringList{u"行.(1,4)"_qs, u"total"_qs}));
  sc.KeepAssigned({}, {});
  sc.AddCode(u"[Total] = 1"_qs);
  EXPECT_EQ(sc.Variable(u"Total"_qs)->toDouble(), 1) << "nothing is kept once the names are cleared";
}

TEST_F(ScriptControlTest, VariablesPassedToObjectMethodsAreByRef)
{
  sc.AddCode(u"x = 21\nMy.Double x"_qs);
  EXPECT_EQ(sc.Eval(u"x"_qs).toLong(), 42);
}

TEST_F(ScriptControlTest, ModuleLevelStatementsRunAtEveryAddition)
{
  const QString code = u"count = count + 1\nSub Touch\n My.Note \"touched \" & count\nEnd Sub"_qs;
  sc.AddCode(code);
  sc.Run(u"Touch"_qs);
  sc.AddCode(code);
  sc.Run(u"Touch"_qs);
  EXPECT_EQ(window->calls, (QStringList{u"touched 1"_qs, u"touched 2"_qs}));
}

TEST_F(ScriptControlTest, TheLatestDefinitionOfAProcedureRuns)
{
  sc.AddCode(u"Sub GotFocus\n My.Note \"first\"\nEnd Sub"_qs);
  sc.AddCode(u"Sub GotFocus\n My.Note \"second\"\nEnd Sub"_qs);
  sc.Run(u"GotFocus"_qs);
  sc.AddCode(u"Sub GotFocus\n My.Note \"first\"\nEnd Sub"_qs);
  sc.Run(u"gotfocus"_qs);
  EXPECT_EQ(window->calls, (QStringList{u"second"_qs, u"first"_qs}));
}

TEST_F(ScriptControlTest, RunPassesArgumentsAndReturnsTheResult)
{
  sc.AddCode(u"Function Add(a, b)\n Add = a + b\n b = 0\nEnd Function"_qs);
  Variant b(int32_t(3));
  Variant args[] = {Variant(int32_t(4)), Variant::ByRef(&b)};
  EXPECT_EQ(sc.Run(u"Add"_qs, args).toLong(), 7);
  EXPECT_EQ(b.toLong(), 0);
}

TEST_F(ScriptControlTest, RunOfAnUnknownProcedureFails)
{
  sc.AddCode(u"' mentions Change only in a comment"_qs);
  EXPECT_THROW(sc.Run(u"Change"_qs), automation::VbError);
  EXPECT_EQ(sc.Error().Number, 35);
}

TEST_F(ScriptControlTest, EvalReadsVariablesAndUnassignedNamesAreEmpty)
{
  sc.AddCode(u"[合计] = 50"_qs);
  EXPECT_EQ(sc.Eval(u"[合计]"_qs).toString(), u"50"_qs);
  EXPECT_TRUE(sc.Eval(u"[明细.(1,3)]"_qs).isEmpty());
}

TEST(ScriptControlReset, TerminateRunsAgainstTheEmptiedModule)
{
  script::ScriptControl sc;
  sc.AddCode(u"Class K\n Sub Class_Terminate\n  ExecuteGlobal \"marker = \" & IsEmpty(leftover)\n End Sub\nEnd Class\nleftover = 5\nSet k = New K"_qs);
  sc.Reset();
  EXPECT_TRUE(sc.Eval(u"leftover"_qs).isEmpty());
  EXPECT_TRUE(sc.Eval(u"marker"_qs).toBool());
}

TEST_F(ScriptControlTest, ExecuteStatementRunsInTheModule)
{
  sc.ExecuteStatement(u"y = 5"_qs);
  EXPECT_EQ(sc.Eval(u"y * 2"_qs).toLong(), 10);
}

TEST_F(ScriptControlTest, ResetEmptiesTheModule)
{
  sc.AddCode(u"v = 1\nSub P\nEnd Sub"_qs);
  sc.Reset();
  EXPECT_TRUE(sc.Eval(u"v"_qs).isEmpty());
  EXPECT_THROW(sc.Run(u"P"_qs), automation::VbError);
}

// ---- the error record ----

struct ErrorCase {
  const char* name;
  const char16_t* code;
  int number;
  int line;
  const char16_t* description;
};

void PrintTo(const ErrorCase& c, std::ostream* os)
{
  *os << c.name;
}

class ErrorRecord : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorRecord, NamesTheNumberLineAndDescription)
{
  const ErrorCase& c = GetParam();
  script::ScriptControl sc;
  EXPECT_THROW(sc.AddCode(QString::fromUtf16(c.code)), automation::VbError);
  EXPECT_EQ(sc.Error().Number, c.number);
  EXPECT_EQ(sc.Error().Line, c.line);
  EXPECT_EQ(sc.Error().Description.toStdString(), QString::fromUtf16(c.description).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Script, ErrorRecord,
    ::testing::Values(
        ErrorCase{"RuntimeLineWithLf", u"a = 1\nb = 2\nc = 1 / 0\n", 11, 3, u"除数为零"},
        ErrorCase{"RuntimeLineWithCrLf", u"a = 1\r\nb = 2\r\nc = 1 / 0\r\n", 11, 3, u"除数为零"},
        ErrorCase{"MixedLineEnds", u"a = 1\r\nb = 2\nc = 3\r\nd = 1 / 0", 11, 4, u"除数为零"},
        ErrorCase{"ContinuedLinesCount", u"a = 1 + _\n 2\nd = 1 / 0", 11, 3, u"除数为零"},
        ErrorCase{"SyntaxError", u"a = 1\nb = = 2", 1023, 2, u"缺少表达式"},
        ErrorCase{"ExpectedStatementEnd", u"a = 1 2", 1025, 1, u"语句未结束"},
        ErrorCase{"UnterminatedString", u"a = 1\nb = \"abc", 1033, 2, u"未结束的字符串常量"},
        ErrorCase{"MissingEndIf", u"If a Then\n b = 1\n", 1014, 3, u"缺少 'End'"},
        ErrorCase{"MissingNext", u"For i = 1 To 2\n", 1020, 2, u"缺少 'Next'"},
        ErrorCase{"MissingEndSub", u"Sub S\n x = 1\n", 1014, 3, u"缺少 'End'"},
        ErrorCase{"WrongEndOfFunction", u"Function F\nEnd Sub", 1015, 2, u"缺少 'Function'"},
        ErrorCase{"MissingThen", u"If a b = 1", 1017, 1, u"缺少 'Then'"},
        ErrorCase{"ExpectedIdentifier", u"Dim 1", 1010, 1, u"缺少标识符"},
        ErrorCase{"InvalidCharacter", u"a = 1 ? 2", 1032, 1, u"无效字符"},
        ErrorCase{"ExpectedBracket", u"[金额 = 1", 1007, 1, u"缺少 ']'"},
        ErrorCase{"LoopWithoutDo", u"Loop", 1038, 1, u"'loop' 语句缺少 'do'"},
        ErrorCase{"InvalidExit", u"Exit Sub", 1039, 1, u"无效的 'exit' 语句"},
        // A quotation mark inside a prologue value ends the literal early.
        ErrorCase{"QuoteInPrologueValue", u"[用途]=\"货\"款\"\n[合计]=1\n", 1025, 1, u"语句未结束"},
        // A raw line break inside a text value.
        ErrorCase{"LineBreakInLiteral", u"[地址]=\"东区\n3号\"\n", 1033, 1, u"未结束的字符串常量"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptControlErrors, SyntaxErrorRunsNothingOfTheText)
{
  script::ScriptControl sc;
  EXPECT_THROW(sc.AddCode(u"x = 1\nIf Then"_qs), automation::VbError);
  EXPECT_EQ(sc.Error().Source, u"Microsoft VBScript 编译器错误"_qs);
  EXPECT_TRUE(sc.Eval(u"x"_qs).isEmpty());
}

TEST(ScriptControlErrors, RuntimeErrorKeepsWhatRanBefore)
{
  script::ScriptControl sc;
  EXPECT_THROW(sc.AddCode(u"x = 1\ny = 1 / 0\nz = 1"_qs), automation::VbError);
  EXPECT_EQ(sc.Error().Text, u"y = 1 / 0"_qs);
  EXPECT_EQ(sc.Error().Source, u"Microsoft VBScript 运行时错误"_qs);
  EXPECT_EQ(sc.Eval(u"x"_qs).toLong(), 1);
  EXPECT_TRUE(sc.Eval(u"z"_qs).isEmpty());
}

TEST(ScriptControlErrors, ErrorInProcedureCountsLinesOfItsOwnText)
{
  script::ScriptControl sc;
  sc.AddCode(u"' template\nSub BeforeSave\n x = 1\n y = CLng(\"abc\")\nEnd Sub"_qs);
  sc.AddCode(u"a = 1\nb = 2\nc = 3\nd = 4\ne = 5\nf = 6"_qs);
  EXPECT_THROW(sc.Run(u"BeforeSave"_qs), automation::VbError);
  EXPECT_EQ(sc.Error().Number, 13);
  EXPECT_EQ(sc.Error().Line, 4);
}

TEST(ScriptControlErrors, CppCallersOfScriptObjectsCatchVbError)
{
  script::ScriptControl sc;
  sc.AddCode(u"Class K\n Public Sub Fail\n  Err.Raise 1234, \"K\", \"失败\"\n End Sub\nEnd Class"_qs);
  const Variant object = sc.Eval(u"New K"_qs);
  ASSERT_TRUE(object.isObject());
  try {
    object.toObject()->Call(u"Fail"_qs);
    FAIL() << "no error";
  } catch (const automation::VbError& e) {
    EXPECT_EQ(e.number, 1234);
    EXPECT_EQ(e.description, u"失败"_qs);
  }
}

TEST(ScriptControlErrors, SuccessClearsTheRecord)
{
  script::ScriptControl sc;
  EXPECT_THROW(sc.AddCode(u"x = 1 / 0"_qs), automation::VbError);
  sc.AddCode(u"x = 1"_qs);
  EXPECT_EQ(sc.Error().Number, 0);
}

TEST(ScriptControlLimits, AnEndlessLoopIsStopped)
{
  script::ScriptControl sc;
  sc.SetTimeout(200);
  EXPECT_THROW(sc.AddCode(u"On Error Resume Next\nDo\n x = x + 1\nLoop"_qs), automation::VbError);
  EXPECT_EQ(sc.Error().Number, script::ScriptControl::kStoppedError);
  // The control stays usable.
  sc.AddCode(u"y = 2"_qs);
  EXPECT_EQ(sc.Eval(u"y"_qs).toLong(), 2);
}

TEST_F(ScriptControlTest, WaitsForTheUserDoNotCountAgainstTheLimit)
{
  sc.SetTimeout(300);
  sc.AddCode(u"My.Wait 400\nMy.Wait 400\ndone = True"_qs);
  EXPECT_TRUE(sc.Eval(u"done"_qs).toBool());
}

// Every moment a script holds the thread counts, the time inside object calls included, and no
// On Error can swallow the stop: each of these ends with the stop, not in minutes.
TEST_F(ScriptControlTest, RunawayScriptsAreStopped)
{
  struct Case {
    const char* what;
    const char16_t* code;
  };
  const Case cases[] = {
      {"a loop that keeps calling out", u"Do\n c = My.CancelCode\nLoop"},
      {"a loop that keeps setting a value", u"Set c = My.Controls(\"收款人\") : Do : c.Value = \"a\" : Loop"},
      {"object calls that each take a while", u"Do\n My.Busy 60\nLoop"},
      {"one object call longer than the limit", u"My.Busy 500 : My.Busy 500 : ran = True"},
      {"On Error around a nested run that is stopped", u"On Error Resume Next\nDo\n My.Inner \"Do : Loop\"\nLoop"},
      {"On Error around a failing statement in a loop", u"On Error Resume Next\nDo\n x = 1 / 0\nLoop"},
  };
  window->add(u"收款人"_qs, QString());
  sc.SetTimeout(300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::HangBound bound(30000);  // against a script that is never stopped
    EXPECT_THROW(sc.AddCode(QString::fromUtf16(c.code)), automation::VbError);
    EXPECT_EQ(sc.Error().Number, script::ScriptControl::kStoppedError);
    EXPECT_EQ(sc.Error().Description, script::ScriptControl::StoppedDescription());
    EXPECT_TRUE(bound.Holds()) << bound;
  }
  EXPECT_TRUE(sc.Eval(u"IsEmpty(ran)"_qs).toBool());
  sc.AddCode(u"y = 2"_qs);  // the control stays usable
  EXPECT_EQ(sc.Eval(u"y"_qs).toLong(), 2);
}

// Answers the stop question with No, then Yes, noting how many calls the script had made and the
// time when it was asked and when it was answered.
class NoThenYes : public ui::DialogResponder {
 public:
  explicit NoThenYes(const Window& window) : window_(window), previous_(ui::InstallDialogResponder(this)) { clock_.start(); }
  ~NoThenYes() override { ui::InstallDialogResponder(previous_); }
  ui::DialogReply Answer(const ui::DialogRequest& request) override
  {
    requests.append(request);
    callsWhenAsked.append(window_.busyCalls);
    askedMs.append(clock_.elapsed());
    ui::DialogReply reply;
    reply.button = requests.size() == 1 ? ui::vbNo : ui::vbYes;
    answeredMs.append(clock_.elapsed());
    return reply;
  }
  QList<ui::DialogRequest> requests;
  QList<int> callsWhenAsked;
  QList<qint64> askedMs, answeredMs;

 private:
  const Window& window_;
  ui::DialogResponder* previous_;
  QElapsedTimer clock_;
};

// With AllowUI the user is asked once the time is up: No grants another period, Yes stops. The
// question's own time is the user's, not the script's.
TEST_F(ScriptControlTest, TheUserIsAskedWhetherToStop)
{
  constexpr int kTimeoutMs = 200;
  NoThenYes user(*window);
  sc.SetTimeout(kTimeoutMs);
  sc.SetAllowUI(true);
  EXPECT_THROW(sc.AddCode(u"On Error Resume Next\nDo\n n = n + 1\n My.Busy 1\nLoop"_qs), automation::VbError);
  EXPECT_EQ(sc.Error().Number, script::ScriptControl::kStoppedError);
  ASSERT_EQ(user.requests.size(), 2);
  for (const ui::DialogRequest& request : user.requests) {
    EXPECT_EQ(request.prompt, u"脚本运行时间过长，是否停止？"_qs);
    EXPECT_EQ(request.buttons, ui::vbYesNo);
  }
  EXPECT_GT(user.callsWhenAsked[1], user.callsWhenAsked[0]) << "the script ran on after No";
  // However slow the machine, the time is up only once the whole period has passed again (two
  // clocks counting whole milliseconds may differ by one each).
  EXPECT_GE(user.askedMs[1] - user.answeredMs[0], kTimeoutMs - 2) << "No grants a whole period";
  // A call that ends within its time asks nothing.
  sc.AddCode(u"m = 1"_qs);
  EXPECT_EQ(user.requests.size(), 2);
}

// A script that keeps taking memory (an array grown without end, a dictionary of long texts) is
// stopped once the program has grown by the limit, whatever On Error says.
TEST(ScriptControlLimits, RunawayMemoryIsStopped)
{
  const char16_t* codes[] = {
      u"On Error Resume Next\nDo\n n = n + 50000\n ReDim Preserve a(n)\nLoop",
      u"On Error Resume Next\nSet d = CreateObject(\"Scripting.Dictionary\")\nDo\n i = i + 1\n d.Add i, Space(1000000)\nLoop",
  };
  for (const char16_t* code : codes) {
    SCOPED_TRACE(QString::fromUtf16(code).toStdString());
    script::ScriptControl sc;
    sc.SetMemoryLimit(qint64(32) << 20);
    // The test is about the memory limit: the time limit stays out of its way on a busy machine
    // and ends only a script the memory limit would fail to stop.
    sc.SetTimeout(int(test_support::LoadStretched(120000)));
    EXPECT_THROW(sc.AddCode(QString::fromUtf16(code)), automation::VbError);
    EXPECT_EQ(sc.Error().Number, script::ScriptControl::kStoppedError);
    EXPECT_EQ(sc.Error().Description, script::ScriptControl::OutOfMemoryDescription());
  }
}

TEST(ScriptControlLimits, EndlessRecursionRaisesOutOfStackSpace)
{
  script::ScriptControl sc;
  EXPECT_THROW(sc.AddCode(u"Sub R\n R\nEnd Sub\nR"_qs), automation::VbError);
  EXPECT_EQ(sc.Error().Number, 28);
}

TEST(ScriptControlLimits, OversizedTextIsRefusedBeforeCompiling)
{
  script::ScriptControl sc;
  QString text = u"x = 1\n"_qs;
  text += QString((16 << 20) - text.size() + 1, u' ');
  EXPECT_THROW(sc.AddCode(text), automation::VbError);
  EXPECT_EQ(sc.Error().Number, 1001);
  EXPECT_TRUE(sc.Error().Description.contains(u"16M"_qs)) << sc.Error().Description.toStdString();
  EXPECT_THROW(sc.Eval(text), automation::VbError);
  EXPECT_EQ(sc.Error().Number, 1001);
  sc.AddCode(u"y = 6 * 7"_qs);
  EXPECT_EQ(sc.Eval(u"y"_qs).toLong(), 42);
}

TEST(ScriptControlLimits, CompilingCountsAgainstTheTimeLimit)
{
  script::ScriptControl sc;
  // A text never compiled before (the cache would skip the work): no statement of it runs.
  QString text = u"ran = True\n"_qs;
  for (int i = 0; i < 40000; ++i) text += u"x = x + %1\n"_qs.arg(i);
  text += u"' "_qs + QString::number(QDateTime::currentMSecsSinceEpoch());
  sc.SetTimeout(0);
  EXPECT_THROW(sc.AddCode(text), automation::VbError);
  EXPECT_EQ(sc.Error().Number, script::ScriptControl::kStoppedError);
  sc.SetTimeout(10000);
  EXPECT_TRUE(sc.Eval(u"IsEmpty(ran)"_qs).toBool());
}

// ---- message boxes go through the ui layer ----

TEST(ScriptControlDialogs, MsgBoxAndInputBoxAreAnsweredThroughTheUiLayer)
{
  ui::ScriptedReplies replies;
  replies.Push(ui::vbNo);
  replies.PushText(u"张三"_qs);
  script::ScriptControl sc;
  sc.AddCode(u"answer = MsgBox(\"确定吗？\", vbYesNo + vbQuestion, \"提示\")\nname = InputBox(\"姓名\")"_qs);
  EXPECT_EQ(sc.Eval(u"answer"_qs).toLong(), ui::vbNo);
  EXPECT_EQ(sc.Eval(u"name"_qs).toString(), u"张三"_qs);
  ASSERT_EQ(replies.Requests().size(), 2);
  EXPECT_EQ(replies.Requests()[0].prompt, u"确定吗？"_qs);
  EXPECT_EQ(replies.Requests()[0].title, u"提示"_qs);
  EXPECT_TRUE(replies.Failures().isEmpty());
}

// ---- events of named objects ----

class Source : public automation::Object {
 public:
  Variant Invoke(const QString&, InvokeKind, std::span<Variant>) override { return Variant(); }
};

TEST(ScriptControlEvents, EventsRunNamedProceduresWithByRefArguments)
{
  auto source = std::make_shared<Source>();
  script::ScriptControl sc;
  sc.AddObject(u"Box"_qs, source);
  sc.AddCode(u"Sub Box_KeyPress(KeyAscii)\n If KeyAscii = 13 Then KeyAscii = 0\nEnd Sub"_qs);
  Variant key(int16_t(13));
  Variant args[] = {Variant::ByRef(&key)};
  source->RaiseEvent(u"KeyPress"_qs, args);
  EXPECT_EQ(key.toLong(), 0);
}

}  // namespace
