// The stored-bill grid going out: the export of 100,000 rows × 20 columns (Chinese texts, numbers,
// money with thousands, dates, empty cells) from a spreadsheet grid to an Excel 97-2003 workbook,
// beside openpyxl writing the same cells to an .xlsx in the same run (its streaming write-only
// mode and its ordinary mode); and the grid report of 10,000 rows laid out and drawn to PDF.
//
// Each benchmark reports the peak of resident memory while it ran (peak_MiB, VmHWM) and how far
// it rose above the size before it (rise_MiB, the grid already loaded); for openpyxl, the Python
// process's own peak and its rise above the interpreter holding the cells.

#include <benchmark/benchmark.h>

#include "../support/bench_checks.h"
#include "../support/peak_memory.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "frame/account_schema.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/print/printer.h"
#include "platform/ui/spread_grid.h"
#include "printing/frm_preview.h"
#include "printing/grid_report.h"
#include "records/grid_output.h"

namespace {

using bench_support::ReportPeak;
using bench_support::StartPeak;

constexpr int kRows = 100000, kCols = 20, kReportRows = 10000;
constexpr double kMiB = 1024.0 * 1024.0;

// Column c (from 0) of data row r (from 1): a text the grid shows as it stands.
QString CellText(int r, int c) {
  switch (c % 5) {
    case 0: return QStringLiteral("收款单位%1-%2").arg(r).arg(c);
    case 1: return QString::number(r * 7 + c);
    case 2: return QString::number(r * 12.5 + c, 'f', 2);
    case 3: return QStringLiteral("2026-%1-%2").arg(r % 12 + 1, 2, 10, QLatin1Char('0')).arg(r % 28 + 1, 2, 10, QLatin1Char('0'));
    default: return (r + c) % 4 == 0 ? QString() : QStringLiteral("备注%1").arg(r % 1000);
  }
}



// The grid of the export (a hidden ID, then the 20 columns; money shown with thousands) and the
// same shown texts as a tab-separated file for openpyxl.
struct Fixture {
  Fixture() {
    grid.SetMaxCols(kCols + 1);
    grid.SetMaxRows(kRows);
    grid.SetColHidden(1, true);
    ui::SpreadCellFormat money;
    money.type = ui::SpreadCellType::Number;
    money.decimals = 2;
    money.thousands = true;
    for (int c = 0; c < kCols; ++c) {
      grid.SetText(c + 2, 0, QStringLiteral("列%1").arg(c + 1));
      grid.SetColWidth(c + 2, 1500);
      if (c % 5 == 2) grid.SetCellFormat(c + 2, -1, money);
    }
    for (int r = 1; r <= kRows; ++r) {
      grid.SetText(1, r, QString::number(r));
      for (int c = 0; c < kCols; ++c) grid.SetText(c + 2, r, CellText(r, c));
    }
    const records::ExportSheet sheet = records::ExportSheetOf(grid);
    QFile file(QDir(folder.path()).filePath(QStringLiteral("cells.tsv")));
    if (file.open(QIODevice::WriteOnly)) {
      std::vector<QString> texts(kCols);
      for (int r = 0; r <= kRows; ++r) {
        sheet.rows.row(r, texts);
        QStringList line;
        for (const QString& text : texts) line << text;
        file.write((line.join('\t') + '\n').toUtf8());
      }
    }
    tsv = file.fileName();
  }
  QTemporaryDir folder;
  ui::SpreadGrid grid;
  QString tsv;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void StoredBills_ExportXls(benchmark::State& state) {
  Fixture& f = Shared();
  const QString path = QDir(f.folder.path()).filePath(QStringLiteral("export.xls"));
  qint64 before = 0;
  for (auto _ : state) {
    before = StartPeak();
    const records::ExportSheet sheet = records::ExportSheetOf(f.grid);
    ui::WriteXlsWorkbook(path, sheet.rows, sheet.widths);
  }
  ReportPeak(state, before);
  state.counters["file_MiB"] = double(QFile(path).size()) / kMiB;
  state.SetItemsProcessed(state.iterations() * kRows);
  // A compound file (an Excel 97-2003 workbook) of the header and the 100,000 rows.
  QFile written(path);
  const bool compound = written.open(QIODevice::ReadOnly) && written.read(4) == QByteArray("\xD0\xCF\x11\xE0", 4);
  bench_support::Check(state, compound && records::ExportSheetOf(f.grid).rows.rows == kRows + 1 && written.size() > 4 * 1024 * 1024,
                       QStringLiteral("no workbook of 100,001 rows was written"));
}

// openpyxl writes the same texts, numbers as numbers (as ours does); prints processor seconds of
// the write, the peak and the size before the write (KiB).
#define VD_PEAK "int([l for l in open('/proc/self/status') if l.startswith('VmHWM:')][0].split()[1])"
const char* kOpenpyxlWriter =
    "import sys, time, openpyxl\n"
    "def value(t):\n"
    "    if t == '': return None\n"
    "    try:\n"
    "        v = float(t)\n"
    "        return int(v) if v.is_integer() and '.' not in t else v\n"
    "    except ValueError: return t\n"
    "rows = [[value(t) for t in line.rstrip('\\n').split('\\t')] for line in open(sys.argv[1], encoding='utf-8')]\n"
    "base = " VD_PEAK "\n"
    "t = time.process_time()\n"
    "book = openpyxl.Workbook(write_only=sys.argv[3] == 'write_only')\n"
    "ws = book.create_sheet() if sys.argv[3] == 'write_only' else book.active\n"
    "for row in rows: ws.append(row)\n"
    "book.save(sys.argv[2])\n"
    "print(time.process_time() - t, " VD_PEAK ", base)\n";
#undef VD_PEAK

void Openpyxl(benchmark::State& state, const char* mode) {
  Fixture& f = Shared();
  const QString path = QDir(f.folder.path()).filePath(QStringLiteral("openpyxl.xlsx"));
  double peak = 0, base = 0;
  for (auto _ : state) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(kOpenpyxlWriter), f.tsv, path, QString::fromLatin1(mode)});
    const bool ran = python.waitForFinished(900000) && python.exitCode() == 0;
    const QList<QByteArray> fields = python.readAllStandardOutput().trimmed().split(' ');
    if (!bench_support::Check(state, ran && fields.size() == 3 && QFile(path).size() > 0,
                              QStringLiteral("/usr/bin/python3 with openpyxl did not run")))
      return;
    state.SetIterationTime(fields[0].toDouble());
    peak = fields[1].toDouble() * 1024;
    base = fields[2].toDouble() * 1024;
  }
  state.counters["peak_MiB"] = peak / kMiB;
  state.counters["rise_MiB"] = (peak - base) / kMiB;
  state.counters["file_MiB"] = double(QFile(path).size()) / kMiB;
  state.SetItemsProcessed(state.iterations() * kRows);
}

void StoredBills_ExportXlsx_openpyxl_write_only(benchmark::State& state) { Openpyxl(state, "write_only"); }
void StoredBills_ExportXlsx_openpyxl(benchmark::State& state) { Openpyxl(state, "ordinary"); }

// The first 10,000 rows as a grid report on A4 with the default page set-up, laid out and drawn
// to PDF through the preview's one page renderer.
void StoredBills_DrawGrid10000ToPdf(benchmark::State& state) {
  Fixture& f = Shared();
  static QTemporaryDir accountFolder;
  const QString account = QDir(accountFolder.path()).filePath(QStringLiteral("账套.P16"));
  if (!QFile::exists(account)) frame::CreateFirstAccountSet(account);
  frame::MDIFrm::Instance().ConStr = data::ComposeConnectionString(account, QString::fromLatin1(data::kAccountSetPassword));
  printing::GridReport report = records::GridReportOf(f.grid, QStringLiteral("票据查询 - 基准"));
  report.rows = kReportRows;
  report.rowHeightTwips = 300;
  const QString pdf = QDir(f.folder.path()).filePath(QStringLiteral("report.pdf"));
  qint64 before = 0;
  for (auto _ : state) {
    before = StartPeak();
    if (!bench_support::Check(state, printing::FillGridReport(report), QStringLiteral("the report did not fit a page"))) break;
    printing::FrmPreview::Instance().RenderToPdf(pdf);
  }
  ReportPeak(state, before);
  state.counters["pages"] = double(printing::FrmPreview::Instance().PageCount);
  // Every page laid out is in the PDF; no fewer than the 654 pages of rows of 300 twips (46 rows
  // a page of A4, 218 row pages) and seven columns of 1,500 twips a strip (three strips): a cell
  // whose text needs more room makes its row taller or its column wider, never its text smaller.
  const long pages = printing::FrmPreview::Instance().PageCount;
  bench_support::Check(state, pages >= 654 && bench_support::PdfPages(pdf) == pages,
                       QStringLiteral("%1 pages laid out, %2 in the PDF").arg(pages).arg(bench_support::PdfPages(pdf)));
}

BENCHMARK(StoredBills_ExportXls)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(StoredBills_ExportXlsx_openpyxl_write_only)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(StoredBills_ExportXlsx_openpyxl)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(StoredBills_DrawGrid10000ToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
