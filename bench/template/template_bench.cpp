// Opening a template of 300 mixed elements: building every control from its row in the
// designer's state and in bill entry's fill-in state; smart positioning of all 300; and the
// save's column plan over 300 elements of which a tenth were renamed and a tenth retyped.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>
#include <cmath>

#include <QWidget>

#include "template/controls/control_items.h"
#include "template/controls/element_builder.h"
#include "template/model/new_element.h"
#include "template/model/query_columns.h"
#include "template/model/query_sync.h"
#include "template/model/smart_position.h"

namespace {

using automation::Variant;
using template_model::ElementRow;

constexpr int kElements = 300;

// 300 rows cycling through the kinds a bill is made of, laid out in a grid of boxes.
std::vector<ElementRow> MixedRows() {
  const QStringList kinds{QStringLiteral("编辑框"), QStringLiteral("标签"), QStringLiteral("日期"), QStringLiteral("下拉框"),
                          QStringLiteral("金额明细"), QStringLiteral("间隔框"), QStringLiteral("检查框"), QStringLiteral("二维码"),
                          QStringLiteral("直线"), QStringLiteral("矩形"), QStringLiteral("按钮"), QStringLiteral("编辑框"),
                          QStringLiteral("表格"), QStringLiteral("图片")};
  std::vector<ElementRow> rows;
  for (int i = 0; i < kElements; ++i) {
    const QString kind = kinds[i % kinds.size()];
    const QPoint at(10 + (i % 10) * 120, 10 + (i / 10) * 40);
    rows.push_back(template_model::NewElementRow(QStringLiteral("bench"), kind + QString::number(i), kind, at,
                                                 at + QPoint(110, 30), {i, i}));
  }
  return rows;
}

void BuildControls(benchmark::State& state, template_controls::BuildState buildState) {
  const std::vector<ElementRow> rows = MixedRows();
  int built = 0, incomplete = 0;
  for (auto _ : state) {
    QWidget canvas;
    canvas.resize(1300, 1300);
    template_controls::ControlItems sink;
    template_controls::BuildOptions options;
    options.state = buildState;
    options.container = &canvas;
    options.sink = &sink;
    const auto report = template_controls::BuildAll(rows, options);
    benchmark::DoNotOptimize(report.controls.data());
    built = int(report.controls.size());
    incomplete = int(report.incomplete.size());
  }
  state.SetItemsProcessed(state.iterations() * kElements);
  bench_support::Check(state, built == kElements && incomplete == 0, QStringLiteral("%1 controls built, %2 incomplete").arg(built).arg(incomplete));
}

void BM_BuildDesign(benchmark::State& state) { BuildControls(state, template_controls::BuildState::Design); }
void BM_BuildFillIn(benchmark::State& state) { BuildControls(state, template_controls::BuildState::FillIn); }
BENCHMARK(BM_BuildDesign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildFillIn)->Unit(benchmark::kMillisecond);

void BM_SmartPositionAll(benchmark::State& state) {
  std::vector<ElementRow> rows = MixedRows();
  template_model::TemplateRow page;
  page.pixelWidth = 1654;
  page.pixelHeight = 2339;
  page.pageWidth = 210;
  page.pageHeight = 297;
  for (auto _ : state)
    for (ElementRow& row : rows) template_model::SmartPosition(row, page);
  state.SetItemsProcessed(state.iterations() * kElements);
  // The first element's left edge, 10 of the page's 1,654 pixels across 210 mm: 1.27 mm.
  const double left = rows[0].Value(QStringLiteral("p左边距")).toDouble();
  bench_support::Check(state, std::abs(left - 10.0 * 210 / 1654) < 0.01, QStringLiteral("the first element prints at %1 mm").arg(left));
}
BENCHMARK(BM_SmartPositionAll)->Unit(benchmark::kMicrosecond);

void BM_SyncPlan(benchmark::State& state) {
  std::vector<template_model::ElementState> elements;
  template_model::QueryTableColumns columns{{QStringLiteral("ID")}, {QStringLiteral("ID")}};
  for (const ElementRow& row : MixedRows()) {
    template_model::ElementState element{row, row};
    const int i = int(elements.size());
    if (i % 10 == 1) element.current.Set(QStringLiteral("控件名称"), Variant(row.Name() + QStringLiteral("新")));
    if (i % 10 == 2) element.current.Set(QStringLiteral("MT1"), Variant(int16_t(13)));
    if (template_model::IsQueryable(row)) {
      columns.record << row.Name();
      columns.batch << row.Name();
    }
    elements.push_back(element);
  }
  for (auto _ : state) {
    const auto plan = template_model::PlanQuerySync(QStringLiteral("bench"), elements, columns);
    benchmark::DoNotOptimize(plan.statements.data());
  }
  state.SetItemsProcessed(state.iterations() * kElements);
  bench_support::Check(state, !template_model::PlanQuerySync(QStringLiteral("bench"), elements, columns).statements.empty(),
                       QStringLiteral("the renamed and changed elements planned no statement"));
}
BENCHMARK(BM_SyncPlan)->Unit(benchmark::kMicrosecond);

}  // namespace
