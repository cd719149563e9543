// Figures of the data layer on a generated stored-bill table of 100,000 rows (bill_table/),
// each beside the SQLite C API doing the same work on the same file in the same run.
//
// Every benchmark reports peak_MB, the process's peak resident memory (ru_maxrss) when it
// ends; run one alone (--benchmark_filter=OpenAndWalk_Recordset) for a figure of its own.
// VD_BENCH_BILLS names a file made by make_bill_table to read instead of making one.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <memory>
#include <vector>
#include <sys/resource.h>

#include "../../support/bench_checks.h"
#include "platform/data/bill_table/bill_table.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/jet_functions.h"
#include "platform/data/jet_translator.h"
#include "platform/data/recordset.h"
#include "platform/data/sqlite_values.h"

namespace {

using automation::Variant;
using data::Connection;
using data::Recordset;

constexpr int kRows = bill_table::kRows;

// The directory lives until the process ends and is then removed with its files, so the benchmarks
// can share what the first of them made.
QTemporaryDir& Scratch() {
  static QTemporaryDir dir;
  return dir;
}

QString Password() { return QString::fromLatin1(data::kAccountSetPassword); }

// The path is settled on the first call and the file made at most once. Callers ask for it before
// their timed loop, so making it is in no figure. A file named by the environment must hold kRows
// bills, FP00099999 among them, or the checks of BM_Filter and BM_Find fail.
QString BillsFile() {
  static const QString path = [] {
    const QByteArray given = qgetenv("VD_BENCH_BILLS");
    if (!given.isEmpty()) return QString::fromLocal8Bit(given);
    const QString made = Scratch().filePath(QStringLiteral("bills.P16"));
    bill_table::MakeAccountSet(made);
    return made;
  }();
  return path;
}

// An account set with the table and no rows, for the inserts.
QString EmptyFile() {
  // Empty only when made: the insert benchmarks share this file and leave their rows in it, so
  // each clears the table before it writes.
  static const QString path = [] {
    const QString made = Scratch().filePath(QStringLiteral("empty.P16"));
    bill_table::MakeAccountSet(made, 0);
    return made;
  }();
  return path;
}

std::shared_ptr<Connection> Open(const QString& path) {
  return data::OpenConnection(data::ComposeConnectionString(path, Password()));
}

// A plain SQLite connection to the same file, with the Jet functions the translated statements call.
struct RawDb {
  explicit RawDb(const QString& path) {
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    data::RegisterJetFunctions(db);
  }
  // sqlite3_close_v2 would keep the handle alive for a statement not yet finalized; the users of
  // RawDb finalize theirs first, so the file is closed here.
  ~RawDb() { sqlite3_close_v2(db); }
  sqlite3* db = nullptr;
};

// The rows SQLite itself counts for the statement: what both roads must have walked.
long CountedRows(const QString& jet) {
  RawDb raw(BillsFile());
  // Wrapping the whole statement counts its result rows, so for a GROUP BY this is the number of
  // groups. If the SQL does not prepare, stmt stays null, the step gives no row, and the -1 can
  // match no walk.
  const QByteArray sql = (QStringLiteral("SELECT COUNT(*) FROM (") + data::TranslateJet(jet).sql + QLatin1Char(')')).toUtf8();
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(raw.db, sql.constData(), int(sql.size()), &stmt, nullptr);
  const long count = sqlite3_step(stmt) == SQLITE_ROW ? long(sqlite3_column_int64(stmt, 0)) : -1;
  sqlite3_finalize(stmt);
  return count;
}

// The walk met every row the statement gives, and some at least.
void CheckWalked(benchmark::State& state, const QString& jet, long rows) {
  // Runs the query a second time, so it belongs after the timed loop.
  const long counted = CountedRows(jet);
  bench_support::Check(state, rows > 0 && rows == counted, QStringLiteral("%1 rows walked, SQLite counts %2").arg(rows).arg(counted));
}

// The rows the table holds.
long TableRows(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM \"票据查询_增值税\"", -1, &stmt, nullptr);
  // -1 means the table could not be read, which keeps a failure apart from an empty table's 0.
  const long count = sqlite3_step(stmt) == SQLITE_ROW ? long(sqlite3_column_int64(stmt, 0)) : -1;
  sqlite3_finalize(stmt);
  return count;
}

// ru_maxrss is in kilobytes on Linux, so 204800 is reported as 200. It is a high-water mark that
// never falls, so callers report it before their checks, whose own memory would otherwise be
// counted.
void ReportMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}

// ---- reading: open a query and walk every row, reading every value ----

void WalkRecordset(benchmark::State& state, const QString& jet) {
  // The connection is opened outside the loop: the figure covers creating and opening the
  // recordset, the walk, and letting the recordset go, but not connecting.
  auto connection = Open(BillsFile());
  long rows = 0;
  for (auto _ : state) {
    auto rs = Recordset::Create();
    rs->Open(jet, connection, data::adOpenStatic, data::adLockBatchOptimistic);
    const int count = rs->Fields().Count();
    // Set back for each iteration, so that after the loop it holds the rows of one walk and not
    // the sum of them all.
    rows = 0;
    while (!rs->Eof()) {
      // DoNotOptimize keeps the compiler from dropping reads whose values nobody uses.
      for (int c = 0; c < count; ++c) benchmark::DoNotOptimize(rs->Fields().Item(c).Value());
      ++rows;
      rs->MoveNext();
    }
  }
  state.counters["rows"] = double(rows);
  ReportMemory(state);
  CheckWalked(state, jet, rows);
}

void WalkSqlite(benchmark::State& state, const QString& jet) {
  RawDb raw(BillsFile());
  // Translated once, before the loop, so this road's figure has no Jet translation in it.
  // Preparing the statement is timed, since a recordset is also opened anew in each iteration.
  const QByteArray sql = data::TranslateJet(jet).sql.toUtf8();
  long rows = 0;
  for (auto _ : state) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw.db, sql.constData(), int(sql.size()), &stmt, nullptr);
    const int count = sqlite3_column_count(stmt);
    rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int c = 0; c < count; ++c) {
        // Each value is read by the type it has in the row, so SQLite converts nothing. For text
        // the pointer is asked for before the length, so that the length is that of the UTF-8 form
        // just fetched.
        switch (sqlite3_column_type(stmt, c)) {
          case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c)); break;
          case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(stmt, c)); break;
          case SQLITE_NULL: break;
          default:
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, c));
        }
      }
      ++rows;
    }
    sqlite3_finalize(stmt);
  }
  state.counters["rows"] = double(rows);
  ReportMemory(state);
  CheckWalked(state, jet, rows);
}

// Both roads of a pair are given the same one of these statements, so their figures compare like
// with like.
const QString kAll = QStringLiteral("SELECT * FROM [票据查询_增值税]");
const QString kWhereOrder = QStringLiteral(
    "SELECT * FROM [票据查询_增值税] WHERE 金额 > 20000 AND 开票日期 >= #2024-01-01# AND 作废 = False "
    "ORDER BY 客户名称, 开票日期 DESC");
// One pattern is anchored at the start and one at the end. In the generated data 20 of the 400
// customers begin with 张, and 3 of the 30 goods end in 服务 (运输服务, 软件服务, 咨询服务); 服务器 only begins with
// it and does not match.
const QString kLike = QStringLiteral("SELECT * FROM [票据查询_增值税] WHERE 客户名称 LIKE '张*' OR 商品名称 LIKE '*服务'");
// Generated customers have at most 20 * 10 = 200 different names, so few rows come out and the
// time goes into reading and summing.
const QString kGroup = QStringLiteral(
    "SELECT 客户名称, COUNT(*) AS 张数, SUM(金额) AS 金额合计, SUM(税额) AS 税额合计 FROM [票据查询_增值税] "
    "WHERE 作废 = False GROUP BY 客户名称 ORDER BY 客户名称");

// BENCHMARK takes a function of the state alone, so each wrapper fixes the road and the statement.
// The names differ only in their ending, which lets one filter pick a pair.
void BM_OpenAndWalk_Recordset(benchmark::State& state) { WalkRecordset(state, kAll); }
void BM_OpenAndWalk_SqliteApi(benchmark::State& state) { WalkSqlite(state, kAll); }
void BM_WhereOrderBy_Recordset(benchmark::State& state) { WalkRecordset(state, kWhereOrder); }
void BM_WhereOrderBy_SqliteApi(benchmark::State& state) { WalkSqlite(state, kWhereOrder); }
void BM_Like_Recordset(benchmark::State& state) { WalkRecordset(state, kLike); }
void BM_Like_SqliteApi(benchmark::State& state) { WalkSqlite(state, kLike); }
void BM_GroupBySum_Recordset(benchmark::State& state) { WalkRecordset(state, kGroup); }
void BM_GroupBySum_SqliteApi(benchmark::State& state) { WalkSqlite(state, kGroup); }
BENCHMARK(BM_OpenAndWalk_Recordset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndWalk_SqliteApi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WhereOrderBy_Recordset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WhereOrderBy_SqliteApi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Like_Recordset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Like_SqliteApi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupBySum_Recordset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupBySum_SqliteApi)->Unit(benchmark::kMillisecond);

// ---- writing: 100,000 bills into an empty table ----

const std::vector<std::vector<Variant>>& BillValues() {
  // Made once and kept until the process ends. The benchmarks fetch it before their loops, so
  // making the bills is not timed, but the memory counts in peak_MB from then on.
  static const std::vector<std::vector<Variant>> values = [] {
    std::vector<std::vector<Variant>> all;
    all.reserve(kRows);
    for (int i = 0; i < kRows; ++i) all.push_back(bill_table::BillValues(i));
    return all;
  }();
  return values;
}

// The values in the form the file stores them, ready to bind.
struct Stored {
  // `kind` says which member counts: `number` for SQLITE_FLOAT, `text` for SQLITE_TEXT, neither
  // for SQLITE_NULL.
  int kind = SQLITE_NULL;
  double number = 0;
  QByteArray text;
};

const std::vector<std::vector<Stored>>& StoredBills() {
  static const std::vector<std::vector<Stored>> stored = [] {
    std::vector<std::vector<Stored>> all;
    all.reserve(kRows);
    for (const auto& bill : BillValues()) {
      std::vector<Stored> row;
      for (const Variant& v : bill) {
        Stored s;
        // Dates must be caught before the last branch, which would store them as plain numbers
        // instead of text. In that branch a Boolean is told apart from other numbers so that True
        // becomes -1, the same value BindBill stores.
        if (v.isNull()) s.kind = SQLITE_NULL;
        else if (v.isString()) s = {SQLITE_TEXT, 0, v.rawString().toUtf8()};
        else if (v.isDate()) s = {SQLITE_TEXT, 0, data::DateToStoredText(v.rawDouble()).toUtf8()};
        else s = {SQLITE_FLOAT, v.isNumeric() && v.type() == automation::vbBoolean ? (v.rawBool() ? -1.0 : 0.0) : v.toDouble(), {}};
        row.push_back(std::move(s));
      }
      all.push_back(std::move(row));
    }
    return all;
  }();
  return stored;
}

// The statements are composed beforehand, so BM_InsertByExecute times running them and not
// building a hundred thousand strings.
const std::vector<QString>& InsertTexts() {
  static const std::vector<QString> texts = [] {
    std::vector<QString> all;
    all.reserve(kRows);
    for (int i = 0; i < kRows; ++i) all.push_back(bill_table::InsertJet(i));
    return all;
  }();
  return texts;
}

void EmptyTheTable(sqlite3* db) { sqlite3_exec(db, "DELETE FROM \"票据查询_增值税\"", nullptr, nullptr, nullptr); }

void BM_InsertByRecordset(benchmark::State& state) {
  const auto& values = BillValues();
  auto connection = Open(EmptyFile());
  const QStringList& names = bill_table::ColumnNames();
  for (auto _ : state) {
    // The table may hold the rows of the previous iteration or of another insert benchmark.
    // Clearing it is not part of the insert, so the clock stands still meanwhile.
    state.PauseTiming();
    EmptyTheTable(connection->handle());
    state.ResumeTiming();
    auto rs = Recordset::Create();
    // The condition matches no bill: the recordset opens with the table's columns but no rows to
    // load.
    rs->Open(QStringLiteral("SELECT * FROM [票据查询_增值税] WHERE ID = 0"), connection, data::adOpenStatic,
             data::adLockBatchOptimistic);
    // Each field is looked up by name once and then written through for every new row. fields[c]
    // and bill[c] belong together because ColumnNames and BillValues share one order.
    std::vector<data::Field> fields;
    for (const QString& name : names) fields.push_back(rs->Fields().Item(name));
    for (const auto& bill : values) {
      rs->AddNew();
      for (size_t c = 0; c < bill.size(); ++c) fields[c].SetValue(bill[c]);
    }
    // As in ADO, the batch lock type holds the added rows until this call, so it has to stay
    // inside the timed part.
    rs->UpdateBatch();
  }
  ReportMemory(state);
  // Looks at what the last iteration left. Since the table is cleared each time, the count must be
  // kRows exactly and not a multiple of it.
  bench_support::CheckEqual(state, TableRows(connection->handle()), kRows, QStringLiteral("bills inserted"));
}

void BM_InsertByExecute(benchmark::State& state) {
  const auto& texts = InsertTexts();
  auto connection = Open(EmptyFile());
  for (auto _ : state) {
    state.PauseTiming();
    EmptyTheTable(connection->handle());
    state.ResumeTiming();
    // One transaction for all the statements, as on the SQLite road; without it each Execute would
    // commit by itself and the disk would rule the figure.
    connection->BeginTrans();
    for (const QString& text : texts) connection->Execute(text);
    connection->CommitTrans();
  }
  ReportMemory(state);
  bench_support::CheckEqual(state, TableRows(connection->handle()), kRows, QStringLiteral("bills inserted"));
}

void BM_Insert_SqliteApi(benchmark::State& state) {
  // Already in stored form, so turning dates and text into UTF-8 is left out of this road's time.
  const auto& stored = StoredBills();
  RawDb raw(EmptyFile());
  const QByteArray sql = bill_table::InsertSqlite().toUtf8();
  for (auto _ : state) {
    state.PauseTiming();
    EmptyTheTable(raw.db);
    state.ResumeTiming();
    // IMMEDIATE takes the write lock now and not at the first insert.
    sqlite3_exec(raw.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(raw.db, sql.constData(), int(sql.size()), &insert, nullptr);
    for (const auto& bill : stored) {
      for (size_t c = 0; c < bill.size(); ++c) {
        const Stored& s = bill[c];
        const int index = int(c + 1);
        // SQLITE_STATIC lets SQLite read the text in place without a copy. That holds because
        // StoredBills keeps its rows until the process ends, longer than the statement lives.
        if (s.kind == SQLITE_NULL) sqlite3_bind_null(insert, index);
        else if (s.kind == SQLITE_TEXT) sqlite3_bind_text(insert, index, s.text.constData(), int(s.text.size()), SQLITE_STATIC);
        else sqlite3_bind_double(insert, index, s.number);
      }
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
  }
  ReportMemory(state);
  bench_support::CheckEqual(state, TableRows(raw.db), kRows, QStringLiteral("bills inserted"));
}
// The count is fixed at three because each iteration writes 100,000 rows and has an untimed delete
// before it, which the library would not reckon with when choosing a count by measured time.
BENCHMARK(BM_InsertByRecordset)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsertByExecute)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Insert_SqliteApi)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- the recordset's own work on rows it holds ----

std::shared_ptr<Recordset> OpenBills() {
  // The connection is shared by the benchmarks below, but each call opens a recordset of its own,
  // so no filter, sort or position passes from one benchmark to the next.
  static auto connection = Open(BillsFile());
  auto rs = Recordset::Create();
  rs->Open(kAll, connection, data::adOpenStatic, data::adLockBatchOptimistic);
  return rs;
}

void BM_Filter(benchmark::State& state) {
  auto rs = OpenBills();
  long filtered = 0;
  for (auto _ : state) {
    // One iteration is setting the filter, counting what it keeps and taking it off again.
    rs->SetFilter(Variant("金额 > 5000 AND (客户名称 LIKE '张*' OR 出票 = True)"));
    filtered = rs->RecordCount();
    rs->SetFilter(Variant::Long(data::adFilterNone));
  }
  // The same condition as in the loop, this time worked out by SQLite; the two texts must be
  // changed together.
  const long counted = CountedRows(QStringLiteral("SELECT * FROM [票据查询_增值税] WHERE 金额 > 5000 AND (客户名称 LIKE '张*' OR 出票 = True)"));
  // The last test makes sure that taking the filter off brought every row back.
  bench_support::Check(state, filtered > 0 && filtered == counted && rs->RecordCount() == kRows,
                       QStringLiteral("the filter kept %1 rows, SQLite counts %2").arg(filtered).arg(counted));
}
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State& state) {
  auto rs = OpenBills();
  for (auto _ : state) {
    // Sorting and going back to the unsorted order are timed together, so every iteration starts
    // from the same state.
    rs->SetSort(QStringLiteral("客户名称 ASC, 开票日期 DESC"));
    rs->SetSort(QString());
  }
  // Sorted by the customer's name, each customer's bills come together: as many runs of one name
  // as there are names.
  rs->SetSort(QStringLiteral("客户名称 ASC, 开票日期 DESC"));
  QSet<QString> names;
  long runs = 0;
  QString previous;
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
    const QString name = rs->Fields().Item(QStringLiteral("客户名称")).Value().toString();
    // The test for 0 counts the first row as a run even if its name were empty like `previous`.
    // Names A, A, B make 2 runs of 2 names and pass; A, B, A make 3 runs of 2 names and fail. The
    // order of dates within a customer is not looked at.
    if (runs == 0 || name != previous) ++runs;
    names.insert(name);
    previous = name;
  }
  rs->SetSort(QString());
  bench_support::Check(state, runs == names.size() && names.size() > 1,
                       QStringLiteral("%1 runs of %2 names after the sort").arg(runs).arg(names.size()));
}
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond);

void BM_Find(benchmark::State& state) {
  auto rs = OpenBills();
  for (auto _ : state) {
    // Find starts at the current row, and after one iteration that is the match itself; without
    // going back, later iterations would search nothing.
    rs->MoveFirst();
    // The number of bill index 99998, the last but one of 100,000, so the search passes nearly the
    // whole table.
    rs->Find(QStringLiteral("票据号码 = 'FP00099999'"));
    benchmark::DoNotOptimize(rs->Eof());
  }
  bench_support::Check(state, !rs->Eof() && rs->Fields().Item(QStringLiteral("票据号码")).Value().toString() == QStringLiteral("FP00099999"),
                       QStringLiteral("FP00099999 was not found"));
}
BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond);

void BM_Translate10000Statements(benchmark::State& state) {
  const QStringList statements = {
      QStringLiteral("SELECT * FROM 打印方案表 ORDER BY 默认 DESC"),
      QStringLiteral("SELECT ID,日期,摘要,IIF(借方金额<>0,借方金额,NULL) AS 借方 FROM 出纳凭证 WHERE 勾对 IS NULL AND 日期<#2024-01-31#"),
      QStringLiteral("UPDATE 账套设置 SET 最后备份日期=#2024-03-05#"),
      QStringLiteral("DELETE * FROM 查询排序 WHERE 票据模板名称='增值税'"),
      QStringLiteral("SELECT (SELECT COUNT(出票) FROM [票据查询_a] WHERE 出票='√') AS 出票,(SELECT COUNT(ID) FROM [票据查询_a]) "
                     "AS 合计,(合计-出票) AS 空白票 From 账套设置"),
      QStringLiteral("INSERT INTO 票据账户 SELECT 'a' AS 票据模板名称,'10' AS 提醒日期,(SELECT 模板明细ID FROM 模板明细表 WHERE "
                     "票据模板名称='a' AND 控件名称='b') AS 关联控件ID From 账套设置"),
      QStringLiteral("SELECT * INTO [;DATABASE=/tmp/x.T16].模板明细表 FROM 模板明细表 WHERE 票据模板名称='a'"),
      QStringLiteral("ALTER TABLE [票据查询_a] ADD COLUMN [票据号码] TEXT(255),[出票] TEXT(1),[报销] TEXT(1)"),
  };
  for (auto _ : state) {
    // The eight statements take turns, 1,250 times each per iteration. They are only translated
    // and never run, so the tables they name need not exist.
    for (int i = 0; i < 10000; ++i) benchmark::DoNotOptimize(data::TranslateJet(statements[i % statements.size()]));
  }
  // Jet's date and DELETE * come out as SQLite reads them.
  const QString update = data::TranslateJet(statements[2]).sql, remove = data::TranslateJet(statements[3]).sql;
  // The two statements are picked by their position in the list (2 and 3), so reordering the list
  // would make this look at the wrong ones.
  bench_support::Check(state, update.contains(QStringLiteral("'2024-03-05'")) && !update.contains(QLatin1Char('#')) && !remove.contains(QLatin1Char('*')),
                       QStringLiteral("translated: %1 / %2").arg(update, remove));
  // Adds a figure of statements per second beside the time per 10,000.
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Translate10000Statements)->Unit(benchmark::kMillisecond);

}  // namespace

// ---- opening: 1,000 connections to an account set this process already holds ----
// An iteration's milliseconds are one open's microseconds.

// Connection.Open on a held set looks at the files this process has open (once per open) and
// reads the set's head through the connection that holds it; state.range(0) more files are kept
// open meanwhile, as a script keeps its text files and streams.
void BM_Open1000_HeldSet_Connection(benchmark::State& state) {
  // Not used again, but it must live through the loop: it is what makes this a set the process
  // already holds.
  const auto holder = Open(EmptyFile());
  std::vector<std::unique_ptr<QFile>> kept;
  for (int i = 0; i < state.range(0); ++i) {
    kept.push_back(std::make_unique<QFile>(Scratch().filePath(QStringLiteral("kept%1.txt").arg(i))));
    kept.back()->open(QIODevice::WriteOnly);
  }
  const QString connect = data::ComposeConnectionString(EmptyFile(), Password());
  for (auto _ : state) {
    // Each connection is closed before the next is opened, so only the holder stays open beside
    // it.
    for (int i = 0; i < 1000; ++i) data::OpenConnection(connect)->Close();
  }
  // An opened connection reads the set's table (the inserts above may have filled it).
  bench_support::Check(state, TableRows(data::OpenConnection(connect)->handle()) >= 0, QStringLiteral("the set's table was not read"));
}

// The same opens through the SQLite C API alone: open, the first read that takes the locks, close.
void BM_Open1000_HeldSet_SqliteApi(benchmark::State& state) {
  // The holder also keeps the closes below from being the last on the file; in WAL mode SQLite
  // would then checkpoint and remove the log each time.
  const auto holder = Open(EmptyFile());
  const QByteArray name = EmptyFile().toUtf8();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      sqlite3* db = nullptr;
      sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
      // sqlite3_open_v2 puts off reading the file, so without a query the loop would time hardly
      // more than making a handle.
      sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
      sqlite3_close_v2(db);
    }
  }
  sqlite3* db = nullptr;
  sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  bench_support::Check(state, TableRows(db) >= 0, QStringLiteral("the set's table was not read"));
  sqlite3_close_v2(db);
}

// The argument is the number of extra files kept open, none or 64; the difference shows what they
// add to an open. The C API road does not look through the open files, so it takes no argument.
BENCHMARK(BM_Open1000_HeldSet_Connection)->Arg(0)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open1000_HeldSet_SqliteApi)->Unit(benchmark::kMillisecond);


