// Building the property sheet of one element (ShowProperties), for each kind and for a grid of
// 1000 columns, in a property grid on screen (offscreen platform).

#include <benchmark/benchmark.h>

#include "designer/properties/property_sheet.h"
#include "platform/system/program_folder.h"
#include "platform/ui/property_grid.h"
#include "stand_in_designer.h"

namespace {

using designer::properties::PropertySheet;
using designer::properties::testing::StandInDesigner;

void ShowSheet(benchmark::State& state, const QString& kind, const QList<std::pair<QString, automation::Variant>>& columns) {
  StandInDesigner designer;
  designer.AddElement(kind, {100, 40}, {300, 90}, columns);
  designer.Pick(1);
  ui::PropertyGrid grid;
  grid.resize(300, 700);
  grid.show();
  PropertySheet sheet(grid, designer);
  for (auto _ : state) {
    sheet.ShowProperties();
    benchmark::DoNotOptimize(grid.CategoryCount());
  }
}

QString ThousandColumns() {
  QStringList entries;
  for (int c = 1; c <= 1000; ++c)
    entries << QStringLiteral("%1;1:20|%1;2:编辑框|%1;11:|%1;12:0|%1;13:2|%1;14:0|%1;15:0|%1;16:#,##0.00").arg(c);
  return entries.join('|');
}

void RegisterAll() {
  system_layer::SetProgramFolder(QStringLiteral(VD_BENCH_SOURCE_DIR "/resources"));
  for (const char* kind : {"直线", "矩形", "按钮", "编辑框", "标签", "日期", "下拉框", "金额明细", "间隔框", "检查框",
                           "图片", "二维码", "表格"}) {
    const QString name = QString::fromUtf8(kind);
    benchmark::RegisterBenchmark((std::string("ShowProperties/") + kind).c_str(),
                                 [name](benchmark::State& state) { ShowSheet(state, name, {}); })
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("ShowProperties/表格_1000列", [](benchmark::State& state) {
    ShowSheet(state, QStringLiteral("表格"), {{"MT2", "1000"}, {"Mmemo", ThousandColumns()}});
  })->Unit(benchmark::kMicrosecond);
}

const bool registered = (RegisterAll(), true);

}  // namespace
