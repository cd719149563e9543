// The Excel 97-2003 writer on the edges of its format: a sheet longer than 65,536 rows goes on in
// further sheets that repeat the header, strings longer than a record run on in CONTINUE records,
// each column is written by its kind (texts, numbers in their format, dates), and a file that
// cannot be written is reported by name. Read back by freexl (our reader), by xlrd and by
// gnumeric's ssconvert.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ui/workbook.h"
#include "support/process_wait.h"

namespace {

// Runs a Python program given as text, with the workbook's path as its sys.argv[1], and hands back
// what it printed. The exit code is checked with EXPECT because gtest's ASSERT cannot return from
// a function that yields a value. A run past 60 seconds comes back as the word "timeout", which
// then fails the caller's comparison.
QString Xlrd(const QString& program, const QString& file) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), program, file});
  if (!test_support::Finished(python, 60000)) return QStringLiteral("timeout");
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  return QString::fromUtf8(python.readAllStandardOutput());
}

// What the two other programs make of one exported cell: its kind and value by xlrd, its text
// as gnumeric shows it, and what our own reader gives back.
struct TypedCase {
  const char* what;
  int col;  // 0 text, 1 amounts "#,##0.00", 2 counts "0", 3 numbers without a format, 4 dates
  const char* text;
  const char* kind;
  // Spelled exactly as compact JSON prints it, so a text carries its own quotes: "1281" in quotes
  // is a text, 1280.5 without them a number.
  const char* value;  // xlrd's value: a text, a number in JSON, a date as yyyy-mm-dd
  const char* shown;
  // May differ from value: our reader gives a number as text of up to fifteen significant digits,
  // so 27264891905536.46 comes back as 27264891905536.5.
  const char* readBack;
};

// The case at index i stands in sheet row i + 1, below the header, and fills just the column it
// names. The row count is taken from the array's size, so a new case needs no other change.
const TypedCase kTypedCases[] = {
    {"a bill number of fifteen digits stays text", 0, "123456789012345", "text", "\"123456789012345\"",
     "123456789012345", "123456789012345"},
    {"a text's leading zeros stay", 0, "00123", "text", "\"00123\"", "00123", "00123"},
    {"an amount in capitals stays text", 0, "壹仟贰佰捌拾元伍角", "text", "\"壹仟贰佰捌拾元伍角\"", "壹仟贰佰捌拾元伍角",
     "壹仟贰佰捌拾元伍角"},
    {"digits in a text column stay text", 0, "1281", "text", "\"1281\"", "1281", "1281"},
    {"an amount as the grid shows it is a number in the grid's format", 1, "1,280.50", "number", "1280.5", "1,280.50",
     "1280.5"},
    {"a stored amount shows with two places", 1, "1280.5", "number", "1280.5", "1,280.50", "1280.5"},
    {"a large amount keeps its cents", 1, "27,264,891,905,536.46", "number", "27264891905536.46",
     "27,264,891,905,536.46", "27264891905536.5"},
    {"a negative amount", 1, "-1,000.00", "number", "-1000", "−1,000.00", "-1000"},  // gnumeric writes a minus sign
    {"a label on a total row in an amount column stays text", 1, "合计", "text", "\"合计\"", "合计", "合计"},
    {"a count shows without places", 2, "3", "number", "3", "3", "3"},
    {"a number without a format shows as it is", 3, "0.1", "number", "0.1", "0.1", "0.1"},
    {"a date", 4, "2024-01-05", "date", "\"2024-01-05\"", "2024-01-05", "2024-01-05"},
    {"a date as VB writes it", 4, "2024-1-5", "date", "\"2024-01-05\"", "2024-01-05", "2024-01-05"},
    {"a date with its time of day", 4, "2024-01-05 10:30:00", "date", "\"2024-01-05 10:30:00\"", "2024-01-05 10:30:00",
     "2024-01-05 10:30:00"},
    {"a leap day", 4, "2000-02-29", "date", "\"2000-02-29\"", "2000-02-29", "2000-02-29"},
    {"a text in a date column stays text", 4, "无", "text", "\"无\"", "无", "无"},
};

TEST(XlsWriter, EachColumnIsWrittenByItsKind) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("typed.xls"));
  const int rows = int(std::size(kTypedCases)) + 1;
  ui::SheetRows sheet{rows, 5, [](int row, std::vector<QString>& texts) {
                        if (row == 0) {
                          texts = {QStringLiteral("票据号码"), QStringLiteral("金额"), QStringLiteral("笔数"),
                                   QStringLiteral("比率"), QStringLiteral("日期")};
                          // Without this return the header row would go on to look up
                          // kTypedCases[-1].
                          return;
                        }
                        const TypedCase& c = kTypedCases[row - 1];
                        // Indexed without a resize: the callback counts on being handed a vector
                        // with a place for each of the five columns.
                        texts[size_t(c.col)] = QString::fromUtf8(c.text);
                      }};
  using Kind = ui::SheetColumn::Kind;
  // In the order of TypedCase::col. Two places with grouping gives "#,##0.00", zero places without
  // grouping gives "0", and a Number with nothing after it has no format.
  sheet.columns = {{Kind::Text}, {Kind::Number, 2, true}, {Kind::Number, 0, false}, {Kind::Number}, {Kind::Date}};
  ui::WriteXlsWorkbook(path, sheet);

  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(VD_SOURCE_DIR "/tests/support/exported_workbook.py"), path, QStringLiteral("1")});
  // Finish and exit code are asserted before the output is parsed; a script that broke off would
  // otherwise show up as a mismatch in every case instead of by its own error text.
  ASSERT_TRUE(test_support::Finished(python, 60000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  const QJsonObject read = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
  // Rows of cells, each cell a pair of kind and value; "shown" below holds rows of plain texts.
  const QJsonArray cells = read[QStringLiteral("xlrd")].toArray();
  const QJsonArray shown = read[QStringLiteral("shown")].toArray();
  ASSERT_EQ(cells.size(), rows);
  // Row 0, column 1 is the heading of the amount column: the column's Number kind must not turn
  // its heading into anything but text.
  EXPECT_EQ(cells[0].toArray()[1].toArray()[0].toString(), QStringLiteral("text")) << "a heading is text";
  const ui::Workbook book = ui::ReadWorkbook(path);
  ASSERT_EQ(book.sheets.size(), 1u);
  for (int r = 1; r < rows; ++r) {
    const TypedCase& c = kTypedCases[r - 1];
    SCOPED_TRACE(c.what);
    const QJsonArray cell = cells[r].toArray()[c.col].toArray();
    EXPECT_EQ(cell[0].toString(), QString::fromUtf8(c.kind));
    // A QJsonDocument holds an array or an object, not a bare value, so the value is wrapped in an
    // array of one and the expectation in brackets: 1280.5 is compared as [1280.5].
    const QByteArray value = QJsonDocument(QJsonArray{cell[1]}).toJson(QJsonDocument::Compact);
    EXPECT_EQ(value, "[" + QByteArray(c.value) + "]");
    EXPECT_EQ(shown[r].toArray()[c.col].toString(), QString::fromUtf8(c.shown));
    EXPECT_EQ(book.sheets[0].Text(r, c.col), QString::fromUtf8(c.readBack));
  }
}

TEST(XlsWriter, RowsBeyondASheetGoOnInFurtherSheetsEachWithTheHeader) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("long.xls"));
  constexpr int kRows = 70001;  // the header and 70,000 data rows
  // Two columns but one entry in the list of kinds: column 0 is a Number, column 1 is left without
  // a description.
  ui::WriteXlsWorkbook(path, ui::SheetRows{kRows, 2,
                                           [](int row, std::vector<QString>& texts) {
                                             texts[0] = row == 0 ? QStringLiteral("序号") : QString::number(row);
                                             texts[1] = row == 0 ? QStringLiteral("名称") : QStringLiteral("第%1行").arg(row);
                                           },
                                           {{ui::SheetColumn::Kind::Number}}});
  const ui::Workbook book = ui::ReadWorkbook(path);
  ASSERT_EQ(book.sheets.size(), 2u);
  ASSERT_EQ(book.sheets[0].RowCount(), 65536);
  // The first sheet holds the header and 65,535 data rows; the 4,465 left over and the repeated
  // header make 4,466.
  ASSERT_EQ(book.sheets[1].RowCount(), 70000 - 65535 + 1);
  // Row indexes count from 0 with the header at 0, so the last row of the full sheet is data row
  // 65535.
  EXPECT_EQ(book.sheets[0].Text(65535, 1), QStringLiteral("第65535行"));
  EXPECT_EQ(book.sheets[1].Text(0, 0), QStringLiteral("序号"));
  // The first row under the repeated header carries on with the next number: nothing is lost or
  // doubled at the break.
  EXPECT_EQ(book.sheets[1].Text(1, 0), QStringLiteral("65536"));
  // 65,535 rows on the first sheet and 4,465 here: the last data row, 70000.
  EXPECT_EQ(book.sheets[1].Text(4465, 1), QStringLiteral("第70000行"));
  // %r prints 70000.0 for a number and would print quotes around a text, so this also shows that
  // the number column keeps its kind on the second sheet.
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
  ui::WriteXlsWorkbook(path,
                       ui::SheetRows{3000, 3,
                                     [&](int row, std::vector<QString>& texts) {
                                       texts[0] = row == 7 ? longText : QStringLiteral("行%1").arg(row);
                                       // Odd rows hold half their number, row 3 giving 1.5; even
                                       // rows leave the number cell empty, and row 4 must read
                                       // back as an empty text, not as 0.
                                       texts[1] = row % 2 ? QString::number(row * 0.5) : QString();
                                       texts[2] = QStringLiteral("00%1").arg(row);  // a text: its zeros show
                                     },
                                     {{}, {ui::SheetColumn::Kind::Number}, {}}},
                       {20, 8, 0});
  const ui::Workbook book = ui::ReadWorkbook(path);
  ASSERT_EQ(book.sheets.size(), 1u);
  EXPECT_EQ(book.sheets[0].Text(7, 0), longText);
  EXPECT_EQ(book.sheets[0].Text(2999, 0), QStringLiteral("行2999"));
  EXPECT_EQ(book.sheets[0].Text(3, 1), QStringLiteral("1.5"));
  EXPECT_EQ(book.sheets[0].Text(4, 1), QString());
  EXPECT_EQ(book.sheets[0].Text(5, 2), QStringLiteral("005"));
  // formatting_info=True is needed for xlrd to fill colinfo_map. Widths there are in 1/256 of a
  // character, hence the division that gives back 20; the width 0 passed for the third column must
  // arrive as a hidden column.
  EXPECT_EQ(Xlrd(QStringLiteral("import sys, xlrd\n"
                                "b = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
                                "s = b.sheet_by_index(0)\n"
                                "sys.stdout.write('%d %d %r %r %s %d %d' % (s.nrows, len(s.cell_value(7, 0)), s.cell_value(3, 1),"
                                " s.cell_value(5, 2), s.cell_value(2999, 0), s.colinfo_map[0].width // 256, s.colinfo_map[2].hidden))"),
                 path),
            QStringLiteral("3000 5000 1.5 '005' 行2999 20 1"));
}

// Texts up to the longest a cell holds come back whole from our own files and from xlwt's, and so
// do the cells behind them: a string that runs on over several CONTINUE records is one the
// reading library cannot take by itself.
TEST(XlsWriter, LongTextsComeBackWholeWithTheCellsBehindThem) {
  // One text in two spellings, which must stay equal: text goes through our writer and is the
  // expected value for both files, python is the expression that builds it for xlwt.
  struct LongText {
    const char* what;
    QString text;
    const char* python;  // the same text for xlwt
  };
  // The last one is 2 × 16,383 + 1 = 32,767 characters.
  const std::vector<LongText> texts{
      {"4,200 Chinese characters, begun in the middle of a record", QString(QStringLiteral("汉")).repeated(4200),
       "'汉' * 4200"},
      {"9,000 Chinese characters over three records", QString(QStringLiteral("字")).repeated(9000), "'字' * 9000"},
      {"20,000 Latin letters", QString(QStringLiteral("ab")).repeated(10000), "'ab' * 10000"},
      {"the longest text a cell holds", QString(QStringLiteral("备注")).repeated(16383) + QStringLiteral("完"),
       "'备注' * 16383 + '完'"},
  };
  QTemporaryDir dir;
  const QString ours = QDir(dir.path()).filePath(QStringLiteral("ours.xls"));
  // Four texts give 9: the long ones take rows 1, 3, 5 and 7, with a short row before and after
  // each.
  const int rows = int(texts.size()) * 2 + 1;
  // Each long text stands between short ones, in a sheet of a few hundred rows.
  const auto text = [&](int row, int col) -> QString {
    // Integer division maps rows 1, 3, 5, 7 to texts 0 to 3; row 9 gives 4, which is past the end,
    // so odd rows from there on hold short texts.
    if (row % 2 == 1 && col == 1 && row / 2 < int(texts.size())) return texts[size_t(row / 2)].text;
    return QStringLiteral("第%1行%2列").arg(row).arg(col);
  };
  ui::WriteXlsWorkbook(ours, ui::SheetRows{rows + 300, 3, [&](int row, std::vector<QString>& cells) {
                                              for (int c = 0; c < 3; ++c) cells[size_t(c)] = text(row, c);
                                            }});
  const QString theirs = QDir(dir.path()).filePath(QStringLiteral("xlwt.xls"));
  // Repeats the rule of the text lambda in Python, so the two must change together. QString::arg
  // replaces a % directly followed by a digit, so %1 and %2 are filled in while "%d" and the
  // spaced "r % 2" reach Python untouched.
  QString program = QStringLiteral(
      "import sys, xlwt\n"
      "texts = [%1]\n"
      "b = xlwt.Workbook(encoding='utf-8')\n"
      "s = b.add_sheet('长文本')\n"
      "for r in range(%2):\n"
      "    for c in range(3):\n"
      "        long = r % 2 == 1 and c == 1 and r // 2 < len(texts)\n"
      "        s.write(r, c, texts[r // 2] if long else '第%d行%d列' % (r, c))\n"
      "b.save(sys.argv[1])\n");
  QStringList literals;
  for (const LongText& t : texts) literals << QString::fromUtf8(t.python);
  // The literals hold no % sign, so the second arg finds just the %2 of the program.
  program = program.arg(literals.join(QLatin1Char(','))).arg(rows + 300);
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), program, theirs});
  ASSERT_TRUE(test_support::Finished(python, 60000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();

  for (const QString& path : {ours, theirs}) {
    SCOPED_TRACE(path.toStdString());
    // Declared outside the try so that the checks below can use it.
    ui::Workbook book;
    try {
      book = ui::ReadWorkbook(path);
    } catch (const ui::WorkbookError& error) {
      // FAIL leaves the whole test: if our own file cannot be read, xlwt's is not tried.
      FAIL() << error.Reason().toStdString();
    }
    ASSERT_EQ(book.sheets.size(), 1u);
    const ui::WorkbookSheet& sheet = book.sheets[0];
    ASSERT_EQ(sheet.RowCount(), rows + 300);
    for (size_t i = 0; i < texts.size(); ++i) {
      // The inverse of row / 2 above: text 3 is in row 7.
      const int row = int(i) * 2 + 1;
      EXPECT_EQ(sheet.Text(row, 1).size(), texts[i].text.size()) << texts[i].what;
      // Compared inside EXPECT_TRUE so that a mismatch does not print two texts of up to 32,767
      // characters; the sizes on the line before tell how much is missing.
      EXPECT_TRUE(sheet.Text(row, 1) == texts[i].text) << texts[i].what;
    }
    int wrong = 0;
    // Goes over the cells that hold short texts. ++wrong stands last in the condition, so it
    // counts each mismatch, while the first four are printed; the total is checked after the
    // loops.
    for (int r = 0; r < rows + 300; ++r)
      for (int c = 0; c < 3; ++c)
        if ((r % 2 == 0 || c != 1 || r / 2 >= int(texts.size())) && sheet.Text(r, c) != text(r, c) && ++wrong < 5)
          ADD_FAILURE() << r << "," << c << ": " << sheet.Text(r, c).left(40).toStdString();
    EXPECT_EQ(wrong, 0);
  }
}

TEST(XlsWriter, AFileThatCannotBeWrittenIsReportedByName) {
  QTemporaryDir dir;
  // The folder in this path is not created, so the file cannot be opened for writing.
  const QString path = QDir(dir.path()).filePath(QStringLiteral("无此目录/a.xls"));
  try {
    ui::WriteXlsWorkbook(path, ui::SheetRows{1, 1, [](int, std::vector<QString>& texts) { texts[0] = QStringLiteral("x"); }});
    // Reached when the writer returns without throwing, which would let a failed export pass as
    // done.
    ADD_FAILURE() << "no error";
  } catch (const ui::WorkbookError& error) {
    EXPECT_TRUE(error.Reason().contains(path)) << error.Reason().toStdString();
  }
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
