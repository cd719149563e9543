// .xls files that have hurt the reader (make_hostile_xls.py makes them; its header says what
// each holds): long texts of a small workbook read whole, and files whose strings declare more
// characters than they hold or than a cell holds, whose text unpacks past what a workbook may
// hold, whose workbook stream cannot be told for sure or opened, or that hold a cell outside its
// sheet or an error no spreadsheet has, are refused with a message that names the file; a file
// whose directory two readers may walk apart, or that keeps two workbook streams, reads as xlrd
// reads it. Each is read in a child process that ends by itself within
// ten seconds (more on a machine that reads an ordinary workbook slowly) and 300 MB (and, in the
// sanitizer build, without a read past any buffer).

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/ui/workbook.h"
#include "workbook_fixtures.h"

namespace {

// In row r, the characters U+4E00 + (r * 7 + i) % 2000 for i = 0, 1, 2 ...
QString Chinese(int row, int count) {
  QString text;
  for (int i = 0; i < count; ++i) text += QChar(char16_t(0x4E00 + (row * 7 + i) % 2000));
  return text;
}

QString Digits(int count) {
  QString text;
  for (int i = 0; i < count; ++i) text += QChar(u'0' + i % 10);
  return text;
}

// A cell of the first sheet (rows and columns from 0) and the text a clerk sees in it.
struct Probe {
  int row;
  int col;
  QString text;
};

// "read" when every probed cell shows its text, else what the first one that does not shows.
QString Compare(const ui::Workbook& book, const QList<Probe>& probes) {
  if (book.sheets.empty()) return QStringLiteral("no sheet");
  for (const Probe& p : probes) {
    const QString shown = book.sheets.front().Text(p.row, p.col);
    if (shown != p.text)
      return QStringLiteral("cell (%1, %2) shows %3 characters beginning \"%4\", not %5 beginning \"%6\"")
          .arg(p.row)
          .arg(p.col)
          .arg(shown.size())
          .arg(shown.left(8))
          .arg(p.text.size())
          .arg(p.text.left(8));
  }
  return QStringLiteral("read");
}

struct HostileXls {
  const char* what;
  QString name;
  QList<Probe> probes;  // for a file that reads
  QString expected;     // "read", or the refusal
};

class HostileXlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir;
    workbook_fixtures::MakeWithPython(QStringLiteral("make_hostile_xls.py"), folder_->path());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static QTemporaryDir* folder_;
};

QTemporaryDir* HostileXlsTest::folder_ = nullptr;

TEST_F(HostileXlsTest, EachIsReadWholeOrRefusedNamingTheFileInBoundedTimeAndMemory) {
  QList<Probe> chinese;
  for (int r = 0; r < 30; ++r) chinese.append({r, 0, Chinese(r, 32767)});
  const QString damaged = QStringLiteral("文件“%1”已损坏。");
  const QList<HostileXls> cases{
      {"16,500 characters in a cell of a small workbook", "long_16500.xls", {{0, 0, QString(16500, u'a')}}, "read"},
      {"22,000 characters in a cell of a small workbook", "long_22000.xls", {{0, 0, QString(22000, u'b')}}, "read"},
      {"32,767 characters, the most a cell holds", "long_32767.xls", {{0, 0, Digits(32767)}}, "read"},
      {"30 cells of 32,767 Chinese characters", "long_cjk_30.xls", chinese, "read"},
      {"one shared string of 32,767 Chinese characters shown by 60,000 cells", "fanout.xls", {},
       "文件“fanout.xls”的单元格文字超过 64 MB，不能读取。"},
      {"a BIFF5 text cell whose length is true", "label5.xls", {{0, 0, "abc"}}, "read"},
      {"a BIFF5 text cell declaring 60,000 characters with 3", "label5_60000.xls", {}, damaged.arg("label5_60000.xls")},
      {"a BIFF5 text cell declaring 65,535 characters with 3", "label5_65535.xls", {}, damaged.arg("label5_65535.xls")},
      {"a BIFF8 text cell whose length is true", "label8.xls", {{0, 0, "xyz"}}, "read"},
      {"a BIFF8 text cell declaring 65,535 two-byte characters with 1", "label8_65535.xls", {},
       damaged.arg("label8_65535.xls")},
      {"a BIFF5 rich text cell declaring 60,000 characters with 3", "rstring5_60000.xls", {},
       damaged.arg("rstring5_60000.xls")},
      {"a BIFF8 rich text cell declaring 65,535 characters with 3", "rstring8_65535.xls", {},
       damaged.arg("rstring8_65535.xls")},
      {"a formula's text result declaring 65,535 characters with 3", "string8_65535.xls", {},
       damaged.arg("string8_65535.xls")},
      {"a sheet name declaring 200 characters with 1", "sheetname8_200.xls", {}, damaged.arg("sheetname8_200.xls")},
      {"a number format declaring 65,535 characters with 2", "format8_65535.xls", {}, damaged.arg("format8_65535.xls")},
      {"a shared string declaring 65,535 characters with 103", "sst8_65535.xls", {}, damaged.arg("sst8_65535.xls")},
      {"shared strings counting 3 and holding 1", "sst8_fewer.xls", {}, damaged.arg("sst8_fewer.xls")},
      {"a shared string declaring 100 formatting runs with none", "sst8_runs.xls", {}, damaged.arg("sst8_runs.xls")},
      {"a sheet's dimensions of no bytes", "dimension8_0.xls", {}, damaged.arg("dimension8_0.xls")},
      {"a number cell without its number", "number8_short.xls", {}, damaged.arg("number8_short.xls")},
      {"a record of Excel 3 inside the sheet", "bof3.xls", {}, damaged.arg("bof3.xls")},
      {"a cell of 32,768 characters, one more than a cell holds", "long_32768.xls", {},
       "文件“long_32768.xls”中工作表“S”的单元格 A1 超过 32767 个字符，不能读取。"},
      {"2,048 cells showing a string of 32,767 characters, under 64 MB of text", "shown_2048.xls",
       {{0, 0, Digits(32767)}, {2047, 0, Digits(32767)}}, "read"},
      {"2,049 such cells, over 64 MB", "shown_2049.xls", {}, "文件“shown_2049.xls”的单元格文字超过 64 MB，不能读取。"},
      {"a second workbook stream outside the directory tree, with a lying text cell", "twin_label.xls",
       {{0, 0, "benign"}}, "read"},
      {"a second workbook stream outside the directory tree, with eight sheets of 65,536 by 256 cells",
       "twin_sheets.xls", {{0, 0, "benign"}}, "read"},
      {"the only workbook stream outside the directory tree, with a lying text cell", "orphan_label.xls", {},
       "文件“orphan_label.xls”不是电子表格。"},
      {"the only workbook stream outside the directory tree, with eight sheets of 65,536 by 256 cells",
       "orphan_sheets.xls", {}, "文件“orphan_sheets.xls”不是电子表格。"},
      {"a sheet without dimensions whose one cell stands at column 65,534, past the last a sheet holds",
       "boolerr_far.xls", {}, damaged.arg("boolerr_far.xls")},
      {"an error cell of a code no spreadsheet has", "boolerr_unknown.xls", {}, damaged.arg("boolerr_unknown.xls")},
      {"a formula whose result is an error of a code no spreadsheet has", "formula_unknown.xls", {},
       damaged.arg("formula_unknown.xls")},
      {"both streams of a file kept for Excel 95 too: the whole workbook is read, not the reduced copy",
       "book_and_workbook.xls", {{0, 0, "full"}}, "read"},
      {"a workbook stream whose size runs past the file", "workbook_huge.xls", {}, damaged.arg("workbook_huge.xls")},
      {"a record whose length runs past the end of the workbook stream", "record_past_end.xls", {},
       damaged.arg("record_past_end.xls")},
  };
  ui::SheetRows rows;
  rows.rows = 40000;
  rows.cols = 5;
  rows.columns.assign(5, ui::SheetColumn{ui::SheetColumn::Kind::Number});
  rows.headerRows = 0;
  rows.row = [](int row, std::vector<QString>& texts) {
    for (size_t c = 0; c < texts.size(); ++c) texts[c] = QString::number(row * 5 + int(c) + 1);
  };
  const QString reference = folder_->filePath(QStringLiteral("reference.xls"));
  ui::WriteXlsWorkbook(reference, rows);
  const int secondsAllowed = workbook_fixtures::SecondsAllowed(reference);
  for (const HostileXls& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = folder_->filePath(c.name);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_LT(QFileInfo(path).size(), 2 * 1024 * 1024) << "the file itself is small";
    workbook_fixtures::ExpectReadOrRefusedInBounds(
        path, [&](const ui::Workbook& book) { return Compare(book, c.probes); }, c.expected, secondsAllowed);
  }
}

}  // namespace
