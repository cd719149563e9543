// The import wizard's window over a workbook of 4,000 sheets, each reaching column 5,000: the path
// typed into the window and Enter pressed until it shows the first sheet, then the last sheet's tab
// picked. Beside
// it, the anchor: the reader alone on the same file. The window should cost a small multiple of
// the reader, whatever the number of sheets and columns.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>

#include "dialogs/import_dialog.h"
#include "platform/ui/spread_grid_tabs.h"
#include "platform/ui/workbook.h"

namespace {

constexpr int kSheets = 4000;
constexpr int kLastCol = 5000;

struct Book {
  Book() {
    path = QDir(folder.path()).filePath(QStringLiteral("sheets.xlsx"));
    ui::Workbook book;
    book.sheets.resize(kSheets);
    for (int s = 0; s < kSheets; ++s) {
      book.sheets[size_t(s)].name = QStringLiteral("表%1").arg(s + 1);
      book.sheets[size_t(s)].SetText(0, 0, QStringLiteral("名称"));
      book.sheets[size_t(s)].SetText(0, kLastCol - 1, QStringLiteral("末列%1").arg(s + 1));
    }
    ui::WriteWorkbook(path, book);
  }
  QTemporaryDir folder;
  QString path;
};

const QString& Path() {
  static Book book;
  return book.path;
}

void ImportWindow_ReadManySheets(benchmark::State& state) {
  size_t sheets = 0;
  for (auto _ : state) {
    ui::Workbook book = ui::ReadWorkbook(Path());
    sheets = book.sheets.size();
    benchmark::DoNotOptimize(sheets);
  }
  bench_support::CheckEqual(state, (long long)sheets, kSheets, QStringLiteral("sheets read"));
  state.SetItemsProcessed(state.iterations() * kSheets);
}

void ImportWindow_OpenManySheets(benchmark::State& state) {
  for (auto _ : state) {
    dialogs::Frm公共_导入 window(dialogs::ImportTarget{QStringLiteral("资料表"), nullptr, {}, {}, {}});
    window.show();
    window.FilePathEdit->setText(Path());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(window.FilePathEdit, &enter);
    auto* tabs = window.fpSpread1->findChild<ui::SpreadSheetTabs*>();
    tabs->SetCurrent(kSheets - 1);
    emit tabs->Clicked(kSheets - 1);
    if (window.fpSpread1->MaxCols() != kLastCol) bench_support::Fail(state, "the last sheet is not 5000 columns wide");
  }
  state.SetItemsProcessed(state.iterations() * kSheets);
}

BENCHMARK(ImportWindow_ReadManySheets)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportWindow_OpenManySheets)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
