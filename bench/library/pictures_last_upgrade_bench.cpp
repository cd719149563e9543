// The upgrade at login that lays a template's pictures last in 票据模板表: on an account set of an
// older program (the pictures stored early in each row) holding 1, 6 and 20 templates, each with
// an A4 page scanned at 300 dpi kept as BMP (26 MB), the login's upgrade (UpgradeAccountSchema)
// that rebuilds the table once; then on the same sets upgraded, the check every later login makes
// (the whole upgrade with nothing to do, and the move of the columns alone), which must cost next
// to nothing beside the login itself.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFileInfo>
#include <QStringList>

#include "frame/account_schema.h"
#include "platform/data/connection.h"
#include "platform/data/schema_changes.h"
#include "platform/data/sqlite_db.h"
#include "../support/account_file.h"
#include "scanned_library.h"

namespace {

using test_support::ScannedForm;

const QString kTable = QStringLiteral("票据模板表");
const QStringList kPictures = {QStringLiteral("模板图标"), QStringLiteral("背景图片")};

// The columns an older program's 票据模板表 had after its 背景图片, in its order: moved last, they
// leave the pictures where that program stored them.
const QStringList kOlderTail = {
    QStringLiteral("打印背景"), QStringLiteral("缩放背景"), QStringLiteral("模板图标"), QStringLiteral("文件路径"),
    QStringLiteral("嵌入"),     QStringLiteral("空白背景"), QStringLiteral("背景颜色"), QStringLiteral("页宽"),
    QStringLiteral("页高"),     QStringLiteral("像素宽"),   QStringLiteral("像素高"),   QStringLiteral("右移"),
    QStringLiteral("下移"),     QStringLiteral("侧向"),     QStringLiteral("打印机名称"), QStringLiteral("纸张大小"),
    QStringLiteral("进纸位置"), QStringLiteral("模板公式"), QStringLiteral("模板代码"), QStringLiteral("冻结列"),
    QStringLiteral("行高"),     QStringLiteral("模板版本"), QStringLiteral("模板种类"), QStringLiteral("外来模板")};

struct ScannedSet {
  bench_support::AccountFile file{QStringLiteral("scanned.P16")};

  explicit ScannedSet(int templates) {
    bench_support::AddScannedTemplates(file.db, ScannedForm::A4Bmp300, templates, file.dir.path());
  }

  // The table as an older program left it: 票据种类, 票据模板名称, 背景图片, 打印背景, 缩放背景, 模板图标, ...
  void LayAsOlderProgram() { data::MoveColumnsLast(file.db->handle(), kTable, kOlderTail); }

  // The place of column `name` in the table (0 first), -1 when it has none.
  int Place(const QString& name) const {
    data::Statement columns(file.db->handle(), QStringLiteral("SELECT cid FROM pragma_table_info('票据模板表') WHERE name=?1"));
    columns.Bind(1, automation::Variant::String(name));
    return columns.Step() ? columns.ColumnText(0).toInt() : -1;
  }
  bool PicturesLast() const { return Place(QStringLiteral("背景图片")) == Place(QStringLiteral("外来模板")) + 2; }
  bool PicturesEarly() const { return Place(QStringLiteral("背景图片")) == 2; }

  double FileMB() const { return double(QFileInfo(file.path).size()) / 1e6; }
};

void Label(benchmark::State& state, const ScannedSet& set) {
  state.SetLabel(QStringLiteral("%1 templates with a scanned A4 BMP of 26 MB").arg(state.range(0)).toStdString());
  state.counters["set_MB"] = set.FileMB();
}

// The first login of an older set: the whole upgrade, the table rebuilt with its pictures last.
void BM_PicturesLastFirstLogin(benchmark::State& state) {
  ScannedSet set(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    set.LayAsOlderProgram();
    if (!set.PicturesEarly()) bench_support::Fail(state, "the pictures were not laid as an older program laid them");
    state.ResumeTiming();
    frame::UpgradeAccountSchema(*set.file.db);
  }
  if (!set.PicturesLast()) bench_support::Fail(state, "the upgrade left the pictures where they were");
  Label(state, set);
}
BENCHMARK(BM_PicturesLastFirstLogin)->Arg(1)->Arg(6)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every later login: the whole upgrade with nothing to do.
void BM_PicturesLastLaterLogin(benchmark::State& state) {
  ScannedSet set(int(state.range(0)));
  frame::UpgradeAccountSchema(*set.file.db);
  if (!set.PicturesLast()) bench_support::Fail(state, "the pictures are not last");
  for (auto _ : state) frame::UpgradeAccountSchema(*set.file.db);
  if (!set.PicturesLast()) bench_support::Fail(state, "the upgrade moved the pictures from last");
  Label(state, set);
}
BENCHMARK(BM_PicturesLastLaterLogin)->Arg(1)->Arg(6)->Arg(20)->Unit(benchmark::kMicrosecond);

// The move's own check at a later login, the pictures last already.
void BM_PicturesLastLaterCheck(benchmark::State& state) {
  ScannedSet set(int(state.range(0)));
  frame::UpgradeAccountSchema(*set.file.db);
  for (auto _ : state) data::MoveColumnsLast(set.file.db->handle(), kTable, kPictures);
  Label(state, set);
  if (!set.PicturesLast()) bench_support::Fail(state, "the pictures are not last");
}
BENCHMARK(BM_PicturesLastLaterCheck)->Arg(1)->Arg(6)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
