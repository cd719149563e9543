// The bill-number check that every write of stored bills passes, over 10,000 stored bills: one bill
// overwritten (bill entry's 覆盖) and 1,000 new bills saved at once (an import saved from the list).

#include <benchmark/benchmark.h>

#include <vector>

#include "../support/account_file.h"
#include "../support/bench_checks.h"
#include "platform/data/connection.h"
#include "template/model/stored_bill_numbers.h"

namespace {

const QString kTemplate = QStringLiteral("收据");
constexpr int kStored = 10000;

// Pads to six digits, so 1 becomes 000001 and kStored + 1 becomes 010001, a number past the stored
// range.
QString Number(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

struct NumberedBills {
  NumberedBills() : file(QStringLiteral("账套.P16")) {
    data::Connection& db = *file.db;
    db.Execute(QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 空白背景, 页宽, 页高) VALUES ('常用票据', '收据', -1, 200, 100)"));
    db.Execute(QStringLiteral("CREATE TABLE [票据查询_收据] (ID AUTOINCREMENT, 编号 TEXT(20), PRIMARY KEY (ID))"));
    db.Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, MT1) VALUES ('收据', '编号', '编辑框', '10')"));
    // One transaction spans the 10,000 inserts, so they are committed together instead of one by
    // one.
    db.BeginTrans();
    for (int n = 1; n <= kStored; ++n) db.Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号) VALUES ('%1')").arg(Number(n)));
    db.CommitTrans();
  }
  bench_support::AccountFile file;
};

// Built on the first call and shared by both benchmarks. Each calls it before its timed loop, so
// the setup is not measured.
NumberedBills& Bills() {
  static NumberedBills bills;
  return bills;
}

// An id of 0 stands for a bill not yet stored; otherwise it is the ID of the row being
// overwritten.
template_model::NumberedBill Bill(int64_t id, const QString& number) {
  template_model::NumberedBill bill{id, {}, {}, false};
  bill.numbers.insert(QStringLiteral("编号"), number);
  return bill;
}

// The check finds every number free, and finds a stored bill's number taken (it read the stored ones).
bool ChecksNumbers(benchmark::State& state, data::Connection& db, std::vector<template_model::NumberedBill> bills) {
  const bool free = !template_model::NumberClash(db, kTemplate, bills);
  // Number 5001, not 5000: the overwrite benchmark passes bill 5000, whose own number need not
  // count as a clash. The list is a by-value copy, so the caller's bills keep their free numbers
  // for timing; it must not be empty.
  bills.back().numbers[QStringLiteral("编号")] = Number(kStored / 2 + 1);
  const bool taken = template_model::NumberClash(db, kTemplate, bills).has_value();
  return bench_support::Check(state, free && taken, QStringLiteral("free numbers clashed or a stored number did not"));
}

void BM_OneBillOverwritten(benchmark::State& state) {
  data::Connection& db = *Bills().file.db;
  const std::vector<template_model::NumberedBill> bills{Bill(5000, Number(kStored + 1))};
  if (!ChecksNumbers(state, db, bills)) return;
  // Only the lookup is timed and nothing is written, so every iteration meets the same 10,000
  // stored bills.
  for (auto _ : state) benchmark::DoNotOptimize(template_model::NumberClash(db, kTemplate, bills));
}
BENCHMARK(BM_OneBillOverwritten)->Unit(benchmark::kMillisecond);

void BM_AThousandNewBillsSaved(benchmark::State& state) {
  data::Connection& db = *Bills().file.db;
  std::vector<template_model::NumberedBill> bills;
  // Numbers 010001 to 011000 clash neither with the stored ones nor with each other.
  for (int n = 1; n <= 1000; ++n) bills.push_back(Bill(0, Number(kStored + n)));
  if (!ChecksNumbers(state, db, bills)) return;
  for (auto _ : state) benchmark::DoNotOptimize(template_model::NumberClash(db, kTemplate, bills));
}
BENCHMARK(BM_AThousandNewBillsSaved)->Unit(benchmark::kMillisecond);

}  // namespace
