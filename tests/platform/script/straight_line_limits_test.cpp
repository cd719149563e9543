// Straight-line code meets the same limits as a loop: a script of a few long statements (no loop,
// no call) is asked whether to stop once its time is up, and is stopped once it holds more memory
// than it may, also inside one statement of a function that builds a large result (Replace, Split,
// Join, Filter) or of code it compiles as it runs (Execute, Eval). Each row runs in a child
// process; the wall time to the stop question and the child's peak memory are measured from
// outside the script.

#include "platform/automation/error.h"
#include "platform/script/script_control.h"
#include "platform/ui/dialog_responder.h"
#include "support/in_child.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

using script::ScriptControl;

constexpr int kKillAfterSeconds = 90;

// Answers the stop question with Yes and notes when it came.
class User : public ui::DialogResponder {
 public:
  explicit User(const QElapsedTimer& clock) : clock_(clock), previous_(ui::InstallDialogResponder(this)) {}
  ~User() override { ui::InstallDialogResponder(previous_); }
  ui::DialogReply Answer(const ui::DialogRequest& request) override
  {
    if (request.prompt == ScriptControl::StopQuestion() && questions++ == 0) firstQuestionMs = clock_.elapsed();
    ui::DialogReply reply;
    reply.button = ui::vbYes;
    return reply;
  }
  int questions = 0;
  qint64 firstQuestionMs = -1;

 private:
  const QElapsedTimer& clock_;
  ui::DialogResponder* previous_;
};

struct Row {
  const char* what;
  const char16_t* setup;      // run first, without limits
  const char16_t* statement;  // one line; %1 is the line's number
  int lines;
  bool keepsNothing = false;  // once stopped, the script holds nothing it built
};

// The script: `lines` copies of the statement, one after another, and a mark that it ran to the end.
QString StraightLines(const Row& row)
{
  QString code;
  for (int i = 1; i <= row.lines; ++i)
    code += QString::fromUtf16(row.statement).replace(QStringLiteral("%1"), QString::number(i)) + u'\n';
  return code + QStringLiteral("ranToTheEnd = True\n");
}

// Runs the row's script in a child and says how it ended.
test_support::ChildOutcome RunInChild(const Row& row, int timeoutMs, qint64 memoryLimit)
{
  return test_support::InChild(
      [&] {
        ScriptControl sc;
        sc.SetAllowUI(true);
        sc.SetTimeout(-1);
        sc.SetMemoryLimit(-1);
        if (row.setup) sc.AddCode(QString::fromUtf16(row.setup));
        sc.SetTimeout(timeoutMs);
        sc.SetMemoryLimit(memoryLimit);
        const long residentKb = test_support::ResidentKb();
        QElapsedTimer clock;
        clock.start();
        User user(clock);
        QString outcome = QStringLiteral("no error");
        try {
          sc.AddCode(StraightLines(row));
        } catch (const automation::VbError& e) {
          outcome = QStringLiteral("error %1 %2").arg(e.number).arg(e.description);
        }
        outcome += QStringLiteral("; questions %1").arg(user.questions);
        if (user.questions > 0) outcome += QStringLiteral("; first after %1 ms").arg(user.firstQuestionMs);
        return outcome + QStringLiteral("; kept %1 MB").arg((test_support::ResidentKb() - residentKb) / 1024);
      },
      kKillAfterSeconds);
}

// The first number after `label` in the child's report, or -1.
qint64 NumberAfter(const QString& message, const QString& label)
{
  const qsizetype at = message.indexOf(label);
  if (at < 0) return -1;
  const QString rest = message.mid(at + label.size()).trimmed();
  return rest.section(u' ', 0, 0).toLongLong();
}

// Each row alone runs for several seconds without a limit: far past the time limit below.
TEST(StraightLineLimits, TheStopQuestionComesWithinTheTimeLimit)
{
  constexpr int kTimeoutMs = 500;
  // The question comes when the time is up, within one step of the longest function: well before
  // any statement of these (a second and more each) would end. The step is given for a quiet
  // machine; the load the child ran under stretches it.
  constexpr int kStepMs = 2500;
  const Row rows[] = {
      {"Replace over 30 million characters, 25 lines", nullptr, u"x = Replace(String(30000000, \"a\"), \"a\", \"b\")", 25},
      {"Split into two million parts, 100 lines", nullptr, u"x = Split(String(2000000, \",\"), \",\")", 100},
      {"Join of two million items, 100 lines", u"a = Split(String(2000000, \",\"), \",\")", u"x = Join(a, \"ab\")", 100},
      {"Filter of two million items, 100 lines", u"a = Split(String(2000000, \",\"), \",\")", u"x = Filter(a, \"\")", 100},
      {"UCase of 16 million characters, 300 lines: no function long on its own", u"s = String(16000000, \"a\")",
       u"x = UCase(s)", 300},
      {"Execute of 15.6 million characters of statements, 1 line", nullptr,
       u"Execute Replace(String(3900000, \"a\"), \"a\", \"x=1:\")", 1, true},
      {"ExecuteGlobal of 15.6 million characters of statements, 1 line", nullptr,
       u"ExecuteGlobal Replace(String(3900000, \"a\"), \"a\", \"x=1:\")", 1, true},
      {"Eval of a sum of 14 million characters, 1 line", nullptr,
       u"x = Eval(Replace(String(7000000, \"a\"), \"a\", \"1+\") & \"1\")", 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const test_support::ChildOutcome outcome = RunInChild(row, kTimeoutMs, qint64(1) << 30);
    ASSERT_TRUE(outcome.finished) << "did not end within " << kKillAfterSeconds << " s";
    EXPECT_TRUE(outcome.message.startsWith(
        QStringLiteral("error %1 %2; questions 1").arg(ScriptControl::kStoppedError).arg(ScriptControl::StoppedDescription())))
        << outcome.message.toStdString();
    const qint64 asked = NumberAfter(outcome.message, QStringLiteral("first after"));
    EXPECT_GE(asked, kTimeoutMs) << outcome.message.toStdString();
    EXPECT_LE(asked, kTimeoutMs + qint64(kStepMs * outcome.loadFactor)) << outcome.message.toStdString();
    // What the stopped script was building goes back to the system, not kept by the program.
    if (row.keepsNothing) {
      EXPECT_LT(NumberAfter(outcome.message, QStringLiteral("kept")), 64) << outcome.message.toStdString();
    }
  }
}

// Each row alone would take the child past a gigabyte; the limit here is a quarter of that.
TEST(StraightLineLimits, LargeResultsAreStoppedAtTheMemoryLimit)
{
  constexpr qint64 kLimit = qint64(256) << 20;
  // The stop comes at the limit and one check's growth past it, far below what the lines take.
  constexpr long kBoundKb = long((kLimit + (qint64(300) << 20)) >> 10);
  const Row rows[] = {
      {"Split into eight million parts, 5 lines kept", nullptr, u"x%1 = Split(String(8000000, \",\"), \",\")", 5},
      {"Replace to 32 million characters, 25 lines kept", nullptr, u"x%1 = Replace(String(16000000, \"a\"), \"a\", \"bb\")", 25},
      {"Join to 20 million characters, 40 lines kept", u"a = Split(String(2000000, \",\"), \",\")",
       u"x%1 = Join(a, \"0123456789\")", 40},
      {"String of 30 million characters, 40 lines kept", nullptr, u"x%1 = String(30000000, \"a\")", 40},
      {"Execute of 15.6 million characters of statements, 1 line", nullptr,
       u"Execute Replace(String(3900000, \"a\"), \"a\", \"x=1:\")", 1, true},
      {"Eval of a sum of 14 million characters, 1 line", nullptr,
       u"x = Eval(Replace(String(7000000, \"a\"), \"a\", \"1+\") & \"1\")", 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const test_support::ChildOutcome outcome = RunInChild(row, -1, kLimit);
    ASSERT_TRUE(outcome.finished) << "did not end within " << kKillAfterSeconds << " s";
    EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("error %1 %2; questions 0;")
                                               .arg(ScriptControl::kStoppedError)
                                               .arg(ScriptControl::OutOfMemoryDescription())))
        << outcome.message.toStdString();
    EXPECT_LT(outcome.extraKb, kBoundKb) << "peak " << outcome.extraKb / 1024 << " MB";
    // What the stopped script was building goes back to the system, not kept by the program.
    if (row.keepsNothing) {
      EXPECT_LT(NumberAfter(outcome.message, QStringLiteral("kept")), 64) << outcome.message.toStdString();
    }
  }
}

}  // namespace
