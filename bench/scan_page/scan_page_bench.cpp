// Opening a sales invoice scanned as offices scan (A4 at 300 and at 600 dpi, an embedded JPEG)
// in the designer and in bill entry, from the opener's call to the first full paint: at 缩放 100
// (the scan pixel for pixel, as templates were stored) and at the zoom that shows the page at its
// printed size on a 96 dpi screen (32 and 16). The invoice holds a header of text boxes, a date,
// a digit box and a 表格 of 10 rows.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include "../support/bench_window.h"

#include "designer/window/designer_window.h"
#include "elements/choice/choice_classes.h"
#include "elements/element_classes.h"
#include "elements/grid/grid_element.h"
#include "elements/picture/picture_element_classes.h"
#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "frame/account_schema.h"
#include "frame/mdi_frame.h"
#include "library/field_values.h"
#include "library/library_sql.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "../support/scanned_form.h"
#include "platform/data/sqlite_values.h"
#include "platform/ui/scripted_replies.h"
#include "template/model/new_element.h"
#include "template/model/query_columns.h"

namespace {

// An A4 form scanned at `dpi`: white paper with the invoice's ruled lines, as a JPEG stating it.
QByteArray Scan(int dpi) {
  QImage page(int(210 / 25.4 * dpi + 0.5), int(297 / 25.4 * dpi + 0.5), QImage::Format_RGB32);
  page.fill(QColor(248, 248, 244));
  {
    QPainter p(&page);
    p.setPen(QPen(Qt::black, dpi / 100.0));
    const double mm = dpi / 25.4;
    for (int row = 0; row <= 10; ++row) p.drawLine(QPointF(15 * mm, (90 + 8 * row) * mm), QPointF(195 * mm, (90 + 8 * row) * mm));
    for (double x : {15, 95, 125, 155, 195}) p.drawLine(QPointF(x * mm, 90 * mm), QPointF(x * mm, 170 * mm));
    p.drawRect(QRectF(15 * mm, 20 * mm, 180 * mm, 50 * mm));
  }
  return bench_support::JpegScan(page, dpi);
}

class Invoices {
public:
  static Invoices& Get() {
    static Invoices invoices;
    return invoices;
  }
  // The invoice on a scan at `dpi` shown at `zoom`, added once; its name.
  QString Name(int dpi, int zoom) {
    const QString name = QStringLiteral("发票%1_%2").arg(dpi).arg(zoom);
    if (!added_.contains(name)) Add(name, dpi, zoom);
    added_ << name;
    return name;
  }

private:
  Invoices() {
    bench_support::RegisterEveryElementClass();
    const QString path = dir_.filePath(QStringLiteral("账套.P16"));
    frame::CreateFirstAccountSet(path);
    const QString conStr = data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword));
    db_ = data::OpenConnection(conStr);
    bench_support::ShowMainWindowOn(conStr, 1280, 1024);
  }

  void Add(const QString& name, int dpi, int zoom) {
    bench_support::AddScannedA4Template(db_, name, Scan(dpi), zoom);
    // Elements over the form's boxes, in canvas pixels at the zoom.
    const double k = dpi / 25.4 * zoom / 100;
    const auto px = [k](double mm) { return int(mm * k + 0.5); };
    struct Box {
      const char16_t* kind;
      double left, top, right, bottom;
    };
    const Box boxes[] = {{u"编辑框", 20, 25, 100, 32}, {u"编辑框", 20, 35, 100, 42}, {u"编辑框", 20, 45, 100, 52},
                         {u"日期", 120, 25, 190, 32},  {u"金额明细", 120, 175, 190, 185}, {u"表格", 15, 90, 195, 170}};
    int n = 0;
    for (const Box& box : boxes) {
      const QString kind = QString::fromUtf16(box.kind);
      const template_model::ElementRow element = template_model::NewElementRow(
          name, kind + QString::number(n), kind, {px(box.left), px(box.top)}, {px(box.right), px(box.bottom)}, {n, n});
      ++n;
      library::FieldValues values;
      for (size_t c = 0; c < element.Values().size(); ++c) values.Set(element.Columns()[int(c)], element.Values()[c]);
      if (kind == QStringLiteral("表格")) values.Set(QStringLiteral("MT1"), automation::Variant(int32_t(10)));
      library::AppendRow(*db_, QStringLiteral("模板明细表"), values);
      const QString column = template_model::AddQueryColumnStatement(template_model::kRecordPrefix, name, element);
      if (!column.isEmpty()) db_->Execute(column);
    }
  }

  QTemporaryDir dir_;
  std::shared_ptr<data::Connection> db_;
  QStringList added_;
};

void Painted(QWidget* window) {
  QWidget* shown = window->parentWidget() ? window->parentWidget() : window;
  const QPixmap painted = shown->grab();
  benchmark::DoNotOptimize(painted.cacheKey());
}

void BM_OpenDesignerOnScan(benchmark::State& state) {
  const QString name = Invoices::Get().Name(int(state.range(0)), int(state.range(1)));
  ui::ScriptedReplies quiet;
  for (auto _ : state) {
    designer::Frm票据打印_票据设计* w = designer::OpenDesigner(QStringLiteral("票据设计 - ") + name);
    Painted(w);
    state.PauseTiming();
    if (w->CtlCount() != 6) bench_support::Fail(state, "the invoice did not load whole");
    delete (w->parentWidget() ? w->parentWidget() : w);
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDesignerOnScan)->ArgNames({"dpi", "zoom"})->Args({300, 100})->Args({300, 32})->Args({600, 100})->Args({600, 16})
    ->Unit(benchmark::kMillisecond);

void BM_OpenBillEntryOnScan(benchmark::State& state) {
  const QString name = Invoices::Get().Name(int(state.range(0)), int(state.range(1)));
  ui::ScriptedReplies quiet;
  for (auto _ : state) {
    entry::Frm票据打印_票据打印* w = entry::OpenBillEntry(QStringLiteral("票据打印 - ") + name);
    if (!w) {
      bench_support::Fail(state, "bill entry did not open");
      break;
    }
    Painted(w);
    state.PauseTiming();
    delete (w->parentWidget() ? w->parentWidget() : w);
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenBillEntryOnScan)->ArgNames({"dpi", "zoom"})->Args({300, 100})->Args({300, 32})->Args({600, 100})->Args({600, 16})
    ->Unit(benchmark::kMillisecond);

}  // namespace
