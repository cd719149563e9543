// Figures of the data layer on a stored-bill table of 100,000 rows.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/jet_translator.h"
#include "platform/data/recordset.h"

namespace {

using data::Connection;
using data::Recordset;

constexpr int kRows = 100000;

// One account set with [票据查询_增值税] of kRows rows, made once for all benchmarks.
std::shared_ptr<Connection> BillConnection() {
  static QTemporaryDir dir;
  static std::shared_ptr<Connection> connection = [] {
    const QString path = dir.filePath(QStringLiteral("bench.P16"));
    data::CreateDatabase(path, QString::fromLatin1(data::kAccountSetPassword));
    auto c = data::OpenConnection(data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword)));
    c->Execute(QStringLiteral("CREATE TABLE [票据查询_增值税] (ID AUTOINCREMENT, 票据号码 TEXT(20), 客户 TEXT(50), "
                              "金额 CURRENCY, 日期 DATETIME, 出票 TEXT(1), 备注 MEMO, PRIMARY KEY (ID))"));
    const QStringList surnames = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴"};
    c->BeginTrans();
    for (int i = 0; i < kRows; ++i) {
      c->Execute(QStringLiteral("INSERT INTO [票据查询_增值税] (票据号码, 客户, 金额, 日期, 出票, 备注) VALUES "
                                "('N%1', '%2公司%3', %4, #2024-%5-%6#, '%7', 'row %1')")
                     .arg(i, 6, 10, QLatin1Char('0'))
                     .arg(surnames[i % surnames.size()])
                     .arg(i % 997)
                     .arg((i * 37) % 100000 / 100.0)
                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                     .arg(i % 3 == 0 ? QStringLiteral("√") : QString()));
    }
    c->CommitTrans();
    return c;
  }();
  return connection;
}

std::shared_ptr<Recordset> OpenBills() {
  auto rs = Recordset::Create();
  rs->Open(QStringLiteral("SELECT * FROM [票据查询_增值税]"), BillConnection(), data::adOpenStatic, data::adLockBatchOptimistic);
  return rs;
}

void BM_OpenStoredBills(benchmark::State& state) {
  BillConnection();
  for (auto _ : state) benchmark::DoNotOptimize(OpenBills()->RecordCount());
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OpenStoredBills)->Unit(benchmark::kMillisecond);

void BM_Filter(benchmark::State& state) {
  auto rs = OpenBills();
  for (auto _ : state) {
    rs->SetFilter(automation::Variant("金额 > 500 AND (客户 LIKE '张*' OR 出票 = '√')"));
    benchmark::DoNotOptimize(rs->RecordCount());
    rs->SetFilter(automation::Variant::Long(data::adFilterNone));
  }
}
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State& state) {
  auto rs = OpenBills();
  for (auto _ : state) {
    rs->SetSort(QStringLiteral("客户 ASC, 日期 DESC"));
    rs->SetSort(QString());
  }
}
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond);

void BM_Find(benchmark::State& state) {
  auto rs = OpenBills();
  for (auto _ : state) {
    rs->MoveFirst();
    rs->Find(QStringLiteral("票据号码 = 'N099999'"));
    benchmark::DoNotOptimize(rs->Eof());
  }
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
    for (int i = 0; i < 10000; ++i) benchmark::DoNotOptimize(data::TranslateJet(statements[i % statements.size()]));
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Translate10000Statements)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
