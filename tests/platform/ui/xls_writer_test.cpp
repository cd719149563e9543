// The Excel 97-2003 writer on the edges of its format: a sheet longer than 65,536 rows goes on in
// further sheets that repeat the header, strings longer than a record run on in CONTINUE records,
// numbers are numbers, and a file that cannot be written is reported by name. Read back by
// freexl (our reader) and by xlrd.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ui/workbook.h"

namespace {

QString Xlrd(const QString& program, const QString& file) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), program, file});
  if (!python.waitForFinished(60000)) return QStringLiteral("timeout");
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  return QString::fromUtf8(python.readAllStandardOutput());
}

TEST(XlsWriter, RowsBeyondASheetGoOnInFurtherSheetsEachWithTheHeader) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("long.xls"));
  constexpr int kRows = 70001;  // the header and 70,000 data rows
  ui::WriteXlsWorkbook(path, ui::SheetRows{kRows, 2, [](int row, std::vector<QString>& texts) {
                                             texts[0] = row == 0 ? QStringLiteral("序号") : QString::number(row);
                                             texts[1] = row == 0 ? QStringLiteral("名称") : QStringLiteral("第%1行").arg(row);
                                           }});
  const ui::Workbook book = ui::ReadWorkbook(path);
  ASSERT_EQ(book.sheets.size(), 2u);
  ASSERT_EQ(book.sheets[0].RowCount(), 65536);
  ASSERT_EQ(book.sheets[1].RowCount(), 70000 - 65535 + 1);
  EXPECT_EQ(book.sheets[0].Text(65535, 1), QStringLiteral("第65535行"));
  EXPECT_EQ(book.sheets[1].Text(0, 0), QStringLiteral("序号"));
  EXPECT_EQ(book.sheets[1].Text(1, 0), QStringLiteral("65536"));
  EXPECT_EQ(book.sheets[1].Text(4465, 1), QStringLiteral("第70000行"));
  EXPECT_EQ(Xlrd(QStringLiteral("import sys, xlrd\n"
                                "b = xlrd.open_workbook(sys.argv[1])\n"
                                "s = b.sheet_by_index(1)\n"
                                "sys.stdout.write('%s %d %d %s %r %s' % (b.sheet_names(), b.sheet_by_index(0).nrows, s.nrows,"
                                " s.cell_value(0, 1), s.cell_value(4465, 0), s.cell_value(4465, 1)))"),
                 path),
            QStringLiteral("['Sheet1', 'Sheet2'] 65536 4466 名称 70000.0 第70000行"));
}

TEST(XlsWriter, LongStringsRunOnInContinueRecordsAndNumbersStayNumbers) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("strings.xls"));
  // 5,000 characters of UTF-16 fill more than one 8,224-byte record; many short ones cut the
  // record between strings.
  const QString longText = QString(QStringLiteral("汉字")).repeated(2500);
  ui::WriteXlsWorkbook(path, ui::SheetRows{3000, 3, [&](int row, std::vector<QString>& texts) {
                                             texts[0] = row == 7 ? longText : QStringLiteral("行%1").arg(row);
                                             texts[1] = row % 2 ? QString::number(row * 0.5) : QString();
                                             texts[2] = QStringLiteral("00%1").arg(row);  // no number: its zeros show
                                           }},
                       {20, 8, 0});
  const ui::Workbook book = ui::ReadWorkbook(path);
  ASSERT_EQ(book.sheets.size(), 1u);
  EXPECT_EQ(book.sheets[0].Text(7, 0), longText);
  EXPECT_EQ(book.sheets[0].Text(2999, 0), QStringLiteral("行2999"));
  EXPECT_EQ(book.sheets[0].Text(3, 1), QStringLiteral("1.5"));
  EXPECT_EQ(book.sheets[0].Text(4, 1), QString());
  EXPECT_EQ(book.sheets[0].Text(5, 2), QStringLiteral("005"));
  EXPECT_EQ(Xlrd(QStringLiteral("import sys, xlrd\n"
                                "b = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
                                "s = b.sheet_by_index(0)\n"
                                "sys.stdout.write('%d %d %r %r %s %d %d' % (s.nrows, len(s.cell_value(7, 0)), s.cell_value(3, 1),"
                                " s.cell_value(5, 2), s.cell_value(2999, 0), s.colinfo_map[0].width // 256, s.colinfo_map[2].hidden))"),
                 path),
            QStringLiteral("3000 5000 1.5 '005' 行2999 20 1"));
}

TEST(XlsWriter, AFileThatCannotBeWrittenIsReportedByName) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("无此目录/a.xls"));
  try {
    ui::WriteXlsWorkbook(path, ui::SheetRows{1, 1, [](int, std::vector<QString>& texts) { texts[0] = QStringLiteral("x"); }});
    ADD_FAILURE() << "no error";
  } catch (const ui::WorkbookError& error) {
    EXPECT_TRUE(error.Reason().contains(path)) << error.Reason().toStdString();
  }
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
