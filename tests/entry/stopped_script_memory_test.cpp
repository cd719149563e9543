// What a script stopped in bill entry was building goes back to the system, whichever way bill
// entry ran it: the template formula (statements at module level, whose values module variables
// hold), an element's script and the template code (procedures, whose values are their locals).
// The script fills an array of a million and a half short texts (over 100 MB in small blocks) and then runs
// on; the clerk lets it run until the program has grown by that much, however long a busy machine
// takes, then answers 是 to the stop question. Each row runs in a child process; the program's
// resident memory is read before the window opens, at the stop question and after the window has
// said why the script stopped: what the program keeps then is the window's own (some 25 MB), far
// below what the script built. The child first gives back the free memory it inherited from the
// tests before it, so the script's texts grow the program instead of filling those holes.

#include <QThread>
#include <malloc.h>

#include "entry_fixture.h"
#include "platform/automation/error.h"
#include "platform/data/sql_quote.h"
#include "platform/script/script_control.h"
#include "platform/ui/dialog_responder.h"
#include "support/in_child.h"
#include "support/memory_cap.h"

namespace entry_test {
namespace {

using automation::Variant;
using script::ScriptControl;

constexpr int kKillAfterSeconds = 240;
constexpr long kBuiltKb = 96 * 1024;   // what the program has grown by before the clerk stops the script
constexpr long kKeptKb = 48 * 1024;    // what it may keep after the stop: the window, not the script's texts

// The script's statements: a million and a half texts, then a loop that only a stop ends.
const QString kBuild = QStringLiteral(
    "ReDim texts(1500000)\r\n"
    "For i = 0 To 1500000\r\n"
    "texts(i) = \"收款人\" & i\r\n"
    "Next\r\n"
    "Do\r\n"
    "Loop\r\n");

// The clerk: answers the stop question with 否 until the program has grown by kBuiltKb, then 是;
// closes every other message, noting it. A script that never grows that much is ended by the
// child's kill, which the test reports.
class Clerk : public ui::DialogResponder {
 public:
  explicit Clerk(long startKb) : startKb_(startKb), previous_(ui::InstallDialogResponder(this)) {}
  ~Clerk() override { ui::InstallDialogResponder(previous_); }
  ui::DialogReply Answer(const ui::DialogRequest& request) override {
    ui::DialogReply reply;
    if (request.prompt == ScriptControl::StopQuestion()) {
      const long now = test_support::ResidentKb();
      const bool stop = now - startKb_ >= kBuiltKb;
      if (stop) builtKb = now - startKb_;
      reply.button = stop ? ui::vbYes : ui::vbNo;
      return reply;
    }
    messages << request.prompt;
    reply.button = ui::vbOK;
    return reply;
  }
  long builtKb = 0;
  QStringList messages;

 private:
  long startKb_;
  ui::DialogResponder* previous_;
};

using Window = entry::Frm票据打印_票据打印;

struct Road {
  const char* what;
  bool formula;    // the statements as the template formula
  bool payeeCode;  // as 收款人's LostFocus script
  bool code;       // as the template code's Form_Activate (runs as the window opens)
};

automation::Object* Payee(Window* window) { return dynamic_cast<automation::Object*>(window->Control(QStringLiteral("收款人_Name"))); }

class StoppedScriptMemoryTest : public EntryTest {};

TEST_F(StoppedScriptMemoryTest, WhatAStoppedScriptBuiltIsGivenBackOnEveryRoad) {
  if (!test_support::kMemoryGrowthIsMeasured) GTEST_SKIP() << "memory growth is not the program's own under AddressSanitizer";
  const Road roads[] = {
      {"the template formula", true, false, false},
      {"an element's LostFocus script", false, true, false},
      {"the template code's Form_Activate", false, false, true},
  };
  int n = 0;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    const QString name = QStringLiteral("内存%1").arg(++n);
    const QString procedure = (road.code ? QStringLiteral("Sub Form_Activate()\r\n") : QStringLiteral("Sub LostFocus()\r\n")) +
                              kBuild + QStringLiteral("End Sub");
    AddTemplate(name, road.code ? procedure : QString());
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式=%1 WHERE 票据模板名称=%2")
                     .arg(data::SqlText(road.formula ? kBuild : QString()), data::SqlText(name)));
    AddElement(name, QStringLiteral("收款人"), QStringLiteral("编辑框"),
               {{u"运行代码", data::SqlText(road.payeeCode ? procedure : QString())}});
    const test_support::ChildOutcome outcome = test_support::InChild(
        [&] {
          malloc_trim(0);
          const long startKb = test_support::ResidentKb();
          Clerk clerk(startKb);
          Window* window = Open(name);
          if (!road.code) {
            window->ScriptControl1().SetTimeout(200);
            Payee(window)->Let(QStringLiteral("Value"), Variant(QStringLiteral("甲")));
            Payee(window)->RaiseEvent(QStringLiteral("CtlLostFocus"));
          }
          return QStringLiteral("built %1 MB; kept %2 MB; %3")
              .arg(clerk.builtKb / 1024)
              .arg((test_support::ResidentKb() - startKb) / 1024)
              .arg(clerk.messages.join(QLatin1Char('|')));
        },
        kKillAfterSeconds);
    ASSERT_TRUE(outcome.finished) << "did not end within " << kKillAfterSeconds << " s";
    const QStringList parts = outcome.message.split(QStringLiteral("; "));
    ASSERT_EQ(parts.size(), 3) << outcome.message.toStdString();
    EXPECT_GE(parts[0].section(u' ', 1, 1).toLong(), kBuiltKb / 1024) << outcome.message.toStdString();
    EXPECT_LT(parts[1].section(u' ', 1, 1).toLong(), kKeptKb / 1024) << outcome.message.toStdString();
    EXPECT_TRUE(parts[2].contains(ScriptControl::StoppedDescription())) << outcome.message.toStdString();
  }
}

}  // namespace
}  // namespace entry_test
