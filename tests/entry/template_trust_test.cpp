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
#include "support/trust_cases.h"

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
  for (const test_support::TrustCase& c : test_support::kTrustCases) {
    SCOPED_TRACE(c.what);
    QFile::remove(written);
    if (c.foreign) Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=-1"));
    CloseBillEntry();
    ui::ScriptedReplies replies;
    if (c.answer) replies.Push(c.answer);
    Open(QStringLiteral("收据"));
    test_support::ExpectTrustQuestion(replies, c, QStringLiteral("CreateTextFile"));
    EXPECT_EQ(QFile::exists(written), c.runs);
    EXPECT_EQ(Marked(), c.foreign && c.answer == ui::vbNo);
  }
}

// A continuous print run asks the same question, once, before the formula or BeforePrint first runs.
TEST_F(TrustTest, AForeignTemplatesPrintRunAsksOnceBeforeItsScriptsRun) {
  const QString code = AddWritingTemplate(QStringLiteral("BeforePrint"));
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式='[编号]=\"公式\"'"));
  for (const test_support::TrustCase& c : test_support::kTrustCases) {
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
    test_support::ExpectTrustQuestion(replies, c, QStringLiteral("CreateTextFile"));
    EXPECT_EQ(QFile::exists(written), c.runs);
    EXPECT_EQ(run.ElementControl(QStringLiteral("编号"))->Get(QStringLiteral("Value")).toString(),
              c.runs ? QStringLiteral("公式") : QString());
    EXPECT_EQ(Marked(), c.foreign && c.answer == ui::vbNo);
  }
}

}  // namespace
}  // namespace entry_test
