// Template scripts from another office made to keep the bill window for themselves, one row per
// way bill entry runs script code: the formula's values read back (an object's default Property
// Get), the formula's values set again (a dropped object's Class_Terminate), an element's events,
// a button's click, the template code's Form_Activate showing box after box, and RegExp. Each row
// runs in a child process with the time limit lowered; each must end with the stop question
// answered and the window saying why the script stopped (or the script's error), well inside the
// wall bound.

#include <QThread>

#include "entry_fixture.h"
#include "platform/automation/error.h"
#include "platform/data/sql_quote.h"
#include "platform/script/script_control.h"
#include "platform/ui/dialog_responder.h"
#include "support/in_child.h"
#include "support/load_factor.h"

namespace entry_test {
namespace {

using automation::Variant;
using script::ScriptControl;

constexpr int kKillAfterSeconds = 60;

// The clerk: reads each box the script shows for a moment before closing it, stops a script that
// runs too long, and closes the window's messages, which are kept.
class Clerk : public ui::DialogResponder {
 public:
  Clerk() : previous_(ui::InstallDialogResponder(this)) {}
  ~Clerk() override { ui::InstallDialogResponder(previous_); }
  ui::DialogReply Answer(const ui::DialogRequest& request) override {
    ui::DialogReply reply;
    if (request.prompt.startsWith(QStringLiteral("again"))) {
      ++boxes;
      QThread::msleep(20);
      reply.button = ui::vbOK;
      return reply;
    }
    if (request.prompt == ScriptControl::StopQuestion()) messages << QStringLiteral("%1 boxes, then: ").arg(boxes);
    messages << request.prompt;
    reply.button = ui::MsgBoxResults(request.buttons).contains(ui::vbYes) ? ui::vbYes : ui::vbOK;
    return reply;
  }
  int boxes = 0;
  QStringList messages;

 private:
  ui::DialogResponder* previous_;
};

using Window = entry::Frm票据打印_票据打印;

struct ScriptRow {
  const char* what;
  const char16_t* formula;    // 模板公式
  const char16_t* code;       // 模板代码
  const char16_t* payeeCode;  // 运行代码 of the text box 收款人
  const char16_t* buttonCode; // 单击代码 of the button 键
  std::function<void(Window*)> act;  // none: opening the window is the act
  QString expected;  // every message shown, joined by "|"
  int timeoutMs = 300;  // the time limit, lowered to end the test soon
};

const QString kStopped =
    QStringLiteral("0 boxes, then: |%1|%2").arg(ScriptControl::StopQuestion(), ScriptControl::StoppedDescription());

automation::Object* Payee(Window* window) { return dynamic_cast<automation::Object*>(window->Control(QStringLiteral("收款人_Name"))); }

// The clerk types in 收款人 and leaves it: the formula runs.
void TypeAndLeave(Window* window, const QString& text) {
  Payee(window)->Let(QStringLiteral("Value"), Variant(text));
  Payee(window)->RaiseEvent(QStringLiteral("CtlLostFocus"));
}

std::vector<ScriptRow> Rows() {
  return {
      {"the formula's value read back is an object whose default Property Get loops",
       u"Class C\r\nPublic Default Property Get V\r\nDo\r\nLoop\r\nEnd Property\r\nEnd Class\r\nSet [收款人]= New C", nullptr,
       nullptr, nullptr, [](Window* w) { TypeAndLeave(w, QStringLiteral("甲")); }, kStopped},
      {"the formula's value set again drops an object whose Class_Terminate loops",
       u"Class T\r\nPublic Default Property Get V\r\nV = \"乙\"\r\nEnd Property\r\nPrivate Sub Class_Terminate\r\nDo\r\nLoop\r\n"
       u"End Sub\r\nEnd Class\r\nSet [收款人]= New T",
       nullptr, nullptr, nullptr,
       [](Window* w) {
         TypeAndLeave(w, QStringLiteral("甲"));
         TypeAndLeave(w, QStringLiteral("丙"));
       },
       kStopped},
      {"an element's Change script loops", nullptr, nullptr, u"Sub Change()\r\nDo\r\nLoop\r\nEnd Sub", nullptr,
       [](Window* w) { Payee(w)->RaiseEvent(QStringLiteral("Change")); }, kStopped},
      {"an element's LostFocus script loops", nullptr, nullptr, u"Sub LostFocus()\r\nDo\r\nLoop\r\nEnd Sub", nullptr,
       [](Window* w) { TypeAndLeave(w, QStringLiteral("甲")); }, kStopped},
      {"a button's click loops", nullptr, nullptr, nullptr, u"Do\r\nLoop",
       [](Window* w) {
         dynamic_cast<automation::Object*>(w->Control(QStringLiteral("键_Name")))->RaiseEvent(QStringLiteral("Click"));
       },
       kStopped},
      {"Form_Activate loops on MsgBox: asked after 20 boxes", nullptr,
       u"Sub Form_Activate()\r\nDo\r\nn = n + 1\r\nMsgBox \"again \" & n\r\nLoop\r\nEnd Sub", nullptr, nullptr, {},
       QStringLiteral("20 boxes, then: |%1|%2").arg(ScriptControl::StopQuestion(), ScriptControl::StoppedDescription())},
      {"a button's RegExp.Replace with $' builds a text past the string cap", nullptr, nullptr, nullptr,
       u"Set re = New RegExp\r\nre.Global = True\r\nre.Pattern = \"a\"\r\nx = re.Replace(String(20000, \"a\"), \"$'\")",
       [](Window* w) {
         dynamic_cast<automation::Object*>(w->Control(QStringLiteral("键_Name")))->RaiseEvent(QStringLiteral("Click"));
       },
       QStringLiteral("Sub ScriptCode()\r\nSet re = New RegExp\r\nre.Global = True\r\nre.Pattern = \"a\"\r\n"
                      "x = re.Replace(String(20000, \"a\"), \"$'\")\r\nEnd Sub"
                      "代码第5行生成的字符串超过了脚本允许的最大长度（33554432个字符），已停止运行，请检查！"),
       int(test_support::LoadStretched(60000))},  // the row is about the cap: the time limit stays out of its way
      {"the formula's RegExp.Replace with $' builds a text past the string cap: a limit, not a fault of syntax",
       u"Set re = New RegExp\r\nre.Global = True\r\nre.Pattern = \"a\"\r\nx = re.Replace(String(20000, \"a\"), \"$'\")",
       nullptr, nullptr, nullptr, [](Window* w) { TypeAndLeave(w, QStringLiteral("甲")); },
       QStringLiteral("模板公式第4行生成的字符串超过了脚本允许的最大长度（33554432个字符），已停止运行，请检查！"),
       int(test_support::LoadStretched(60000))},
  };
}

class HostileScriptTest : public EntryTest {};

TEST_F(HostileScriptTest, EveryWayBillEntryRunsScriptsEndsWithinItsLimits) {
  int n = 0;
  for (const ScriptRow& row : Rows()) {
    SCOPED_TRACE(row.what);
    const QString name = QStringLiteral("敌意%1").arg(++n);
    const auto text = [](const char16_t* s) { return s ? QString::fromUtf16(s) : QString(); };
    AddTemplate(name, text(row.code));
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式=%1 WHERE 票据模板名称=%2").arg(Text(text(row.formula)), Text(name)));
    AddElement(name, QStringLiteral("收款人"), QStringLiteral("编辑框"), {{u"运行代码", Text(text(row.payeeCode))}});
    AddElement(name, QStringLiteral("键"), QStringLiteral("按钮"), {{u"运行代码", Text(text(row.buttonCode))}});
    const test_support::ChildOutcome outcome = test_support::InChild(
        [&] {
          Clerk clerk;
          Window* window = Open(name);
          if (row.act) {
            window->ScriptControl1().SetTimeout(row.timeoutMs);
            row.act(window);
          }
          return clerk.messages.join(QLatin1Char('|'));
        },
        kKillAfterSeconds);
    EXPECT_TRUE(outcome.finished) << "did not end within " << kKillAfterSeconds << " s";
    EXPECT_EQ(outcome.message.toStdString(), row.expected.toStdString());
  }
}

}  // namespace
}  // namespace entry_test
