// The grid element's costs: a full layout and paint of a 50 × 20 grid of every column type, the
// packing and unpacking of a 500 × 10 GridValue, opening a list of 10,000 entries, and the memory
// of 300 empty grids.

#include "../../support/bench_checks.h"
#include "elements/choice/combo_drop_down.h"
#include "elements/grid/grid_element.h"
#include "elements/grid/model/column_codes.h"
#include "elements/grid/model/grid_store.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

using namespace elements;

// 20 columns cycling edit, drop-down and money (千万 .. 分).
QString TwentyColumns() {
  QString style = ColStyleForColumnCount(20, 1601);
  // Columns 2, 5 … 20 become drop-downs and 3, 6 … 18 money; 1, 4 … 19 keep the type the starting
  // style gave them. Each change returns a new style string, which the next one builds on.
  for (int c = 1; c <= 20; ++c) {
    if (c % 3 == 2) style = ChangeColumnType(style, c, kDropDownColumn);
    if (c % 3 == 0) style = ChangeColumnType(style, c, kMoneyColumn);
  }
  return style;
}

// One entry per cell, row by row, as row;column:value. Cell (2, 3) gives "2;3:203.25", and at the
// sizes used here no two cells share a value.
QString Values(int rows, int cols) {
  QString s;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) s += QStringLiteral("%1;%2:%3|").arg(r).arg(c).arg(r * 100 + c + 0.25);
  // The separator stands only between entries. The packing benchmark compares whole texts, so a
  // trailing one would count as a difference.
  s.chop(1);
  return s;
}

// 50 rows of the 20 columns, 1600 × 1000 pixels, every cell holding a value.
void SetUp50x20(SGrid& grid) {
  grid.resize(1600, 1000);
  grid.SetColStyle(TwentyColumns());
  grid.SetRows(50);
  grid.SetCols(20);
  grid.SetGridValue(Values(50, 20));
}

// The last cell laid out: it lies at the grid's bottom right and shows its value.
bool LastCellLaidOut(const SGrid& grid) {
  // The position is judged against the first cell of the same row and the top cell of the same
  // column, not against fixed pixels. Cells all left at zero fail, as the comparisons are strict.
  const GridCell& last = grid.Store().Cell(50, 20);
  return !last.CellText.isEmpty() && last.CellWidth > 0 && last.CellLeft > grid.Store().Cell(50, 1).CellLeft &&
         last.CellTop > grid.Store().Cell(1, 20).CellTop;
}

void BM_RefreshAndPaint50x20(benchmark::State& state) {
  SGrid grid;
  SetUp50x20(grid);
  grid.SetStatus(1);
  QImage target(1600, 1000, QImage::Format_ARGB32_Premultiplied);
  // Filled once, before the loop: later passes paint over the picture of the pass before.
  target.fill(Qt::transparent);
  for (auto _ : state) {
    grid.Refresh();
    grid.PicSource()->render(&target);
  }
  // Painted: the image is no longer one colour from corner to corner.
  bool painted = false;
  // Samples every 7th row and every 3rd column against the corner pixel, at most 143 × 534 points,
  // and stops at the first that differs.
  for (int y = 0; y < target.height() && !painted; y += 7)
    for (int x = 0; x < target.width() && !painted; x += 3) painted = target.pixel(x, y) != target.pixel(0, 0);
  bench_support::Check(state, LastCellLaidOut(grid) && painted, QStringLiteral("the grid was not laid out and painted"));
}
BENCHMARK(BM_RefreshAndPaint50x20)->Unit(benchmark::kMillisecond);

// The same grid refreshed without rendering it to an image, to set beside the layout and paint
// together.
void BM_Layout50x20(benchmark::State& state) {
  SGrid grid;
  SetUp50x20(grid);
  for (auto _ : state) grid.Refresh();
  bench_support::Check(state, LastCellLaidOut(grid), QStringLiteral("the last cell was not laid out"));
}
BENCHMARK(BM_Layout50x20)->Unit(benchmark::kMillisecond);

void BM_Pack500x10(benchmark::State& state) {
  GridStore store;
  // The store is filled by the unpacking that has its own benchmark below, so the check covers the
  // round trip: values, entry order and separators.
  UnpackIntoStore(store, 500, 10, Values(500, 10));
  // Packing what was unpacked gives the text back.
  if (!bench_support::Check(state, PackStore(store, 500, 10) == Values(500, 10), QStringLiteral("the packed text differs"))) return;
  for (auto _ : state) benchmark::DoNotOptimize(PackStore(store, 500, 10));
}
BENCHMARK(BM_Pack500x10)->Unit(benchmark::kMillisecond);

void BM_Unpack500x10(benchmark::State& state) {
  const QString text = Values(500, 10);
  for (auto _ : state) {
    // A new store for each pass, so that every unpacking starts from an empty one; making and
    // destroying it is timed too.
    GridStore store;
    UnpackIntoStore(store, 500, 10, text);
    benchmark::DoNotOptimize(store);
  }
  GridStore store;
  UnpackIntoStore(store, 500, 10, text);
  // The text ends with the value of cell (500, 10), so whatever follows the last colon is what
  // that cell must hold.
  bench_support::CheckEqual(state, store.Cell(500, 10).CellValue, Values(500, 10).section(QLatin1Char(':'), -1), QStringLiteral("cell (500, 10) as packed"));
}
BENCHMARK(BM_Unpack500x10)->Unit(benchmark::kMillisecond);

void BM_OpenList10000(benchmark::State& state) {
  QString lines;
  for (int i = 0; i < 10000; ++i) lines += QStringLiteral("项目%1\r\n").arg(i);
  // Drops the last line break, leaving 10,000 lines with 9,999 breaks between them and no empty
  // line at the end.
  lines.chop(2);
  QWidget window;
  window.resize(300, 100);
  auto* grid = new SGrid(&window);
  grid->setGeometry(0, 0, 200, 60);
  QString style = ChangeColumnType(ColStyleForColumnCount(1, 201), 1, kDropDownColumn);
  style = SetColStyleKey(style, 1, "25", "1");
  grid->SetColStyle(SetColStyleKey(style, 1, "27", lines));
  grid->SetRows(1);
  grid->SetCols(1);
  grid->SetStatus(1);
  grid->SetEnabled(true);
  window.show();
  grid->Refresh();
  // A real click on the drawing surface before the loop, so its cost stays out of the time; the
  // window has to be shown and the grid laid out by then.
  QTest::mouseClick(grid->PicSource(), Qt::LeftButton, {}, QPoint(10, 10));
  for (auto _ : state) {
    grid->OpenCombo();
    benchmark::DoNotOptimize(grid->DropItems().ListCount());
  }
  state.counters["entries"] = grid->DropItems().ListCount();
  // Read after all the passes, and nothing closes the list between them: an opening that added its
  // entries to those already there would show more than 10,000.
  bench_support::CheckEqual(state, grid->DropItems().ListCount(), 10000, QStringLiteral("the list's entries"));
}
BENCHMARK(BM_OpenList10000)->Unit(benchmark::kMillisecond);

// Resident memory in kilobytes (Linux).
double ResidentKb() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = f.readAll().split(' ');
  // The second field of statm counts resident pages, taken as 4 KiB each: 2,500 pages are 10,000
  // KB. An unreadable file gives 0.
  return fields.size() > 1 ? fields[1].toDouble() * 4 : 0;
}

void BM_Memory300EmptyGrids(benchmark::State& state) {
  for (auto _ : state) {
    QWidget host;
    // Taken after the host is made, so that the host's own memory is not charged to the grids.
    const double before = ResidentKb();
    for (int i = 0; i < 300; ++i) {
      auto* g = new SGrid(&host);
      g->resize(200, 60);
      g->SetColStyle(NewGridColStyle(200));
      g->Refresh();
    }
    // The host owns the grids and keeps all 300 alive until the pass ends, so the second reading
    // includes them. A rise of 6,000 KB is reported as 20 per grid.
    state.counters["kB_per_grid"] = (ResidentKb() - before) / 300;
    bench_support::CheckEqual(state, host.findChildren<SGrid*>().size(), 300, QStringLiteral("grids made"));
  }
}
// One pass only: a second could reuse memory freed by the first, and the resident size would then
// rise by less than the grids take.
BENCHMARK(BM_Memory300EmptyGrids)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
