// Codes on paper: the composer hands the preview a code element's one-module symbol, and the one
// renderer prints it at whole device dots a module, centred, so a scanner reads it back exactly.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include "composer_doubles.h"
#include "elements/picture/code_element.h"
#include "printing/composer/bill_page_composer.h"
#include "printing/frm_preview.h"
#include "printing/symbol_picture.h"
#include "platform/ui/scripted_replies.h"
#include "zbar_reader.h"
#include "support/process_wait.h"

namespace composer_test {
namespace {

using automation::Variant;
using printing::BillPageComposer;

// A host whose one code element is a real SCode.
class CodeHost : public FakeHost {
 public:
  elements::SCode* code = nullptr;
  automation::Object* ElementControl(const QString& element) override {
    return element == QStringLiteral("码") ? code : FakeHost::ElementControl(element);
  }
};

struct SymbolCase {
  const char* file;  // the PNG kept in the build folder
  const char* what;
  int codeType;  // 0 QR Code, else a bar code of `style`
  int style;     // 0 Code 128, 1 Code 39, 2 EAN-13
  int version;
  int level;     // 0 L … 3 H
  const char* value;
  const char* scanned;  // what zbarimg reads
  double widthMm, heightMm;
  int dpi;
  int dotsAModule;  // whole device dots of the narrowest module
};

// 30 mm is 354.3 dots at 300 dpi and 708.7 at 600; a QR symbol of version v has 17 + 4v modules
// and the element's quiet zone of 2 modules a side.
const SymbolCase kCases[] = {
    {"qr2_300", "QR version 2, level L at 300 dpi: 29 modules in 354.3 dots", 0, 0, 2, 0, "VD-2026-0001", "VD-2026-0001", 30, 30,
     300, 12},
    {"qr2_600", "the same at 600 dpi", 0, 0, 2, 0, "VD-2026-0001", "VD-2026-0001", 30, 30, 600, 24},
    {"qr5_300", "QR version 5, level M at 300 dpi: 41 modules", 0, 0, 5, 1, "https://example.invalid/bill?id=20260001",
     "https://example.invalid/bill?id=20260001", 30, 30, 300, 8},
    {"qr5_600", "QR version 5, level M at 600 dpi", 0, 0, 5, 1, "https://example.invalid/bill?id=20260001",
     "https://example.invalid/bill?id=20260001", 30, 30, 600, 17},
    {"qr10_300", "QR version 10, level H at 300 dpi: 61 modules in a rectangle wider than high takes the height", 0, 0, 10, 3,
     "票据编号 VD2026000123 金额 12345.67", "票据编号 VD2026000123 金额 12345.67", 45, 30, 300, 5},
    {"qr10_600", "QR version 10, level H at 600 dpi", 0, 0, 10, 3, "票据编号 VD2026000123 金额 12345.67",
     "票据编号 VD2026000123 金额 12345.67", 45, 30, 600, 11},
    {"code128_300", "Code 128 at 300 dpi", 1, 0, 0, 0, "VD2026000123", "VD2026000123", 50, 15, 300, 0},
    {"code128_600", "Code 128 at 600 dpi", 1, 0, 0, 0, "VD2026000123", "VD2026000123", 50, 15, 600, 0},
    {"code39_300", "Code 39 at 300 dpi", 1, 1, 0, 0, "VANTREL-39", "VANTREL-39", 60, 15, 300, 0},
    {"code39_600", "Code 39 at 600 dpi", 1, 1, 0, 0, "VANTREL-39", "VANTREL-39", 60, 15, 600, 0},
    {"ean13_300", "EAN-13 at 300 dpi", 1, 2, 0, 0, "490123456789", "4901234567894", 40, 20, 300, 0},
    {"ean13_600", "EAN-13 at 600 dpi", 1, 2, 0, 0, "490123456789", "4901234567894", 40, 20, 600, 0},
};

class CodeSymbols : public testing::TestWithParam<SymbolCase> {};

bool Dark(const QImage& page, int x, int y) { return page.constScanLine(y)[x] < 128; }

// Lengths of the runs of equal pixels between the first and the last dark pixel of a row.
std::vector<int> Runs(const QImage& page, int y) {
  std::vector<int> runs;
  int first = -1, last = -1;
  for (int x = 0; x < page.width(); ++x)
    if (Dark(page, x, y)) {
      if (first < 0) first = x;
      last = x;
    }
  if (first < 0) return runs;
  bool dark = true;
  int length = 0;
  for (int x = first; x <= last; ++x) {
    if (Dark(page, x, y) == dark) {
      ++length;
      continue;
    }
    runs.push_back(length);
    dark = !dark;
    length = 1;
  }
  runs.push_back(length);
  return runs;
}

QRect DarkBounds(const QImage& page) {
  QRect bounds;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (Dark(page, x, y)) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

TEST_P(CodeSymbols, PrintAtWholeDotsAModuleAndScanBackExactly) {
  const SymbolCase& c = GetParam();
  ui::ScriptedReplies replies;  // a refused value would show a message box
  QWidget window;
  CodeHost host;
  host.code = new elements::SCode(&window);
  host.code->setGeometry(0, 0, 164, 124);
  host.code->SetCodeType(c.codeType);
  host.code->Setstyle(c.style);
  host.code->Setver(c.version);
  host.code->SetECLevel(c.level);
  host.code->SetValue(QString::fromUtf8(c.value));
  ASSERT_FALSE(host.code->SymbolImage().isNull());
  const double left = 20, top = 20;
  host.AddRow(QStringLiteral("二维码"), QStringLiteral("码"), left, top, c.widthMm, c.heightMm);

  const printing::ComposedPage composed = BillPageComposer(host).Compose(printing::kDrawPrt);
  ASSERT_EQ(composed.pictures.size(), 1u);
  const auto* symbol = dynamic_cast<const printing::SymbolPicture*>(composed.pictures[0].Image.get());
  ASSERT_NE(symbol, nullptr) << "a code hands over its one-module symbol";
  EXPECT_EQ(symbol->square(), c.codeType == 0);
  // One bit a pixel, the screen picture's size; a bar code's digits travel as text beside it.
  EXPECT_EQ(symbol->image().format(), QImage::Format_Mono);
  EXPECT_EQ(symbol->image().size(), host.code->SymbolImage().size());
  if (c.codeType == 0)
    EXPECT_EQ(symbol->image().convertToFormat(QImage::Format_RGB32), host.code->SymbolImage());
  else
    EXPECT_EQ(symbol->captions().lines.size(), host.code->BarSymbol().captions.size());
  // The next page of an unchanged symbol holds the same picture, not a copy.
  EXPECT_EQ(BillPageComposer(host).Compose(printing::kDrawPrt).pictures.at(0).Image, composed.pictures[0].Image);

  printing::FrmPreview& preview = printing::FrmPreview::Instance();
  preview.SetCaption(printing::kBillCaption + QStringLiteral("码"));
  preview.ClearDim();
  preview.PageWidth = 100;
  preview.PageHeight = 60;
  preview.LeftMargin = preview.TopMargin = 0;
  preview.PageCount = 1;
  preview.PageNO = 0;
  composed.AppendTo(preview);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("code.pdf"));
  preview.RenderToPdf(pdf, c.dpi);

  const QString name = QStringLiteral("printed_") + QString::fromUtf8(c.file);
  const QString png = QStringLiteral(VD_TEST_OUTPUT_DIR "/codes/") + name;
  QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR "/codes"));
  // The page as a printer's raster driver makes it (CUPS rasterises PDF with Ghostscript;
  // poppler's rasteriser now and then doubles a column of an upscaled image).
  QProcess gs;
  gs.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                  QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=pnggray"),
                                  QStringLiteral("-r%1").arg(c.dpi), QStringLiteral("-sOutputFile=") + png + ".png", pdf});
  ASSERT_TRUE(test_support::Finished(gs, 60000));
  const QImage page = QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
  ASSERT_FALSE(page.isNull());

  const QRect dark = DarkBounds(page);
  ASSERT_FALSE(dark.isEmpty());
  const std::vector<int> runs = Runs(page, dark.top() + dark.height() / 2 + (c.codeType == 0 ? 0 : -dark.height() / 4));
  ASSERT_FALSE(runs.empty());
  const int narrowest = *std::min_element(runs.begin(), runs.end());
  for (const int run : runs) EXPECT_EQ(run % narrowest, 0) << "a run of " << run << " dots, narrowest " << narrowest;
  const double dotsAMm = c.dpi / 25.4;
  if (c.codeType == 0) {
    EXPECT_EQ(narrowest, c.dotsAModule);
    EXPECT_EQ(dark.width(), dark.height()) << "one scale both ways";
    EXPECT_EQ(dark.width() % c.dotsAModule, 0);
    // Centred in its rectangle, to a dot.
    EXPECT_NEAR(dark.center().x() + 0.5, (left + c.widthMm / 2) * dotsAMm, 1.0);
    EXPECT_NEAR(dark.center().y() + 0.5, (top + c.heightMm / 2) * dotsAMm, 1.0);
  } else {
    EXPECT_EQ(narrowest, int((c.widthMm * dotsAMm) / host.code->SymbolImage().width()));
    EXPECT_LE(dark.width(), c.widthMm * dotsAMm);
  }
  EXPECT_EQ(zbar_reader::Read(page, name), std::string(c.scanned));
  EXPECT_TRUE(replies.Requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, CodeSymbols, testing::ValuesIn(kCases));

TEST(CodeSymbols, ACodeThatMadeNoSymbolHandsOverAnItemWithoutAPicture) {
  QWidget window;
  CodeHost host;
  host.code = new elements::SCode(&window);
  host.code->setGeometry(0, 0, 164, 124);
  host.AddRow(QStringLiteral("二维码"), QStringLiteral("码"), 20, 20, 30, 30);
  ASSERT_TRUE(host.code->SymbolImage().isNull());
  const printing::ComposedPage composed = BillPageComposer(host).Compose(printing::kDrawPrt);
  ASSERT_EQ(composed.pictures.size(), 1u);
  EXPECT_EQ(composed.pictures[0].Image, nullptr);
  EXPECT_EQ(composed.pictures[0].CtlName, QStringLiteral("码"));
}

}  // namespace
}  // namespace composer_test
