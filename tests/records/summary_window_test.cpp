// The summary window a clerk gets from 票据汇总: its figures shown in the format of the columns
// they come from and exported as numbers a spreadsheet adds up (read back by xlrd and gnumeric);
// and the lookup window it came from, which keeps its own rows and shows no category tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/flex_grid.h"
#include "platform/ui/tree_view.h"
#include "records/stored_bill_window.h"
#include "records/summary_command.h"
#include "records/summary_dialog.h"
#include "window_fixture.h"

namespace records_test {
namespace {

using records::Frm票据打印_票据查询;
using records::Frm票据打印_票据汇总;

const QString kLookup = QStringLiteral(
    "SELECT '银行支票' AS 票据模板名称,[收款人] AS [收款人],[金额] AS [金额] FROM [票据查询_银行支票]");

class SummaryWindowTest : public WindowTest {
 protected:
  // 票据汇总 as the clerk sets it: grouped by 收款人, 金额 summed (合计), 出票日期 counted (统计).
  static Frm票据打印_票据查询* Summarise(Frm票据打印_票据查询* window) {
    QTimer::singleShot(0, [] {
      auto* dialog = dynamic_cast<Frm票据打印_票据汇总*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      for (int r = 1; r < dialog->MSHFlexGrid1->Rows(); ++r) {
        const QString column = dialog->MSHFlexGrid1->TextMatrix(r, 1);
        if (column == QStringLiteral("收款人")) dialog->CellDblClick(r, 2);
        if (column == QStringLiteral("金额")) dialog->MSHFlexGrid1->SetTextMatrix(r, 3, QStringLiteral("合计"));
        if (column == QStringLiteral("出票日期")) dialog->MSHFlexGrid1->SetTextMatrix(r, 3, QStringLiteral("统计"));
      }
      dialog->BtnOK->click();
    });
    return records::RunSummaryCommand(*window);
  }

  // Each row's text in `key` mapped to its text in `column`.
  QMap<QString, QString> ByRow(Frm票据打印_票据查询* window, const QString& key, const QString& column) {
    QMap<QString, QString> rows;
    const QStringList keys = ColumnTexts(window, key), values = ColumnTexts(window, column);
    for (qsizetype r = 0; r < keys.size() && r < values.size(); ++r) rows.insert(keys[r], values[r]);
    return rows;
  }
};

TEST_F(SummaryWindowTest, SumsAndCountsShowInTheirColumnsFormatAndExportAsNumbersThatAddUp) {
  AddCheque(QStringLiteral("甲"), 1000, QStringLiteral("2026-01-05"));
  AddCheque(QStringLiteral("乙"), 1111.1, QStringLiteral("2026-01-06"));
  AddCheque(QStringLiteral("甲"), 15000.08, QStringLiteral("2026-01-07"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  Frm票据打印_票据查询* summary = Summarise(window);
  ASSERT_NE(summary, nullptr);
  ASSERT_EQ(summary->Caption(), QStringLiteral("单票汇总 - 银行支票"));

  // 金额 shows #,##0.00 in the stored bills: its sums do too; counts are whole numbers.
  const QMap<QString, QString> sums{{"甲", "16,000.08"}, {"乙", "1,111.10"}, {"合计", "17,111.18"}};
  EXPECT_EQ(ByRow(summary, QStringLiteral("收款人"), QStringLiteral("金额_合计")), sums);
  const QMap<QString, QString> counts{{"甲", "2"}, {"乙", "1"}, {"合计", "3"}};
  EXPECT_EQ(ByRow(summary, QStringLiteral("收款人"), QStringLiteral("出票日期_统计")), counts);
  EXPECT_EQ(ColumnTexts(summary, QStringLiteral("收款人")).last(), QStringLiteral("合计")) << "the 合计 row last";

  const QJsonObject found = ExportedAndReadBack(summary, QStringLiteral("汇总.xls"));
  ASSERT_FALSE(found.isEmpty());
  const QJsonArray cells = found[QStringLiteral("xlrd")].toArray();
  const QJsonArray shown = found[QStringLiteral("shown")].toArray();
  ASSERT_EQ(cells.size(), 4) << "the header, two payees and the 合计 row";
  const QJsonArray header = shown[0].toArray();
  ASSERT_EQ(header.size(), 3);
  int payee = -1, amount = -1, count = -1;
  for (int c = 0; c < 3; ++c) {
    const QString name = header[c].toString();
    if (name == QStringLiteral("收款人")) payee = c;
    if (name == QStringLiteral("金额_合计")) amount = c;
    if (name == QStringLiteral("出票日期_统计")) count = c;
  }
  ASSERT_TRUE(payee >= 0 && amount >= 0 && count >= 0) << QJsonDocument(header).toJson().toStdString();

  // Every figure a number cell, in the grid's format; the payees texts. A spreadsheet's SUM over
  // the payees' rows and the 合计 row both give the stored sum, as gnumeric shows it.
  const QString sqlSum = Scalar(QStringLiteral("SELECT Format(Sum(金额),'0.00') FROM [票据查询_银行支票]"));
  ASSERT_EQ(sqlSum, QStringLiteral("17111.18"));
  qint64 groupCents = 0, totalCents = 0;
  for (int r = 1; r < 4; ++r) {
    const QJsonArray row = cells[r].toArray();
    const QJsonArray figure = row[amount].toArray(), counted = row[count].toArray();
    EXPECT_EQ(row[payee].toArray()[0].toString(), QStringLiteral("text")) << r;
    EXPECT_EQ(figure[0].toString(), QStringLiteral("number")) << "金额_合计 in row " << r;
    EXPECT_EQ(figure[2].toString(), QStringLiteral("#,##0.00")) << r;
    EXPECT_EQ(counted[0].toString(), QStringLiteral("number")) << "出票日期_统计 in row " << r;
    EXPECT_EQ(counted[2].toString(), QStringLiteral("0")) << r;
    const qint64 cents = qRound64(figure[1].toDouble() * 100);
    if (row[payee].toArray()[1].toString() == QStringLiteral("合计")) totalCents = cents;
    else groupCents += cents;
  }
  const qint64 storedCents = qRound64(sqlSum.toDouble() * 100);
  EXPECT_EQ(groupCents, storedCents) << "SUM over the payees' rows";
  EXPECT_EQ(totalCents, storedCents) << "the 合计 row";
  QStringList shownTotal;
  for (int r = 1; r < shown.size(); ++r)
    if (shown[r].toArray()[payee].toString() == QStringLiteral("合计"))
      shownTotal << shown[r].toArray()[amount].toString() << shown[r].toArray()[count].toString();
  EXPECT_EQ(shownTotal, (QStringList{"17,111.18", "3"})) << "gnumeric shows the 合计 row as the grid does";
}

TEST_F(SummaryWindowTest, ALookupKeepsItsRowsAndShowsNoCategoryTreeAfterASummary) {
  AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
  AddCheque(QStringLiteral("乙"), 2, QStringLiteral("2026-01-02"));
  AddCheque(QStringLiteral("甲"), 4, QStringLiteral("2026-01-03"));
  // 票据查询 - 银行支票 shows its tree of payees first.
  Db().Execute(QStringLiteral("UPDATE 模板明细表 SET 分类=-1 WHERE 票据模板名称='银行支票' AND 控件名称='收款人'"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  ASSERT_FALSE(window->TreeView1()->isHidden());

  window->MySum = kLookup;
  window->MyGroup = QStringLiteral("True");
  ASSERT_EQ(OpenWindow(QStringLiteral("多票联查")), window);
  EXPECT_TRUE(window->TreeView1()->isHidden()) << "a lookup of several templates has no categories of one";
  const QStringList headers = Headers(window);
  const QStringList payees = ColumnTexts(window, QStringLiteral("收款人"));
  ASSERT_EQ(payees, (QStringList{"甲", "乙", "甲"}));

  Frm票据打印_票据查询* summary = Summarise(window);
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->Caption(), QStringLiteral("多票汇总"));
  EXPECT_EQ(ByRow(summary, QStringLiteral("收款人"), QStringLiteral("金额_合计")),
            (QMap<QString, QString>{{"甲", "5.00"}, {"乙", "2.00"}, {"合计", "7.00"}}));

  // Back in the lookup: its statement, its rows, its locked first column.
  EXPECT_EQ(window->MySum, kLookup);
  EXPECT_EQ(window->MyGroup, QStringLiteral("True"));
  window->Form_Activate();
  EXPECT_EQ(Headers(window), headers);
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("收款人")), payees);
  EXPECT_TRUE(window->TreeView1()->isHidden());
}

TEST_F(SummaryWindowTest, ACancelledSummaryLeavesTheWindowAsItWas) {
  AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  window->MySum = kLookup;
  ASSERT_EQ(OpenWindow(QStringLiteral("多票联查")), window);
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<Frm票据打印_票据汇总*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->BtnCancel->click();
  });
  EXPECT_EQ(records::RunSummaryCommand(*window), nullptr);
  EXPECT_EQ(window->MySum, kLookup);
}

}  // namespace
}  // namespace records_test
