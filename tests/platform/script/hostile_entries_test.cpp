// Scripts from elsewhere that try to keep the program for themselves, one row per way into script
// code: a variable read back (an object's default Property Get), a variable set or the module reset
// (the dropped object's Class_Terminate), an object C++ code holds, an event of a named object,
// RegExp, and box after box. Each row runs in a child process, with the time limit lowered, and
// must end with the stop question or an error within its limits, well inside the wall bound.

#include "platform/automation/error.h"
#include "platform/automation/object.h"
#include "platform/script/script_control.h"
#include "platform/ui/dialog_responder.h"
#include "support/in_child.h"

#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

using automation::Variant;
using script::ScriptControl;

constexpr int kKillAfterSeconds = 60;
constexpr int kTimeoutMs = 300;

// The user at the screen: reads each box of the script for a moment before closing it (the time
// is the user's, so the script's clock does not see it) and answers the stop question with Yes.
class User : public ui::DialogResponder {
 public:
  User() : previous_(ui::InstallDialogResponder(this)) {}
  ~User() override { ui::InstallDialogResponder(previous_); }
  ui::DialogReply Answer(const ui::DialogRequest& request) override
  {
    ui::DialogReply reply;
    if (request.prompt == ScriptControl::StopQuestion()) {
      if (questions++ == 0) boxesBeforeQuestion = boxes;
      reply.button = ui::vbYes;
      return reply;
    }
    ++boxes;
    QThread::msleep(20);
    reply.button = ui::vbOK;
    reply.text = QStringLiteral("好");
    return reply;
  }
  int boxes = 0;
  int questions = 0;
  int boxesBeforeQuestion = -1;

 private:
  ui::DialogResponder* previous_;
};

// A named object that raises an event when told to.
class Source : public automation::Object {
 public:
  Variant Invoke(const QString&, automation::InvokeKind, std::span<Variant>) override { return Variant(); }
};

struct Row {
  const char* what;
  const char16_t* code;  // added first, with the usual limits
  // The entry into script code, with the time limit lowered; what it raises is the outcome.
  std::function<void(ScriptControl&)> enter;
  QString expected;  // "error <number> <description>" or "no error", then the questions asked
  int timeoutMs = kTimeoutMs;
};

QString Stopped(int questions = 1)
{
  return QStringLiteral("error %1 %2; questions %3")
      .arg(ScriptControl::kStoppedError)
      .arg(ScriptControl::StoppedDescription())
      .arg(questions);
}

const char16_t* const kLoopingDefault =
    u"Class C\n Public Default Property Get V\n  Do\n  Loop\n End Property\nEnd Class\nSet x = New C";
const char16_t* const kLoopingTerminate =
    u"Class T\n Private Sub Class_Terminate\n  Do\n  Loop\n End Sub\nEnd Class\nSet x = New T";

std::vector<Row> Rows()
{
  return {
      {"a formula's variable read back: the object's default Property Get loops", kLoopingDefault,
       [](ScriptControl& sc) { sc.Variable(QStringLiteral("x")); }, Stopped()},
      {"a variable set over the last reference: Class_Terminate loops", kLoopingTerminate,
       [](ScriptControl& sc) { sc.SetVariable(QStringLiteral("x"), Variant(1)); }, Stopped()},
      {"the module reset: Class_Terminate loops, and the reset goes on", kLoopingTerminate,
       [](ScriptControl& sc) { sc.Reset(); }, QStringLiteral("no error; questions 1")},
      {"an object C++ code holds: its default value read", u"Class C\n Public Default Property Get V\n  Do\n  Loop\n End Property\nEnd Class",
       [](ScriptControl& sc) { sc.Eval(QStringLiteral("New C")).toObject()->Get(QString()); }, Stopped()},
      {"an object C++ code holds: dropped, Class_Terminate loops", u"Class T\n Private Sub Class_Terminate\n  Do\n  Loop\n End Sub\nEnd Class",
       [](ScriptControl& sc) {
         Variant held = sc.Eval(QStringLiteral("New T"));
         held = Variant();
       },
       QStringLiteral("no error; questions 1")},
      {"an event of a named object whose procedure loops", u"Sub Box_Change()\n Do\n Loop\nEnd Sub",
       [](ScriptControl& sc) {
         auto source = std::make_shared<Source>();
         sc.AddObject(QStringLiteral("Box"), source);
         source->RaiseEvent(QStringLiteral("Change"));
         throw automation::VbError(sc.Error().Number, sc.Error().Description);
       },
       Stopped()},
      {"RegExp.Replace with $' over 20,000 matches: past the string cap", u"Set re = New RegExp\nre.Global = True\nre.Pattern = \"a\"",
       [](ScriptControl& sc) { sc.AddCode(QStringLiteral("x = re.Replace(String(20000, \"a\"), \"$'\")")); },
       QStringLiteral("error 14 %1; questions 0").arg(automation::ErrorDescription(automation::err::OutOfStringSpace)),
       int(test_support::LoadStretched(30000))},  // the row is about the cap: the time limit stays out of its way
      {"a global RegExp.Replace over sixteen million characters, matching everywhere",
       u"Set re = New RegExp\nre.Global = True\nre.Pattern = \"\"\ns = String(16000000, \"a\")",
       [](ScriptControl& sc) { sc.AddCode(QStringLiteral("x = re.Replace(s, \"$&$&\")")); }, Stopped()},
      {"a global RegExp.Execute over sixteen million characters, matching everywhere",
       u"Set re = New RegExp\nre.Global = True\nre.Pattern = \"\"\ns = String(16000000, \"a\")",
       [](ScriptControl& sc) { sc.AddCode(QStringLiteral("n = re.Execute(s).Count")); }, Stopped()},
      {"Escape of 16 million characters: six times as long, past the string cap",
       u"s = String(16000000, ChrW(&H4E00))",
       [](ScriptControl& sc) { sc.AddCode(QStringLiteral("x = Escape(s)")); },
       QStringLiteral("error 14 %1; questions 0").arg(automation::ErrorDescription(automation::err::OutOfStringSpace)),
       int(test_support::LoadStretched(30000))},  // the row is about the cap: the time limit stays out of its way
      {"a loop on MsgBox: asked after 20 boxes", nullptr,
       [](ScriptControl& sc) { sc.AddCode(QStringLiteral("Do\n n = n + 1\n MsgBox \"again \" & n\nLoop")); },
       Stopped() + QStringLiteral("; boxes 20")},
      {"a loop on InputBox: asked after 20 boxes", nullptr,
       [](ScriptControl& sc) { sc.AddCode(QStringLiteral("Do\n s = s & InputBox(\"again\")\nLoop")); },
       Stopped() + QStringLiteral("; boxes 20")},
  };
}

TEST(HostileEntries, EveryWayIntoScriptCodeEndsWithinItsLimits)
{
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.what);
    const test_support::ChildOutcome outcome = test_support::InChild(
        [&] {
          User user;
          ScriptControl sc;
          sc.SetAllowUI(true);
          if (row.code) sc.AddCode(QString::fromUtf16(row.code));
          sc.SetTimeout(row.timeoutMs);
          QString outcome = QStringLiteral("no error");
          try {
            row.enter(sc);
          } catch (const automation::VbError& e) {
            outcome = QStringLiteral("error %1 %2").arg(e.number).arg(e.description);
          }
          outcome += QStringLiteral("; questions %1").arg(user.questions);
          if (user.boxes > 0) outcome += QStringLiteral("; boxes %1").arg(user.boxesBeforeQuestion);
          // The control takes the next script as ever.
          sc.SetTimeout(10000);
          sc.AddCode(QStringLiteral("y = 6 * 7"));
          if (sc.Eval(QStringLiteral("y")).toLong() != 42) outcome += QStringLiteral("; the next script failed");
          return outcome;
        },
        kKillAfterSeconds);
    EXPECT_TRUE(outcome.finished) << "did not end within " << kKillAfterSeconds << " s";
    EXPECT_EQ(outcome.message.toStdString(), row.expected.toStdString());
  }
}

// After No the script shows as many boxes again before it is asked again; Yes stops it.
TEST(HostileEntries, NoAtTheBoxQuestionGrantsAsManyBoxesAgain)
{
  const test_support::ChildOutcome outcome = test_support::InChild(
      [] {
        ui::ScriptedReplies replies;
        for (int period = 0; period < 2; ++period) {
          for (int box = 0; box < 20; ++box) replies.Push(ui::vbOK);
          replies.Push(period == 0 ? ui::vbNo : ui::vbYes);
        }
        ScriptControl sc;
        sc.SetAllowUI(true);
        try {
          sc.AddCode(QStringLiteral("Do\n n = n + 1\n MsgBox \"again \" & n\nLoop"));
        } catch (const automation::VbError&) {
        }
        QStringList asked;
        for (const ui::DialogRequest& request : replies.Requests())
          asked << (request.prompt == ScriptControl::StopQuestion() ? QStringLiteral("?") : request.prompt.mid(6));
        return QStringLiteral("%1 | %2 | %3").arg(asked.join(u' ')).arg(sc.Error().Description).arg(replies.Remaining());
      },
      kKillAfterSeconds);
  QStringList expected;
  for (int n = 1; n <= 40; ++n) {
    expected << QString::number(n);
    if (n % 20 == 0) expected << QStringLiteral("?");
  }
  EXPECT_EQ(outcome.message.toStdString(),
            QStringLiteral("%1 | %2 | 0").arg(expected.join(u' '), ScriptControl::StoppedDescription()).toStdString());
}

// A script showing a few boxes in each call is never asked: the count is of one call's boxes.
TEST(HostileEntries, BoxesOfSeparateCallsAreNotCountedTogether)
{
  ui::ScriptedReplies replies;
  ScriptControl sc;
  sc.SetAllowUI(true);
  sc.AddCode(QStringLiteral("Sub Tell()\n For i = 1 To 15\n  MsgBox i\n Next\nEnd Sub"));
  for (int call = 0; call < 3; ++call) {
    for (int box = 0; box < 15; ++box) replies.Push(ui::vbOK);
    sc.Run(QStringLiteral("Tell"));
  }
  EXPECT_EQ(replies.Requests().size(), 45);
  EXPECT_TRUE(replies.Failures().isEmpty());
}

}  // namespace
