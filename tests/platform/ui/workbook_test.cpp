#include "platform/ui/workbook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "support/in_child.h"
#include "support/memory_cap.h"
#include "workbook_fixtures.h"

namespace {

using ui::Workbook;
using ui::WorkbookFormat;
using ui::WorkbookSheet;

// The workbooks of make_workbooks.py, made once for the whole program.
class WorkbookTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir;
    workbook_fixtures::MakeWithPython(QStringLiteral("make_workbooks.py"), folder_->path());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static QString Path(const QString& name) { return folder_->filePath(name); }
  static QString Write(const QString& name, const QByteArray& bytes) {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }
  static QByteArray Bytes(const QString& name) {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
  static QString ReasonFor(const QString& path) {
    try {
      ui::ReadWorkbook(path);
    } catch (const ui::WorkbookError& e) {
      return e.Reason();
    }
    return QStringLiteral("(read)");
  }
  static QStringList Row(const WorkbookSheet& sheet, int row) {
    QStringList texts;
    for (int c = 0; c < sheet.ColCount(); ++c) texts << sheet.Text(row, c);
    return texts;
  }

  static QTemporaryDir* folder_;
};

QTemporaryDir* WorkbookTest::folder_ = nullptr;

struct SerialCase {
  const char* what;
  double serial;
  bool date1904;
  const char* text;
};

class SerialDateTextTest : public ::testing::TestWithParam<SerialCase> {};

TEST_P(SerialDateTextTest, WritesTheDateTheSpreadsheetShows) {
  const SerialCase& c = GetParam();
  EXPECT_EQ(ui::SerialDateText(c.serial, c.date1904), QString::fromUtf8(c.text)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Serials, SerialDateTextTest,
    ::testing::Values(SerialCase{"day 1 of the 1900 system", 1, false, "1900-01-01"},
                      SerialCase{"the last real day before the phantom", 59, false, "1900-02-28"},
                      SerialCase{"the phantom 29 February 1900", 60, false, "1900-02-29"},
                      SerialCase{"the day after the phantom", 61, false, "1900-03-01"},
                      SerialCase{"a leap day", 45351, false, "2024-02-29"},
                      SerialCase{"a quarter day is six o'clock", 45352.25, false, "2024-03-01 06:00:00"},
                      SerialCase{"a time a hair before midnight rounds to the next day", 1.9999999999, false,
                                 "1900-01-02"},
                      SerialCase{"day 0 of the 1904 system", 0, true, "1904-01-01"},
                      SerialCase{"1904 system with a time", 1.25, true, "1904-01-02 06:00:00"},
                      SerialCase{"the last day a spreadsheet shows", 2958465, false, "9999-12-31"},
                      SerialCase{"the last day of the 1904 system", 2957003, true, "9999-12-31"},
                      SerialCase{"a day after 9999-12-31 is the number it is", 2958466, false, "2958466"},
                      SerialCase{"a day after 9999-12-31 in the 1904 system", 2957004, true, "2957004"},
                      SerialCase{"a time that rounds past the last day", 2958465.99999999, false, "2958465.99999999"},
                      SerialCase{"a negative serial is no date", -1, false, "-1"},
                      SerialCase{"the largest serial", 1e308, false, "1E+308"},
                      SerialCase{"the most negative serial", -1e308, false, "-1E+308"},
                      SerialCase{"infinity is the spreadsheet's error", std::numeric_limits<double>::infinity(), false,
                                 "#NUM!"},
                      SerialCase{"minus infinity", -std::numeric_limits<double>::infinity(), true, "#NUM!"},
                      SerialCase{"not a number", std::numeric_limits<double>::quiet_NaN(), false, "#NUM!"}));

struct TimeCase {
  const char* what;
  double serial;
  const char* text;
};

class SerialTimeTextTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(SerialTimeTextTest, WritesTheTimeOfDayTheSpreadsheetShows) {
  const TimeCase& c = GetParam();
  EXPECT_EQ(ui::SerialTimeText(c.serial), QString::fromUtf8(c.text)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Serials, SerialTimeTextTest,
    ::testing::Values(TimeCase{"noon", 0.5, "12:00:00"}, TimeCase{"the time of a day's serial", 45352.25, "06:00:00"},
                      TimeCase{"a hair before midnight is midnight", 0.99999999, "00:00:00"},
                      TimeCase{"a negative time is the number it is", -0.25, "-0.25"},
                      TimeCase{"the largest serial", 1e308, "1E+308"},
                      TimeCase{"infinity is the spreadsheet's error", std::numeric_limits<double>::infinity(), "#NUM!"},
                      TimeCase{"minus infinity", -std::numeric_limits<double>::infinity(), "#NUM!"},
                      TimeCase{"not a number", std::numeric_limits<double>::quiet_NaN(), "#NUM!"}));

// Row 2 of cells.xlsx and cells.xls: the values make_workbooks.py wrote, as the user sees them.
const QStringList kCellTexts{"中文文本", "42", "1.5", "0.1", "1.23456789012346E+17", "-0.000012",
                             "2024-02-29", "2024-03-01 13:05:09", "45000", "  前后空格  "};

TEST_F(WorkbookTest, OneSheetReadsAlikeFromXlsxAndXls) {
  for (const QString name : {"cells.xlsx", "cells.xls"}) {
    SCOPED_TRACE(name.toStdString());
    const Workbook book = ui::ReadWorkbook(Path(name));
    ASSERT_GE(book.sheets.size(), 1u);
    const WorkbookSheet& sheet = book.sheets[0];
    EXPECT_EQ(sheet.name, QStringLiteral("数据"));
    EXPECT_EQ(sheet.RowCount(), 4);
    EXPECT_EQ(sheet.ColCount(), 10);
    EXPECT_EQ(Row(sheet, 0).first(), QStringLiteral("列1"));
    EXPECT_EQ(Row(sheet, 0).last(), QStringLiteral("列10"));
    EXPECT_EQ(Row(sheet, 1), kCellTexts);
    EXPECT_EQ(Row(sheet, 2), QStringList(10, QString()));
    EXPECT_EQ(sheet.Text(3, 1), QStringLiteral("末行"));
  }
  EXPECT_EQ(ui::ReadWorkbook(Path("cells.xls")).sheets.at(1).Text(0, 0), QStringLiteral("乙"));
}

// openpyxl's own reading of row 2 of cells.xlsx (make_workbooks.py lists it): texts equal,
// numbers equal to the 15 digits CStr writes, dates and times as their ISO text.
TEST_F(WorkbookTest, BothFormatsReadToTheValuesOpenpyxlReads) {
  QFile listing(Path("cells.openpyxl.txt"));
  ASSERT_TRUE(listing.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList lines = QString::fromUtf8(listing.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 10);
  for (const QString name : {"cells.xlsx", "cells.xls"}) {
    const QStringList ours = Row(ui::ReadWorkbook(Path(name)).sheets.at(0), 1);
    for (int c = 0; c < lines.size(); ++c) {
      SCOPED_TRACE(QStringLiteral("%1 column %2: %3").arg(name).arg(c + 1).arg(lines[c]).toStdString());
      const QString kind = lines[c].section(QLatin1Char('\t'), 0, 0), value = lines[c].section(QLatin1Char('\t'), 1);
      if (kind == QStringLiteral("n")) {
        bool ok = false;
        const double number = ours[c].toDouble(&ok);
        ASSERT_TRUE(ok) << ours[c].toStdString();
        EXPECT_NEAR(number, value.toDouble(), std::abs(value.toDouble()) * 1e-14);
      } else if (kind == QStringLiteral("d")) {
        EXPECT_EQ(ours[c], QString(value).remove(QStringLiteral(" 00:00:00")));
      } else {
        EXPECT_EQ(ours[c], value);
      }
    }
  }
}

TEST_F(WorkbookTest, SheetsKeepTheirOrderNamesAndUsedSizes) {
  const Workbook book = ui::ReadWorkbook(Path("sheets.xlsx"));
  ASSERT_EQ(book.sheets.size(), 3u);
  EXPECT_EQ(book.sheets[0].name, QStringLiteral("第一页"));
  EXPECT_EQ(book.sheets[1].name, QStringLiteral("第二页"));
  EXPECT_EQ(book.sheets[2].name, QStringLiteral("空表"));
  EXPECT_EQ(Row(book.sheets[0], 0), (QStringList{"合并标题", "", ""}));
  EXPECT_EQ(Row(book.sheets[0], 1), (QStringList{"日期", "1900-03-01", "61"}))
      << "the same serial shows as a date only with a date format";
  EXPECT_EQ(book.sheets[1].RowCount(), 3);
  EXPECT_EQ(book.sheets[1].ColCount(), 2);
  EXPECT_EQ(book.sheets[1].Text(2, 1), QStringLiteral("乙"));
  EXPECT_EQ(book.sheets[2].RowCount(), 0);
  EXPECT_EQ(book.sheets[2].ColCount(), 0);
}

TEST_F(WorkbookTest, PartsWrittenByHandReadAsTheSpreadsheetShowsThem) {
  const WorkbookSheet sheet = ui::ReadWorkbook(Path("handmade.xlsx")).sheets.at(0);
  EXPECT_EQ(sheet.name, QStringLiteral("手工"));
  EXPECT_EQ(Row(sheet, 0), (QStringList{"共享", "富文本", "内联", ""})) << "shared, rich (no phonetic guide), inline";
  EXPECT_EQ(Row(sheet, 1), (QStringList{"1904-01-01", "2.5", "1904-01-02 06:00:00", ""}))
      << "1904 dates; a colour in brackets is no date; quoted text is no date letter";
  EXPECT_EQ(Row(sheet, 2), (QStringList{"3", "甲乙", "True", "#DIV/0!"})) << "formulas by cached value";
  EXPECT_EQ(Row(sheet, 4), (QStringList{"合并", "", "", ""})) << "a merged range's hidden cell is empty";
}

// Sheet "日期" of dates.xls: each serial in a date cell, a time cell and a plain cell, as a
// spreadsheet shows them; a serial no date stands for shows as the number it is, one that is no
// number as the spreadsheet's error.
TEST_F(WorkbookTest, XlsDateAndTimeCellsShowTheirSerialsAsTheSpreadsheetDoes) {
  const Workbook book = ui::ReadWorkbook(Path("dates.xls"));
  ASSERT_EQ(book.sheets.size(), 2u);
  const WorkbookSheet& dates = book.sheets[1];
  const struct {
    const char* what;
    QStringList texts;  // date cell, time cell, and the plain cell where it holds a number
  } rows[] = {
      {"the largest number", {"1E+308", "1E+308", "1E+308"}},
      {"the most negative number", {"-1E+308", "-1E+308", "-1E+308"}},
      {"infinity", {"#NUM!", "#NUM!"}},
      {"minus infinity", {"#NUM!", "#NUM!"}},
      {"not a number", {"#NUM!", "#NUM!"}},
      {"a negative whole number", {"-1", "-1", "-1"}},
      {"a day past 9999-12-31", {"3000000", "3000000", "3000000"}},
      {"the last day a spreadsheet shows", {"9999-12-31", "00:00:00", "2958465"}},
      {"a time a hair before midnight rounds to the next day", {"1900-01-02", "00:00:00", "1.9999999999"}},
      {"a day with its time of day", {"2024-03-01 06:00:00", "06:00:00", "45352.25"}},
      {"a hair before midnight of day 0", {"1900-01-01", "00:00:00", "0.99999999"}},
      {"a negative whole number alone in its row", {"-2", "", ""}},
  };
  ASSERT_EQ(dates.RowCount(), int(std::size(rows)));
  for (int r = 0; r < int(std::size(rows)); ++r) {
    SCOPED_TRACE(rows[r].what);
    EXPECT_EQ(Row(dates, r).first(rows[r].texts.size()), rows[r].texts);
  }
  // The first sheet holds ordinary dates in the same cells.
  EXPECT_EQ(book.sheets[0].Text(0, 0), QStringLiteral("2023-03-15"));
  EXPECT_EQ(book.sheets[0].Text(2, 0), QStringLiteral("2023-03-17"));

  const WorkbookSheet in1904 = ui::ReadWorkbook(Path("dates1904.xls")).sheets.at(0);
  QStringList days1904;
  for (int r = 0; r < in1904.RowCount(); ++r) days1904 << in1904.Text(r, 0);
  EXPECT_EQ(days1904, (QStringList{"1904-01-01", "1904-01-02 12:00:00", "9999-12-31", "2957004"}))
      << "day 0 of the 1904 system, a noon, its last day, the day after";
}

// Sheet "公式" of formulas.xls: each formula cell shows the result the spreadsheet saved with it,
// as the spreadsheet shows it (A1 holds 1.5, A2 2.25, C1 the date 2024-02-29).
TEST_F(WorkbookTest, XlsFormulaCellsShowTheirSavedResults) {
  const Workbook book = ui::ReadWorkbook(Path("formulas.xls"));
  ASSERT_EQ(book.sheets.size(), 2u);
  const WorkbookSheet& sheet = book.sheets[0];
  const struct {
    const char* formula;
    int row, col;
    const char* text;
  } cells[] = {
      {"=A1+A2", 0, 1, "3.75"},
      {"=\"甲\"&\"乙\"", 1, 1, "甲乙"},
      {"=A1<A2", 2, 1, "True"},
      {"=A1>A2", 3, 1, "False"},
      {"=1/0", 4, 1, "#DIV/0!"},
      {"=NA()", 5, 1, "#N/A"},
      {"=\"\" (an empty text record)", 6, 1, ""},
      {"=T(0) (an empty result, no text record)", 7, 1, ""},
      {"=A1*1000000", 8, 1, "1500000"},
      {"=2/3", 9, 1, "0.666666666666667"},
      {"=-A2", 10, 1, "-2.25"},
      {"=C1 as yyyy-mm-dd", 1, 2, "2024-02-29"},
      {"=C1+1 as yyyy-mm-dd", 2, 2, "2024-03-01"},
      {"=C1+0.25 as yyyy-mm-dd hh:mm:ss", 3, 2, "2024-02-29 06:00:00"},
      {"=A1/4 as hh:mm:ss", 4, 2, "09:00:00"},
  };
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.formula);
    EXPECT_EQ(sheet.Text(cell.row, cell.col).toStdString(), cell.text);
  }
  EXPECT_EQ(sheet.RowCount(), 11);
  EXPECT_EQ(sheet.Text(0, 0), QStringLiteral("1.5")) << "the inputs read as before";

  // A text result of 5,000 characters runs on into a CONTINUE record: gnumeric runs the bytes
  // on, Excel opens the record with an option byte.
  for (const QString name : {"formulas.xls", "formulas_excel.xls"}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(ui::ReadWorkbook(Path(name)).sheets.at(1).Text(0, 0), QString(5000, QChar(0x957F)));
  }
}

// xlrd's own reading of the formula cells of formulas.xls (make_workbooks.py lists it): texts and
// errors equal, Booleans as True and False, numbers equal to the 15 digits CStr writes, dates
// and times as their ISO text.
TEST_F(WorkbookTest, XlsFormulaCellsReadToTheValuesXlrdReads) {
  QFile listing(Path("formulas.xlrd.txt"));
  ASSERT_TRUE(listing.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList lines = QString::fromUtf8(listing.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 15);
  const WorkbookSheet sheet = ui::ReadWorkbook(Path("formulas.xls")).sheets.at(0);
  for (const QString& line : lines) {
    SCOPED_TRACE(line.toStdString());
    const QStringList field = line.split(QLatin1Char('\t'));
    ASSERT_EQ(field.size(), 4);
    const QString ours = sheet.Text(field[0].toInt(), field[1].toInt()), kind = field[2], value = field[3];
    if (kind == QStringLiteral("n")) {
      bool ok = false;
      const double number = ours.toDouble(&ok);
      ASSERT_TRUE(ok) << ours.toStdString();
      EXPECT_NEAR(number, value.toDouble(), std::abs(value.toDouble()) * 1e-14);
    } else if (kind == QStringLiteral("b")) {
      EXPECT_EQ(ours, value == QStringLiteral("1") ? QStringLiteral("True") : QStringLiteral("False"));
    } else if (kind == QStringLiteral("d")) {
      EXPECT_EQ(ours.toStdString(), QString(value).remove(QStringLiteral(" 00:00:00")).toStdString());
    } else {
      EXPECT_EQ(ours.toStdString(), value.toStdString());
    }
  }
}

// Constants typed into cells (no formulas): gnumeric saves them in an .xls as Boolean and error
// cells, which read as the .xlsx reader reads the same book, not as the numbers 1 and 0.
TEST_F(WorkbookTest, BooleanAndErrorCellsReadAlikeFromXlsAndXlsx) {
  const QStringList expected{"True", "False", "#N/A", "#DIV/0!"};
  for (const QString name : {"constants.xls", "constants.xlsx"}) {
    SCOPED_TRACE(name.toStdString());
    const WorkbookSheet sheet = ui::ReadWorkbook(Path(name)).sheets.at(0);
    QStringList shown;
    for (int c = 0; c < sheet.ColCount(); ++c) shown << sheet.Text(0, c);
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(WorkbookTest, FilesThatAreNoReadableWorkbookSayWhy) {
  const QByteArray xlsx = Bytes("cells.xlsx");
  QByteArray noise(4096, '\0');
  QRandomGenerator random(19);
  for (char& ch : noise) ch = char(random.bounded(256));
  struct Case {
    QString path;
    WorkbookFormat format;
    QString reason;
  };
  const QList<Case> cases{
      {Write("truncated.xlsx", xlsx.left(xlsx.size() / 2)), WorkbookFormat::Xlsx, "文件“truncated.xlsx”已损坏。"},
      {Write("noise.xls", noise), WorkbookFormat::NotWorkbook, "文件“noise.xls”不是电子表格。"},
      {Write("noise_cfb.xls", QByteArray::fromHex("D0CF11E0A1B11AE1") + noise), WorkbookFormat::Xls, "文件“noise_cfb.xls”已损坏。"},
      {Path("encrypted.xlsx"), WorkbookFormat::EncryptedXlsx, "文件“encrypted.xlsx”有密码保护。"},
      {Path("password.xls"), WorkbookFormat::Xls, "文件“password.xls”有密码保护。"},
      {Write("empty.xlsx", {}), WorkbookFormat::NotWorkbook, "文件“empty.xlsx”不是电子表格。"},
      {Path("missing.xlsx"), WorkbookFormat::NotWorkbook, "文件“missing.xlsx”不存在。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    EXPECT_EQ(ui::RecogniseWorkbook(c.path), c.format);
    EXPECT_EQ(ReasonFor(c.path), c.reason);
  }
}

TEST_F(WorkbookTest, AZipWithoutAWorkbookPartIsNoWorkbook) {
  // cells.xlsx with its workbook part renamed: a sound zip that is no spreadsheet.
  QByteArray zip = Bytes("cells.xlsx");
  zip.replace("xl/workbook.xml", "xl/workbook.xmm");
  EXPECT_EQ(ReasonFor(Write("renamed.xlsx", zip)), QStringLiteral("文件“renamed.xlsx”不是电子表格。"));
}

TEST_F(WorkbookTest, AnExportedWorkbookReadsBackEqual) {
  Workbook book;
  book.sheets.resize(3);
  book.sheets[0].name = QStringLiteral("导出");
  const QList<QStringList> rows{{"名称", "金额", "编号", "日期"},
                                {"张三", "1.5", "001", "2024-02-29"},
                                {"李四", "1E+20", "", "-3"},
                                {"", "", "", ""},
                                {"末行", "", "", "0.1"}};
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c) book.sheets[0].SetText(r, c, rows[r][c]);
  book.sheets[1].name = QStringLiteral("导出");  // the same name again, and one the format refuses
  book.sheets[1].SetText(0, 0, QStringLiteral("乙"));
  book.sheets[2].name = QStringLiteral("a/b[c]");
  const QString path = Path("export.xlsx");
  ui::WriteWorkbook(path, book);

  EXPECT_EQ(ui::RecogniseWorkbook(path), WorkbookFormat::Xlsx);
  const Workbook back = ui::ReadWorkbook(path);
  ASSERT_EQ(back.sheets.size(), 3u);
  EXPECT_EQ(back.sheets[0].name, QStringLiteral("导出"));
  EXPECT_EQ(back.sheets[1].name, QStringLiteral("Sheet2"));
  EXPECT_EQ(back.sheets[2].name, QStringLiteral("a_b_c_"));
  ASSERT_EQ(back.sheets[0].RowCount(), 5);
  for (int r = 0; r < rows.size(); ++r) EXPECT_EQ(Row(back.sheets[0], r), rows[r]) << r;
  EXPECT_EQ(back.sheets[1].Text(0, 0), QStringLiteral("乙"));
}

// Workbooks made to hurt, crafted from a small one of our writer: a sheet that declares 65,536
// rows by 256 columns (freexl sets aside and clears 16 bytes for each of those cells, some 270 MB,
// however few the sheet holds), and one whose records claim millions of cells. Each is refused,
// naming the file, in a child process whose address space is capped well below that.
TEST_F(WorkbookTest, AnXlsThatClaimsHugeSheetsIsRefusedNamingTheFile) {
  constexpr int kRows = 40;
  WorkbookSheet sheet;
  sheet.name = QStringLiteral("Sheet1");
  for (int r = 0; r < kRows; ++r) sheet.SetText(r, 0, QStringLiteral("行%1").arg(r));
  ui::WriteXlsWorkbook(Path("small.xls"), sheet);
  const QByteArray small = Bytes("small.xls");
  const auto patched = [&small](const QByteArray& from, const QByteArray& to) {
    QByteArray bytes = small;
    const qsizetype at = bytes.indexOf(from);
    EXPECT_GE(at, 0) << "no record " << from.toHex().toStdString();
    if (at >= 0) bytes.replace(at, to.size(), to);
    return bytes;
  };
  // DIMENSION (0x0200, 14 bytes): first row, the row after the last (32 bits), first column,
  // the column after the last (16 bits).
  const QByteArray huge = patched(QByteArray::fromHex("00020E00000000002800000000000100"),
                                  QByteArray::fromHex("00020E00000000000000010000000001"));
  // Each text cell (LABELSST: row, column, format, string number) made a MULBLANK whose last
  // column is 65535: 65,536 blank cells a row.
  QByteArray many = small;
  for (int r = 0; r < kRows; ++r) {
    const QByteArray label = QByteArray::fromHex("FD000A00") + char(r) + QByteArray::fromHex("000000");
    const qsizetype at = many.indexOf(label);
    ASSERT_GE(at, 0) << "no text cell in row " << r;
    many.replace(at, 4, QByteArray::fromHex("BE000A00"));
    many.replace(at + 12, 2, QByteArray::fromHex("FFFF"));
  }
  const struct {
    const char* what;
    QString path;
    QString reason;
  } cases[] = {
      {"a sheet of 65,536 rows by 256 columns declared", Write("huge.xls", huge),
       QStringLiteral("文件“huge.xls”的工作表声明了 16777216 个单元格，超过了可以读取的 4194304 个。")},
      {"2,621,440 cells in 40 records", Write("many.xls", many),
       QStringLiteral("文件“many.xls”含有 2621440 个单元格，超过了可以读取的 2097152 个。")},
  };
  constexpr long kMemoryLimitKb = 128L * 1024;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const test_support::ChildOutcome outcome = test_support::InChild(
        [&] {
          test_support::CapAddressSpace(rlim_t(kMemoryLimitKb) * 1024);
          return ReasonFor(c.path);
        },
        30);
    EXPECT_TRUE(outcome.finished) << "did not end by itself";
    EXPECT_EQ(outcome.message, c.reason);
    EXPECT_LT(outcome.extraKb, kMemoryLimitKb);
  }
  // The small workbook itself reads as it was written.
  EXPECT_EQ(ui::ReadWorkbook(Path("small.xls")).sheets.at(0).Text(kRows - 1, 0), QStringLiteral("行39"));
}

// freexl counts its way to a date one day at a time: a cell of 9999-12-31 costs it three million
// steps. 300,000 such cells (a file of a few megabytes) read within ten seconds all the same, and
// the amounts beside them as they are.
TEST_F(WorkbookTest, AnXlsFullOfLateDatesReadsInBoundedTime) {
  constexpr int kRows = 60000, kDates = 5;
  ui::SheetRows rows;
  rows.rows = kRows + 1;
  rows.cols = kDates + 1;
  rows.columns.assign(kDates, ui::SheetColumn{ui::SheetColumn::Kind::Date});
  rows.columns.push_back(ui::SheetColumn{ui::SheetColumn::Kind::Number});
  rows.row = [](int row, std::vector<QString>& texts) {
    for (int c = 0; c < kDates; ++c)
      texts[size_t(c)] = row == 0 ? QStringLiteral("日期%1").arg(c + 1) : QStringLiteral("9999-12-31");
    texts[kDates] = row == 0 ? QStringLiteral("金额") : QStringLiteral("%1.25").arg(-row);
  };
  ui::WriteXlsWorkbook(Path("late_dates.xls"), rows);
  const test_support::ChildOutcome outcome = test_support::InChild(
      [] {
        const WorkbookSheet sheet = ui::ReadWorkbook(Path("late_dates.xls")).sheets.at(0);
        return QStringList{sheet.Text(0, kDates - 1), sheet.Text(1, 0), sheet.Text(kRows, kDates - 1),
                           sheet.Text(1, kDates), sheet.Text(kRows, kDates)}
            .join(' ');
      },
      10);
  EXPECT_TRUE(outcome.finished) << "did not end by itself within 10 s";
  EXPECT_EQ(outcome.message, QStringLiteral("日期5 9999-12-31 9999-12-31 -1.25 -60000.25"));
}

TEST_F(WorkbookTest, AnExportIntoAFolderThatDoesNotExistFails) {
  Workbook book;
  book.sheets.resize(1);
  book.sheets[0].SetText(0, 0, QStringLiteral("甲"));
  try {
    ui::WriteWorkbook(Path("no/such/folder/x.xlsx"), book);
    ADD_FAILURE() << "written";
  } catch (const ui::WorkbookError& e) {
    EXPECT_EQ(e.Reason().toStdString(), "无法写入文件：不能在这个位置创建文件（文件夹不存在或没有权限）");
  }
}

}  // namespace
