// Scripts that once took the whole program down (native stack overflow, recursive release of
// long chains, failed allocations) end with a script error, and the same control then runs
// the next script. Each case runs in a child process, so a regression shows as a failed case
// with its signal instead of ending the test program.

#include "platform/automation/error.h"
#include "platform/script/script_control.h"
#include "support/load_factor.h"
#include "support/memory_cap.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// What the child reports: the error of the script and whether the control ran the next one.
struct Outcome {
  int number = 0;
  int line = 0;
  bool nextRan = false;
  int terminated = -1;  // Class_Terminate count the script left in `terminated`, -1 when none
};

// Runs `script` on a fresh control in a child process, then "y = 6 * 7" on the same control;
// `after` may act on the control in between (Reset, destruction); `headroom` limits the child's
// address space to what it uses plus that many bytes. Fails on a signal.
Outcome RunInChild(const QString& script, const std::function<void(script::ScriptControl*&)>& after = {},
                   rlim_t headroom = RLIM_INFINITY)
{
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (headroom != RLIM_INFINITY) test_support::CapAddressSpace(headroom);
    Outcome out;
    auto* sc = new script::ScriptControl;
    sc->SetTimeout(int(test_support::LoadStretched(60000)));  // the rows end by an error long before
    try {
      sc->AddCode(script);
    } catch (const automation::VbError&) {
      out.number = sc->Error().Number;
      out.line = sc->Error().Line;
    }
    try {
      out.terminated = sc->Eval(QStringLiteral("IsEmpty(terminated)")).toBool() ? -1 : sc->Eval(QStringLiteral("terminated")).toLong();
    } catch (const automation::VbError&) {
    }
    if (after) after(sc);
    if (!sc) sc = new script::ScriptControl;
    try {
      sc->AddCode(QStringLiteral("y = 6 * 7"));
      out.nextRan = sc->Eval(QStringLiteral("y")).toLong() == 42;
    } catch (const automation::VbError&) {
    }
    if (write(fds[1], &out, sizeof out) != sizeof out) _exit(2);
    _exit(0);
  }
  close(fds[1]);
  Outcome out;
  const bool got = read(fds[0], &out, sizeof out) == sizeof out;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) ADD_FAILURE() << "killed by " << strsignal(WTERMSIG(status)) << ":\n" << script.left(300).toStdString();
  else if (!got) ADD_FAILURE() << "no outcome:\n" << script.left(300).toStdString();
  return out;
}

QString Lines(const QStringList& lines)
{
  return lines.join(u'\n');
}

// f = g(g(…f(n + 1)…)) with `depth` calls of `wrapper` around the recursive call.
QString NestedRecursion(const QString& wrapper, int depth)
{
  QString call = QStringLiteral("f(n + 1)");
  for (int i = 0; i < depth; ++i) call = wrapper + u'(' + call + u')';
  return Lines({"Function g(x)", "  g = x", "End Function", "Function f(n)", "  f = " + call, "End Function",
                "x = f(1)"});
}

// A recursive Sub whose call sits inside `depth` nested For loops.
QString RecursionInLoops(int depth)
{
  QStringList lines{"Sub r(n)"};
  for (int i = 0; i < depth; ++i) lines << QStringLiteral("For a%1 = 1 To 1").arg(i);
  lines << "r n + 1";
  for (int i = 0; i < depth; ++i) lines << "Next";
  lines << "End Sub" << "r 1";
  return Lines(lines);
}

// A plain recursive function a few thousand levels deep runs as it does in VBScript. The
// sanitizers' frames are several times larger, so their build goes less deep.
TEST(CrashTable, DeepOrdinaryRecursionStillWorks)
{
  const int depth = kSanitized ? 1000 : 3000;
  script::ScriptControl sc;
  sc.AddCode(Lines({"Function F(n)", "  If n = 0 Then", "    F = 0", "  Else", "    F = F(n - 1) + 1", "  End If",
                    "End Function"}));
  EXPECT_EQ(sc.Eval(QStringLiteral("F(%1)").arg(depth)).toLong(), depth);
}

TEST(CrashTable, RunawayRecursionEndsWithOutOfStackSpace)
{
  struct Case {
    QString script;
    int firstLine, lastLine;  // the error is on a line of the recursive procedure
  };
  const Case cases[] = {
      {NestedRecursion("CStr", 7), 5, 5},  {NestedRecursion("CStr", 1), 5, 5},   {NestedRecursion("CStr", 40), 5, 5},
      {NestedRecursion("g", 8), 2, 5},     {NestedRecursion("g", 30), 2, 5},     {RecursionInLoops(40), 2, 82},
      {RecursionInLoops(3), 2, 8},         {RecursionInLoops(100), 2, 202},
      // Recursion through a class's default property and through Execute.
      {Lines({"Class C", "  Public Default Property Get V", "    V = (New C) + 1", "  End Property", "End Class",
              "x = (New C) + 1"}),
       3, 3},
      {Lines({"Sub r(n)", "  Execute \"r n + 1\"", "End Sub", "r 1"}), 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script.left(200).toStdString());
    const Outcome out = RunInChild(c.script);
    EXPECT_EQ(out.number, automation::err::OutOfStack);
    EXPECT_GE(out.line, c.firstLine);
    EXPECT_LE(out.line, c.lastLine);
    EXPECT_TRUE(out.nextRan);
  }
}

// A class whose instances count their Class_Terminate in the module variable `terminated`.
const char* const kCountingClass =
    "Class N\n  Public nx\n  Private Sub Class_Terminate\n    terminated = terminated + 1\n  End Sub\nEnd Class\n"
    "terminated = 0\n";

QString ObjectChain(int length, const QString& release)
{
  return QString::fromUtf8(kCountingClass) +
         Lines({"Set h = Nothing", QStringLiteral("For i = 1 To %1").arg(length), "  Set o = New N", "  Set o.nx = h",
                "  Set h = o", "Next", "Set o = Nothing", release, "x = 1 / 0"});
}

TEST(CrashTable, LongChainsAreReleasedWithoutRecursion)
{
  struct Case {
    QString script;
    int terminated;
  };
  const Case cases[] = {
      {ObjectChain(100000, "Set h = Nothing"), 100000},
      {ObjectChain(1000, "Set h = Nothing"), 1000},
      {ObjectChain(100000, "Set h = New N"), 100000},  // reassignment
      {Lines({"For i = 1 To 150000: a = Array(a): Next", "a = Empty", "terminated = -2", "x = 1 / 0"}), -2},
      {Lines({"For i = 1 To 300000: a = Array(1, a): Next", "a = 5", "terminated = -2", "x = 1 / 0"}), -2},
      {Lines({"Set h = Nothing", "For i = 1 To 100000", "  Set d = CreateObject(\"Scripting.Dictionary\")",
              "  d.Add \"next\", h", "  Set h = d", "Next", "Set d = Nothing", "Set h = Nothing", "terminated = -2",
              "x = 1 / 0"}),
       -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script.left(300).toStdString());
    const Outcome out = RunInChild(c.script);
    EXPECT_EQ(out.number, automation::err::DivisionByZero);
    EXPECT_EQ(out.line, c.script.count(u'\n') + 1);
    EXPECT_EQ(out.terminated, c.terminated);
    EXPECT_TRUE(out.nextRan);
  }
}

TEST(CrashTable, ChainsLeftAliveAreReleasedByResetAndDestruction)
{
  const QString chain = ObjectChain(100000, "' kept") + u"\nSet keep = New N"_qs;
  for (const bool destroy : {false, true}) {
    const Outcome out = RunInChild(chain, [destroy](script::ScriptControl*& sc) {
      if (destroy) {
        delete sc;
        sc = nullptr;
      } else {
        sc->Reset();
      }
    });
    EXPECT_EQ(out.number, automation::err::DivisionByZero);
    EXPECT_TRUE(out.nextRan) << (destroy ? "after destruction" : "after Reset");
  }
}

TEST(CrashTable, RunawayMemoryEndsWithOutOfMemoryOrStringSpace)
{
  // Doubling a string stops at the string limit, long before memory is gone.
  Outcome out = RunInChild(Lines({"s = \"x\"", "For i = 1 To 40", "  s = s & s", "Next"}));
  EXPECT_EQ(out.number, automation::err::OutOfStringSpace);
  EXPECT_EQ(out.line, 3);
  EXPECT_TRUE(out.nextRan);

  // A failed allocation is error 7, which On Error traps; the sanitizers keep their own
  // address space, so the limit is left out under them.
  if (kSanitized) GTEST_SKIP() << "address-space limit not used under the sanitizers";
  const QString allocation = Lines({"On Error Resume Next", "ReDim a(100000000)", "terminated = Err.Number",
                                    "On Error GoTo 0", "ReDim a(100000000)"});
  out = RunInChild(allocation, {}, rlim_t(1) << 30);  // the array would take 2.4 GB
  EXPECT_EQ(out.terminated, automation::err::OutOfMemory);
  EXPECT_EQ(out.number, automation::err::OutOfMemory);
  EXPECT_EQ(out.line, 5);
  EXPECT_TRUE(out.nextRan);
}

}  // namespace
