// The three protocols played by a caller, printed on stand-in printers and measured on the PDFs.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <optional>

#include "elements/codes/code128.h"
#include "elements/picture/picture_object.h"
#include "elements/picture/symbol_pictures.h"
#include "printing/draw_surface.h"
#include "platform/print/printer.h"
#include "platform/ui/scripted_replies.h"
#include "printing/frm_preview.h"
#include "printing/symbol_picture.h"
#include "printing/printing_fixture.h"
#include "support/process_wait.h"

namespace {

using printing::FrmPreview;
using namespace printing_test;

constexpr double kMm = 0.1;  // placement tolerance

void AppendText(FrmPreview& p, const QString& text, double x, double y, long page = 0, const QString& name = QString(),
                double width = 60, double height = 10) {
  p.DrawText(text, x, y, width, height, QStringLiteral("宋体"), 12, false, false, false, false, 0, 0, 0, 0, 0, 0, 0, 0,
             0, 0, 0, name, page);
}

class BillPrinting : public ::testing::Test, public PrintingFixture {
 protected:
  FrmPreview& p = FrmPreview::Instance();

  // A single bill as the page composer sends it.
  void ComposeBill(const QString& templateName) {
    p.SetCaption(printing::kBillCaption + templateName);
    p.OnePagePrintSet();
    p.ClearDim();
    p.PageCount = 1;
    p.ModifyNote = false;
    AppendText(p, QStringLiteral("ABC"), 30, 40, 0, QStringLiteral("收款人"));
    p.DrawLine(20, 100, 80, 100, 0, 0, 1, false, 0, 0, QString(), 0);
    p.DrawLine(120, 50, 40, 20, 0, 0, 1, true, 0, 0, QString(), 0);
  }
};

TEST_F(BillPrinting, ItemsLandAtTheirPositionPlusTheTemplatesShiftAndTheSchemesCorrection) {
  AddTemplate(QStringLiteral("支票"), 200, 90, 2, 3);
  AddScheme(QStringLiteral("票据机"), false, 8, 14);
  AddScheme(QStringLiteral("激光机"), true, 10, 10);
  ComposeBill(QStringLiteral("支票"));
  ASSERT_TRUE(p.PrintDoc());
  EXPECT_DOUBLE_EQ(p.LeftMargin, -2);
  EXPECT_DOUBLE_EQ(p.TopMargin, 5);
  ASSERT_EQ(Jobs().size(), 1);
  EXPECT_TRUE(Jobs()[0].endsWith(QStringLiteral("票据机-1.pdf")));  // the template's printer, not the default

  const std::vector<Word> words = PdfWords(Jobs()[0]);
  const Word* abc = FindWord(words, QStringLiteral("ABC"));
  ASSERT_NE(abc, nullptr);
  EXPECT_NEAR(abc->xMin, 30 - 2, kMm);
  EXPECT_NEAR(abc->yMin, 40 + 5, kMm);  // the text's cell top
  const QImage page = PdfPage(Jobs()[0], 0, QStringLiteral("bill_page.png"));
  EXPECT_NEAR(page.width(), 2100, 1);  // A4 portrait at 10 pixels a millimetre
  EXPECT_TRUE(DarkNear(page, 50 - 2, 100 + 5));     // the line at y 100 + TopMargin
  EXPECT_FALSE(DarkNear(page, 50 - 2, 100 + 5 - 0.4, 0));
  EXPECT_TRUE(DarkNear(page, 120 - 2, 60 + 5));     // the rectangle's left side
  EXPECT_TRUE(DarkNear(page, 160 - 2, 60 + 5));     // and its right side, 40 mm on
  EXPECT_TRUE(DarkNear(page, 140 - 2, 70 + 5));     // its bottom, 20 mm below its top
}

TEST_F(BillPrinting, APictureLandsAtItsMillimetresToTheFraction) {
  AddTemplate(QStringLiteral("支票"), 200, 90, 0, 0);
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  ComposeBill(QStringLiteral("支票"));
  QImage black(8, 8, QImage::Format_RGB32);
  black.fill(Qt::black);
  p.DrawPicture(elements::StdPicture::Create(black), 30.4, 60.6, 10.3, 5.2, 0, 0, QStringLiteral("印章"), 0);
  ASSERT_TRUE(p.PrintDoc());
  const QImage page = PdfPage(Jobs()[0], 0, QStringLiteral("bill_picture.png"));
  // Left edge at 30.4, right at 40.7, top at 60.6, bottom at 65.8 (whole millimetres would
  // put them at 30, 40, 61 and 66); the rasteriser may darken one more pixel before an edge.
  EXPECT_TRUE(DarkNear(page, 30.5, 63, 0));
  EXPECT_FALSE(DarkNear(page, 30.15, 63, 0));
  EXPECT_TRUE(DarkNear(page, 40.6, 63, 0));
  EXPECT_FALSE(DarkNear(page, 40.85, 63, 0));
  EXPECT_TRUE(DarkNear(page, 35, 60.7, 0));
  EXPECT_FALSE(DarkNear(page, 35, 60.35, 0));
  EXPECT_TRUE(DarkNear(page, 35, 65.7, 0));
  EXPECT_FALSE(DarkNear(page, 35, 65.95, 0));
}

TEST_F(BillPrinting, WithoutAMatchingOrDefaultSchemeTheBillPrintsUncorrected) {
  AddTemplate(QStringLiteral("支票"), 200, 90, 2, 3, false, QString(), QStringLiteral("别的打印机"));
  AddScheme(QStringLiteral("票据机"), false, 8, 14);
  ComposeBill(QStringLiteral("支票"));
  ASSERT_TRUE(p.PrintDoc());
  EXPECT_DOUBLE_EQ(p.LeftMargin, 2);
  EXPECT_DOUBLE_EQ(p.TopMargin, 3);
}

// The scheme corrects the printer, whichever way the form goes in: a sideways bill moves on the sheet
// as an upright one does, and shifts by its feed position besides. Its A4 page is landscape, turned
// onto the sheet a quarter turn counter-clockwise: the sheet's right is down the page, its bottom the
// page's left.
TEST_F(BillPrinting, ASidewaysBillTakesTheSchemeAndShiftsByItsFeedPosition) {
  AddTemplate(QStringLiteral("侧向票"), 180, 100, 4, 3, true, QStringLiteral("靠左"));
  AddScheme(QStringLiteral("票据机"), true, 8, 14);
  ComposeBill(QStringLiteral("侧向票"));
  ASSERT_TRUE(p.PrintDoc());
  // The scheme asks 10 − 14 to the sheet's right (4 up the page) and 10 − 8 toward its bottom (2 to
  // the page's left): right 4 − 2; down 3, the feed's 210 − 100, less 4.
  EXPECT_DOUBLE_EQ(p.LeftMargin, 2);
  EXPECT_DOUBLE_EQ(p.TopMargin, 109);
  const QImage page = PdfPage(Jobs()[0], 0, QStringLiteral("bill_sideways.png"));
  EXPECT_NEAR(page.width(), 2970, 1);  // A4 turned
  EXPECT_NEAR(page.height(), 2100, 1);
  EXPECT_TRUE(DarkNear(page, 140, 50 + 109));  // the rectangle's top
  const std::vector<Word> words = PdfWords(Jobs()[0]);
  const Word* abc = FindWord(words, QStringLiteral("ABC"));
  ASSERT_NE(abc, nullptr);
  EXPECT_NEAR(abc->xMin, 32, kMm);
  EXPECT_NEAR(abc->yMin, 149, kMm);
}

TEST_F(BillPrinting, EachCopyIsAJobOfOnePage) {
  AddTemplate(QStringLiteral("支票"), 200, 90, 0, 0);
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  p.SetCaption(printing::kBillCaption + QStringLiteral("支票"));
  p.CopyMost = 2;
  ComposeBill(QStringLiteral("支票"));
  ASSERT_TRUE(p.PrintDoc());
  ASSERT_EQ(Jobs().size(), 2);
  for (const QString& job : Jobs()) EXPECT_EQ(PdfPageCount(job), 1);
}

// 份数 3 and the printer refusing the second copy: the first and third are on paper, so the print
// stands (its bill keeps what was claimed for it), and the user is told which copy is missing; the
// first copy refused prints nothing and fails the print, as one copy does.
TEST_F(BillPrinting, ACopyRefusedAfterAnotherPrintedIsSaidAndThePrintStands) {
  AddTemplate(QStringLiteral("支票"), 200, 90, 0, 0);
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  p.SetCaption(printing::kBillCaption + QStringLiteral("支票"));
  p.CopyMost = 3;
  ComposeBill(QStringLiteral("支票"));
  ASSERT_TRUE(QDir(Folder()).mkpath(QStringLiteral("jobs/票据机-2.pdf")));  // where the second copy would be written
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  EXPECT_TRUE(p.PrintDoc());
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_TRUE(replies.LastRequest().prompt.startsWith(QStringLiteral("共3份，第2份没有打印"))) << replies.LastRequest().prompt.toStdString();
  EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("已有2份送到打印机")));
  EXPECT_TRUE(QFile::exists(Jobs()[0]));
  EXPECT_TRUE(QFile::exists(Jobs()[2]));

  ASSERT_TRUE(QDir(Folder()).mkpath(QStringLiteral("jobs/票据机-4.pdf")));  // the next print's first copy
  replies.Push(ui::vbOK);
  EXPECT_FALSE(p.PrintDoc());
  EXPECT_EQ(replies.Requests().size(), 2);
  EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("\"票据机\""))) << replies.LastRequest().prompt.toStdString();
  EXPECT_EQ(Jobs().size(), 4) << "the copies after a refused first one are not tried";
}

// Bill entry's page set-up writes the copies before the preview has ever been loaded: the load
// that comes with the caption keeps them.
TEST_F(BillPrinting, CopiesSetBeforeThePreviewLoadsAreKept) {
  AddTemplate(QStringLiteral("支票"), 200, 90, 0, 0);
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  p.SetCopies(3);
  ComposeBill(QStringLiteral("支票"));
  ASSERT_TRUE(p.PrintDoc());
  EXPECT_EQ(Jobs().size(), 3);
}

// A bill on a form larger than its paper asks before printing, naming printer, form and paper.
TEST_F(BillPrinting, AFormLargerThanThePaperAsksFirst) {
  AddTemplate(QStringLiteral("宽票"), 240, 100, 0, 0);
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbNo);
  replies.Push(ui::vbYes);
  ComposeBill(QStringLiteral("宽票"));
  EXPECT_FALSE(p.PrintDoc());
  EXPECT_TRUE(Jobs().isEmpty());
  ASSERT_EQ(replies.Requests().size(), 1);
  for (const QString& named : {QStringLiteral("票据机"), QStringLiteral("宽票（240×100毫米）"), QStringLiteral("A4（210×297毫米）")})
    EXPECT_TRUE(replies.Requests()[0].prompt.contains(named)) << replies.Requests()[0].prompt.toStdString();
  EXPECT_TRUE(p.PrintDoc());
  EXPECT_EQ(Jobs().size(), 1);
  // Sideways, the same form lies on A4 turned and prints without a question.
  AddTemplate(QStringLiteral("侧向宽票"), 240, 100, 0, 0, true, QStringLiteral("靠右"));
  ComposeBill(QStringLiteral("侧向宽票"));
  EXPECT_TRUE(p.PrintDoc());
  EXPECT_EQ(replies.Requests().size(), 2);
}

// A scanned form a few dots wider than A4 (2,490 px at 300 dpi: 210.8 mm) prints on A4 without a
// question, as the printer takes it; two millimetres more are asked about.
TEST_F(BillPrinting, AFormWithinAPrintersToleranceOfThePaperPrintsWithoutAQuestion) {
  AddTemplate(QStringLiteral("扫描票"), 210.8, 297, 0, 0);
  AddTemplate(QStringLiteral("宽扫描票"), 212.5, 297, 0, 0);
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  ui::ScriptedReplies replies;
  ComposeBill(QStringLiteral("扫描票"));
  EXPECT_TRUE(p.PrintDoc());
  EXPECT_TRUE(replies.Requests().isEmpty());
  replies.Push(ui::vbNo);
  ComposeBill(QStringLiteral("宽扫描票"));
  EXPECT_FALSE(p.PrintDoc());
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("宽扫描票（212.5×297毫米）")));
  EXPECT_EQ(Jobs().size(), 1);
}

TEST_F(BillPrinting, AFailingJobIsAbortedWithAMessageNamingThePrinter) {
  AddTemplate(QStringLiteral("支票"), 200, 90, 0, 0);
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  print::InstallStandInPrinters({QStringLiteral("激光机"), QStringLiteral("票据机")}, Folder() + QStringLiteral("/no/such/folder"));
  ComposeBill(QStringLiteral("支票"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  EXPECT_TRUE(p.Execute(QStringLiteral("打印")));
  EXPECT_FALSE(p.PrintDlg);
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("\"票据机\""))) << replies.LastRequest().prompt.toStdString();
  for (const QString& job : Jobs()) EXPECT_FALSE(QFile::exists(job));
}

// The print system does not answer (its server stopped) or no longer has the printer: the bill
// says that the printer could not be reached, not that it takes no such paper, and no job starts.
TEST_F(BillPrinting, APrinterThePrintSystemDoesNotHaveIsSaidToBeUnreachable) {
  AddTemplate(QStringLiteral("支票"), 200, 90, 0, 0);
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  print::InstallStandInPrinters({}, QString());  // the print system's own printers: 票据机 is none of them
  print::Printer::Current().DeviceName = QStringLiteral("票据机");
  ASSERT_FALSE(print::Reachable(QStringLiteral("票据机")));
  ComposeBill(QStringLiteral("支票"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  EXPECT_FALSE(p.PrintDoc());
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt,
            QStringLiteral("无法连接打印机“票据机”：打印服务没有响应，或其中已没有这台打印机，票据支票（200×90毫米）没有打印。\n"
                           "请检查打印机和打印服务，再打印。"));
  EXPECT_EQ(replies.LastRequest().icon, ui::vbExclamation);
}

// A run is one job of pages of the form's size, each page the sheet it prints on, whatever its shape
// (paper of the form's size is asked for as the page lies): 顶边距 11 and 左边距 12 (for 10) move
// every word 1 mm up and 2 mm to the left, a form wider than tall as one taller than wide.
TEST_F(BillPrinting, AContinuousRunIsOneJobOfTemplateSizedPages) {
  const struct {
    const char* name;
    double width, height;
    double right, down;  // the scheme's move along the page's own axes, which are the sheet's
  } forms[] = {
      {"收据", 240, 100, 10 - 12, 10 - 11},
      {"存根", 100, 150, 10 - 12, 10 - 11},
  };
  AddScheme(QStringLiteral("票据机"), true, 11, 12);
  std::optional<double> glyphTop;  // how far below its place a word's box starts, the same on every form
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    const QString name = QString::fromUtf8(form.name);
    AddTemplate(name, form.width, form.height, 1, 2);
    p.SetCaption(printing::kContinuousCaption + name);
    p.PageWidth = form.width;
    p.PageHeight = form.height;
    p.LeftMargin = 1;
    p.TopMargin = 2;
    p.ClearDim();
    p.PageCount = 3;
    for (long n = 0; n < 3; ++n) AppendText(p, QStringLiteral("NO%1").arg(n + 1), 20 + 10 * n, 30, n);
    const qsizetype before = Jobs().size();
    ASSERT_TRUE(p.PrintDoc());
    ASSERT_EQ(Jobs().size(), before + 1);
    const QString job = Jobs().back();
    EXPECT_EQ(p.PageNO, 2);
    EXPECT_EQ(PdfPageCount(job), 3);
    const std::vector<Word> words = PdfWords(job);
    const Word* reference = FindWord(words, QStringLiteral("NO1"));
    ASSERT_NE(reference, nullptr);
    for (int n = 0; n < 3; ++n) {
      const Word* word = FindWord(words, QStringLiteral("NO%1").arg(n + 1));
      ASSERT_NE(word, nullptr) << n;
      EXPECT_EQ(word->page, n);
      EXPECT_NEAR(word->xMin, 20 + 10 * n + 1 + form.right, kMm) << n;
      EXPECT_NEAR(word->yMin, reference->yMin, kMm) << n;
    }
    const double top = reference->yMin - (30 + 2 + form.down);
    if (glyphTop) {
      EXPECT_NEAR(top, *glyphTop, kMm) << "moved down the page by " << form.down;
    }
    glyphTop = top;
    const QImage page = PdfPage(job, 2, QStringLiteral("continuous_%1.png").arg(name));
    EXPECT_NEAR(page.width(), form.width * 10, 1);
    EXPECT_NEAR(page.height(), form.height * 10, 1);
  }
}

TEST_F(BillPrinting, TextsPrintAtTheirFontsTrueSize) {
  // Ideographs are one em wide: eight of them are eight times the point size across. Sizes that
  // are no whole number of 1/96 inch (10 pt is 13⅓) print no narrower than the rest.
  AddTemplate(QStringLiteral("收据"), 200, 90, 0, 0);
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  p.SetCaption(printing::kBillCaption + QStringLiteral("收据"));
  p.OnePagePrintSet();
  p.ClearDim();
  p.PageCount = 1;
  p.ModifyNote = false;
  const QString texts[] = {QStringLiteral("九点宋体八个汉字"), QStringLiteral("十点宋体八个汉字"),
                           QStringLiteral("十一点宋体八汉字")};
  const long sizes[] = {9, 10, 11};
  for (int i = 0; i < 3; ++i)
    p.DrawText(texts[i], 20, 10 + 20 * i, 150, 10, QStringLiteral("宋体"), sizes[i], false, false, false, false, 0, 0, 0,
               0, 0, 0, 0, 0, 0, 0, 0, QString(), 0);
  ASSERT_TRUE(p.PrintDoc());
  const std::vector<Word> words = PdfWords(Jobs()[0]);
  for (int i = 0; i < 3; ++i) {
    const Word* word = FindWord(words, texts[i]);
    ASSERT_NE(word, nullptr) << sizes[i];
    EXPECT_NEAR(word->xMin, 20, kMm) << sizes[i];
    EXPECT_NEAR(word->xMax - word->xMin, 8 * sizes[i] * 25.4 / 72, kMm) << sizes[i];
  }
}

TEST_F(BillPrinting, HostileGeometryInATemplateOrSchemeRowIsRefusedNamingTheColumn) {
  // Rows as a foreign template or a damaged account set may hold them: text, NaN, infinities and
  // absurd magnitudes. The bill or run is refused with one message naming the column; nothing
  // is printed.
  const struct {
    const char* table;
    const char* column;
    const char* value;
  } cases[] = {
      {"票据模板表", "页宽", "'NaN'"},   {"票据模板表", "页宽", "9e999"},  {"票据模板表", "页高", "-9e999"},
      {"票据模板表", "页高", "1e300"},   {"票据模板表", "右移", "'inf'"},  {"票据模板表", "下移", "'abc'"},
      {"票据模板表", "右移", "1e300"},   {"打印方案表", "左边距", "'NaN'"}, {"打印方案表", "顶边距", "1e300"},
      {"打印方案表", "左边距", "9e999"},
  };
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  int n = 0;
  for (const auto& c : cases) {
    for (const QString& caption : {printing::kBillCaption, printing::kContinuousCaption}) {
      const QString name = QStringLiteral("票%1").arg(++n);
      AddTemplate(name, 200, 90, 2, 3);
      const QString table = QString::fromUtf8(c.table), column = QString::fromUtf8(c.column);
      Db().Execute(QStringLiteral("UPDATE %1 SET %2=%3").arg(table, column, QString::fromUtf8(c.value)) +
                   (table == QStringLiteral("票据模板表") ? QStringLiteral(" WHERE 票据模板名称='%1'").arg(name) : QString()));
      ui::ScriptedReplies replies;
      replies.Push(ui::vbOK);
      p.SetCaption(caption + name);
      p.ClearDim();
      p.PageCount = 1;
      AppendText(p, QStringLiteral("ABC"), 30, 40);
      EXPECT_FALSE(p.PrintDoc()) << c.column << " " << c.value;
      EXPECT_TRUE(Jobs().isEmpty()) << c.column << " " << c.value;
      ASSERT_EQ(replies.Requests().size(), 1) << c.column << " " << c.value;
      EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("列“%1”").arg(column)))
          << replies.LastRequest().prompt.toStdString();
      Db().Execute(QStringLiteral("UPDATE 打印方案表 SET 左边距=10,顶边距=10"));
    }
  }
  // The same rows with sound numbers print.
  AddTemplate(QStringLiteral("好票"), 200, 90, 2, 3);
  ComposeBill(QStringLiteral("好票"));
  EXPECT_TRUE(p.PrintDoc());
  EXPECT_EQ(Jobs().size(), 1);
}

class ReportPrinting : public ::testing::Test, public PrintingFixture {
 protected:
  FrmPreview& p = FrmPreview::Instance();

  void ComposeReport(int rows) {
    p.SetCaption(printing::kReportCaption + QStringLiteral("票据查询 - 支票"));
    p.PageCount = 1;
    p.RowCount = rows;
    p.RowHeight = 300;
    p.ColHeaderRows = 1;
    p.ClearDim();
    p.GridHeaderStr = QStringLiteral("支票登记簿");
    const struct {
      const char* text;
      double width;
    } columns[] = {{"票号", 4000}, {"金额", 3000}, {"金额", 3000}, {"备注", 6000}};
    for (int c = 0; c < 4; ++c) {
      p.DrawColHeader(QString::fromUtf8(columns[c].text), columns[c].width, 0);
      for (int r = 0; r < rows; ++r) p.DrawCell(QStringLiteral("R%1C%2").arg(r + 1).arg(c), r, c, c == 1 ? 1 : 0, 0);
    }
  }
};

TEST_F(ReportPrinting, AHostilePageSetUpRowTakesTheDefaultsOfANewOne) {
  Db().Execute(QStringLiteral("INSERT INTO 页面设置(所属窗体,上,下,左,右,纸张) "
                              "VALUES ('票据查询 - 支票','NaN',9e999,-9e999,'abc',1e300)"));
  ComposeReport(20);
  ASSERT_TRUE(p.PrintSet());
  for (const double margin : {p.TopMargin, p.BottomMargin, p.LeftMargin, p.RightMargin}) EXPECT_EQ(margin, 10);
  EXPECT_EQ(print::Printer::Current().PaperSize, 9);
  EXPECT_GE(p.PageCount, 1);
}

TEST_F(ReportPrinting, AHundredRowsInTwoBandsPrintAsSixPagesWithTheGridAtItsMargins) {
  ComposeReport(100);
  ASSERT_TRUE(p.PrintSet());
  EXPECT_EQ(p.PageCount, 6);
  EXPECT_DOUBLE_EQ(p.PageWidth, 210);
  ui::ScriptedReplies replies;
  replies.PushPrint();
  p.CopyMost = 2;  // a stale bill count does not multiply a report
  ASSERT_TRUE(p.PrintDoc());
  EXPECT_EQ(replies.LastRequest().print.toPage, 6);
  EXPECT_EQ(replies.LastRequest().maxPage, 6);
  ASSERT_EQ(Jobs().size(), 1);
  EXPECT_EQ(PdfPageCount(Jobs()[0]), 6);

  const std::vector<Word> words = PdfWords(Jobs()[0]);
  const Word* first = FindWord(words, QStringLiteral("R1C0"), 0);
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->xMin, 11 + 30 / 56.7, 0.2);  // 30 twips inside the column
  EXPECT_NE(FindWord(words, QStringLiteral("R47C0"), 2), nullptr);
  EXPECT_NE(FindWord(words, QStringLiteral("R100C3"), 5), nullptr);
  EXPECT_EQ(FindWord(words, QStringLiteral("R47C0"), 0), nullptr);
  // The two equal headers print once, centred over both columns.
  int amounts = 0;
  for (const Word& w : words)
    if (w.text == QStringLiteral("金额") && w.page == 0) {
      ++amounts;
      EXPECT_NEAR((w.xMin + w.xMax) / 2, 11 + (4000 + 3000) / 56.69, 0.5);
    }
  EXPECT_EQ(amounts, 1);

  const QImage page = PdfPage(Jobs()[0], 0, QStringLiteral("report_page1.png"));
  EXPECT_TRUE(DarkNear(page, 11, 32));   // the first column's left border
  EXPECT_TRUE(DarkNear(page, 20, 30));   // the header row's top
  EXPECT_TRUE(DarkNear(page, 10.5, 40)); // the frame half a millimetre outside
}

TEST_F(ReportPrinting, TheDialogsCopiesMakeThatManyDocuments) {
  ComposeReport(10);
  ASSERT_TRUE(p.PrintSet());
  ui::ScriptedReplies replies;
  replies.PushPrint([](ui::PrintChoice& choice) { choice.copies = 3; });
  p.PrintDlg = false;
  p.Execute(QStringLiteral("打印"));
  EXPECT_TRUE(p.PrintDlg);
  EXPECT_EQ(Jobs().size(), 3);
}

// A report on a printer the print system does not have says so as a bill does.
TEST_F(ReportPrinting, APrinterThePrintSystemDoesNotHaveIsSaidToBeUnreachable) {
  ComposeReport(10);
  ASSERT_TRUE(p.PrintSet());
  print::InstallStandInPrinters({}, QString());
  print::Printer::Current().DeviceName = QStringLiteral("票据机");
  ui::ScriptedReplies replies;
  replies.PushPrint();
  replies.Push(ui::vbOK);
  EXPECT_FALSE(p.PrintDoc());
  EXPECT_EQ(replies.LastRequest().prompt,
            QStringLiteral("无法连接打印机“票据机”：打印服务没有响应，或其中已没有这台打印机，本次打印已取消！"));
}

TEST_F(ReportPrinting, ACancelledPrintDialogPrintsNothing) {
  ComposeReport(10);
  ASSERT_TRUE(p.PrintSet());
  ui::ScriptedReplies replies;
  replies.PushCancel();
  p.PrintDlg = false;
  p.Execute(QStringLiteral("打印"));
  EXPECT_FALSE(p.PrintDlg);
  EXPECT_TRUE(Jobs().isEmpty());
}

TEST_F(ReportPrinting, AConfirmedPageSetupIsStoredForTheWindowAndACancelledOneIsNot) {
  ComposeReport(5);
  ASSERT_TRUE(p.PrintSet());
  const QString left = QStringLiteral("SELECT 左 FROM 页面设置 WHERE 所属窗体='票据查询 - 支票'");
  const QString sideways = QStringLiteral("SELECT 横向 FROM 页面设置 WHERE 所属窗体='票据查询 - 支票'");
  ui::ScriptedReplies replies;
  replies.PushPageSetup([](ui::PrintChoice& choice) {
    choice.left = 2000;
    choice.orientation = 2;
  });
  replies.PushCancel();
  p.PageSet();
  EXPECT_EQ(replies.LastRequest().print.left, 1000);
  EXPECT_EQ(Scalar(left), 20);
  EXPECT_NE(Scalar(sideways), 0);  // a yes/no column
  p.PageSet();
  EXPECT_EQ(replies.LastRequest().print.left, 2000);
  EXPECT_EQ(replies.LastRequest().print.orientation, 2);
  EXPECT_EQ(Scalar(left), 20);
}

TEST_F(ReportPrinting, TheFirstReportOfAWindowCreatesItsPageSetupRow) {
  ComposeReport(5);
  ASSERT_TRUE(p.PrintSet());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 左 FROM 页面设置 WHERE 所属窗体='票据查询 - 支票'")), 10);
  EXPECT_EQ(p.PageCount, 2);  // one row band, two column bands
}

}  // namespace

namespace {

TEST_F(BillPrinting, APrintedCode128SymbolIsReadBackByAScanner) {
  AddTemplate(QStringLiteral("支票"), 200, 90, 0, 0);
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  ComposeBill(QStringLiteral("支票"));
  const codes::LinearResult symbol = codes::code128::Encode("VD2026000123", 60, true);
  ASSERT_TRUE(symbol.ok());
  const QImage picture = elements::LinearSymbolPicture(symbol.symbol, QFont(QStringLiteral("宋体"), 9), Qt::black);
  p.DrawPicture(printing::SymbolPicture::Create(picture, false), 100, 120, 43, 15, 0, 0, QStringLiteral("条码"), 0);
  ASSERT_TRUE(p.PrintDoc());
  PdfPage(Jobs()[0], 0, QStringLiteral("bill_code128.png"));
  QProcess zbar;
  zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral(VD_TEST_OUTPUT_DIR "/bill_code128.png")});
  ASSERT_TRUE(test_support::Finished(zbar, 20000));
  EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), QStringLiteral("CODE-128:VD2026000123"));
}

}  // namespace
