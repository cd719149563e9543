// Formatting amounts in bulk, and refitting a shrink-to-fit text box on every typed character.

#include "../support/bench_checks.h"
#include "elements/text_box.h"
#include "elements/text_editor.h"
#include "elements/value_format.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using elements::FormatSettings;

QStringList Amounts(int count) {
  QStringList amounts;
  for (int i = 0; i < count; ++i) amounts << QString::number(i * 7919.37 + 0.05, 'f', 2);
  return amounts;
}

// `sample` is what 1280.05 reads in the format, as a cashier writes it.
void FormatAmounts(benchmark::State& state, int code, const QString& sample) {
  const QStringList amounts = Amounts(100000);
  FormatSettings settings;
  settings.FormatType = code;
  settings.ProFix = elements::kNoPrefix;
  const elements::FormatResult shown = elements::FormatValue(QStringLiteral("1280.05"), settings);
  if (!bench_support::CheckEqual(state, shown.text, sample, QStringLiteral("1280.05 formatted"))) return;
  for (auto _ : state)
    for (const QString& a : amounts) benchmark::DoNotOptimize(elements::FormatValue(a, settings));
  state.SetItemsProcessed(state.iterations() * amounts.size());
}

void BM_FormatChineseCapitals(benchmark::State& state) { FormatAmounts(state, 1, QStringLiteral("壹仟贰佰捌拾元零伍分")); }
void BM_FormatEnglishWords(benchmark::State& state) {
  FormatAmounts(state, 9, QStringLiteral("ONE THOUSAND TWO HUNDRED EIGHTY AND CENTS FIVE ONLY"));
}
BENCHMARK(BM_FormatChineseCapitals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatEnglishWords)->Unit(benchmark::kMillisecond);

// Types a 40-character line into a one-line shrink-to-fit box; each character refits the font.
void BM_ShrinkToFitWhileTyping(benchmark::State& state) {
  elements::STextBox box;
  box.resize(200, 30);
  box.SetFont(QFont(QStringLiteral("宋体"), 12));
  box.SetTextStyle(1);
  box.SetStatus(1);
  box.show();
  box.Refresh();
  for (auto _ : state) {
    box.SetText(QString());
    for (int i = 0; i < 40; ++i) {
      QTest::keyClick(box.Text1(), Qt::Key_A);
      box.Text1()->repaint();
    }
  }
  // The box holds the 40 letters typed, at a size smaller than the 12 points it began with.
  bench_support::Check(state, box.Text() == QString(40, QLatin1Char('a')) && box.Text1()->font().pointSizeF() < 12,
                       QStringLiteral("the box holds \"%1\" at %2 points").arg(box.Text()).arg(box.Text1()->font().pointSizeF()));
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_ShrinkToFitWhileTyping)->Unit(benchmark::kMillisecond);

// Moves the focus between two text boxes of a bill with range(0) elements: a focus change must
// cost the same whatever the number of elements.
void BM_FocusChangeAmongElements(benchmark::State& state) {
  QWidget bill;
  bill.resize(800, 600);
  std::vector<elements::STextBox*> boxes;
  for (int i = 0; i < state.range(0); ++i) {
    auto* box = new elements::STextBox(&bill);
    box->setGeometry(i % 8 * 100, i / 8 % 20 * 30, 100, 30);
    box->SetStatus(1);
    boxes.push_back(box);
  }
  bill.show();
  QApplication::setActiveWindow(&bill);
  int next = 0;
  for (auto _ : state) {
    boxes[next]->Text1()->setFocus(Qt::TabFocusReason);
    next = 1 - next;
  }
  bench_support::Check(state, QApplication::focusWidget() == boxes[1 - next]->Text1(), QStringLiteral("the focus did not move"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FocusChangeAmongElements)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
