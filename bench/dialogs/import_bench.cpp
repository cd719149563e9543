// The import wizard's work on 100,000 rows × 20 columns from an .xlsx file, step by step: loading
// the workbook, the run into the caller's recordset, and the recordset's UpdateBatch into an
// account set. Beside the load, the anchor: openpyxl's read-only load of the same file reading
// every cell (processor time of that step inside /usr/bin/python3). Then the grids: a
// spreadsheet grid bound to a 100,000-row recordset, filled and scrolled to the end, and the
// filter dialog's value list of a column over 100,000 rows.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>

#include "dialogs/filter_condition.h"
#include "dialogs/import_run.h"
#include "frame/account_schema.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/workbook.h"

namespace {

// Data rows only: the sheet has one more for the titles, so the checks on loading expect 100,001
// rows.
constexpr int kRows = 100000;
// The workbook's titles, the table's columns and the import mapping all use the names 列1 to 列20,
// built from this count in separate places.
constexpr int kCols = 20;

// An account set with a table of twenty text columns and the workbook to import into it.
struct Fixture {
  Fixture() {
    path = QDir(folder.path()).filePath(QStringLiteral("rows.xlsx"));
    ui::Workbook book;
    book.sheets.resize(1);
    // Cells are addressed from 0 here, while the column names count from 1: column 0 is titled 列1.
    for (int c = 0; c < kCols; ++c) book.sheets[0].SetText(0, c, QStringLiteral("列%1").arg(c + 1));
    // Columns alternate between text and digits. In row 1, column 0 holds 文本1-0 and column 1 holds
    // 1 * 7 + 1 = 8.
    for (int r = 1; r <= kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        book.sheets[0].SetText(r, c, c % 2 ? QString::number(r * 7 + c) : QStringLiteral("文本%1-%2").arg(r).arg(c));
    ui::WriteWorkbook(path, book);

    const QString account = QDir(folder.path()).filePath(QStringLiteral("账套.P16"));
    frame::CreateFirstAccountSet(account);
    db = data::OpenConnection(data::ComposeConnectionString(account, QString::fromLatin1(data::kAccountSetPassword)));
    db->CursorLocation = data::adUseClient;
    // ID fills itself, so the import mapping leaves it out and covers only the twenty text
    // columns.
    QStringList columns{QStringLiteral("ID AUTOINCREMENT")};
    for (int c = 1; c <= kCols; ++c) columns << QStringLiteral("列%1 TEXT(50)").arg(c);
    db->Execute(QStringLiteral("CREATE TABLE [资料表_导入] (%1, PRIMARY KEY (ID))").arg(columns.join(',')));
    db->Execute(QStringLiteral("CREATE TABLE [资料表_取值] (ID AUTOINCREMENT, 名称 TEXT(50), PRIMARY KEY (ID))"));
    auto values = data::Recordset::Create();
    values->Open(QStringLiteral("SELECT * FROM [资料表_取值] WHERE 1=0"), db, data::adOpenStatic, data::adLockBatchOptimistic);
    // The remainder gives 5000 different names, each occurring 100,000 / 5000 = 20 times;
    // Filter_ValueList expects exactly those 5000.
    for (int r = 0; r < kRows; ++r)
      values->AddNew({QStringLiteral("名称")}, {automation::Variant(QStringLiteral("客户%1").arg(r % 5000))});
    values->UpdateBatch();
  }
  // Declared first and therefore destroyed last: the connection is released before the folder with
  // the account set is removed.
  QTemporaryDir folder;
  QString path;
  std::shared_ptr<data::Connection> db;
};

Fixture& Shared() {
  // Built on first use and then shared, because writing the workbook and filling the tables takes
  // long. The benchmarks using it call this before their loops, so the building isn't timed. Rows
  // that one run saves are still there for the next.
  static Fixture fixture;
  return fixture;
}

dialogs::ImportRequest Request(const ui::SheetModel& sheet) {
  dialogs::ImportRequest request;
  // Only a pointer is kept, so the grid that owns the sheet has to outlive the request.
  request.sheet = &sheet;
  // Pairs each table column with the sheet column it is read from: 列1 with A, up to 列20 with T.
  for (int c = 1; c <= kCols; ++c) request.mappings.append({QStringLiteral("列%1").arg(c), ui::ColumnLetters(c)});
  request.firstRow = 2;  // row 1 holds the titles
  // Rows count from 1 and the last is included: 2 to 100,001 makes 100,000 rows.
  request.lastRow = kRows + 1;
  return request;
}

// The grid the wizard loads the workbook into, with letter headers.
void LoadInto(ui::SpreadGrid& grid, const QString& path) {
  grid.ImportExcelBook(path);
  // Row 0 is the header row, so the letters don't overwrite any data.
  for (int c = 1; c <= grid.MaxCols(); ++c) grid.SetText(c, 0, ui::ColumnLetters(c));
}

// The data-table window's recordset, still empty.
dialogs::ImportTarget EmptyTarget() {
  dialogs::ImportTarget target;
  target.ActForm = QStringLiteral("资料表");
  target.recordset = data::Recordset::Create();
  // No row matches 1=0, so the recordset starts empty, and in batch mode the imported rows stay in
  // it until UpdateBatch is called.
  target.recordset->Open(QStringLiteral("SELECT * FROM [资料表_导入] WHERE 1=0"), Shared().db, data::adOpenStatic,
                         data::adLockBatchOptimistic);
  return target;
}

void Import_LoadXlsx(benchmark::State& state) {
  // Taking the path here also builds the shared fixture, before the clock starts.
  const QString path = Shared().path;
  int rows = 0;
  for (auto _ : state) {
    ui::Workbook book = ui::ReadWorkbook(path);
    rows = book.sheets.empty() ? 0 : book.sheets[0].RowCount();
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * (kRows + 1));
  bench_support::CheckEqual(state, rows, kRows + 1, QStringLiteral("rows read, the titles with them"));
}

void Import_LoadIntoGrid(benchmark::State& state) {
  const QString path = Shared().path;
  int rows = 0, cols = 0;
  for (auto _ : state) {
    // A new grid for each iteration, so the time covers making and destroying it as well as the
    // load and the header letters.
    ui::SpreadGrid grid;
    LoadInto(grid, path);
    rows = grid.MaxRows();
    cols = grid.MaxCols();
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * (kRows + 1));
  bench_support::Check(state, rows == kRows + 1 && cols == kCols, QStringLiteral("the grid holds %1 rows × %2 columns").arg(rows).arg(cols));
}

// openpyxl's read-only load of the same file, every cell's value read.
void Import_LoadXlsx_openpyxl(benchmark::State& state) {
  const QString path = Shared().path;
  for (auto _ : state) {
    QProcess python;
    // The script starts its own clock after the imports, so neither the start of the interpreter
    // nor the loading of openpyxl counts. It prints the seconds and the number of cells, separated
    // by a blank.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import sys, time, openpyxl\n"
                                                      "t = time.process_time()\n"
                                                      "book = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
                                                      "n = 0\n"
                                                      "for row in book.worksheets[0].iter_rows(values_only=True):\n"
                                                      "    n += len(row)\n"
                                                      "print(time.process_time() - t, n)\n"),
                  path});
    // Waits up to ten minutes, as the argument is in milliseconds.
    const bool ran = python.waitForFinished(600000) && python.exitCode() == 0;
    bool read = false;
    const QStringList printed = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    // value(0) gives an empty string when nothing was printed; the conversion then fails and read
    // stays false. The cell count must be 100,001 * 20 = 2,000,020.
    const double seconds = printed.value(0).toDouble(&read);
    // Every cell read: the titles and the rows, 20 columns each.
    if (!ran || !read || printed.value(1).toLong() != long(kRows + 1) * kCols) {
      bench_support::Fail(state, "/usr/bin/python3 with openpyxl did not run");
      return;
    }
    // Reports the script's own figure as the iteration's time; it counts because the benchmark is
    // registered with UseManualTime.
    state.SetIterationTime(seconds);
  }
  state.SetItemsProcessed(state.iterations() * (kRows + 1));
}

void Import_Run(benchmark::State& state) {
  ui::SpreadGrid grid;
  LoadInto(grid, Shared().path);
  const dialogs::ImportRequest request = Request(grid.CurrentSheet());
  for (auto _ : state) {
    state.PauseTiming();
    // Each run gets an empty recordset, as otherwise the rows of earlier runs would pile up in it.
    // Nothing is saved here, so the table itself stays untouched.
    const auto target = EmptyTarget();
    state.ResumeTiming();
    const auto outcome = dialogs::RunImport(target, request);
    if (outcome.imported != kRows) bench_support::Fail(state, "the run did not import every row");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void Import_UpdateBatch(benchmark::State& state) {
  ui::SpreadGrid grid;
  LoadInto(grid, Shared().path);
  const dialogs::ImportRequest request = Request(grid.CurrentSheet());
  for (auto _ : state) {
    state.PauseTiming();
    // Clears what the previous iteration saved. The count after the loop is therefore that of one
    // import, 100,000, however many iterations ran.
    Shared().db->Execute(QStringLiteral("DELETE * FROM [资料表_导入]"));
    const auto target = EmptyTarget();
    // The import only prepares the pending rows and runs with the clock stopped; the saving alone
    // is measured.
    dialogs::RunImport(target, request);
    state.ResumeTiming();
    target.recordset->UpdateBatch();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  const long stored = Shared().db->Execute(QStringLiteral("SELECT COUNT(*) FROM [资料表_导入]"))->Fields().Item(0).Value().toLong();
  bench_support::CheckEqual(state, stored, kRows, QStringLiteral("rows saved"));
}

std::shared_ptr<data::Recordset> MemoryRows() {
  auto rs = data::Recordset::Create();
  // This recordset has no connection behind it: its fields are defined first, then it is opened
  // without a source.
  for (int c = 1; c <= kCols; ++c) rs->Fields().Append(QStringLiteral("列%1").arg(c), 202, 50);
  rs->Open();
  QStringList names;
  for (int c = 1; c <= kCols; ++c) names << QStringLiteral("列%1").arg(c);
  for (int r = 0; r < kRows; ++r) {
    std::vector<automation::Variant> values;
    // The values go in the same order as the names; cells count from 0, so 列1 of the first row
    // holds 值0-0.
    for (int c = 0; c < kCols; ++c) values.emplace_back(QStringLiteral("值%1-%2").arg(r).arg(c));
    rs->AddNew(names, values);
  }
  return rs;
}

void Grid_BindAndScroll(benchmark::State& state) {
  const auto rs = MemoryRows();
  ui::SpreadGrid grid;
  grid.resize(800, 600);
  grid.show();
  for (auto _ : state) {
    // Bound again in every iteration, so the time covers both the filling and the 51 scroll
    // positions below.
    grid.SetDataSource(rs);
    QScrollBar* bar = grid.View()->verticalScrollBar();
    for (int step = 0; step <= 50; ++step) {
      // Multiplying before dividing keeps the integer steps even and makes step 50 land exactly on
      // the maximum, which the check after the loop requires.
      bar->setValue(bar->maximum() * step / 50);
      // repaint() draws at once; an update() would only schedule a paint, and several positions
      // could merge into one.
      grid.View()->viewport()->repaint();
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  const QScrollBar* bar = grid.View()->verticalScrollBar();
  bench_support::Check(state, grid.MaxRows() == kRows && bar->maximum() > 0 && bar->value() == bar->maximum(),
                       QStringLiteral("the grid bound %1 rows and did not scroll to the last").arg(grid.MaxRows()));
}

void Filter_ValueList(benchmark::State& state) {
  auto& db = *Shared().db;
  for (auto _ : state) {
    const QStringList values = dialogs::FilterValueList(db, QStringLiteral("资料表_取值"), QStringLiteral("名称"));
    // Checked in each iteration: 100,000 rows have to shrink to the 5000 different names.
    if (values.size() != 5000) bench_support::Fail(state, "the value list is not 5000 long");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The iteration counts are fixed because one pass over 100,000 rows is long; the library would
// otherwise choose the number itself.
BENCHMARK(Import_LoadXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Import_LoadXlsx_openpyxl)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(Import_LoadIntoGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Import_Run)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Import_UpdateBatch)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Grid_BindAndScroll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Filter_ValueList)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
