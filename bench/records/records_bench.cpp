// The stored-bill window's speed on 100,000 stored bills of 20 columns: opening it (statement,
// bind, layout, first paint) beside the SQLite C API reading the same rows into memory, with
// the process's peak memory; a new window opened on the sample cheque's 50 bills, as bill entry
// opens it (the window built, its bars, the rows, the formula's columns, the first paint); a status-mark click and a sort over those rows; SaveBatch of
// 1,000 edited rows.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QApplication>
#include <QTableView>

#include "frame/mdi_frame.h"
#include "library/sample_template.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/spread_grid.h"
#include "records/batch_save.h"
#include "records/stored_bill_window.h"
#include "../support/account_file.h"
#include "../support/bench_checks.h"
#include "sqlite_rows.h"

namespace {

constexpr int kRows = 100000;
constexpr int kElements = 19;  // with ID: 20 columns
const QString kTemplate = QStringLiteral("基准");

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// One account set: a template of 19 elements (texts, numbers, a date, five management
// columns) and 100,000 stored bills written straight through SQLite.
class Account {
 public:
  static Account& Get() {
    static Account account;
    return account;
  }
  data::Connection& Db() { return *db_; }
  QString Path() const { return path_; }

 private:
  Account() : file_(QStringLiteral("账套.P16")), path_(file_.path), db_(file_.db) {
    db_->Execute(QStringLiteral("INSERT INTO 票据模板表 (票据种类,票据模板名称,空白背景,页宽,页高) VALUES ('常用票据','基准',-1,200,100)"));
    QStringList columns{QStringLiteral("ID AUTOINCREMENT")};
    for (int i = 0; i < kElements; ++i) {
      const bool number = i % 4 == 1, date = i == 2;
      const QString name = QStringLiteral("列%1").arg(i, 2, 10, QLatin1Char('0'));
      db_->Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称,控件名称,M控件类型,MT1,MT2,排序,列宽,显示) VALUES ('基准',%1,%2,%3,'#,##0.00',%4,80,-1)")
                       .arg(data::SqlText(name), date ? QStringLiteral("'日期'") : QStringLiteral("'编辑框'"),
                            number ? QStringLiteral("'11'") : date ? QStringLiteral("'3'") : QStringLiteral("'0'"))
                       .arg(i));
      columns << name + (number ? QStringLiteral(" DOUBLE") : date ? QStringLiteral(" DATETIME") : QStringLiteral(" TEXT(255)"));
    }
    for (const char* status : {"票据号码", "出票", "报销", "核销", "作废"}) columns << QString::fromUtf8(status) + QStringLiteral(" TEXT(255)");
    db_->Execute(QStringLiteral("CREATE TABLE [票据查询_基准] (%1, PRIMARY KEY (ID))").arg(columns.join(QLatin1Char(','))));
    db_->Execute(QStringLiteral("CREATE TABLE [批量套打_基准] (%1, PRIMARY KEY (ID))").arg(columns.mid(0, kElements + 1).join(QLatin1Char(','))));
    QString insert = QStringLiteral("INSERT INTO \"票据查询_基准\" VALUES (NULL");
    for (int i = 0; i < kElements + 5; ++i) insert += QStringLiteral(",?");
    insert += QLatin1Char(')');
    InsertRowsThroughSqlite(db_->handle(), insert.toUtf8().constData(), kRows, [](sqlite3_stmt* statement, int r) {
      for (int i = 0; i < kElements; ++i) {
        if (i % 4 == 1) {
          sqlite3_bind_double(statement, i + 1, (r * 37 % 100000) / 100.0);
        } else if (i == 2) {
          const QByteArray day = QStringLiteral("2026-%1-%2").arg(r % 12 + 1, 2, 10, QLatin1Char('0')).arg(r % 28 + 1, 2, 10, QLatin1Char('0')).toUtf8();
          sqlite3_bind_text(statement, i + 1, day.constData(), int(day.size()), SQLITE_TRANSIENT);
        } else {
          const QByteArray text = QStringLiteral("第%1行文字%2").arg(r).arg(i).toUtf8();
          sqlite3_bind_text(statement, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
      }
      for (int s = 0; s < 5; ++s) {
        const bool marked = s > 0 && r % 5 == s;
        sqlite3_bind_text(statement, kElements + 1 + s, marked ? "√" : "", -1, SQLITE_STATIC);
      }
    });
    // The sample cheque (its formula fills 大写金额) with 50 bills.
    library::AddSampleTemplate(*db_);
    for (int r = 0; r < 50; ++r)
      db_->Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人,金额,大写金额,出票日期) VALUES ('客户%1',%2,'%2',#2026-03-01#)")
                       .arg(r)
                       .arg(r * 100 + 0.5));
    frame::MDIFrm& frame = frame::MDIFrm::Instance();
    frame.ConStr = file_.conStr;
    frame.SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
    frame.resize(1200, 800);
    frame.show();
  }

  bench_support::AccountFile file_;
  QString path_;
  std::shared_ptr<data::Connection> db_;
};

records::Frm票据打印_票据查询* Window(const QString& mode) {
  Account::Get();
  return records::OpenStoredBills(mode + QStringLiteral(" - ") + kTemplate);
}

void Paint(records::Frm票据打印_票据查询* window) {
  QTableView* view = window->fpSpread1()->View();
  view->viewport()->repaint();
}

// The window's road: statement, bind, layout and the first paint of the rows in view.
void BM_OpenStoredBillWindow(benchmark::State& state) {
  records::Frm票据打印_票据查询* window = Window(QStringLiteral("票据查询"));
  for (auto _ : state) {
    window->AddTable();
    Paint(window);
    benchmark::DoNotOptimize(window->GridRows());
  }
  state.counters["rows"] = window->GridRows();
  state.counters["peak_MB"] = PeakMegabytes();
  bench_support::CheckEqual(state, window->GridRows(), kRows, QStringLiteral("rows the window shows"));
}
BENCHMARK(BM_OpenStoredBillWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// Bill entry's 票据查询: a new window on the sample cheque, up to its first paint.
void BM_OpenSampleChequeWindow(benchmark::State& state) {
  Account::Get();
  const QString caption = QStringLiteral("票据查询 - 银行支票");
  for (auto _ : state) {
    frame::MDIFrm::Instance().LoadCaption = caption;
    records::Frm票据打印_票据查询* window = records::NewStoredBillWindow(caption, {});
    Paint(window);
    benchmark::DoNotOptimize(window->GridRows());
    state.PauseTiming();
    const int rows = window->GridRows();
    delete window->parentWidget();
    QApplication::processEvents();
    state.ResumeTiming();
    if (!bench_support::CheckEqual(state, rows, 50, QStringLiteral("the cheque's bills shown"))) break;
  }
}
BENCHMARK(BM_OpenSampleChequeWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

// The anchor: the same statement's rows read into memory through the SQLite C API.
void BM_SqliteCApiReadsTheSameRows(benchmark::State& state) {
  BenchmarkRowsThroughSqlite(state, Account::Get().Path(), "SELECT * FROM \"票据查询_基准\" ORDER BY ID ASC", kRows);
}
BENCHMARK(BM_SqliteCApiReadsTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// The data layer's part of opening: the same statement into a client-side batch recordset.
void BM_RecordsetOpensTheSameRows(benchmark::State& state) {
  Account::Get();
  for (auto _ : state) {
    auto rs = data::Recordset::Create();
    rs->Open(QStringLiteral("SELECT * FROM [票据查询_基准] ORDER BY ID ASC"), Account::Get().Db().shared_from_this(), data::adOpenStatic,
             data::adLockBatchOptimistic);
    benchmark::DoNotOptimize(rs->RecordCount());
    if (!bench_support::CheckEqual(state, rs->RecordCount(), kRows, QStringLiteral("records opened"))) break;
  }
}
BENCHMARK(BM_RecordsetOpensTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// A click on a row of the bill-management ledger: the status states and the repaint.
void BM_StatusMarkClick(benchmark::State& state) {
  records::Frm票据打印_票据查询* window = Window(QStringLiteral("票据管理"));
  ui::SpreadGrid* grid = window->fpSpread1();
  int row = 1;
  for (auto _ : state) {
    grid->SetActiveCell(3, row);
    emit grid->Click(3, row);
    Paint(window);
    row = row % 1000 + 1;
  }
  state.counters["rows"] = window->GridRows();
  const int clicked = (row + 998) % 1000 + 1;
  bench_support::Check(state, window->GridRows() == kRows && grid->ActiveRow() == clicked,
                       QStringLiteral("the ledger shows %1 rows, the current row is %2 (not %3)").arg(window->GridRows()).arg(grid->ActiveRow()).arg(clicked));
}
BENCHMARK(BM_StatusMarkClick)->Unit(benchmark::kMicrosecond);

// A saved sort order over the 100,000 rows: the reload that 排序 ends in.
void BM_SortByAmountDescending(benchmark::State& state) {
  Account::Get().Db().Execute(
      QStringLiteral("INSERT INTO 查询排序 (票据模板名称,控件名称ID,排序) SELECT 票据模板名称,模板明细ID,'DESC' FROM 模板明细表 WHERE 票据模板名称='基准' AND 控件名称='列01'"));
  records::Frm票据打印_票据查询* window = Window(QStringLiteral("票据查询"));
  for (auto _ : state) {
    window->AddTable();
    Paint(window);
  }
  Account::Get().Db().Execute(QStringLiteral("DELETE * FROM 查询排序 WHERE 票据模板名称='基准'"));
  state.counters["rows"] = window->GridRows();
  // The largest amount (999.99) comes first, the next is no larger.
  auto rows = window->Records()->Clone();
  rows->MoveFirst();
  const double first = rows->Fields().Item(QStringLiteral("列01")).Value().toDouble();
  rows->MoveNext();
  const double second = rows->Fields().Item(QStringLiteral("列01")).Value().toDouble();
  bench_support::Check(state, window->GridRows() == kRows && first == 999.99 && second <= first,
                       QStringLiteral("sorted: %1 rows beginning %2, %3").arg(window->GridRows()).arg(first).arg(second));
}
BENCHMARK(BM_SortByAmountDescending)->Unit(benchmark::kMillisecond)->Iterations(3);

// SaveBatch of 1,000 edited rows of the 100,000.
void BM_SaveBatchOf1000EditedRows(benchmark::State& state) {
  Account::Get();
  auto rs = data::Recordset::Create();
  rs->Open(QStringLiteral("SELECT * FROM [票据查询_基准] ORDER BY ID ASC"), Account::Get().Db().shared_from_this(), data::adOpenStatic,
           data::adLockBatchOptimistic);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rs->MoveFirst();
    for (int i = 0; i < 1000; ++i, rs->Move(97)) {
      rs->Fields().Item(QStringLiteral("列00")).SetValue(automation::Variant(QStringLiteral("改%1-%2").arg(round).arg(i)));
      rs->Update();
    }
    ++round;
    state.ResumeTiming();
    const records::SaveOutcome outcome = records::SaveBatch(*rs);
    if (!bench_support::Check(state, outcome.saved, outcome.failure)) break;
  }
  const long saved = Account::Get().Db().Execute(QStringLiteral("SELECT COUNT(*) FROM [票据查询_基准] WHERE 列00 LIKE '改%1-%'").arg(round - 1))
                         ->Fields().Item(0).Value().toLong();
  bench_support::CheckEqual(state, saved, 1000, QStringLiteral("edited rows found saved"));
}
BENCHMARK(BM_SaveBatchOf1000EditedRows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
