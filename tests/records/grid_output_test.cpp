// A spreadsheet grid as it goes out of a records window: its export sheet (shown columns, shown
// texts, widths) written as an Excel 97-2003 workbook and read back by freexl and by xlrd, and
// its grid report (columns from the first shown one, alignment codes).
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "elements/grid/model/column_codes.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/workbook.h"
#include "records/grid_output.h"
#include "support/process_wait.h"

namespace records_test {
namespace {

// 10,000 rows of 20 shown columns behind a hidden ID: Chinese texts, whole and decimal numbers,
// money with thousands, dates with a time the grid does not show, a check box, empty cells.
class BigGrid : public ::testing::Test {
 protected:
  static constexpr int kRows = 10000, kCols = 20;
  void SetUp() override {
    grid_.SetMaxCols(kCols + 1);
    grid_.SetMaxRows(kRows);
    grid_.SetText(1, 0, QStringLiteral("ID"));
    grid_.SetColHidden(1, true);
    for (int c = 2; c <= kCols + 1; ++c) {
      grid_.SetText(c, 0, QStringLiteral("列%1").arg(c - 1));
      grid_.SetColWidth(c, 1000 + 63 * c);
    }
    ui::SpreadCellFormat money;
    money.type = ui::SpreadCellType::Number;
    money.decimals = 2;
    money.thousands = true;
    grid_.SetCellFormat(4, -1, money);
    ui::SpreadCellFormat date;
    date.type = ui::SpreadCellType::Date;
    grid_.SetCellFormat(5, -1, date);
    ui::SpreadCellFormat check;
    check.type = ui::SpreadCellType::CheckBox;
    grid_.SetCellFormat(6, -1, check);
    for (int r = 1; r <= kRows; ++r) {
      grid_.SetText(1, r, QString::number(r));
      grid_.SetText(2, r, QStringLiteral("收款单位%1号").arg(r));
      grid_.SetText(3, r, QString::number(r * 7));
      grid_.SetText(4, r, QString::number(r * 123.25, 'f', 2));
      grid_.SetText(5, r, QStringLiteral("2026-%1-%2 10:30:00").arg(r % 12 + 1, 2, 10, QLatin1Char('0')).arg(r % 28 + 1, 2, 10, QLatin1Char('0')));
      grid_.SetText(6, r, r % 3 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
      for (int c = 7; c <= kCols + 1; ++c)
        if ((r + c) % 7 != 0) grid_.SetText(c, r, c % 2 ? QStringLiteral("备注%1-%2").arg(r).arg(c) : QString::number(r + c / 4.0));
    }
  }
  QString Shown(int col, int row) const {
    return grid_.View()->model()->index(row - 1, col - 1).data(Qt::DisplayRole).toString();
  }

  ui::SpreadGrid grid_;
  QTemporaryDir dir_;
};

TEST_F(BigGrid, TheExportSheetHoldsTheShownTextsAndWidthsReadBackByFreexlAndXlrd) {
  const records::ExportSheet sheet = records::ExportSheetOf(grid_);
  ASSERT_EQ(sheet.rows.cols, kCols);
  ASSERT_EQ(sheet.rows.rows, kRows + 1);
  ASSERT_EQ(sheet.widths.size(), size_t(kCols));
  EXPECT_EQ(sheet.widths[0], (1000 + 63 * 2) / 126) << "twips \\ 126";
  EXPECT_EQ(sheet.widths[19], (1000 + 63 * 21) / 126);
  const QString xls = QDir(dir_.path()).filePath(QStringLiteral("大表.xls"));
  ui::WriteXlsWorkbook(xls, sheet.rows, sheet.widths);

  // What the grid shows, cell by cell, the money column as the number it holds (shown in the
  // grid's format by a spreadsheet); a few cells spelt out.
  const auto expected = [&](int row, int col) {  // row 0 the header, col from 0
    if (row == 0) return grid_.Text(col + 2, 0);
    if (col == 2) return QString::number(row * 123.25, 'g', 15);
    if (col == 4) return grid_.Text(6, row) == QStringLiteral("1") ? QStringLiteral("√") : QString();
    return Shown(col + 2, row);
  };
  EXPECT_EQ(expected(1, 2), QStringLiteral("123.25"));
  EXPECT_EQ(Shown(4, 9), QStringLiteral("1,109.25"));
  EXPECT_EQ(expected(9, 2), QStringLiteral("1109.25"));
  EXPECT_EQ(expected(4, 2), QStringLiteral("493"));
  EXPECT_EQ(expected(1, 3), QStringLiteral("2026-02-02 10:30:00")) << "every date of the column with its time";

  const ui::Workbook book = ui::ReadWorkbook(xls);
  ASSERT_EQ(book.sheets.size(), 1u);
  const ui::WorkbookSheet& read = book.sheets[0];
  ASSERT_EQ(read.RowCount(), kRows + 1);
  ASSERT_EQ(read.ColCount(), kCols);
  int mismatches = 0;
  for (int r = 0; r <= kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      if (read.Text(r, c) != expected(r, c) && ++mismatches < 5)
        ADD_FAILURE() << "freexl " << r << "," << c << ": " << read.Text(r, c).toStdString() << " for "
                      << expected(r, c).toStdString();
  EXPECT_EQ(mismatches, 0);

  // xlrd: numbers come back as floats, dates as dates (with their time), texts as texts.
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sys, json, xlrd\n"
                               "b = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
                               "s = b.sheet_by_index(0)\n"
                               "def text(cell):\n"
                               "    v = cell.value\n"
                               "    if cell.ctype == xlrd.XL_CELL_DATE:\n"
                               "        t = xlrd.xldate_as_tuple(v, b.datemode)\n"
                               "        return '%04d-%02d-%02d' % t[:3] + (' %02d:%02d:%02d' % t[3:] if any(t[3:]) else '')\n"
                               "    if isinstance(v, float): return str(int(v)) if v.is_integer() else repr(v)\n"
                               "    return v\n"
                               "rows = [[text(s.cell(r, c)) for c in range(s.ncols)] for r in range(s.nrows)]\n"
                               "widths = [s.colinfo_map[c].width // 256 for c in range(s.ncols)]\n"
                               "sys.stdout.write(json.dumps([b.nsheets, widths, rows], ensure_ascii=False))"),
                xls});
  ASSERT_TRUE(test_support::Finished(python, 60000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  const QJsonArray answer = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
  EXPECT_EQ(answer[0].toInt(), 1);
  for (int c = 0; c < kCols; ++c) EXPECT_EQ(answer[1].toArray()[c].toInt(), sheet.widths[size_t(c)]) << c;
  const QJsonArray rows = answer[2].toArray();
  ASSERT_EQ(rows.size(), kRows + 1);
  mismatches = 0;
  for (int r = 0; r <= kRows; ++r) {
    const QJsonArray row = rows[r].toArray();
    for (int c = 0; c < kCols; ++c)
      if (row[c].toString() != expected(r, c) && ++mismatches < 5)
        ADD_FAILURE() << "xlrd " << r << "," << c << ": " << row[c].toString().toStdString() << " for "
                      << expected(r, c).toStdString();
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(BigGrid, TheReportStartsAfterTheHiddenIdAndCarriesEachColumnsAlignment) {
  grid_.SetTypeHAlign(3, -1, 1);
  grid_.SetTypeHAlign(5, -1, 2);
  grid_.SetColHidden(8, true);
  const printing::GridReport report = records::GridReportOf(grid_, QStringLiteral("票据查询 - 大表"));
  ASSERT_EQ(report.columns.size(), size_t(kCols)) << "hidden columns after the first print too";
  EXPECT_EQ(report.columns[0].header, QStringLiteral("列1"));
  EXPECT_EQ(report.columns[0].align, 0);
  EXPECT_EQ(report.columns[1].align, 1);
  EXPECT_EQ(report.columns[3].align, 2);
  EXPECT_EQ(report.columns[6].header, QStringLiteral("列7"));
  EXPECT_EQ(report.rows, kRows);
  EXPECT_EQ(report.text(0, 0), QStringLiteral("收款单位1号"));
  EXPECT_EQ(report.text(8, 2), QStringLiteral("1,109.25"));
  EXPECT_EQ(report.text(2, 4), QStringLiteral("√"));
  EXPECT_EQ(report.text(0, 4), QString());

  // With column 1 shown, the report begins with it.
  grid_.SetColHidden(1, false);
  EXPECT_EQ(records::GridReportOf(grid_, QString()).columns.size(), size_t(kCols + 1));
}

// 导出 under a name of the newer format: the file written is an .xls, so the name is refused once and
// the save dialog comes back with the name ending .xls; nothing is said to have succeeded before.
TEST(GridExport, ANameEndingXlsxIsRefusedAndTheDialogComesBackWithXls) {
  QTemporaryDir dir;
  ui::SpreadGrid grid;
  grid.SetMaxCols(1);
  grid.SetMaxRows(1);
  grid.SetText(1, 0, QStringLiteral("名称"));
  grid.SetText(1, 1, QStringLiteral("甲"));
  const QString xlsx = QDir(dir.path()).filePath(QStringLiteral("客户.xlsx"));
  const QString xls = QDir(dir.path()).filePath(QStringLiteral("客户.xls"));
  ui::ScriptedReplies replies;
  replies.PushFile(xlsx);
  replies.Push(ui::vbOK);  // the refusal
  replies.PushFile(xls);  // the dialog again: the clerk saves under the name it offers
  replies.Push(ui::vbOK);  // the success
  EXPECT_TRUE(records::ExportGrid(grid, QStringLiteral("资料表 - 客户")));
  ASSERT_EQ(replies.Requests().size(), 4);
  EXPECT_TRUE(replies.Requests()[1].prompt.contains(QStringLiteral(".xls 结尾"))) << replies.Requests()[1].prompt.toStdString();
  EXPECT_EQ(replies.Requests()[2].fileName, xls) << "the dialog offers the name ending .xls";
  EXPECT_EQ(replies.Requests()[3].prompt, QStringLiteral("导出\"%1\"成功！").arg(QDir::toNativeSeparators(xls)));
  EXPECT_FALSE(QFile::exists(xlsx)) << "no file under the refused name";
  EXPECT_EQ(ui::RecogniseWorkbook(xls), ui::WorkbookFormat::Xls);
  EXPECT_TRUE(replies.Failures().isEmpty());
}

TEST(GridReport, ATableColumnPrintsItsLineItemsALineARow) {
  EXPECT_EQ(records::GridItemsText(QStringLiteral("1;1:Widget|1;2:3|1;3:37.50|2;1:|2;2:|2;3:|3;1:Bolt|3;2:10|3;3:8.00")),
            QStringLiteral("Widget 3 37.50\r\nBolt 10 8.00"));
  EXPECT_EQ(records::GridItemsText(QString()), QString());
  ui::SpreadGrid grid;
  grid.SetMaxCols(2);
  grid.SetMaxRows(1);
  grid.SetText(1, 0, QStringLiteral("收款人"));
  grid.SetText(2, 0, QStringLiteral("明细"));
  grid.SetText(1, 1, QStringLiteral("甲"));
  grid.SetText(2, 1, QStringLiteral("1;1:Widget|1;2:3"));
  const printing::GridReport report = records::GridReportOf(grid, QStringLiteral("票据查询 - 银行支票"), {{2, QString()}});
  EXPECT_EQ(report.text(0, 0), QStringLiteral("甲"));
  EXPECT_EQ(report.text(0, 1), QStringLiteral("Widget 3"));
}

// A number goes out as the figure its cell shows: an amount stored with a half cent as the cent the
// list shows (1448.225 as 1448.23), a number shown as it stands as it stands.
TEST(GridExport, ANumberGoesOutAsTheFigureItsCellShows) {
  ui::SpreadGrid grid;
  grid.SetMaxCols(2);
  grid.SetMaxRows(2);
  grid.SetText(1, 0, QStringLiteral("合计"));
  grid.SetText(2, 0, QStringLiteral("数量"));
  ui::SpreadCellFormat fen;
  fen.type = ui::SpreadCellType::Number;
  fen.decimals = 2;
  fen.thousands = true;
  grid.SetCellFormat(1, -1, fen);
  ui::SpreadCellFormat plain = fen;
  plain.decimals = -1;
  grid.SetCellFormat(2, -1, plain);
  grid.SetText(1, 1, QStringLiteral("1448.225"));
  grid.SetText(2, 1, QStringLiteral("0.125"));
  grid.SetText(1, 2, QStringLiteral("-6.175"));
  const records::ExportSheet sheet = records::ExportSheetOf(grid);
  std::vector<QString> texts(2);
  sheet.rows.row(1, texts);
  EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("1448.23"), QStringLiteral("0.125")}));
  sheet.rows.row(2, texts);
  EXPECT_EQ(texts[0], QStringLiteral("-6.18"));
}

// A 表格's line items print as the bill shows them: its number columns through their pattern (a line
// stored with a half cent as the cent it prints), a text column as it stands.
TEST(GridReport, LineItemsPrintAsTheBillShowsThem) {
  QString style = elements::ColStyleForColumnCount(4, 400);
  for (int c = 2; c <= 4; ++c) style = elements::SetColStyleKey(style, c, QStringLiteral("15"), QStringLiteral("1"));
  EXPECT_EQ(records::GridItemsText(QStringLiteral("1;1:灯泡|1;2:7|1;3:6.6|1;4:46.2|2;1:钢笔|2;2:0.1|2;3:12.35|2;4:1.235"), style),
            QStringLiteral("灯泡 7.00 6.60 46.20\r\n钢笔 0.10 12.35 1.24"));
}

}  // namespace
}  // namespace records_test
