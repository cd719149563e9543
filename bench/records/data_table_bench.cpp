// The data-table window on a table of 100,000 rows (名称, 账号, 开户行 and a category column 类别 of
// 20 values): opening the window on it (catalogue, statement, bind, layout, first paint) and a
// click on a category node (the in-memory filter and the rebind), beside the SQLite C API
// reading the same rows into memory.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTableView>

#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/tree_view.h"
#include "records/data_table_store.h"
#include "records/data_table_window.h"
#include "../support/bench_checks.h"
#include "../support/account_file.h"
#include "sqlite_rows.h"

namespace {

constexpr int kRows = 100000;
const QString kTable = QStringLiteral("基准");

class DataAccount {
 public:
  static DataAccount& Get() {
    static DataAccount account;
    return account;
  }
  QString Path() const { return path_; }

 private:
  DataAccount() : file_(QStringLiteral("资料.P16")), path_(file_.path), db_(file_.db) {
    records::CreateDataTable(*db_, kTable, 0);
    for (const char* column : {"名称", "账号", "开户行", "类别"}) records::AddDataColumn(*db_, kTable, QString::fromUtf8(column));
    db_->Execute(QStringLiteral("UPDATE 资料总表 SET 分类=-1 WHERE 列名='类别'"));
    InsertRowsThroughSqlite(db_->handle(), "INSERT INTO \"资料表_基准\" (名称,账号,开户行,类别) VALUES (?,?,?,?)", kRows,
                            [](sqlite3_stmt* statement, int r) {
      const QByteArray texts[] = {QStringLiteral("单位%1").arg(r).toUtf8(), QStringLiteral("6222%1").arg(r, 12, 10, QLatin1Char('0')).toUtf8(),
                                  QStringLiteral("银行%1支行").arg(r % 50).toUtf8(), QStringLiteral("类%1").arg(r % 20).toUtf8()};
      for (int i = 0; i < 4; ++i) sqlite3_bind_text(statement, i + 1, texts[i].constData(), int(texts[i].size()), SQLITE_TRANSIENT);
    });
    frame::MDIFrm& frame = frame::MDIFrm::Instance();
    frame.ConStr = file_.conStr;
    frame.SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
  }

  bench_support::AccountFile file_;
  QString path_;
  std::shared_ptr<data::Connection> db_;
};

std::unique_ptr<records::Frm票据打印_资料表> OpenWindow() {
  auto window = std::make_unique<records::Frm票据打印_资料表>();
  window->SelTab = kTable;
  window->Form_Load();
  window->show();
  window->LoadTabs();
  window->fpSpread1()->View()->viewport()->repaint();
  return window;
}

// Load, tabs, the table's statement, bind, layout and the first paint.
void BM_OpenDataTableWindow(benchmark::State& state) {
  DataAccount::Get();
  int rows = 0;
  for (auto _ : state) {
    auto window = OpenWindow();
    rows = window->fpSpread1()->MaxRows();
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  bench_support::CheckEqual(state, rows, kRows, QStringLiteral("rows the window shows"));
}
BENCHMARK(BM_OpenDataTableWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// A click on one category value (5,000 of the rows), then on the root (all rows again).
void BM_FilterByTreeNode(benchmark::State& state) {
  DataAccount::Get();
  auto window = OpenWindow();
  ui::TreeView* tree = window->TreeView1();
  int shown = 0;
  for (auto _ : state) {
    window->TreeView1_NodeClick(tree->Node(QStringLiteral("R类7")));
    window->fpSpread1()->View()->viewport()->repaint();
    shown = window->fpSpread1()->MaxRows();
    window->TreeView1_NodeClick(tree->Node(QStringLiteral("Parent")));
    window->fpSpread1()->View()->viewport()->repaint();
  }
  state.counters["rows_shown"] = shown;
  // 类7 is one of 20 categories taken in turn: 5,000 rows; the root shows all again.
  bench_support::Check(state, shown == kRows / 20 && window->fpSpread1()->MaxRows() == kRows,
                       QStringLiteral("类7 showed %1 rows, the root %2").arg(shown).arg(window->fpSpread1()->MaxRows()));
}
BENCHMARK(BM_FilterByTreeNode)->Unit(benchmark::kMillisecond)->Iterations(3);

// The anchor: the same rows read into memory through the SQLite C API.
void BM_SqliteCApiReadsTheDataTable(benchmark::State& state) {
  BenchmarkRowsThroughSqlite(state, DataAccount::Get().Path(), "SELECT * FROM \"资料表_基准\" ORDER BY ID ASC", kRows);
}
BENCHMARK(BM_SqliteCApiReadsTheDataTable)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
