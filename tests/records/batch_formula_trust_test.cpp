// The batch window runs a template's formula with each cell change. A template from elsewhere
// (its row marked 外来模板) asks as its bills open, before any cell takes a key, as bill entry does: No computes and writes nothing, the
// typed amount refused with one message; Yes runs the formula and trusts the template, unless the
// user may not write formulas: then it counts as No. A template made here never asks.
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "frame/mdi_frame.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "records/stored_bill_window.h"
#include "support/trust_cases.h"
#include "window_fixture.h"

namespace records_test {
namespace {

using records::Frm票据打印_票据查询;

class BatchFormulaTrustTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Computes the capitals column and writes a file: what a hostile formula could do instead.
    const QString formula = QStringLiteral(
                                "[大写金额]=[金额]*2\r\nSet fs = CreateObject(\"Scripting.FileSystemObject\")\r\n"
                                "fs.CreateTextFile(\"%1\").Write \"x\"")
                                .arg(written);
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式=%1 WHERE 票据模板名称='银行支票'").arg(data::SqlText(formula)));
    Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人,金额) VALUES ('甲',10)"));
  }
  void CloseWindows() {
    for (QMdiSubWindow* sub : frame::MDIFrm::Instance().MdiArea()->subWindowList())
      if (sub->widget() != frame::MDIFrm::Instance().MainWindow()) delete sub;
    QApplication::processEvents();
  }
  bool Marked() {
    return Db().Execute(QStringLiteral("SELECT 外来模板 FROM 票据模板表 WHERE 票据模板名称='银行支票'"))->Fields().Item(0).Value().toBool();
  }
  QTemporaryDir dir;
  const QString written = dir.filePath(QStringLiteral("公式写的.txt"));
};

TEST_F(BatchFormulaTrustTest, AForeignTemplatesFormulaAsksOnceBeforeItRuns) {
  for (const test_support::TrustCase& c : test_support::kTrustCases) {
    SCOPED_TRACE(c.what);
    CloseWindows();
    QFile::remove(written);
    if (c.foreign) Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=-1"));
    test_support::HoldTrustRights(Db(), c);
    ui::ScriptedReplies replies;
    test_support::PushTrustAnswers(replies, c);
    if (!c.runs) replies.Push(ui::vbOK), replies.Push(ui::vbOK);  // each typed amount refused
    Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("批量套打 - 银行支票"));
    ASSERT_NE(window, nullptr);
    // Asked as the bills open, before a cell takes a key (never between the clerk's keys).
    EXPECT_EQ(replies.Requests().size(), test_support::TrustReplies(c)) << "asked as the window opens";
    const int amount = Column(window, QStringLiteral("金额"));
    const int capital = Column(window, QStringLiteral("大写金额"));
    // Asked before the first change only; the answer holds for the window's later changes.
    for (const char* typed : {"21", "30"}) {
      TypeInto(window, amount, 1, QString::fromUtf8(typed));
      EXPECT_EQ(window->fpSpread1()->Text(amount, 1), c.runs ? QString::fromUtf8(typed) : QStringLiteral("10"));
      EXPECT_EQ(window->fpSpread1()->Text(capital, 1), c.runs ? QString::number(2 * QString::fromUtf8(typed).toInt()) : QString());
    }
    const int asked = test_support::TrustReplies(c);
    ASSERT_EQ(replies.Requests().size(), asked + (c.runs ? 0 : 2));
    EXPECT_TRUE(replies.Failures().isEmpty());
    if (c.answer) {
      EXPECT_TRUE(replies.Requests()[0].prompt.contains(QStringLiteral("来自其他单位")));
      EXPECT_TRUE(replies.Requests()[0].text.contains(QStringLiteral("CreateTextFile"))) << "the code is shown";
      EXPECT_EQ(replies.Requests()[0].defaultButton, ui::vbDefaultButton2) << "否 is the answer a stray key gives";
    }
    if (asked == 2) {
      EXPECT_EQ(replies.Requests()[1].prompt,
                QStringLiteral("信任模板“银行支票”需要\"票据设计_模板公式\"权限，用户\"系统管理员\"没有此权限。\n此模板的脚本不会运行。"
                               "请让有此权限的用户打开此模板一次，在询问时选“是”信任它。"));
    }
    if (!c.runs) {
      for (int i = asked; i < asked + 2; ++i) {
        EXPECT_TRUE(replies.Requests()[i].prompt.startsWith(QStringLiteral("模板公式没有运行"))) << replies.Requests()[i].prompt.toStdString();
      }
    }
    EXPECT_EQ(QFile::exists(written), c.runs);
    EXPECT_EQ(Marked(), c.foreign && !c.runs);
    EXPECT_EQ(window->DataEdited(), c.runs) << "a refused amount is no edit";
  }
}

// 票据查询 asks as its bills open too, once: a key typed into a cell afterwards meets the answer,
// never the question.
TEST_F(BatchFormulaTrustTest, TheListAsksAsItOpensNotAtTheFirstKey) {
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=-1"));
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人,金额) VALUES ('甲',10)"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbYes);
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(replies.Requests().size(), 1) << "asked as the window opens";
  EXPECT_TRUE(replies.Requests()[0].prompt.contains(QStringLiteral("来自其他单位")));
  EXPECT_FALSE(Marked()) << "trusted";
  const int amount = Column(window, QStringLiteral("金额"));
  const int capital = Column(window, QStringLiteral("大写金额"));
  TypeInto(window, amount, 1, QStringLiteral("21"));
  EXPECT_EQ(window->fpSpread1()->Text(capital, 1), QStringLiteral("42")) << "the formula ran";
  EXPECT_EQ(replies.Requests().size(), 1) << "nothing asked between the keys";
  EXPECT_TRUE(replies.Failures().isEmpty());
}

}  // namespace
}  // namespace records_test
