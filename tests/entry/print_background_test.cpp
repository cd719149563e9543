// 打印背景: a template that asks to print its background picture with the bill has bill entry's
// preview (and so its print, drawn by the same page) lay the picture under the fields, at the
// page's size and place; a template that does not prints the fields alone. The page is read back
// from the PDF as an image.
#include <QDialog>
#include <QDir>
#include <QImage>

#include "entry/bill_entry_window.h"
#include "entry_fixture.h"
#include "frame/frame_test_support.h"
#include "printing/frm_preview.h"
#include "printing/printing_fixture.h"

namespace entry_test {
namespace {

struct BackgroundCase {
  const char* what;
  int flag;     // 打印背景 as stored
  bool drawn;   // the cheque's frame is on the page
};

void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << c.what; }

// The longest run of dark pixels along a row of the page, in pixels, and where it starts.
struct DarkRun {
  int length = 0, x = 0, y = 0;
};

DarkRun LongestDarkRow(const QImage& page) {
  DarkRun best;
  for (int y = 0; y < page.height(); ++y) {
    int start = 0, length = 0;
    for (int x = 0; x <= page.width(); ++x) {
      if (x < page.width() && qGray(page.pixel(x, y)) < 128) {
        if (length++ == 0) start = x;
        continue;
      }
      if (length > best.length) best = {length, start, y};
      length = 0;
    }
  }
  return best;
}

class PrintBackgroundTest : public PrintingEntryTest, public ::testing::WithParamInterface<BackgroundCase> {
 protected:
  QTemporaryDir out_;
};

TEST_P(PrintBackgroundTest, ThePreviewedPageHasTheBackgroundWhenTheTemplateAsks) {
  const BackgroundCase& c = GetParam();
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 打印背景=%1 WHERE 票据模板名称='银行支票'").arg(c.flag));
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("银行支票"));
  ASSERT_NE(window, nullptr);
  frame_test::OnNextModal<QDialog>([](QDialog& preview) { preview.reject(); });
  window->Execute(QStringLiteral("预览"), QString(), QString());
  printing::FrmPreview& preview = printing::FrmPreview::Instance();
  const QString pdf = QDir(out_.path()).filePath(QStringLiteral("bill.pdf"));
  preview.RenderToPdf(pdf);
  const QImage page = printing_test::PdfPage(pdf, 0, QStringLiteral("print_background_%1.png").arg(c.drawn));
  ASSERT_FALSE(page.isNull());
  // The sample cheque's picture (960 × 320 pixels on a 240 × 80 mm page) has a frame 2 mm inside
  // its edges: a line of 236 mm, 2,360 pixels at 254 dpi, which no field prints.
  const DarkRun run = LongestDarkRow(page);
  if (!c.drawn) {
    EXPECT_LT(run.length, 1000) << "no frame under the fields";
    return;
  }
  EXPECT_NEAR(run.length, 2360, 30) << "the picture at the page's size";
  EXPECT_NEAR(run.x / 10.0, preview.LeftMargin + 2, 1) << "from the page's left edge";
}

INSTANTIATE_TEST_SUITE_P(Flags, PrintBackgroundTest,
                         ::testing::Values(BackgroundCase{"打印背景 set: the picture under the fields", -1, true},
                                           BackgroundCase{"打印背景 not set: the fields alone", 0, false}));

}  // namespace
}  // namespace entry_test
