// Building the property sheet of one element (ShowProperties), for each kind and for a grid of
// 1000 columns, in a property grid on screen (offscreen platform); and the property editor:
// one column setting and a new column count on the largest grids, and the removal of a button
// picture with the sheet built anew.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>

#include <QBuffer>

#include "designer/properties/property_editor.h"
#include "designer/properties/property_sheet.h"
#include "platform/automation/byte_array.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scripted_replies.h"
#include "platform/system/program_folder.h"
#include "platform/ui/property_grid.h"
#include "stand_in_designer.h"

namespace {

using designer::properties::PropertySheet;
using designer::properties::testing::StandInDesigner;

// Designer, grid and sheet are set up once and ShowProperties runs repeatedly on the same grid, so
// from the second iteration on the time includes replacing the sheet already there. Elements are
// picked by a number starting at 1.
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
  // Categories count from 1 too; the first test keeps Category(1) from being asked for on an empty
  // grid.
  bench_support::Check(state, grid.CategoryCount() > 0 && grid.Category(1)->Count() > 0, QStringLiteral("the sheet shows no property"));
}

// Builds the settings string of count columns: eight entries for each, all joined by a bar and
// each starting with the column's number, as in "1;1:20|1;2:编辑框|…|1;16:#,##0.00". A thousand
// columns make 8000 entries. The last column's format closes the string.
QString TextColumns(int count) {
  QStringList entries;
  for (int c = 1; c <= count; ++c)
    entries << QStringLiteral("%1;1:20|%1;2:编辑框|%1;11:|%1;12:0|%1;13:2|%1;14:0|%1;15:0|%1;16:#,##0.00").arg(c);
  return entries.join('|');
}

// The sheet of one element with the editor connected, as the designer has it.
struct EditedSheet {
  explicit EditedSheet(const QString& kind, const QList<std::pair<QString, automation::Variant>>& columns) {
    designer.AddElement(kind, {0, 0}, {700, 90}, columns);
    designer.Pick(1);
    grid.resize(300, 700);
    grid.show();
    // The sheet is filled before the editor is connected, so the editor takes no part in this
    // first filling.
    sheet.ShowProperties();
    editor.Connect(grid);
  }
  // Captions in the grid carry two leading blanks, which are added here before comparing. Gives
  // nullptr when no item of the first category matches; the callers use the result without testing
  // it, so the caption has to exist for the kind.
  ui::PropertyItem* Item(const QString& caption) const {
    for (int i = 1; i <= grid.Category(1)->Count(); ++i)
      if (grid.Category(1)->Item(i)->Caption() == QStringLiteral("  ") + caption) return grid.Category(1)->Item(i);
    return nullptr;
  }
  // The order of these members counts: the sheet refers to the grid and the designer, the editor
  // to the sheet and the designer, so each is built after what it uses and destroyed before it.
  StandInDesigner designer;
  ui::PropertyGrid grid;
  PropertySheet sheet{grid, designer};
  designer::properties::PropertyEditor editor{sheet, designer};
};

// The format of the last column, alternating so every commit rewrites ColStyle.
void ColumnSetting(benchmark::State& state, int columns) {
  EditedSheet edited(QStringLiteral("表格"), {{"MT2", int32_t(columns)}, {"Mmemo", TextColumns(columns)}});
  // Makes the last column the current one, so that 列格式 below stands for its format. That item is
  // looked up only after this commit.
  edited.grid.Commit(edited.Item(QStringLiteral("列属性")), columns);
  ui::PropertyItem* format = edited.Item(QStringLiteral("列格式"));
  int i = 0;
  // The first commit stores 0.00, which differs from the #,##0.00 set up by TextColumns, and each
  // later one differs from its predecessor.
  for (auto _ : state) edited.grid.Commit(format, (++i & 1) ? QStringLiteral("0.00") : QStringLiteral("#,##0.00"));
  // The last column's stored format is the last one committed.
  const QString stored = edited.designer.ElementRecordset()(QStringLiteral("Mmemo")).Value().toString();
  // An odd i means that 0.00 was committed last: after one commit on 250 columns the entry is
  // "250;16:0.00".
  const QString last = QStringLiteral("%1;16:%2").arg(columns).arg((i & 1) ? QStringLiteral("0.00") : QStringLiteral("#,##0.00"));
  // A bar is added to both strings so that the entry must match to its end, even where it closes
  // the settings and has no bar of its own.
  bench_support::Check(state, (stored + QLatin1Char('|')).contains(last + QLatin1Char('|')), QStringLiteral("the column's format %1 is not stored (the stored settings end \"%2\")").arg(last, stored.right(60)));
}

void ColumnCount(benchmark::State& state, int columns) {
  EditedSheet edited(QStringLiteral("表格"), {{"MT2", int32_t(columns)}, {"Mmemo", TextColumns(columns)}});
  ui::PropertyItem* count = edited.Item(QStringLiteral("列"));
  // The count committed is the one the grid already has, so its size stays the same through all
  // iterations.
  for (auto _ : state) edited.grid.Commit(count, columns);
  bench_support::CheckEqual(state, edited.designer.ElementRecordset()(QStringLiteral("MT2")).Value().toString(), QString::number(columns),
                            QStringLiteral("the stored column count"));
}

// Delete on a drop-down's button picture, answered OK: the row, the control and the sheet.
void PictureRemoval(benchmark::State& state) {
  QImage icon(16, 16, QImage::Format_ARGB32);
  icon.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  icon.save(&buffer, "PNG");
  const automation::Variant picture = automation::BytesToVariant(bytes);
  EditedSheet edited(QStringLiteral("下拉框"), {{"MImage", picture}});
  ui::ScriptedReplies replies;
  for (auto _ : state) {
    state.PauseTiming();
    // The previous removal cleared the column, so the picture is put back first. The item is
    // looked up anew each time, since the removal builds the sheet again.
    edited.designer.ElementRecordset()(QStringLiteral("MImage")).SetValue(picture);
    edited.grid.Select(edited.Item(QStringLiteral("按钮图像")));
    // The answer has to be queued before the removal asks its question; one is pushed for each
    // removal.
    replies.Push(ui::vbOK);
    state.ResumeTiming();
    edited.editor.RemoveButtonImage(46);
  }
  const automation::Variant left = edited.designer.ElementRecordset()(QStringLiteral("MImage")).Value();
  bench_support::Check(state, left.isNull() || left.toString().isEmpty(), QStringLiteral("the picture was not removed"));
}

void RegisterAll() {
  system_layer::SetProgramFolder(QStringLiteral(VD_BENCH_SOURCE_DIR "/resources"));
  for (const char* kind : {"直线", "矩形", "按钮", "编辑框", "标签", "日期", "下拉框", "金额明细", "间隔框", "检查框",
                           "图片", "二维码", "表格"}) {
    const QString name = QString::fromUtf8(kind);
    // The lambda runs long after this loop has ended, so it holds its own copy of the name.
    benchmark::RegisterBenchmark((std::string("ShowProperties/") + kind).c_str(),
                                 [name](benchmark::State& state) { ShowSheet(state, name, {}); })
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("ShowProperties/表格_1000列", [](benchmark::State& state) {
    ShowSheet(state, QStringLiteral("表格"), {{"MT2", "1000"}, {"Mmemo", TextColumns(1000)}});
  })->Unit(benchmark::kMicrosecond);
  for (int columns : {250, 500})  // a 表格 holds at most 500 columns
    benchmark::RegisterBenchmark(("ApplyProperty/列格式/" + std::to_string(columns) + "列").c_str(),
                                 [columns](benchmark::State& state) { ColumnSetting(state, columns); })
        ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("ApplyProperty/列/500列", [](benchmark::State& state) { ColumnCount(state, 500); })
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("RemoveButtonImage/下拉框", PictureRemoval)->Unit(benchmark::kMicrosecond);
}

// Initialising this constant registers the benchmarks before main runs. The comma operator
// discards the void result of RegisterAll and yields true.
const bool registered = (RegisterAll(), true);

}  // namespace
