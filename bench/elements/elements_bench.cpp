// Formatting amounts in bulk, and refitting a shrink-to-fit text box on every typed character.

#include "elements/text_box.h"
#include "elements/text_editor.h"
#include "elements/value_format.h"

#include <QTest>
#include <benchmark/benchmark.h>

namespace {

using elements::FormatSettings;

QStringList Amounts(int count) {
  QStringList amounts;
  for (int i = 0; i < count; ++i) amounts << QString::number(i * 7919.37 + 0.05, 'f', 2);
  return amounts;
}

void FormatAmounts(benchmark::State& state, int code) {
  const QStringList amounts = Amounts(100000);
  FormatSettings settings;
  settings.FormatType = code;
  settings.ProFix = elements::kNoPrefix;
  for (auto _ : state)
    for (const QString& a : amounts) benchmark::DoNotOptimize(elements::FormatValue(a, settings));
  state.SetItemsProcessed(state.iterations() * amounts.size());
}

void BM_FormatChineseCapitals(benchmark::State& state) { FormatAmounts(state, 1); }
void BM_FormatEnglishWords(benchmark::State& state) { FormatAmounts(state, 9); }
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
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_ShrinkToFitWhileTyping)->Unit(benchmark::kMillisecond);

}  // namespace
