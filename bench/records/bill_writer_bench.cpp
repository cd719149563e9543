// The one writer of stored bills at the size of an office's year of cheques, on the sample cheque
// (its formula [大写金额]=[金额] fills the amount in words):
// - 全列替换 of 金额 over 10,000 stored bills: every text read as its column reads typed text, the
//   formula run over each record, then written; alone and with the 保存 that follows (UpdateBatch).
//   Beside it, the plain statement that writes the same values: one SQL UPDATE.
// - 导入 of 100,000 rows from a sheet into the stored-bill recordset as the window's wizard runs it:
//   every cell read as its column reads typed text, the formula run on every row, then saved.
//   Beside it, the same rows written by 100,000 prepared INSERTs in one transaction.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "../support/account_file.h"
#include "dialogs/import_run.h"
#include "library/sample_template.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/script/script_control.h"
#include "platform/ui/spread_sheet.h"
#include "records/grid_layout.h"
#include "records/row_formula.h"
#include "records/stored_bill_fields.h"
#include "sqlite_rows.h"

namespace {

constexpr int kReplacedBills = 10000;
constexpr int kImportedRows = 100000;
const QString kTemplate = QString::fromUtf16(library::kSampleTemplateName);
const char* const kInsert = "INSERT INTO \"票据查询_银行支票\" (收款人,金额,大写金额,出票日期) VALUES (?,?,?,?)";

// An account set with the sample cheque; its stored bills written straight through SQLite.
class Cheques {
 public:
  static Cheques& Get() {
    static Cheques cheques;
    return cheques;
  }
  data::Connection& Db() { return *file_.db; }

  // `rows` stored bills, each amount beside its words.
  void Fill(int rows) {
    Empty();
    InsertRowsThroughSqlite(Db().handle(), kInsert, rows, [](sqlite3_stmt* statement, int r) {
      const QByteArray payee = QStringLiteral("客户%1").arg(r).toUtf8();
      const QByteArray amount = QString::number(r % 100000 + 0.5, 'f', 2).toUtf8();
      sqlite3_bind_text(statement, 1, payee.constData(), int(payee.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(statement, 2, amount.constData(), int(amount.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(statement, 3, amount.constData(), int(amount.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(statement, 4, "2026-03-01", -1, SQLITE_STATIC);
    });
  }
  void Empty() {
    Db().Execute(QStringLiteral("DELETE * FROM [票据查询_银行支票]"));
    sqlite3_db_release_memory(Db().handle());
  }
  // The stored bills that `condition` holds for.
  long Count(const QString& condition) {
    return Db().Execute(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票] WHERE ") + condition)->Fields().Item(0).Value().toLong();
  }
  std::shared_ptr<data::Recordset> Open() {
    auto rs = data::Recordset::Create();
    rs->Open(QStringLiteral("SELECT * FROM [票据查询_银行支票] ORDER BY ID"), Db().shared_from_this(), data::adOpenStatic,
             data::adLockBatchOptimistic);
    return rs;
  }
  // The stored-bill window's layout of the cheque's columns over `records`.
  records::GridLayout Layout(data::Recordset& records) {
    QStringList fields;
    for (int f = 0; f < records.Fields().Count(); ++f) fields << records.Fields().Item(f).Name();
    return records::PlanGrid(QStringLiteral("票据查询"), fields, records::ReadElementsBySortOrder(Db(), kTemplate),
                             records::ReadGridSettings(Db(), kTemplate));
  }

 private:
  Cheques() { library::AddSampleTemplate(*file_.db); }
  bench_support::AccountFile file_{QStringLiteral("账套.P16")};
};

// 全列替换 of 金额 with 1000 through the one writer; with 保存 when the argument is 1.
void BM_ReplaceWholeAmountColumn(benchmark::State& state) {
  Cheques& cheques = Cheques::Get();
  const bool save = state.range(0) == 1;
  script::ScriptControl engine;
  for (auto _ : state) {
    state.PauseTiming();
    cheques.Fill(kReplacedBills);
    const std::shared_ptr<data::Recordset> rs = cheques.Open();
    const records::GridLayout layout = cheques.Layout(*rs);
    const std::vector<records::FieldColumn> columns = records::FieldColumns(layout, *rs);
    const int amount = rs->Fields().IndexOf(QStringLiteral("金额"));
    std::vector<records::FieldWrite> writes;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) writes.push_back({rs->Bookmark(), amount, QStringLiteral("1000")});
    state.ResumeTiming();
    const std::optional<QString> refusal = records::WriteFields(*rs, columns, writes, [&](data::Recordset& record) {
      records::RunRecordFormula(engine, *layout.rowFormula, record);
    });
    if (refusal) bench_support::Fail(state, refusal->toStdString().c_str());
    if (save) rs->UpdateBatch();
    state.PauseTiming();
    // Every amount is 1000 and the formula has given its words column the same amount (which
    // prints in words): in the records, and saved, in the table. Before, each bill's words held
    // its own old amount.
    long replaced = 0;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
      if (rs->Fields().Item(QStringLiteral("金额")).Value().toDouble() == 1000 &&
          rs->Fields().Item(QStringLiteral("大写金额")).Value().toDouble() == 1000)
        ++replaced;
    const long stored = cheques.Count(QStringLiteral("金额=1000 AND 大写金额='1000'"));
    state.ResumeTiming();
    rs->MoveFirst();
    if (!bench_support::Check(state, replaced == kReplacedBills && stored == (save ? kReplacedBills : 0),
                              QStringLiteral("%1 amounts replaced with their words, %2 saved (the first: %3, %4)")
                                  .arg(replaced)
                                  .arg(stored)
                                  .arg(rs->Fields().Item(QStringLiteral("金额")).Value().toString(),
                                       rs->Fields().Item(QStringLiteral("大写金额")).Value().toString())))
      break;
  }
  state.SetItemsProcessed(state.iterations() * kReplacedBills);
}
BENCHMARK(BM_ReplaceWholeAmountColumn)->ArgName("save")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The anchor: the same values written by one statement.
void BM_SqlUpdateOfTheSameColumn(benchmark::State& state) {
  Cheques& cheques = Cheques::Get();
  for (auto _ : state) {
    state.PauseTiming();
    cheques.Fill(kReplacedBills);
    state.ResumeTiming();
    cheques.Db().Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 金额=1000, 大写金额='1000'"));
  }
  bench_support::CheckEqual(state, cheques.Count(QStringLiteral("金额=1000")), kReplacedBills, QStringLiteral("amounts set to 1000"));
  state.SetItemsProcessed(state.iterations() * kReplacedBills);
}
BENCHMARK(BM_SqlUpdateOfTheSameColumn)->Unit(benchmark::kMillisecond)->Iterations(3);

// The sheet of an import: 收款人, 金额 and 出票日期 of each row under their titles.
const ui::SheetModel& ImportSheet() {
  static ui::SheetModel* sheet = [] {
    auto* model = new ui::SheetModel;
    model->SetMax(kImportedRows, 3);
    const QStringList titles{QStringLiteral("收款人"), QStringLiteral("金额"), QStringLiteral("出票日期")};
    for (int c = 1; c <= 3; ++c) model->SetText(c, 0, titles[c - 1]);
    for (int r = 1; r <= kImportedRows; ++r) {
      model->SetText(1, r, QStringLiteral("客户%1").arg(r));
      model->SetText(2, r, QString::number(r % 100000 + 0.25, 'f', 2));
      model->SetText(3, r, QStringLiteral("2026-03-01"));
    }
    return model;
  }();
  return *sheet;
}

// 导入 of 100,000 rows as the stored-bill window runs it, the save included.
void BM_ImportWithCellReadingAndFormula(benchmark::State& state) {
  Cheques& cheques = Cheques::Get();
  const ui::SheetModel& sheet = ImportSheet();
  script::ScriptControl engine;
  for (auto _ : state) {
    state.PauseTiming();
    cheques.Empty();
    dialogs::ImportTarget target;
    target.ActForm = QStringLiteral("票据查询");
    target.recordset = cheques.Open();
    const records::GridLayout layout = cheques.Layout(*target.recordset);
    const std::vector<records::FieldColumn> columns = records::FieldColumns(layout, *target.recordset);
    target.cellRefusal = [&](int field, const QString& text) -> std::optional<QString> {
      for (const records::FieldColumn& column : columns)
        if (column.field == field) return records::FieldRefusal(column, text);
      return std::nullopt;
    };
    target.finishRow = [&](data::Recordset& record) { records::RunRecordFormula(engine, *layout.rowFormula, record); };
    dialogs::ImportRequest request;
    request.sheet = &sheet;
    for (const char* name : {"收款人", "金额", "出票日期"}) request.mappings.append({QString::fromUtf8(name), QString::fromUtf8(name)});
    request.firstRow = 1;
    request.lastRow = kImportedRows;
    state.ResumeTiming();
    const dialogs::ImportOutcome outcome = dialogs::RunImport(target, request);
    if (outcome.imported != kImportedRows) bench_support::Fail(state, outcome.report.join(QLatin1Char('|')).left(300).toStdString().c_str());
    target.recordset->UpdateBatch();
  }
  state.SetItemsProcessed(state.iterations() * kImportedRows);
  // The last row imported: its payee, its amount and the words column the formula filled.
  bench_support::Check(state, cheques.Count(QStringLiteral("1=1")) == kImportedRows &&
                                  cheques.Count(QStringLiteral("收款人='客户100000' AND 金额=0.25 AND 大写金额='0.25'")) == 1,
                       QStringLiteral("the import did not store its 100,000 rows with their words"));
}
BENCHMARK(BM_ImportWithCellReadingAndFormula)->Unit(benchmark::kMillisecond)->Iterations(2);

// The anchor: the same rows, their words beside them, by prepared INSERTs in one transaction.
void BM_SqlInsertOfTheSameRows(benchmark::State& state) {
  Cheques& cheques = Cheques::Get();
  for (auto _ : state) {
    state.PauseTiming();
    cheques.Empty();
    state.ResumeTiming();
    InsertRowsThroughSqlite(cheques.Db().handle(), kInsert, kImportedRows, [](sqlite3_stmt* statement, int r) {
      const QByteArray payee = QStringLiteral("客户%1").arg(r + 1).toUtf8();
      const QByteArray amount = QString::number((r + 1) % 100000 + 0.25, 'f', 2).toUtf8();
      sqlite3_bind_text(statement, 1, payee.constData(), int(payee.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(statement, 2, amount.constData(), int(amount.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(statement, 3, amount.constData(), int(amount.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(statement, 4, "2026-03-01", -1, SQLITE_STATIC);
    });
  }
  state.SetItemsProcessed(state.iterations() * kImportedRows);
  bench_support::CheckEqual(state, cheques.Count(QStringLiteral("1=1")), kImportedRows, QStringLiteral("rows inserted"));
}
BENCHMARK(BM_SqlInsertOfTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
