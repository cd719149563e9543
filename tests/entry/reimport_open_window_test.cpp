// Bill entry left open while its template is re-imported (head office's update arrives, in this
// program or another on the set) or changed in a designer: the bill typed on the elements the
// window loaded is not stored into the template's new columns. 保存 says so, stores nothing and
// keeps what was typed; the template opened again stores bills. What the office changes while
// using the template (column widths, the last typed values) is no change of its elements.

#include <functional>

#include "entry/bill_entry_window.h"
#include "entry_fixture.h"
#include "platform/data/connection_string.h"
#include "platform/data/recordset.h"
#include "platform/ui/scripted_replies.h"
#include "support/cheque_update.h"
#include "template/model/stored_canvas.h"
#include "template/model/template_row.h"

namespace entry_test {
namespace {

TEST(SecondProgram, RunsItsJob) { test_support::RunSecondProgramJob(); }

struct Road {
  const char* what;
  // What happens to 银行支票 while the window is open, given the account set's connection string.
  std::function<void(data::Connection& db, const QString& conStr)> change;
  bool told;
};

class ReimportUnderBillEntry : public EntryTest, public ::testing::WithParamInterface<Road> {
 protected:
  long Bills() { return Db().Execute(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票]"))->Fields().Item(0).Value().toLong(); }
  QString Typed(entry::Frm票据打印_票据打印* window, const QString& element) {
    return Element(window, element)->Get(QStringLiteral("Value")).toString();
  }
};

TEST_P(ReimportUnderBillEntry, SaveIsToldAndStoresNothingUntilTheTemplateIsOpenedAgain) {
  const Road& road = GetParam();
  ui::ScriptedReplies replies;
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("银行支票"));
  Element(window, QStringLiteral("收款人"))->Let(QStringLiteral("Value"), automation::Variant(QStringLiteral("上海东方公司")));
  Element(window, QStringLiteral("金额"))->Let(QStringLiteral("Value"), automation::Variant(QStringLiteral("1200.50")));
  road.change(Db(), ConStr());
  if (road.told) replies.Push(ui::vbOK);
  EXPECT_EQ(window->Save(), !road.told);
  if (!road.told) {
    EXPECT_TRUE(replies.Requests().isEmpty());
    EXPECT_EQ(Db().Execute(QStringLiteral("SELECT 收款人 FROM [票据查询_银行支票]"))->Fields().Item(0).Value().toString(),
              QStringLiteral("上海东方公司"));
    return;
  }
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt,
            QStringLiteral("模板\"银行支票\"在此窗口打开后已被重新导入或修改，这张票据没有保存。"
                           "您填写的内容仍在窗口中，请对照记下后关闭此窗口，重新打开模板再填写保存。"));
  EXPECT_EQ(replies.LastRequest().icon, ui::vbExclamation);
  EXPECT_EQ(Bills(), 0);
  EXPECT_EQ(Typed(window, QStringLiteral("收款人")), QStringLiteral("上海东方公司")) << "the typing stays";
  EXPECT_EQ(Typed(window, QStringLiteral("金额")), QStringLiteral("1200.50"));
  // The template opened again stores its bill (an imported one once trusted: 是).
  CloseBillEntry();
  if (Db().Execute(QStringLiteral("SELECT 外来模板 FROM 票据模板表 WHERE 票据模板名称='银行支票'"))->Fields().Item(0).Value().toBool())
    replies.Push(ui::vbYes);
  window = Open(QStringLiteral("银行支票"));
  Element(window, QStringLiteral("金额"))->Let(QStringLiteral("Value"), automation::Variant(QStringLiteral("300")));
  EXPECT_TRUE(window->Save());
  EXPECT_EQ(Bills(), 1);
  EXPECT_TRUE(replies.Failures().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, ReimportUnderBillEntry,
    ::testing::Values(
        Road{"nothing changed", [](data::Connection&, const QString&) {}, false},
        Road{"导入模板 here of a file without 出票日期 and with 收款人 renamed 收款单位",
             [](data::Connection& db, const QString&) { test_support::ImportChequeUpdateHere(db, test_support::kPayeeRenamedDateDropped); }, true},
        Road{"导入模板 here of its own export: every element on a new row", [](data::Connection& db, const QString&) { test_support::ImportChequeUpdateHere(db, {}); },
             true},
        Road{"a second program re-imported it from a file without 出票日期 and with 收款人 renamed 收款单位",
             [](data::Connection& db, const QString& conStr) { test_support::ImportChequeUpdateInSecondProgram(db, conStr, test_support::kPayeeRenamedDateDropped); }, true},
        Road{"a second program's designer saved 收款人 renamed 收款单位",
             [](data::Connection&, const QString& conStr) {
               EXPECT_EQ(test_support::InSecondProgram(
                             conStr, {QStringLiteral("rename"), QStringLiteral("银行支票"), QStringLiteral("收款人"), QStringLiteral("收款单位")})
                             .toStdString(),
                         "");
             },
             true},
        Road{"a designer's 模板属性 zoomed it to 50: the zoom and every element laid at it, a date's parts too",
             [](data::Connection& db, const QString&) {
               const auto before = template_model::TemplateRow::Read(db, QStringLiteral("银行支票"));
               auto after = before;
               after.zoom = 50;
               const QString dateParts = QStringLiteral("SELECT MT5 FROM 模板明细表 WHERE 票据模板名称='银行支票' AND 控件名称='出票日期'");
               const QString partsBefore = db.Execute(dateParts)->Fields().Item(0).Value().toString();
               db.BeginTrans();
               db.Execute(QStringLiteral("UPDATE 票据模板表 SET 缩放背景=50 WHERE 票据模板名称='银行支票'"));
               template_model::LayStoredElements(db, QStringLiteral("银行支票"), before, after);
               db.CommitTrans();
               EXPECT_NE(db.Execute(dateParts)->Fields().Item(0).Value().toString(), partsBefore) << "the date's parts laid anew";
             },
             false},
        Road{"another program set the office's column widths and last typed values",
             [](data::Connection& db, const QString& conStr) {
               const QString account = data::ParseConnectionString(conStr).dataSource;
               EXPECT_EQ(test_support::InAnotherProgram(account, {QStringLiteral("UPDATE 模板明细表 SET 列宽=123, 显示=0, MT14='上次'")})
                             .toStdString(),
                         "");
               EXPECT_EQ(db.Execute(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 列宽=123"))->Fields().Item(0).Value().toLong(), 4);
             },
             false}));

}  // namespace
}  // namespace entry_test
