// A continuous run of 1,000 and of 10,000 bills as the run makes it: the sample cheque grown to
// ten text fields and a Code 128 of the bill number, filled per bill on live elements, composed
// by DrawPrtPage and rendered to one PDF; fill, compose and render timed apart. The anchor is a
// bare QPdfWriter drawing the same texts and the same symbols (made beforehand: bars at one bit a
// pixel, the digits as text) at the same places. Each reports its own peak memory (PeakRSS_MB);
// the closing note sets each run beside the anchor of the same page count.

#include "../support/bench_checks.h"
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

#include "bare_pdf_writer.h"
#include "closing_note.h"
#include "elements/picture/symbol_pictures.h"
#include "elements/picture/code_element.h"
#include "elements/text_box.h"
#include "printing/composer/bill_page_composer.h"
#include "printing/composer/composer_host.h"
#include "printing/frm_preview.h"

namespace {

constexpr int kFields = 10;
const QString kFont = QStringLiteral("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=10");

QString FieldText(int bill, int field) {
  return QStringLiteral("第%1张 项目%2 金额 %3.00").arg(bill + 1).arg(field + 1).arg(100 * field + bill);
}
QString BillNumber(int bill) { return QStringLiteral("VD2026%1").arg(bill + 1, 6, 10, QLatin1Char('0')); }
double FieldLeft(int field) { return 15.0 + (field % 2) * 90; }
double FieldTop(int field) { return 12.0 + (field / 2) * 14; }

// The run window's share: element rows ordered by TAB and the live print-run elements.
class RunHost : public printing::ComposerHost {
 public:
  RunHost() {
    for (int f = 0; f < kFields; ++f) {
      const QString name = QStringLiteral("字段%1").arg(f + 1);
      AddRow(QStringLiteral("编辑框"), name, FieldLeft(f), FieldTop(f), 80, 8);
      auto* box = new elements::STextBox(&window);
      box->setGeometry(0, 0, 300, 30);
      box->SetPrtFont(kFont);
      controls[name] = box;
      fields.push_back(box);
    }
    AddRow(QStringLiteral("二维码"), QStringLiteral("编号码"), 120, 80, 60, 15);
    code = new elements::SCode(&window);
    code->setGeometry(0, 0, 240, 60);
    code->SetCodeType(1);  // Code 128
    code->SetPrtFont(kFont);
    controls[QStringLiteral("编号码")] = code;
  }

  // What the run does for each bill: its stored values into the elements. Returns the share of
  // the ten text fields; the rest is the symbol's.
  std::chrono::steady_clock::duration Fill(int bill) {
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFields; ++f) fields[f]->SetValue(FieldText(bill, f));
    const auto texts = std::chrono::steady_clock::now() - start;
    code->SetValue(BillNumber(bill));
    page = bill;
    return texts;
  }

  const std::vector<template_model::ElementRow>& DetailRows() const override { return rows; }
  void SetDetailRows(std::vector<template_model::ElementRow> r) override { rows = std::move(r); }
  automation::Object* ElementControl(const QString& element) override {
    const auto found = controls.find(element);
    return found == controls.end() ? nullptr : found->second;
  }
  QString TemplateCode() const override { return QString(); }
  QString Caption() const override { return QStringLiteral("连续打印 - 收据"); }
  long PrtPageNO() const override { return page; }
  bool MyCode(const QString&, const QString&) override { return false; }
  data::Connection* Account() override { return nullptr; }

 private:
  void AddRow(const QString& kind, const QString& name, double left, double top, double width, double height) {
    template_model::ElementRow row;
    row.Set(QStringLiteral("M控件类型"), automation::Variant::String(kind));
    row.Set(QStringLiteral("控件名称"), automation::Variant::String(name));
    row.Set(QStringLiteral("p是否打印"), automation::Variant::String(QStringLiteral("1")));
    row.Set(QStringLiteral("p左边距"), automation::Variant::Double(left));
    row.Set(QStringLiteral("p顶边距"), automation::Variant::Double(top));
    row.Set(QStringLiteral("p宽度"), automation::Variant::Double(width));
    row.Set(QStringLiteral("p高度"), automation::Variant::Double(height));
    row.Set(QStringLiteral("P字体颜色"), automation::Variant::Long(0));
    for (const char* column : {"MT4", "MT5", "MT7"}) row.Set(QString::fromLatin1(column), automation::Variant::Long(0));
    rows.push_back(row);
  }

  QWidget window;
  std::vector<template_model::ElementRow> rows;
  std::map<QString, automation::Object*> controls;
  std::vector<elements::STextBox*> fields;
  elements::SCode* code = nullptr;
  long page = 0;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_ComposedRunToPdf(benchmark::State& state, int bills) {
  bench_printing::ResetPeakMemory();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("run.pdf"));
  RunHost host;
  printing::BillPageComposer composer(host);
  printing::FrmPreview& preview = printing::FrmPreview::Instance();
  double fill = 0, fillTexts = 0, compose = 0, render = 0, cpu = 0;
  for (auto _ : state) {
    const double cpuStart = bench_printing::CpuSeconds();
    preview.SetCaption(printing::kContinuousCaption + QStringLiteral("收据"));
    preview.ClearDim();
    preview.PageWidth = 210;
    preview.PageHeight = 99;
    preview.LeftMargin = preview.TopMargin = 0;
    for (int bill = 0; bill < bills; ++bill) {
      const auto t0 = std::chrono::steady_clock::now();
      fillTexts += Seconds(host.Fill(bill));
      const auto t1 = std::chrono::steady_clock::now();
      composer.DrawPrtPage();
      fill += Seconds(t1 - t0);
      compose += Seconds(std::chrono::steady_clock::now() - t1);
    }
    preview.PageCount = bills;
    const auto t2 = std::chrono::steady_clock::now();
    preview.RenderToPdf(file);
    render += Seconds(std::chrono::steady_clock::now() - t2);
    cpu += bench_printing::CpuSeconds() - cpuStart;
  }
  // Every bill composed onto a page of its own: the last bill's first field on the last page.
  bool lastBill = false;
  for (const printing::DrawTextItem& item : preview.TextItems())
    if (item.PageNum == bills - 1 && item.Text == FieldText(bills - 1, 0)) lastBill = true;
  bench_support::Check(state, lastBill && bench_support::PdfPages(file) == bills,
                       QStringLiteral("the run's last bill is missing or the PDF holds %1 pages, not %2").arg(bench_support::PdfPages(file)).arg(bills));
  preview.ClearDim();
  const double n = double(state.iterations());
  state.counters["fill_ms"] = 1000 * fill / n;
  state.counters["fill_texts_ms"] = 1000 * fillTexts / n;
  state.counters["fill_code_ms"] = 1000 * (fill - fillTexts) / n;
  state.counters["compose_ms"] = 1000 * compose / n;
  state.counters["render_ms"] = 1000 * render / n;
  state.counters["PeakRSS_MB"] = bench_printing::PeakMemoryMb();
  state.counters["PDF_KB"] = QFile(file).size() / 1024.0;
  bench_printing::RecordRun("ours", bills, (fill + compose + render) / n, cpu / n, bench_printing::PeakMemoryMb());
}

// The anchor: the same texts and each bill's symbol (its bars at one bit a pixel and its digits,
// made beforehand), drawn straight with QPdfWriter and QPainter at 1200 dpi.
void BM_BareQPdfWriterRun(benchmark::State& state, int bills) {
  bench_printing::ResetPeakMemory();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bare.pdf"));
  struct Symbol {
    QImage bars;
    std::vector<codes::Caption> captions;
  };
  std::vector<Symbol> symbols;
  QFont captionFont;
  {
    RunHost host;
    const auto* code = static_cast<elements::SCode*>(host.ElementControl(QStringLiteral("编号码")));
    captionFont = code->font();
    for (int bill = 0; bill < bills; ++bill) {
      host.Fill(bill);
      symbols.push_back({elements::LinearSymbolBars(code->BarSymbol(), QFontMetrics(captionFont).height()),
                         code->BarSymbol().captions});
    }
  }
  const double mm = bench_printing::kDotsPerMm;
  const int ascent = QFontMetrics(captionFont).ascent();
  double seconds = 0, cpu = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = bench_printing::CpuSeconds();
    bench_printing::WriteBarePdf(file, bills, [&](QPainter& painter, int bill) {
      for (int f = 0; f < kFields; ++f)
        painter.drawText(QRectF(FieldLeft(f) * mm, FieldTop(f) * mm, 80 * mm, 8 * mm), FieldText(bill, f));
      const QRectF target(120 * mm, 80 * mm, 60 * mm, 15 * mm);
      const Symbol& symbol = symbols[bill];
      painter.drawImage(target, symbol.bars);
      const double dx = target.width() / symbol.bars.width(), dy = target.height() / symbol.bars.height();
      for (const codes::Caption& caption : symbol.captions)
        painter.drawText(QPointF(target.left() + caption.x * dx, target.top() + (caption.y + ascent) * dy),
                         QString::fromStdString(caption.text));
    });
    seconds += Seconds(std::chrono::steady_clock::now() - start);
    cpu += bench_printing::CpuSeconds() - cpuStart;
  }
  state.counters["PeakRSS_MB"] = bench_printing::PeakMemoryMb();
  state.counters["PDF_KB"] = QFile(file).size() / 1024.0;
  bench_support::CheckEqual(state, bench_support::PdfPages(file), bills, QStringLiteral("pages in the PDF"));
  bench_printing::RecordRun("bare", bills, seconds / double(state.iterations()), cpu / double(state.iterations()),
                           bench_printing::PeakMemoryMb());
}

BENCHMARK_CAPTURE(BM_ComposedRunToPdf, 1000pages, 1000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_BareQPdfWriterRun, 1000pages, 1000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_ComposedRunToPdf, 10000pages, 10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_BareQPdfWriterRun, 10000pages, 10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
