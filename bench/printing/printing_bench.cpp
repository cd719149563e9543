// Rendering prebuilt display lists to PDF through the page renderer, beside a bare QPdfWriter
// drawing the same items (the anchor), and a preview redraw; a 10,000-row report paginated and
// rendered. Run with --benchmark_counters_tabular=true; PeakRSS is the process's high-water mark.

#include "../support/bench_checks.h"
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bare_pdf_writer.h"
#include "elements/codes/code128.h"
#include "elements/picture/picture_object.h"
#include "elements/picture/symbol_pictures.h"
#include "printing/frm_preview.h"
#include "printing/symbol_picture.h"

namespace {

constexpr int kPages = 1000;

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

QImage Code128Picture() {
  const codes::LinearResult result = codes::code128::Encode("VD2026000123", 60, true);
  return elements::LinearSymbolPicture(result.symbol, QFont(QStringLiteral("宋体"), 9), Qt::black);
}

struct Item {
  QString text;
  double x, y;
};

std::vector<Item> PageTexts(int page) {
  std::vector<Item> items;
  for (int i = 0; i < 10; ++i)
    items.push_back({QStringLiteral("第%1张 项目%2 金额 %3.00").arg(page + 1).arg(i + 1).arg(100 * i + page), 15.0 + (i % 2) * 90,
                     12.0 + (i / 2) * 14});
  return items;
}

// A continuous run of 1000 pages, each with ten texts and a Code 128 picture.
void FillRun(const automation::ObjectRef& symbol) {
  printing::FrmPreview& p = printing::FrmPreview::Instance();
  p.SetCaption(printing::kContinuousCaption + QStringLiteral("收据"));
  p.PageWidth = 210;
  p.PageHeight = 99;
  p.LeftMargin = 0;
  p.TopMargin = 0;
  p.ClearDim();
  p.PageCount = kPages;
  for (int page = 0; page < kPages; ++page) {
    for (const Item& item : PageTexts(page))
      p.DrawText(item.text, item.x, item.y, 80, 8, QStringLiteral("宋体"), 10, false, false, false, false, 0, 0, 0, 0, 0, 0,
                 0, 0, 0, 0, 0, QString(), page);
    p.DrawPicture(symbol, 120, 80, 60, 15, 0, 0, QStringLiteral("条码"), page);
  }
}

void BM_PageRendererToPdf(benchmark::State& state) {
  QTemporaryDir dir;
  const automation::ObjectRef symbol = printing::SymbolPicture::Create(Code128Picture(), false);
  FillRun(symbol);
  const QString file = dir.filePath(QStringLiteral("run.pdf"));
  for (auto _ : state) printing::FrmPreview::Instance().RenderToPdf(file);
  state.counters["pages/s"] = benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["PeakRSS_MB"] = PeakRssMb();
  state.counters["PDF_KB"] = QFile(file).size() / 1024.0;
  bench_support::CheckEqual(state, bench_support::PdfPages(file), kPages, QStringLiteral("pages in the PDF"));
}

// The anchor: QPdfWriter and QPainter drawing the same texts and picture at the same places,
// with nothing of ours in between.
void BM_BareQPdfWriterPages(benchmark::State& state) {
  QTemporaryDir dir;
  const QImage symbol = Code128Picture();
  const QString file = dir.filePath(QStringLiteral("bare.pdf"));
  const double mm = bench_printing::kDotsPerMm;
  for (auto _ : state) {
    bench_printing::WriteBarePdf(file, kPages, [&](QPainter& painter, int page) {
      for (const Item& item : PageTexts(page)) painter.drawText(QPointF(item.x * mm, item.y * mm + 150), item.text);
      painter.drawImage(QRectF(120 * mm, 80 * mm, 60 * mm, 15 * mm), symbol);
    });
  }
  state.counters["pages/s"] = benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["PeakRSS_MB"] = PeakRssMb();
  state.counters["PDF_KB"] = QFile(file).size() / 1024.0;
  bench_support::CheckEqual(state, bench_support::PdfPages(file), kPages, QStringLiteral("pages in the PDF"));
}

void BM_PreviewRedraw(benchmark::State& state) {
  const automation::ObjectRef symbol = printing::SymbolPicture::Create(Code128Picture(), false);
  FillRun(symbol);
  printing::FrmPreview& p = printing::FrmPreview::Instance();
  p.Zoom = 0.75;
  p.PageNO = 500;
  for (auto _ : state) p.DrawPreview(false);
  // The page drawn: not one colour from corner to corner.
  const QImage& page = p.PrvPic();
  bool drawn = false;
  for (int y = 0; y < page.height() && !drawn; y += 3)
    for (int x = 0; x < page.width() && !drawn; x += 3) drawn = page.pixel(x, y) != page.pixel(0, 0);
  bench_support::Check(state, drawn, QStringLiteral("the preview page is blank"));
}

void BM_Report10000Rows(benchmark::State& state) {
  QTemporaryDir dir;
  printing::FrmPreview& p = printing::FrmPreview::Instance();
  const QString file = dir.filePath(QStringLiteral("report.pdf"));
  for (auto _ : state) {
    p.SetCaption(printing::kReportCaption + QStringLiteral("流水账"));
    p.RowHeight = 300;
    p.ColHeaderRows = 1;
    p.ClearDim();
    p.GridHeaderStr = QStringLiteral("现金日记账");
    const char* headers[] = {"日期", "摘要", "借方", "贷方", "余额"};
    for (int c = 0; c < 5; ++c) {
      p.DrawColHeader(QString::fromUtf8(headers[c]), 2000, 0);
      for (int r = 0; r < 10000; ++r) p.DrawCell(QStringLiteral("%1-%2").arg(r).arg(c), r, c, c >= 2 ? 1 : 0, 0);
    }
    // Pagination as PrintSet does it, for A4 with 10 mm margins (no account set here).
    printing::ReportPageSetup setup;
    setup.rowHeightTwips = 300;
    p.PageWidth = 210;
    p.PageHeight = 297;
    p.LeftMargin = p.TopMargin = p.RightMargin = p.BottomMargin = 10;
    p.PageCount = p.PaginateWith(setup);
    p.RenderToPdf(file);
  }
  state.counters["pages"] = double(p.PageCount);
  state.counters["PeakRSS_MB"] = PeakRssMb();
  // 46 rows of 300 twips a page of A4, the five columns on one: 10,000 rows on 218 pages.
  bench_support::Check(state, p.PageCount == 218 && bench_support::PdfPages(file) == 218,
                       QStringLiteral("%1 pages laid out, %2 in the PDF, not 218").arg(p.PageCount).arg(bench_support::PdfPages(file)));
}

BENCHMARK(BM_PageRendererToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareQPdfWriterPages)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PreviewRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report10000Rows)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
