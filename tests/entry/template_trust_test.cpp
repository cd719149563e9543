// A template from elsewhere (its row marked 外来模板) asks once, with its script shown, before its
// scripts first run: No opens it with its scripts off, Yes trusts it from then on. A template made
// here never asks.
#include <QFile>
#include <QTemporaryDir>

#include "entry/bill_entry_window.h"
#include "entry/continuous_run.h"
#include "entry_fixture.h"
#include "platform/data/recordset.h"
#include "platform/ui/scripted_replies.h"

namespace entry_test {
namespace {

// The template 收据 whose script's procedure writes the file `written`.
class TrustTest : public EntryTest {
 protected:
  QString AddWritingTemplate(const QString& procedure) {
    const QString code = QStringLiteral(
                             "Sub %1()\r\n  Set fs = CreateObject(\"Scripting.FileSystemObject\")\r\n"
                             "  fs.CreateTextFile(\"%2\").Write \"x\"\r\nEnd Sub\r\n")
                             .arg(procedure, written);
    AddTemplate(QStringLiteral("收据"), code);
    AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"), {});
    return code;
  }
  bool Marked() {
    return Db().Execute(QStringLiteral("SELECT 外来模板 FROM 票据模板表 WHERE 票据模板名称='收据'"))->Fields().Item(0).Value().toBool();
  }
  QTemporaryDir dir;
  const QString written = dir.filePath(QStringLiteral("脚本写的.txt"));
};

TEST_F(TrustTest, AForeignTemplateAsksOnceBeforeItsScriptsRun) {
  AddWritingTemplate(QStringLiteral("Form_Activate"));
  const struct {
    const char* what;
    bool foreign;
    int answer;     // 0: no question expected
    bool runs;
  } cases[] = {
      {"made here: no question", false, 0, true},
      {"from elsewhere, No: nothing written", true, ui::vbNo, false},
      {"from elsewhere, Yes: written and trusted", true, ui::vbYes, true},
      {"trusted before: no question", false, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(written);
    if (c.foreign) Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=-1"));
    CloseBillEntry();
    ui::ScriptedReplies replies;
    if (c.answer) replies.Push(c.answer);
    Open(QStringLiteral("收据"));
    ASSERT_EQ(replies.Requests().size(), c.answer ? 1 : 0);
    if (c.answer) {
      EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("来自其他单位")));
      EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("CreateTextFile"))) << "the script is shown";
    }
    EXPECT_EQ(QFile::exists(written), c.runs);
    EXPECT_EQ(Marked(), c.foreign && c.answer == ui::vbNo);
    EXPECT_TRUE(replies.Failures().isEmpty());
  }
}

// A continuous print run asks the same question, once, before the formula or BeforePrint first runs.
TEST_F(TrustTest, AForeignTemplatesPrintRunAsksOnceBeforeItsScriptsRun) {
  const QString code = AddWritingTemplate(QStringLiteral("BeforePrint"));
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式='[编号]=\"公式\"'"));
  const struct {
    const char* what;
    bool foreign;
    int answer;  // 0: no question expected
    bool runs;
  } cases[] = {
      {"from elsewhere, No: neither the formula nor BeforePrint runs", true, ui::vbNo, false},
      {"from elsewhere, Yes: both run and the template is trusted", true, ui::vbYes, true},
      {"trusted before: no question", false, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(written);
    if (c.foreign) Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=-1"));
    ui::ScriptedReplies replies;
    if (c.answer) replies.Push(c.answer);
    entry::ContinuousRun run(Db(), QStringLiteral("收据"));
    for (int row = 0; row < 2; ++row) {  // asked before the first row only
      EXPECT_TRUE(run.RunFormula());
      EXPECT_FALSE(run.MyCode(code, QStringLiteral("BeforePrint")));
    }
    ASSERT_EQ(replies.Requests().size(), c.answer ? 1 : 0);
    if (c.answer) {
      EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("CreateTextFile"))) << "the script is shown";
    }
    EXPECT_EQ(QFile::exists(written), c.runs);
    EXPECT_EQ(run.ElementControl(QStringLiteral("编号"))->Get(QStringLiteral("Value")).toString(),
              c.runs ? QStringLiteral("公式") : QString());
    EXPECT_EQ(Marked(), c.foreign && c.answer == ui::vbNo);
    EXPECT_TRUE(replies.Failures().isEmpty());
  }
}

}  // namespace
}  // namespace entry_test
