// The import wizard's whole road for 100,000 rows × 20 columns into a stored-bill table: the
// workbook loaded into the wizard's sheet grid, the run into the stored-bill window's recordset
// and its UpdateBatch, once from .xlsx and once from .xls. An .xls sheet holds at most 65,536
// rows, so the .xls file carries the rows on two sheets of 50,000, imported one after the other
// as a user would. Beside them, in the same run, the anchors read the same files in
// /usr/bin/python3: openpyxl (read-only, every cell) for the .xlsx, xlrd for the .xls.
//
// The load alone (LoadXlsx, LoadXls) is measured too: the step the anchors do; and the road after
// it alone (RoadXlsx, RoadXls), on a grid loaded before the timed runs.
//
// Each benchmark reports the peak of resident memory while it ran (peak_MiB, VmHWM) and how far
// that peak rose above the size before it (rise_MiB); for the anchors, the Python process's own
// peak and its rise above the interpreter with the library loaded.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>

#include "../support/peak_memory.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <sqlite3.h>

#include "dialogs/import_run.h"
#include "frame/account_schema.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/spread_sheet.h"
#include "platform/ui/workbook.h"

namespace {

using bench_support::ReportPeak;
using bench_support::StartPeak;

constexpr int kRows = 100000;
constexpr int kCols = 20;
constexpr int kXlsSheetRows = 50000;
constexpr double kMiB = 1024.0 * 1024.0;

// Column c (from 0): text in the even columns, numbers in the odd ones (DOUBLE fields, checked).
QString CellText(int row, int col) {
  return col % 2 ? QString::number(row * 7 + col) : QStringLiteral("文本%1-%2").arg(row).arg(col);
}

// Writes the same cells as an .xls file with xlwt, the rows spread over sheets of `per` rows.
const char* kXlsWriter =
    "import sys, xlwt\n"
    "rows, cols, per = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])\n"
    "book = xlwt.Workbook(encoding='utf-8')\n"
    "for s in range((rows + per - 1) // per):\n"
    "    ws = book.add_sheet('第%d页' % (s + 1))\n"
    "    for c in range(cols):\n"
    "        ws.write(0, c, '列%d' % (c + 1))\n"
    "    for i in range(min(per, rows - s * per)):\n"
    "        r = s * per + i + 1\n"
    "        for c in range(cols):\n"
    "            ws.write(i + 1, c, r * 7 + c if c % 2 else '文本%d-%d' % (r, c))\n"
    "book.save(sys.argv[1])\n";

// Reads every cell and prints: seconds of processor time, peak resident KiB, KiB before reading.
// The peak is the process's own VmHWM: ru_maxrss would carry the benchmark's peak, which a child
// inherits through fork and exec.
#define VD_PEAK "int([l for l in open('/proc/self/status') if l.startswith('VmHWM:')][0].split()[1])"
const char* kOpenpyxlReader =
    "import sys, time, openpyxl\n"
    "base = " VD_PEAK "\n"
    "t = time.process_time()\n"
    "book = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
    "n = 0\n"
    "for ws in book.worksheets:\n"
    "    for row in ws.iter_rows(values_only=True):\n"
    "        n += len(row)\n"
    "print(time.process_time() - t, " VD_PEAK ", base)\n";
const char* kXlrdReader =
    "import sys, time, xlrd\n"
    "base = " VD_PEAK "\n"
    "t = time.process_time()\n"
    "book = xlrd.open_workbook(sys.argv[1])\n"
    "n = 0\n"
    "for ws in book.sheets():\n"
    "    for r in range(ws.nrows):\n"
    "        n += len(ws.row_values(r))\n"
    "print(time.process_time() - t, " VD_PEAK ", base)\n";
#undef VD_PEAK

bool RunPython(const QStringList& arguments, QByteArray* output = nullptr) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), arguments);
  const bool ran = python.waitForFinished(900000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
  if (output) *output = python.readAllStandardOutput();
  return ran;
}


// An account set with the stored-bill table of a template with twenty columns, and the two files.
struct Fixture {
  Fixture() {
    const QDir dir(folder.path());
    xlsx = dir.filePath(QStringLiteral("bills.xlsx"));
    xls = dir.filePath(QStringLiteral("bills.xls"));
    ui::Workbook book;
    book.sheets.resize(1);
    for (int c = 0; c < kCols; ++c) book.sheets[0].SetText(0, c, QStringLiteral("列%1").arg(c + 1));
    for (int r = 1; r <= kRows; ++r)
      for (int c = 0; c < kCols; ++c) book.sheets[0].SetText(r, c, CellText(r, c));
    ui::WriteWorkbook(xlsx, book);
    xlsWritten = RunPython({QStringLiteral("-c"), QString::fromUtf8(kXlsWriter), xls, QString::number(kRows),
                            QString::number(kCols), QString::number(kXlsSheetRows)});

    const QString account = dir.filePath(QStringLiteral("账套.P16"));
    frame::CreateFirstAccountSet(account);
    db = data::OpenConnection(data::ComposeConnectionString(account, QString::fromLatin1(data::kAccountSetPassword)));
    db->CursorLocation = data::adUseClient;
    QStringList columns{QStringLiteral("ID AUTOINCREMENT")};
    for (int c = 1; c <= kCols; ++c) columns << QStringLiteral("列%1 %2").arg(c).arg(QLatin1String(c % 2 ? "TEXT(50)" : "DOUBLE"));
    db->Execute(QStringLiteral("CREATE TABLE [票据查询_批量] (%1, PRIMARY KEY (ID))").arg(columns.join(',')));
  }
  QTemporaryDir folder;
  QString xlsx, xls;
  bool xlsWritten = false;
  std::shared_ptr<data::Connection> db;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// Loads the file as the wizard does and ticks "第一行包含列标题" on every sheet.
void LoadForImport(ui::SpreadGrid& grid, const QString& path) {
  grid.ImportExcelBook(path);
  for (int s = 1; s <= grid.SheetCount(); ++s) {
    grid.SetSheet(s);
    for (int c = 1; c <= grid.MaxCols(); ++c) grid.SetText(c, 0, grid.Text(c, 1));
    grid.DeleteRows(1, 1);
  }
}

// The road after the load: every sheet of the loaded grid run into the stored-bill window's
// recordset, which is then saved; the number of rows imported.
int RunIntoStoredBills(ui::SpreadGrid& grid) {
  Fixture& f = Shared();
  dialogs::ImportTarget target;
  target.ActForm = QStringLiteral("票据查询");
  target.recordset = data::Recordset::Create();
  target.recordset->Open(QStringLiteral("SELECT * FROM [票据查询_批量]"), f.db, data::adOpenStatic,
                         data::adLockBatchOptimistic);
  int imported = 0;
  for (int s = 1; s <= grid.SheetCount(); ++s) {
    grid.SetSheet(s);
    dialogs::ImportRequest request;
    request.sheet = &grid.CurrentSheet();
    for (int c = 1; c <= kCols; ++c) request.mappings.append({QStringLiteral("列%1").arg(c), QStringLiteral("列%1").arg(c)});
    request.firstRow = 1;
    request.lastRow = grid.DataRowCnt();
    imported += dialogs::RunImport(target, request).imported;
  }
  target.recordset->UpdateBatch();
  return imported;
}

int ImportIntoStoredBills(const QString& path) {
  ui::SpreadGrid grid;
  LoadForImport(grid, path);
  return RunIntoStoredBills(grid);
}

// Empties the table before a timed run, as a fresh account set has it: deleting the rows of the
// run before reads their pages into the connection's cache, which is given back.
void EmptyStoredBills(benchmark::State& state) {
  state.PauseTiming();
  Fixture& f = Shared();
  f.db->Execute(QStringLiteral("DELETE * FROM [票据查询_批量]"));
  sqlite3_db_release_memory(f.db->handle());
  state.ResumeTiming();
}

// The shared files, or nullptr (the run skipped) when the .xls asked for could not be written.
Fixture* FilesFor(benchmark::State& state, bool xls) {
  Fixture& f = Shared();
  if (xls && !f.xlsWritten) {
    bench_support::Fail(state, "/usr/bin/python3 with xlwt did not write the .xls file");
    return nullptr;
  }
  return &f;
}

void StoredBills_Import(benchmark::State& state, bool xls) {
  Fixture* files = FilesFor(state, xls);
  if (!files) return;
  Fixture& f = *files;
  qint64 before = 0;
  for (auto _ : state) {
    EmptyStoredBills(state);
    before = StartPeak();
    if (ImportIntoStoredBills(xls ? f.xls : f.xlsx) != kRows) bench_support::Fail(state, "not every row was imported");
  }
  ReportPeak(state, before);
  state.SetItemsProcessed(state.iterations() * kRows);
}

void StoredBills_ImportXlsx(benchmark::State& state) { StoredBills_Import(state, false); }
void StoredBills_ImportXls(benchmark::State& state) { StoredBills_Import(state, true); }

// The road after the load alone: the file is loaded once, before the timed runs. Its peak and
// rise are those of the run and the save on top of the loaded grid.
void StoredBills_Road(benchmark::State& state, bool xls) {
  Fixture* files = FilesFor(state, xls);
  if (!files) return;
  ui::SpreadGrid grid;
  LoadForImport(grid, xls ? files->xls : files->xlsx);
  qint64 before = 0;
  for (auto _ : state) {
    EmptyStoredBills(state);
    before = StartPeak();
    if (RunIntoStoredBills(grid) != kRows) bench_support::Fail(state, "not every row was imported");
  }
  ReportPeak(state, before);
  state.SetItemsProcessed(state.iterations() * kRows);
}

void StoredBills_RoadXlsx(benchmark::State& state) { StoredBills_Road(state, false); }
void StoredBills_RoadXls(benchmark::State& state) { StoredBills_Road(state, true); }

// The wizard's first step alone, the step the anchors stand for: the file read into its sheet
// grid, every cell held there.
void StoredBills_Load(benchmark::State& state, bool xls) {
  Fixture* files = FilesFor(state, xls);
  if (!files) return;
  Fixture& f = *files;
  qint64 before = 0;
  for (auto _ : state) {
    before = StartPeak();
    ui::SpreadGrid grid;
    grid.ImportExcelBook(xls ? f.xls : f.xlsx);
    int rows = 0;
    for (int s = 1; s <= grid.SheetCount(); ++s) {
      grid.SetSheet(s);
      rows += grid.DataRowCnt() - 1;  // less the titles
    }
    if (rows != kRows) bench_support::Fail(state, "not every row was loaded");
  }
  ReportPeak(state, before);
  state.SetItemsProcessed(state.iterations() * kRows);
}

void StoredBills_LoadXlsx(benchmark::State& state) { StoredBills_Load(state, false); }
void StoredBills_LoadXls(benchmark::State& state) { StoredBills_Load(state, true); }

// The anchor's processor time as the iteration time, its peak and rise as counters.
void PythonReader(benchmark::State& state, const char* script, const QString& path) {
  double peak = 0, base = 0;
  for (auto _ : state) {
    QByteArray output;
    const bool ran = RunPython({QStringLiteral("-c"), QString::fromUtf8(script), path}, &output);
    const QList<QByteArray> fields = output.trimmed().split(' ');
    bool read = fields.size() == 3;
    const double seconds = read ? fields[0].toDouble(&read) : 0;
    if (!ran || !read) {
      bench_support::Fail(state, "/usr/bin/python3 with the reading library did not run");
      return;
    }
    peak = fields[1].toDouble() * 1024;
    base = fields[2].toDouble() * 1024;
    state.SetIterationTime(seconds);
  }
  state.counters["peak_MiB"] = peak / kMiB;
  state.counters["rise_MiB"] = (peak - base) / kMiB;
  state.SetItemsProcessed(state.iterations() * kRows);
}

void StoredBills_ReadXlsx_openpyxl(benchmark::State& state) { PythonReader(state, kOpenpyxlReader, Shared().xlsx); }
void StoredBills_ReadXls_xlrd(benchmark::State& state) {
  if (!Shared().xlsWritten) {
    bench_support::Fail(state, "/usr/bin/python3 with xlwt did not write the .xls file");
    return;
  }
  PythonReader(state, kXlrdReader, Shared().xls);
}

BENCHMARK(StoredBills_LoadXlsx)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(StoredBills_ImportXlsx)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(StoredBills_RoadXlsx)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(StoredBills_ReadXlsx_openpyxl)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(StoredBills_LoadXls)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(StoredBills_ImportXls)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(StoredBills_RoadXls)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(StoredBills_ReadXls_xlrd)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

}  // namespace
