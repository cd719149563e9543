// The stored-bill window's commands that lead out of the grid, offscreen on a first account set
// with stand-in printers: the grid report printed at once and previewed (its pages measured in
// the PDF), the page set-up row, the export read back by freexl and xlrd, the import of
// workbooks made by other programs, and the hand-over of the linked windows.
#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "dialogs/import_dialog.h"
#include "frame/frame_test_support.h"
#include "frame/mdi_frame.h"
#include "library/window_openers.h"
#include "platform/data/recordset.h"
#include "platform/print/printer.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/workbook.h"
#include "printing/frm_preview.h"
#include "printing/printing_fixture.h"
#include "records/stored_bill_window.h"
#include "records/summary_command.h"
#include "records/summary_dialog.h"
#include "records/summary_schemes.h"
#include "support/import_wizard.h"
#include "window_fixture.h"
#include "support/process_wait.h"

namespace records_test {
namespace {

using frame_test::OnNextModal;
using records::Frm票据打印_票据查询;
using printing_test::PdfWords;
using printing_test::Word;

constexpr double kTwipsPerMm = 1440 / 25.4;

// Runs a Python program with Debian's interpreter; its standard output.

QString Python(const QString& program, const QStringList& arguments) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), program} + arguments);
  if (!test_support::Finished(python, 60000)) {
    python.kill();
    ADD_FAILURE() << "python did not finish";
    return {};
  }
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  return QString::fromUtf8(python.readAllStandardOutput());
}

// Counts modal windows that come up while it lives, closing each (no preview may show).
class ModalWatch {
 public:
  ModalWatch() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        ++seen_;
        modal->close();
      }
    });
    timer_.start(5);
  }
  int Seen() const { return seen_; }

 private:
  QTimer timer_;
  int seen_ = 0;
};

class StoredBillOutputTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    QDir(dir_.path()).mkdir(QStringLiteral("jobs"));
    print::InstallStandInPrinters({QStringLiteral("激光机")}, dir_.filePath(QStringLiteral("jobs")));
    printing::FrmPreview::Instance().Reset();
  }
  void TearDown() override {
    printing::FrmPreview::Instance().Reset();
    print::InstallStandInPrinters({}, QString());
    library::Openers().storedBillCommand = nullptr;
    library::Openers().billRegistration = nullptr;
    WindowTest::TearDown();
  }
  // 金额, 收款人, 出票日期 shown at the given widths (pixels); 大写金额 hidden.
  void Layout(int amount = 90, int payee = 120, int date = 100, int words = 100) {
    const auto order = [&](const char* name, int position, int width, bool shown) {
      Db().Execute(QStringLiteral("UPDATE 模板明细表 SET 排序=%1, 列宽=%2, 显示=%3 WHERE 票据模板名称='银行支票' AND 控件名称='%4'")
                       .arg(position)
                       .arg(width)
                       .arg(shown ? -1 : 0)
                       .arg(QString::fromUtf8(name)));
    };
    order("金额", 1, amount, true);
    order("收款人", 2, payee, true);
    order("出票日期", 3, date, true);
    order("大写金额", 4, words, false);
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 行高=24 WHERE 票据模板名称='银行支票'"));
  }
  void AddCheques(int count) {
    Db().BeginTrans();
    for (int i = 1; i <= count; ++i)
      Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人,金额,出票日期,大写金额) VALUES ('客户%1',%2,#2026-%3-%4#,'壹')")
                       .arg(i, 4, 10, QLatin1Char('0'))
                       .arg(i * 10 + 0.5)
                       .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                       .arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
    Db().CommitTrans();
  }
  QString Folder() const { return dir_.path(); }
};

// Left edges of the report's columns in millimetres: the grid begins 1 mm inside the left margin.
std::vector<double> ColumnEdges(const std::vector<double>& widthsTwips, double left = 10) {
  std::vector<double> edges{left + 1};
  for (double w : widthsTwips) edges.push_back(edges.back() + w / kTwipsPerMm);
  return edges;
}

const Word* Find(const std::vector<Word>& words, const QString& text, int page) {
  return printing_test::FindWord(words, text, page);
}

TEST_F(StoredBillOutputTest, ThreeRowsPrintAtOnceAsTheGridShowsThemWithoutAPreview) {
  Layout();
  AddCheque(QStringLiteral("张三"), 1234.05, QStringLiteral("2026-03-01"));
  AddCheque(QStringLiteral("李四"), 300, QStringLiteral("2026-03-02"));
  AddCheque(QStringLiteral("王五"), 56.5, QStringLiteral("2026-03-03"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  ASSERT_EQ(window->GridRows(), 3);

  ui::ScriptedReplies replies;
  replies.PushPrint([](ui::PrintChoice& choice) { choice.printer = QStringLiteral("激光机"); });
  {
    ModalWatch watch;
    window->CommandBars_Execute(QStringLiteral("打印"));
    EXPECT_EQ(watch.Seen(), 0) << "printing at once shows no preview";
  }
  EXPECT_TRUE(replies.Failures().isEmpty()) << replies.Failures().join('\n').toStdString();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].kind, ui::DialogKind::Print);

  // What the preview was handed: the ID column left out, the hidden 大写金额 printed too.
  printing::FrmPreview& preview = printing::FrmPreview::Instance();
  EXPECT_EQ(preview.Caption(), QStringLiteral("打印预览 - 票据查询 - 银行支票"));
  EXPECT_EQ(preview.GridHeaderStr, QStringLiteral("票据查询 - 银行支票"));
  EXPECT_EQ(preview.RowCount, 3);
  EXPECT_EQ(preview.RowHeight, 360);
  EXPECT_EQ(preview.ColHeaderRows, 1);
  EXPECT_EQ(preview.PageCount, 1);
  QStringList headers;
  std::vector<double> widths;
  for (const auto& header : preview.ColHeaderItems()) {
    headers << header.Text;
    widths.push_back(header.ColWidth);
  }
  EXPECT_EQ(headers, (QStringList{"金额", "收款人", "出票日期", "大写金额"}));
  EXPECT_EQ(widths, (std::vector<double>{1350, 1800, 1500, 1500}));
  ASSERT_EQ(preview.CellItems().size(), 12u);
  const auto cell = [&](int row, int col) -> const printing::DrawCellItem& {
    for (const auto& item : preview.CellItems())
      if (item.CellRow == row && item.CellCol == col) return item;
    static printing::DrawCellItem none;
    ADD_FAILURE() << "no cell " << row << "," << col;
    return none;
  };
  EXPECT_EQ(cell(0, 0).Text, QStringLiteral("1,234.05")) << "the grid's number format";
  EXPECT_EQ(cell(1, 0).Text, QStringLiteral("300.00"));
  EXPECT_EQ(cell(2, 2).Text, QStringLiteral("2026-03-03")) << "the grid's date";
  EXPECT_EQ(cell(0, 0).AlignHorizontal, 1) << "numbers right";
  EXPECT_EQ(cell(0, 1).AlignHorizontal, 0);
  EXPECT_EQ(cell(0, 2).AlignHorizontal, 2) << "dates centred";

  // The printed page: every cell inside its column, numbers to the right, dates centred.
  const QStringList jobs = print::StandInFiles();
  ASSERT_EQ(jobs.size(), 1);
  const std::vector<Word> words = PdfWords(jobs[0]);
  const std::vector<double> edges = ColumnEdges(widths);
  EXPECT_NE(Find(words, QStringLiteral("票据查询"), 0), nullptr) << "the title";
  const std::pair<const char*, int> cells[] = {{"金额", 0},       {"1,234.05", 0}, {"300.00", 0},     {"56.50", 0},
                                               {"收款人", 1},     {"张三", 1},     {"王五", 1},       {"出票日期", 2},
                                               {"2026-03-01", 2},   {"大写金额", 3}};
  for (const auto& [text, column] : cells) {
    const Word* word = Find(words, QString::fromUtf8(text), 0);
    ASSERT_NE(word, nullptr) << text;
    EXPECT_GT(word->xMin, edges[size_t(column)]) << text;
    EXPECT_LT(word->xMax, edges[size_t(column) + 1]) << text;
  }
  const Word* amount = Find(words, QStringLiteral("56.50"), 0);
  EXPECT_GT(amount->xMax, edges[1] - 1.5) << "right-aligned, half a millimetre in";
  const Word* date = Find(words, QStringLiteral("2026-03-01"), 0);
  EXPECT_NEAR((date->xMin + date->xMax) / 2, (edges[2] + edges[3]) / 2, 0.8) << "centred";
}

// A cheque with a 表格 of line items: 打印 of the list puts each line of the 表格 on a line of the
// page, the values of a line side by side, as bill entry prints them.
TEST_F(StoredBillOutputTest, ATableColumnPrintsEachLineItemOnALineOfItsOwn) {
  Layout();
  Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称,控件名称,M控件类型,MT1,MT2,排序,列宽,显示) "
                              "VALUES ('银行支票','明细','表格','3','3',5,300,-1)"));
  Db().Execute(QStringLiteral("ALTER TABLE [票据查询_银行支票] ADD COLUMN 明细 MEMO"));
  const long id = AddCheque(QStringLiteral("张三"), 60, QStringLiteral("2026-03-01"));
  Db().Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 明细='1;1:Widget|1;2:3|1;3:37.50|2;1:Gadget|2;2:2|2;3:14.50|"
                              "3;1:Bolt|3;2:10|3;3:8.00' WHERE ID=%1").arg(id));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  ui::ScriptedReplies replies;
  replies.PushPrint([](ui::PrintChoice& choice) { choice.printer = QStringLiteral("激光机"); });
  window->CommandBars_Execute(QStringLiteral("打印"));
  EXPECT_TRUE(replies.Failures().isEmpty()) << replies.Failures().join('\n').toStdString();
  std::vector<double> widths;
  int itemsColumn = -1;
  for (const auto& header : printing::FrmPreview::Instance().ColHeaderItems()) {
    if (header.Text == QStringLiteral("明细")) itemsColumn = int(widths.size());
    widths.push_back(header.ColWidth);
  }
  ASSERT_GE(itemsColumn, 0);
  const std::vector<double> edges = ColumnEdges(widths);
  const QStringList jobs = print::StandInFiles();
  ASSERT_EQ(jobs.size(), 1);
  // The page's words as lines: a word joins the line whose middle lies within 1 mm of its own.
  std::vector<std::pair<double, std::vector<const Word*>>> lines;
  const std::vector<Word> words = PdfWords(jobs[0]);
  for (const Word& word : words) {
    const double middle = (word.yMin + word.yMax) / 2;
    auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return std::abs(l.first - middle) < 1; });
    if (line == lines.end()) lines.push_back({middle, {&word}});
    else line->second.push_back(&word);
  }
  std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList printed;
  for (auto& [middle, line] : lines) {
    std::sort(line.begin(), line.end(), [](const Word* a, const Word* b) { return a->xMin < b->xMin; });
    QStringList texts;
    for (const Word* word : line)
      if (word->xMin > edges[size_t(itemsColumn)] && word->xMax < edges[size_t(itemsColumn) + 1]) texts << word->text;
    if (!texts.isEmpty()) printed << texts.join(QLatin1Char(' '));
  }
  EXPECT_EQ(printed.join(QLatin1Char('|')), QStringLiteral("明细|Widget 3 37.50|Gadget 2 14.50|Bolt 10 8.00"));
}

// A grocery's day of receipts, each with 4 to 8 lines in its 表格, printed from the list with a
// narrow 明细 column: every word prints at the list's own size (at least 2.5 mm high), every figure
// whole on one line ("13.80", never "13." over "80"), each row as tall as its lines, the next
// row starting under the last line of the one before; a figure wider than its column widens it.
TEST_F(StoredBillOutputTest, ManyLineItemsPrintReadableWithEveryFigureWholeAndRowsAsTallAsTheirLines) {
  Layout();
  Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称,控件名称,M控件类型,MT1,MT2,排序,列宽,显示) "
                              "VALUES ('银行支票','明细','表格','8','3',5,40,-1)"));
  Db().Execute(QStringLiteral("ALTER TABLE [票据查询_银行支票] ADD COLUMN 明细 MEMO"));
  // Line items as a grocery sells them: goods, a count, a price to the fen or to the tenth of a fen.
  const QStringList goods{QStringLiteral("酱油"), QStringLiteral("大米"), QStringLiteral("食用油"), QStringLiteral("鸡蛋"),
                          QStringLiteral("面粉"), QStringLiteral("白糖"), QStringLiteral("食盐"), QStringLiteral("香醋")};
  const QStringList prices{QStringLiteral("13.80"), QStringLiteral("10.500"), QStringLiteral("65.00"), QStringLiteral("1288.60"),
                           QStringLiteral("4.25"), QStringLiteral("0.875"), QStringLiteral("27.30"), QStringLiteral("9.90")};
  QStringList figures;  // every figure the page must show whole
  const int lineCounts[] = {4, 8, 6, 5, 7};
  for (int receipt = 0; receipt < 5; ++receipt) {
    const long id = AddCheque(QStringLiteral("客户%1").arg(receipt + 1), 100 + receipt, QStringLiteral("2026-03-0%1").arg(receipt + 1));
    QStringList items;
    for (int line = 1; line <= lineCounts[receipt]; ++line) {
      const int k = (receipt + line) % 8;
      const QString count = QString::number(10 * receipt + line + 100);
      items << QStringLiteral("%1;1:%2|%1;2:%3|%1;3:%4").arg(line).arg(goods[k], count, prices[k]);
      figures << count << prices[k];
    }
    Db().Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 明细='%1' WHERE ID=%2").arg(items.join(QLatin1Char('|'))).arg(id));
  }
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  ui::ScriptedReplies replies;
  replies.PushPrint([](ui::PrintChoice& choice) { choice.printer = QStringLiteral("激光机"); });
  window->CommandBars_Execute(QStringLiteral("打印"));
  EXPECT_TRUE(replies.Failures().isEmpty()) << replies.Failures().join('\n').toStdString();
  const QStringList jobs = print::StandInFiles();
  ASSERT_EQ(jobs.size(), 1);
  const std::vector<Word> words = PdfWords(jobs[0]);
  ASSERT_FALSE(words.empty());
  for (const Word& word : words)
    EXPECT_GE(word.yMax - word.yMin, 2.5) << word.text.toStdString() << " is " << word.yMax - word.yMin << " mm high";
  // Every figure is a word of its own on the page, and no word is a piece of a figure.
  QMap<QString, int> printed;
  for (const Word& word : words) ++printed[word.text];
  QMap<QString, int> expected;
  for (const QString& figure : figures) ++expected[figure];
  for (auto figure = expected.cbegin(); figure != expected.cend(); ++figure)
    EXPECT_EQ(printed.value(figure.key()), figure.value()) << figure.key().toStdString() << " is not printed whole";
  static const QRegularExpression pieceOfFigure(QStringLiteral("^\\d*\\.\\d*$|^\\d+$"));
  for (const Word& word : words)
    if (pieceOfFigure.match(word.text).hasMatch() && !figures.contains(word.text) && word.text.size() < 4 && word.yMin > 25)
      ADD_FAILURE() << "a piece of a figure: " << word.text.toStdString();
  // Rows follow one another: each receipt's payee lies below the last item of the receipt before.
  for (int receipt = 1; receipt < 5; ++receipt) {
    const Word* payee = Find(words, QStringLiteral("客户%1").arg(receipt + 1), 0);
    const Word* lastCount = Find(words, QString::number(10 * (receipt - 1) + lineCounts[receipt - 1] + 100), 0);
    ASSERT_NE(payee, nullptr);
    ASSERT_NE(lastCount, nullptr);
    EXPECT_GT(payee->yMin, lastCount->yMax) << "row " << receipt + 1 << " overlaps the one before";
  }
}

TEST_F(StoredBillOutputTest, TwoThousandRowsPageByRowsAndColumnStripsWithTheHeaderOnEveryPage) {
  // 90 + 400 + 100 + 300 pixels: 金额 to 出票日期 fill 8,850 of the 10,658 twips an A4 page
  // holds between its margins, so 大写金额 goes to a second strip. Rows of 360 twips (6 mm):
  // (297 - 20 - 40) div 6 - 1 = 38 rows a page; 2,000 rows need 53 row pages, 106 pages in all.
  Layout(90, 400, 100, 300);
  AddCheques(2000);
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  ASSERT_EQ(window->GridRows(), 2000);
  printing::FrmPreview& preview = printing::FrmPreview::Instance();
  OnNextModal<QDialog>([](QDialog& shown) { shown.reject(); });
  window->CommandBars_Execute(QStringLiteral("预览"));
  EXPECT_EQ(preview.PageCount, 106);
  const QString pdf = QDir(Folder()).filePath(QStringLiteral("report.pdf"));
  preview.RenderToPdf(pdf);
  const std::vector<Word> words = PdfWords(pdf);
  ASSERT_EQ(printing_test::PdfPageCount(pdf), 106);
  for (int page = 0; page < 106; ++page) {
    const bool firstStrip = page % 2 == 0;
    EXPECT_NE(Find(words, firstStrip ? QStringLiteral("收款人") : QStringLiteral("大写金额"), page), nullptr) << page;
    EXPECT_EQ(Find(words, QStringLiteral("大写金额"), page) != nullptr, !firstStrip) << page;
    EXPECT_NE(Find(words, QStringLiteral("第%1页").arg(page + 1), page), nullptr) << page;
  }
  // A sample page: the second row page's first strip holds rows 39 to 76, each cell in its column.
  const std::vector<double> edges = ColumnEdges({1350, 6000, 1500});
  int payees = 0;
  for (const Word& word : words)
    if (word.page == 2 && word.text.startsWith(QStringLiteral("客户"))) ++payees;
  EXPECT_EQ(payees, 38);
  for (int i = 39; i <= 76; ++i) {
    const std::pair<QString, int> texts[] = {{QStringLiteral("%1").arg(i * 10 + 0.5, 0, 'f', 2), 0},
                                             {QStringLiteral("客户%1").arg(i, 4, 10, QLatin1Char('0')), 1},
                                             {QStringLiteral("2026-%1-%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0')), 2}};
    for (const auto& [text, column] : texts) {
      const Word* word = Find(words, text, 2);
      ASSERT_NE(word, nullptr) << text.toStdString();
      EXPECT_GT(word->xMin, edges[size_t(column)]) << text.toStdString();
      EXPECT_LT(word->xMax, edges[size_t(column) + 1]) << text.toStdString();
    }
  }
  // The last page: the second strip of the 53rd row page, rows 1,977 to 2,000.
  EXPECT_NE(Find(words, QStringLiteral("壹"), 105), nullptr);
}

TEST_F(StoredBillOutputTest, AnEmptyGridSaysSoAndLeavesThePreviewAlone) {
  Layout();
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  ASSERT_EQ(window->GridRows(), 0);
  printing::FrmPreview::Instance().SetCaption(QStringLiteral("打印预览 - 别的窗口"));
  for (const char* command : {"打印", "预览"}) {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    window->CommandBars_Execute(QString::fromUtf8(command));
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("没发现可打印的内容！"));
    EXPECT_EQ(replies.Requests()[0].icon, ui::vbInformation);
  }
  EXPECT_EQ(printing::FrmPreview::Instance().Caption(), QStringLiteral("打印预览 - 别的窗口"));
  EXPECT_TRUE(print::StandInFiles().isEmpty());
}

TEST_F(StoredBillOutputTest, PageSetUpStoresTheWindowsRowAndTheReportUsesIt) {
  Layout();
  AddCheque(QStringLiteral("张三"), 1, QStringLiteral("2026-01-01"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  const QString key = QStringLiteral("所属窗体='票据查询 - 银行支票'");
  {
    // A first use cancelled: the row keeps its key alone.
    ui::ScriptedReplies replies;
    replies.PushCancel();
    window->CommandBars_Execute(QStringLiteral("页面"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 页面设置 WHERE ") + key), QStringLiteral("1"));
    // The table's defaults read as the set-up the dialog offers; nothing of a printer was stored.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 页面设置 WHERE 打印机='' AND 页宽 IS NULL AND ") + key), QStringLiteral("1"));
  }
  {
    // The dialog opens on A4 portrait with 10 mm margins; the choices are stored.
    ui::ScriptedReplies replies;
    replies.PushPageSetup([](ui::PrintChoice& choice) {
      EXPECT_EQ(choice.paperSize, 9);
      EXPECT_EQ(choice.orientation, 1);
      // The dialog's margins are in hundredths of a millimetre.
      EXPECT_EQ(std::vector<int>({choice.left, choice.top, choice.right, choice.bottom}), std::vector<int>({1000, 1000, 1000, 1000}));
      choice.orientation = 2;
      choice.left = 2500;
      choice.top = 1500;
    });
    window->CommandBars_Execute(QStringLiteral("页面"));
    EXPECT_TRUE(replies.Failures().isEmpty()) << replies.Failures().join('\n').toStdString();
  }
  // 横向 is a Yes/No column: the 1 written reads back as True (-1).
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 纸张 & '|' & 横向 & '|' & 左 & '|' & 上 & '|' & 右 & '|' & 下 & '|' & 打印机 FROM 页面设置 WHERE ") + key),
            QStringLiteral("9|-1|25|15|10|10|激光机"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 页宽 FROM 页面设置 WHERE ") + key), QStringLiteral("16838")) << "A4 across";

  // A stored 横向 of -1 (True) opens landscape, as 1 does; portrait chosen is stored as 0.
  {
    ui::ScriptedReplies replies;
    replies.PushPageSetup([](ui::PrintChoice& choice) {
      EXPECT_EQ(choice.orientation, 2);
      EXPECT_EQ(choice.left, 2500);
      choice.orientation = 1;
    });
    window->CommandBars_Execute(QStringLiteral("页面"));
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT CInt(横向) FROM 页面设置 WHERE ") + key), QStringLiteral("0"));
  Db().Execute(QStringLiteral("UPDATE 页面设置 SET 横向=-1 WHERE ") + key);

  // The report is laid out on that page: landscape A4 less 25 and 10 mm.
  OnNextModal<QDialog>([](QDialog& shown) { shown.reject(); });
  window->CommandBars_Execute(QStringLiteral("预览"));
  printing::FrmPreview& preview = printing::FrmPreview::Instance();
  EXPECT_EQ(preview.PageWidth, 297);
  EXPECT_EQ(preview.LeftMargin, 25);
  EXPECT_EQ(preview.TopMargin, 15);
}

// ---- export ----

TEST_F(StoredBillOutputTest, ExportWritesTheShownColumnsReadBackByFreexlAndXlrd) {
  Layout();
  AddCheque(QStringLiteral("张三"), 1234.05, QStringLiteral("2026-03-01"));
  AddCheque(QStringLiteral("李四"), 300, QStringLiteral("2026-03-02"));
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人) VALUES ('王五')"));  // no amount, no date
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  const QString xls = QDir(Folder()).filePath(QStringLiteral("支票.xls"));
  ui::ScriptedReplies replies;
  replies.PushFile(xls);
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("导出"));
  ASSERT_EQ(replies.Requests().size(), 2);
  EXPECT_EQ(replies.Requests()[0].kind, ui::DialogKind::SaveFile);
  EXPECT_EQ(replies.Requests()[0].title, QStringLiteral("保存"));
  EXPECT_EQ(replies.Requests()[0].fileName, QStringLiteral("票据查询 - 银行支票"));
  EXPECT_EQ(replies.Requests()[1].prompt, QStringLiteral("导出\"%1\"成功！").arg(QDir::toNativeSeparators(xls)));

  // Amounts come back as numbers, dates as dates.
  const QList<QStringList> expected{{"金额", "收款人", "出票日期"},
                                    {"1234.05", "张三", "2026-03-01"},
                                    {"300", "李四", "2026-03-02"},
                                    {"", "王五", ""}};
  const ui::Workbook book = ui::ReadWorkbook(xls);
  ASSERT_EQ(book.sheets.size(), 1u);
  const ui::WorkbookSheet& sheet = book.sheets[0];
  EXPECT_EQ(sheet.RowCount(), 4);
  EXPECT_EQ(sheet.ColCount(), 3) << "the hidden ID and 大写金额 are left out";
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(sheet.Text(r, c), expected[r][c]) << r << "," << c;
  // xlrd, another reader: the same cells and the widths 1350, 1800 and 1500 twips \ 126.
  const QString read = Python(QStringLiteral("import sys, json, xlrd\n"
                                             "b = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
                                             "s = b.sheet_by_index(0)\n"
                                             "cells = [[s.cell_value(r, c) for c in range(s.ncols)] for r in range(s.nrows)]\n"
                                             "widths = [s.colinfo_map[c].width // 256 for c in range(s.ncols)]\n"
                                             "sys.stdout.write(json.dumps([b.nsheets, cells, widths], ensure_ascii=False))"),
                              {xls});
  // xlrd gives a date as its serial: 2026-03-01 is day 46082.
  EXPECT_EQ(read, QStringLiteral("[1, [[\"金额\", \"收款人\", \"出票日期\"], [1234.05, \"张三\", 46082.0], "
                                 "[300.0, \"李四\", 46083.0], [\"\", \"王五\", \"\"]], [10, 14, 11]]"));
}

// The list shows a 表格 column as the grid symbol; the workbook gets the line items each bill stores
// there (the packed cells), never an empty cell.
TEST_F(StoredBillOutputTest, ExportWritesTheLineItemsOfAGridColumn) {
  Layout();
  Db().Execute(QStringLiteral("UPDATE 模板明细表 SET M控件类型='表格' WHERE 票据模板名称='银行支票' AND 控件名称='收款人'"));
  const QString items = QStringLiteral("1;1:Widget|1;2:3|1;3:37.50|2;1:Gadget|2;2:2|2;3:14.50");
  AddCheque(items, 52, QStringLiteral("2026-03-01"));
  AddCheque(QString(), 0, QStringLiteral("2026-03-02"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  const QJsonObject found = ExportedAndReadBack(window, QStringLiteral("明细.xls"));
  ASSERT_FALSE(found.isEmpty());
  const QJsonArray cells = found[QStringLiteral("xlrd")].toArray();
  ASSERT_EQ(cells.size(), 3);
  const auto cell = [&](int row) { return cells[row].toArray()[1].toArray(); };  // 收款人, now the 表格
  EXPECT_EQ(cell(0)[1].toString(), QStringLiteral("收款人"));
  EXPECT_EQ(cell(1)[0].toString(), QStringLiteral("text"));
  EXPECT_EQ(cell(1)[1].toString(), items) << "the line items as stored";
  EXPECT_EQ(cell(2)[0].toString(), QStringLiteral("empty")) << "a bill without line items";
}

// Stored bills go out as a spreadsheet adds them up: 10,000 cheques of awkward amounts, payees that
// are bill numbers of fifteen digits and the amount in capitals, read by xlrd and by gnumeric.
TEST_F(StoredBillOutputTest, ExportedAmountsAreNumbersWhoseSumIsTheStoredSum) {
  Layout(90, 120, 100, 100);
  Db().Execute(QStringLiteral("UPDATE 模板明细表 SET 显示=-1 WHERE 票据模板名称='银行支票' AND 控件名称='大写金额'"));
  constexpr int kRows = 10000;
  Db().BeginTrans();
  qint64 cents = 0;  // the sum a clerk adds up, in cents
  for (int i = 1; i <= kRows; ++i) {
    // Cents of every kind, large amounts among small ones.
    const qint64 amount = i % 97 == 0 ? 1234567891LL + i : qint64(i) * 12345 % 10000019 + i % 100;
    cents += amount;
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人,金额,出票日期,大写金额) VALUES ('%1',%2,#2026-%3-%4#,'%5')")
                     .arg(QStringLiteral("1234567890%1").arg(i % 100000, 5, 10, QLatin1Char('0')))
                     .arg(QStringLiteral("%1.%2").arg(amount / 100).arg(amount % 100, 2, 10, QLatin1Char('0')))
                     .arg(i % 12 + 1)
                     .arg(i % 28 + 1)
                     .arg(i % 2 ? QStringLiteral("壹仟贰佰捌拾元伍角") : QString::number(i)));
  }
  Db().CommitTrans();
  const QString sqlSum = Scalar(QStringLiteral("SELECT Format(Sum(金额),'0.00') FROM [票据查询_银行支票]"));
  ASSERT_EQ(sqlSum, QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0')));

  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  const QJsonObject found = ExportedAndReadBack(window, QStringLiteral("万张支票.xls"));
  ASSERT_FALSE(found.isEmpty());
  const QJsonArray cells = found[QStringLiteral("xlrd")].toArray();
  const QJsonArray shown = found[QStringLiteral("shown")].toArray();
  ASSERT_EQ(cells.size(), kRows + 1);
  const QJsonArray header = shown[0].toArray();
  ASSERT_EQ(header.size(), 4);
  EXPECT_EQ(header[0].toString(), QStringLiteral("金额"));
  EXPECT_EQ(header[3].toString(), QStringLiteral("大写金额"));
  QMap<QString, int> kinds[4];
  for (int r = 1; r <= kRows; ++r)
    for (int c = 0; c < 4; ++c) ++kinds[c][cells[r].toArray()[c].toArray()[0].toString()];
  EXPECT_EQ(kinds[0].value(QStringLiteral("number")), kRows) << "every amount a number";
  EXPECT_EQ(kinds[1].value(QStringLiteral("text")), kRows) << "every bill number a text";
  EXPECT_EQ(kinds[2].value(QStringLiteral("date")), kRows) << "every date a date";
  EXPECT_EQ(kinds[3].value(QStringLiteral("text")), kRows) << "every amount in capitals a text";
  // SUM over 金额 as both programs add it up equals the stored sum.
  EXPECT_EQ(found[QStringLiteral("sums")].toObject()[QStringLiteral("xlrd")].toArray()[0].toString(), sqlSum);
  EXPECT_EQ(found[QStringLiteral("sums")].toObject()[QStringLiteral("raw")].toArray()[0].toString(), sqlSum);
  // How gnumeric shows the first row: the grid's number format, the date, the texts as they are.
  const QJsonArray first = shown[1].toArray();
  EXPECT_EQ(first[0].toString(), QStringLiteral("123.46"));
  EXPECT_EQ(first[1].toString(), QStringLiteral("123456789000001"));
  EXPECT_EQ(first[2].toString(), QStringLiteral("2026-02-02"));
  EXPECT_EQ(first[3].toString(), QStringLiteral("壹仟贰佰捌拾元伍角"));
  EXPECT_EQ(shown[2].toArray()[3].toString(), QStringLiteral("2.00")) << "the capitals column as the grid shows it";
  EXPECT_EQ(shown[97].toArray()[0].toString(), QStringLiteral("12,345,679.88"));
}

// A cheque's 金额 typed in a 数字 text box without a format is still the amount its words read:
// the grid shows and the export writes each amount to the fen (1280.50, 300.00), as an accountant
// lists amounts, and the column adds up to the stored sum. (A 数字 box that is no amount shows as it
// stands: number_patterns_test.)
TEST_F(StoredBillOutputTest, AnAmountInANumberBoxWithoutAFormatShowsAndExportsToTheFen) {
  Layout();
  Db().Execute(QStringLiteral("UPDATE 模板明细表 SET M控件类型='编辑框', MT1='11', MT2=NULL "
                              "WHERE 票据模板名称='银行支票' AND 控件名称='金额'"));
  AddCheque(QStringLiteral("甲"), 1280.5, QStringLiteral("2026-03-01"));
  AddCheque(QStringLiteral("乙"), 987.65, QStringLiteral("2026-03-02"));
  AddCheque(QStringLiteral("丙"), 15000.08, QStringLiteral("2026-03-03"));
  AddCheque(QStringLiteral("丁"), 300, QStringLiteral("2026-03-04"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  const QStringList amounts{"1280.50", "987.65", "15000.08", "300.00"};
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("金额")), amounts);

  const QJsonObject found = ExportedAndReadBack(window, QStringLiteral("收据.xls"));
  ASSERT_FALSE(found.isEmpty());
  const QJsonArray cells = found[QStringLiteral("xlrd")].toArray();
  const QJsonArray shown = found[QStringLiteral("shown")].toArray();
  ASSERT_EQ(cells.size(), 5);
  ASSERT_EQ(shown[0].toArray()[0].toString(), QStringLiteral("金额"));
  for (int r = 1; r <= 4; ++r) {
    const QJsonArray amount = cells[r].toArray()[0].toArray();
    EXPECT_EQ(amount[0].toString(), QStringLiteral("number")) << r;
    EXPECT_EQ(amount[2].toString(), QStringLiteral("0.00")) << "row " << r << ": to the fen";
    EXPECT_EQ(shown[r].toArray()[0].toString(), amounts[r - 1]) << "as gnumeric shows row " << r;
  }
  EXPECT_EQ(found[QStringLiteral("sums")].toObject()[QStringLiteral("xlrd")].toArray()[0].toString(),
            QStringLiteral("17568.23"));
}

TEST_F(StoredBillOutputTest, AnEmptyGridExportsItsHeaderAndAFileThatCannotBeWrittenIsReported) {
  Layout();
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  const QString xls = QDir(Folder()).filePath(QStringLiteral("空.xls"));
  {
    ui::ScriptedReplies replies;
    replies.PushFile(xls);
    replies.Push(ui::vbOK);
    window->CommandBars_Execute(QStringLiteral("导出"));
  }
  const ui::Workbook book = ui::ReadWorkbook(xls);
  ASSERT_EQ(book.sheets.size(), 1u);
  EXPECT_EQ(book.sheets[0].RowCount(), 1);
  EXPECT_EQ(book.sheets[0].Text(0, 2), QStringLiteral("出票日期"));

  // A folder that does not exist: the message names the file and the reason, nothing is written.
  const QString nowhere = QDir(Folder()).filePath(QStringLiteral("没有的文件夹/支票.xls"));
  ui::ScriptedReplies replies;
  replies.PushFile(nowhere);
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("导出"));
  ASSERT_EQ(replies.Requests().size(), 2);
  const QString message = replies.Requests()[1].prompt;
  EXPECT_TRUE(message.startsWith(QStringLiteral("导出\"%1\"失败！").arg(QDir::toNativeSeparators(nowhere)))) << message.toStdString();
  EXPECT_GT(message.size(), QStringLiteral("导出\"%1\"失败！").arg(QDir::toNativeSeparators(nowhere)).size() + 2) << "and why";
  EXPECT_EQ(replies.Requests()[1].icon, ui::vbExclamation);
  EXPECT_FALSE(QFile::exists(nowhere));
}

// ---- import ----

class StoredBillImportTest : public StoredBillOutputTest,
                             public ::testing::WithParamInterface<const char*> {};

// Written by xlwt (.xls) and openpyxl (.xlsx), neither of them ours.
QString MakeBook(const QString& path) {
  Python(QStringLiteral("import sys, datetime\n"
                        "rows = [['收款人', '金额', '出票日期', '备注'], ['甲公司', 1200.5, '2026-04-01', 'x'],\n"
                        "        ['乙公司', 80, '2026-04-02', ''], ['丙公司', None, None, 'y']]\n"
                        "path = sys.argv[1]\n"
                        "if path.endswith('.xls'):\n"
                        "    import xlwt\n"
                        "    book = xlwt.Workbook(); sheet = book.add_sheet('付款')\n"
                        "    for r, row in enumerate(rows):\n"
                        "        for c, v in enumerate(row):\n"
                        "            if v is not None: sheet.write(r, c, v)\n"
                        "    book.save(path)\n"
                        "else:\n"
                        "    import openpyxl\n"
                        "    book = openpyxl.Workbook(); sheet = book.active; sheet.title = '付款'\n"
                        "    for row in rows: sheet.append(row)\n"
                        "    book.save(path)\n"),
         {path});
  return path;
}

TEST_P(StoredBillImportTest, RowsOfAWorkbookAreAddedAndSavedWithTheNextSave) {
  Layout();
  AddCheque(QStringLiteral("原有"), 1, QStringLiteral("2026-01-01"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  const QString book = MakeBook(QDir(Folder()).filePath(QString::fromUtf8(GetParam())));

  ui::ScriptedReplies replies;
  OnNextModal<dialogs::Frm公共_导入>([&](dialogs::Frm公共_导入& wizard) {
    EXPECT_EQ(wizard.ActForm(), QStringLiteral("票据查询"));
    EXPECT_EQ(test_support::ImportTargets(wizard), (QStringList{"金额", "收款人", "出票日期"})) << "the shown columns";
    test_support::ImportMatchedByName(wizard, book);
    EXPECT_TRUE(wizard.ResultDlg);
    wizard.close();
  });
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("导入"));
  ASSERT_FALSE(replies.Requests().isEmpty());
  EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("导入数据成功！"));
  EXPECT_TRUE(window->DataEdited());
  EXPECT_EQ(window->GridRows(), 4);
  EXPECT_EQ(window->fpSpread1()->DataSource(), window->Records()) << "the grid is bound again";
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("收款人")), (QStringList{"原有", "甲公司", "乙公司", "丙公司"}));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票]")), QStringLiteral("1")) << "nothing saved yet";

  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("保存"));
  EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("保存成功！"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票]")), QStringLiteral("4"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 收款人 & '|' & 金额 & '|' & Format(出票日期,'yyyy-mm-dd') FROM [票据查询_银行支票] WHERE 收款人='甲公司'")),
            QStringLiteral("甲公司|1200.5|2026-04-01"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 金额 FROM [票据查询_银行支票] WHERE 收款人='乙公司'")), QStringLiteral("80"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票] WHERE 收款人='丙公司' AND 金额 IS NULL AND 出票日期 IS NULL")),
            QStringLiteral("1"));
  EXPECT_TRUE(replies.Failures().isEmpty()) << replies.Failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, StoredBillImportTest, ::testing::Values("xlwt.xls", "openpyxl.xlsx"));

TEST_F(StoredBillOutputTest, ACancelledOrFailedImportLeavesTheRecordsAndTheEditMarkAsTheyWere) {
  Layout();
  AddCheque(QStringLiteral("原有"), 1, QStringLiteral("2026-01-01"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  // An edit waits to be saved: neither import may drop it or its mark.
  TypeInto(window, Column(window, QStringLiteral("收款人")), 1, QStringLiteral("改过"));
  ASSERT_TRUE(window->DataEdited());
  const auto before = window->Records();

  OnNextModal<dialogs::Frm公共_导入>([](dialogs::Frm公共_导入& wizard) { wizard.close(); });
  window->CommandBars_Execute(QStringLiteral("导入"));
  EXPECT_TRUE(window->DataEdited());
  EXPECT_EQ(window->Records(), before);
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("收款人")), QStringList{"改过"});
  EXPECT_EQ(window->fpSpread1()->DataSource(), before);

  // Every row refused (amounts that are no numbers): nothing is added, no success is claimed.
  ui::WorkbookSheet sheet;
  const QStringList header{"收款人", "金额"};
  for (int c = 0; c < 2; ++c) sheet.SetText(0, c, header[c]);
  sheet.SetText(1, 0, QStringLiteral("坏行"));
  sheet.SetText(1, 1, QStringLiteral("一百"));
  const QString bad = QDir(Folder()).filePath(QStringLiteral("坏.xlsx"));
  ui::WriteWorkbook(bad, ui::Workbook{{sheet}});
  ui::ScriptedReplies replies;
  OnNextModal<dialogs::Frm公共_导入>([&](dialogs::Frm公共_导入& wizard) {
    test_support::ImportMatchedByName(wizard, bad);
    EXPECT_FALSE(wizard.ResultDlg);
    wizard.close();
  });
  window->CommandBars_Execute(QStringLiteral("导入"));
  EXPECT_TRUE(replies.Requests().isEmpty()) << "no message of success";
  EXPECT_EQ(window->GridRows(), 1);
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("收款人")), QStringList{"改过"});
  EXPECT_TRUE(window->DataEdited());
}

// 覆盖导入 in 票据查询 deletes the stored bills: without 票据查询_删除 it is refused with the rights
// warning before anything changes; with it, the question says how many bills it deletes, and 否
// keeps them. Nothing is deleted on the save after a refusal or 否.
TEST_F(StoredBillOutputTest, OverwriteImportNeedsTheDeleteRightAndAsksFirst) {
  struct Case {
    const char* what;
    bool mayDelete;
    int answer;         // to the question (when the right is held)
    QString lastBox;    // inside the wizard
    QStringList payees;  // stored after 保存
  };
  const QStringList kept{"原有一", "原有二"};
  const Case cases[] = {
      {"without the delete right", false, 0, QStringLiteral("用户\"系统管理员\"没有\"票据查询_删除\"权限！"), kept},
      {"with it, 否", true, ui::vbNo, QStringLiteral("覆盖导入将删除现有的2行数据，是否继续？"), kept},
      {"with it, 是", true, ui::vbYes, QStringLiteral("覆盖导入将删除现有的2行数据，是否继续？"), {"甲公司", "乙公司", "丙公司"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout();
    Db().Execute(QStringLiteral("DELETE FROM [票据查询_银行支票]"));
    AddCheque(QStringLiteral("原有一"), 1, QStringLiteral("2026-01-01"));
    AddCheque(QStringLiteral("原有二"), 2, QStringLiteral("2026-01-02"));
    Db().Execute(QStringLiteral("UPDATE 系统登录表 SET 票据查询_删除=%1 WHERE 用户名称='系统管理员'")
                     .arg(c.mayDelete ? QStringLiteral("True") : QStringLiteral("False")));
    Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
    const QString book = MakeBook(QDir(Folder()).filePath(QStringLiteral("覆盖.xlsx")));
    ui::ScriptedReplies replies;
    QString lastBox;
    OnNextModal<dialogs::Frm公共_导入>([&](dialogs::Frm公共_导入& wizard) {
      test_support::MatchByName(wizard, book);
      wizard.RadioButton1[0]->click();  // 覆盖导入
      replies.Push(c.mayDelete ? c.answer : ui::vbOK);
      if (c.answer == ui::vbYes) replies.Push(ui::vbOK);  // 导入数据成功！ once the wizard closes
      QTest::mouseClick(wizard.BtnNextStep, Qt::LeftButton);
      QTest::mouseClick(wizard.BtnNextStep, Qt::LeftButton);
      lastBox = replies.LastRequest().prompt;
      wizard.close();
    });
    window->CommandBars_Execute(QStringLiteral("导入"));
    EXPECT_EQ(lastBox, c.lastBox);
    replies.Push(ui::vbOK);
    window->CommandBars_Execute(QStringLiteral("保存"));
    QStringList payees;
    for (auto rs = Db().Execute(QStringLiteral("SELECT 收款人 FROM [票据查询_银行支票] ORDER BY ID")); !rs->Eof(); rs->MoveNext())
      payees << rs->Fields().Item(0).Value().toString();
    EXPECT_EQ(payees, c.payees);
    window->close();
  }
}

// The right to import is asked again as the import starts: taken away while the wizard is open,
// 开始导入 gives the rights warning and adds no row, so the next 保存 stores none; held, the rows
// are added and stored.
TEST_F(StoredBillOutputTest, ARightToImportTakenAwayWhileTheWizardIsOpenAddsNoRow) {
  // Held first: the second round takes it away.
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "held" : "taken away");
    Layout();
    Db().Execute(QStringLiteral("DELETE FROM [票据查询_银行支票]"));
    AddCheque(QStringLiteral("原有"), 1, QStringLiteral("2026-01-01"));
    Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
    const QString book = MakeBook(QDir(Folder()).filePath(QStringLiteral("导入.xlsx")));
    ui::ScriptedReplies replies;
    QString lastBox;
    OnNextModal<dialogs::Frm公共_导入>([&](dialogs::Frm公共_导入& wizard) {
      test_support::MatchByName(wizard, book);
      QTest::mouseClick(wizard.BtnNextStep, Qt::LeftButton);
      if (!held) Db().Execute(QStringLiteral("UPDATE 系统登录表 SET 票据查询_导入=False WHERE 用户名称='系统管理员'"));
      replies.Push(ui::vbOK);  // the warning, or 导入数据成功！ once the wizard closes
      QTest::mouseClick(wizard.BtnNextStep, Qt::LeftButton);  // 开始导入
      lastBox = replies.Requests().isEmpty() ? QString() : replies.LastRequest().prompt;
      wizard.close();
    });
    window->CommandBars_Execute(QStringLiteral("导入"));
    if (held) EXPECT_FALSE(lastBox.contains(QStringLiteral("权限"))) << lastBox.toStdString();
    else EXPECT_EQ(lastBox, QStringLiteral("用户\"系统管理员\"没有\"票据查询_导入\"权限！"));
    replies.Push(ui::vbOK);
    window->CommandBars_Execute(QStringLiteral("保存"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票]")), held ? QStringLiteral("4") : QStringLiteral("1"));
    window->close();
  }
}

// ---- linked windows ----

TEST_F(StoredBillOutputTest, LinkedWindowsAreHandedThisWindowsTemplateWhateverLoadCaptionSays) {
  Layout();
  AddCheque(QStringLiteral("张三"), 1, QStringLiteral("2026-01-01"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  frame::MDIFrm& frame = frame::MDIFrm::Instance();

  // Another window has been opened since: the frame's hand-over names its template.
  frame.LoadCaption = QStringLiteral("票据设计 - 别的模板");
  QStringList registered;
  library::Openers().billRegistration = [&](const QString& caption) {
    registered << caption;
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人) VALUES ('NO0098')"));
    return true;
  };
  window->CommandBars_Execute(QStringLiteral("号码登记"));
  EXPECT_EQ(registered, QStringList{"票据登记 - 银行支票"});
  EXPECT_EQ(window->GridRows(), 2) << "the grid is rebuilt after a registration";
  EXPECT_TRUE(window->fpSpread1()->isVisibleTo(window));
  library::Openers().billRegistration = [&](const QString& caption) {
    registered << caption;
    return false;
  };
  Db().Execute(QStringLiteral("DELETE * FROM [票据查询_银行支票] WHERE 收款人='NO0098'"));
  window->CommandBars_Execute(QStringLiteral("号码登记"));
  EXPECT_EQ(window->GridRows(), 2) << "a cancelled registration reloads nothing";

  // The summary dialog lists the schemes of this window's template.
  records::RegisterSummaryCommand();
  records::SaveSummaryScheme(Db(), {QStringLiteral("单票汇总"), QStringLiteral("银行支票")}, QStringLiteral("按收款人"),
                             {records::SummaryRow{QStringLiteral("收款人"), true, QString()}});
  frame.LoadCaption = QStringLiteral("票据设计 - 别的模板");
  QStringList schemes;
  OnNextModal<records::Frm票据打印_票据汇总>([&](records::Frm票据打印_票据汇总& dialog) {
    for (int i = 0; i < dialog.PlanCombo->count(); ++i) schemes << dialog.PlanCombo->itemText(i);
    dialog.reject();
  });
  window->CommandBars_Execute(QStringLiteral("票据汇总"));
  EXPECT_EQ(schemes, QStringList{"按收款人"});

  // Continuous printing gets the window itself (its caption names the template), and an empty
  // grid opens nothing.
  QStringList served;
  library::Openers().storedBillCommand = [&](const QString& caption, QWidget* from) {
    served << caption + QStringLiteral(" / ") + dynamic_cast<Frm票据打印_票据查询*>(from)->Caption();
  };
  window->CommandBars_Execute(QStringLiteral("连续套打"));
  EXPECT_EQ(served, QStringList{"连续套打 / 票据查询 - 银行支票"});
  Db().Execute(QStringLiteral("DELETE * FROM [票据查询_银行支票]"));
  window->AddTable();
  window->CommandBars_Execute(QStringLiteral("连续套打"));
  EXPECT_EQ(served.size(), 1);
}

}  // namespace
}  // namespace records_test
