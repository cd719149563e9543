// A designer left open while its template is re-imported (head office's update, by this program or
// a second one on the set) or saved by a second program's designer: its 保存, and 是 to the question
// as it closes, would take the stored-bill tables back to the elements it loaded and leave element
// rows that store no bill. Both are refused with the reason, nothing is written, and the window
// stays with its edits. What the office changes while using the template (column widths, the last
// typed values) is no change of its elements: the designer saves over it.

#include <functional>
#include <tuple>

#include "designer_test_fixture.h"
#include "designer/sample_account.h"
#include "support/cheque_update.h"

namespace designer {
namespace {

TEST(SecondProgram, RunsItsJob) { test_support::RunSecondProgramJob(); }

struct Road {
  const char* what;
  // What happens to 银行支票 while the designer is open, given the account set's connection string.
  std::function<void(data::Connection& db, const QString& conStr)> change;
  bool refused;
};

const QString kRefusal = QStringLiteral(
    "保存失败：模板\"银行支票\"的控件在此窗口打开后已被改动（重新导入了模板，或在别处保存了修改），"
    "此窗口中的控件已不是模板现在的样子，保存会把模板改回旧的样子。请关闭此窗口（不保存），重新打开模板后再修改。");

class ReimportUnderDesigner : public DesignerWindowTest, public ::testing::WithParamInterface<std::tuple<Road, bool>> {
 protected:
  // The template's element rows and the columns of its two tables, as text.
  QStringList Stored() {
    QStringList stored;
    const auto rows = account_->Execute(QStringLiteral("SELECT * FROM 模板明细表 WHERE 票据模板名称='银行支票' ORDER BY 模板明细ID"));
    for (; !rows->Eof(); rows->MoveNext()) {
      QStringList values;
      for (int i = 0; i < rows->Fields().Count(); ++i) {
        const automation::Variant value = rows->Fields().Item(i).Value();
        values << (value.isNull() ? QStringLiteral("<null>") : value.isArray() ? QStringLiteral("<bytes>") : value.toString());
      }
      stored << values.join(QLatin1Char('|'));
    }
    for (const char* table : {"票据查询_银行支票", "批量套打_银行支票"})
      stored << designer_test::ColumnNames(*account_, QString::fromUtf8(table)).join(QLatin1Char(','));
    return stored;
  }
};

TEST_P(ReimportUnderDesigner, SaveAndYesOnClosingAreRefusedAndWriteNothing) {
  const Road& road = std::get<0>(GetParam());
  const bool closing = std::get<1>(GetParam());  // 是 to the question as the window closes, else 保存
  Frm票据打印_票据设计* w = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  Press(*w, {200, 110});  // 收款人 moved 7 pixels right and 3 down, unsaved
  DragTo(*w, {207, 113});
  ASSERT_TRUE(w->Modified);
  road.change(*account_, frame::MDIFrm::Instance().ConStr);
  const QStringList before = Stored();
  ui::ScriptedReplies replies;
  if (closing) replies.Push(ui::vbYes);
  // A save that goes ahead names the moved element first; 否 keeps its print place.
  const QString positioning = QStringLiteral("1 个控件移动后尚未智能定位，是否定位？\n收款人");
  if (!road.refused) replies.Push(ui::vbNo);
  if (!closing || road.refused) replies.Push(ui::vbOK);  // closing says nothing of a save that succeeds
  if (closing)
    EXPECT_EQ(w->parentWidget()->close(), !road.refused);
  else
    w->SaveCommand();
  QStringList prompts;
  for (const ui::DialogRequest& request : replies.Requests()) prompts << request.prompt;
  const QString said = road.refused ? kRefusal : QStringLiteral("保存成功！");
  EXPECT_EQ(prompts, closing && road.refused ? QStringList({QStringLiteral("是否保存对模板的更改？"), said})
                     : closing                ? QStringList({QStringLiteral("是否保存对模板的更改？"), positioning})
                     : road.refused           ? QStringList({said})
                                              : QStringList({positioning, said}));
  if (!road.refused) {
    EXPECT_EQ(RowGeometry(*account_, "收款人"), QRect(157, 107, 420, 28)) << "the designer's edit is saved";
    return;
  }
  EXPECT_EQ(Stored(), before) << "nothing written";
  ASSERT_EQ(CurrentDesigner(), w) << "the window stays";
  EXPECT_TRUE(w->Modified) << "with its edits";
  // The window closed without saving leaves the template as the change made it.
  replies.Push(ui::vbNo);
  EXPECT_TRUE(w->parentWidget()->close());
  EXPECT_EQ(Stored(), before);
  EXPECT_TRUE(replies.Failures().isEmpty());
}

const Road kRoads[] = {
    {"nothing changed", [](data::Connection&, const QString&) {}, false},
    {"导入模板 here of a file without 出票日期 and with 收款人 renamed 收款单位",
     [](data::Connection& db, const QString&) { test_support::ImportChequeUpdateHere(db, test_support::kPayeeRenamedDateDropped); }, true},
    {"导入模板 here of its own export: every element on a new row", [](data::Connection& db, const QString&) { test_support::ImportChequeUpdateHere(db, {}); },
     true},
    {"a second program re-imported it from a file without 出票日期 and with 收款人 renamed 收款单位",
     [](data::Connection& db, const QString& conStr) {
       test_support::ImportChequeUpdateInSecondProgram(db, conStr, test_support::kPayeeRenamedDateDropped);
     },
     true},
    {"a second program's designer saved 大写金额 renamed 金额大写",
     [](data::Connection&, const QString& conStr) {
       EXPECT_EQ(test_support::InSecondProgram(
                     conStr, {QStringLiteral("rename"), QStringLiteral("银行支票"), QStringLiteral("大写金额"), QStringLiteral("金额大写")})
                     .toStdString(),
                 "");
     },
     true},
    {"another program set the office's column widths and last typed values",
     [](data::Connection& db, const QString& conStr) {
       const QString account = data::ParseConnectionString(conStr).dataSource;
       EXPECT_EQ(test_support::InAnotherProgram(account, {QStringLiteral("UPDATE 模板明细表 SET 列宽=123, 显示=0, MT14='上次'")}).toStdString(),
                 "");
       EXPECT_EQ(db.Execute(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 列宽=123"))->Fields().Item(0).Value().toLong(), 4);
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Roads, ReimportUnderDesigner,
                         ::testing::Combine(::testing::ValuesIn(kRoads), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Road, bool>>& info) {
                           return "road" + std::to_string(info.index / 2) + (std::get<1>(info.param) ? "_closing" : "_saving");
                         });

}  // namespace
}  // namespace designer
