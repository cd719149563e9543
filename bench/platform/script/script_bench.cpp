// The script control's costs the bill entry window pays: a module-level loop of arithmetic and
// string work (loop_bench.cpp runs loops beside CPython), re-adding a whole template script
// before each procedure run, and a formula run over 100 bracketed element variables
// (prologue, formula, read-back by Eval), and compiling a fresh template script while a script
// runs (ExecuteGlobal).

#include "../../support/bench_checks.h"
#include "platform/script/script_control.h"

#include <array>
#include <benchmark/benchmark.h>

namespace {

void ModuleLevelLoop(benchmark::State& state)
{
  script::ScriptControl sc;
  sc.SetTimeout(-1);
  const QString code = QStringLiteral(
      "total = 0 : s = \"\"\n"
      "For i = 1 To 1000000\n"
      "  total = total + (i * 3 + 1) Mod 7\n"
      "  s = Right(s & Chr(65 + i Mod 26), 8)\n"
      "Next");
  for (auto _ : state) sc.AddCode(code);
  state.SetItemsProcessed(state.iterations() * 1000000);
  // The loop's result, worked out by hand: 3000001 and the last eight letters.
  bench_support::CheckEqual(state, sc.Eval(QStringLiteral("total & s")).toString(), QStringLiteral("3000001HIJKLMNO"), QStringLiteral("the loop's result"));
}
BENCHMARK(ModuleLevelLoop)->Unit(benchmark::kMillisecond);

// A template script of 200 lines: module-level statements and the procedures the window runs.
QString TemplateScript()
{
  QString s = QStringLiteral("Dim rate\nrate = 0.13\ncount = count + 1\n");
  const char* names[] = {"Form_Activate", "BeforePrint", "AfterPrint", "BeforeSave", "AfterSave",
                         "BeforeNew", "AfterNew", "BeforeCover", "AfterCover", "BeforeCreateNew"};
  int lines = 3;
  for (int p = 0; lines < 190; ++p) {
    s += QStringLiteral("Sub %1()\n").arg(QLatin1String(names[p % 10]) + (p >= 10 ? QString::number(p) : QString()));
    s += QStringLiteral("  Dim total, i, text\n");
    s += QStringLiteral("  total = 0\n");
    s += QStringLiteral("  For i = 1 To 5\n");
    s += QStringLiteral("    total = total + i * rate\n");
    s += QStringLiteral("  Next\n");
    s += QStringLiteral("  text = \"合计：\" & FormatNumber(total, 2)\n");
    s += QStringLiteral("  If total > 100 Then\n");
    s += QStringLiteral("    My.CancelCode = True\n");
    s += QStringLiteral("  ElseIf Len(text) > 3 Then\n");
    s += QStringLiteral("    text = Left(text, 3)\n");
    s += QStringLiteral("  End If\n");
    s += QStringLiteral("  Select Case count Mod 3\n");
    s += QStringLiteral("    Case 0: text = text & \"a\"\n");
    s += QStringLiteral("    Case Else: text = text & \"b\"\n");
    s += QStringLiteral("  End Select\n");
    s += QStringLiteral("End Sub\n");
    lines += 17;
  }
  while (lines < 200) {
    s += QStringLiteral("' padding\n");
    ++lines;
  }
  return s;
}

class Window : public automation::Object {
 public:
  bool cancel = false;
  automation::Variant Invoke(const QString& member, automation::InvokeKind kind, std::span<automation::Variant> args) override
  {
    if (member.compare(QLatin1String("CancelCode"), Qt::CaseInsensitive) != 0) return Object::Invoke(member, kind, args);
    if (kind == automation::InvokeKind::PropertyLet) cancel = args.back().toBool();
    return automation::Variant(cancel);
  }
};

void AddAndRunTemplateScript(benchmark::State& state)
{
  script::ScriptControl sc;
  sc.AddObject(QStringLiteral("My"), std::make_shared<Window>());
  const QString code = TemplateScript();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      sc.AddCode(code);
      sc.Run(QStringLiteral("BeforeSave"));
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  // Each adding ran the module's "count = count + 1".
  bench_support::CheckEqual(state, sc.Eval(QStringLiteral("count")).toString(), QString::number(state.iterations() * 1000),
                            QStringLiteral("the script's additions"));
}
BENCHMARK(AddAndRunTemplateScript)->Unit(benchmark::kMillisecond);

// The 200-line template script compiled while a script runs (ExecuteGlobal), a new text each time
// so that no compiled form is reused: the compile checks the running script's limits as it goes.
void ExecuteFreshTemplateScript(benchmark::State& state)
{
  script::ScriptControl sc;
  sc.AddObject(QStringLiteral("My"), std::make_shared<Window>());
  sc.AddCode(QStringLiteral("Sub Compile(text)\n  ExecuteGlobal text\nEnd Sub\n"));
  const QString code = TemplateScript();
  int64_t n = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      std::array<automation::Variant, 1> text{automation::Variant(code + QStringLiteral("' %1\n").arg(++n))};
      sc.Run(QStringLiteral("Compile"), text);
    }
  }
  state.SetItemsProcessed(state.iterations() * 100);
  bench_support::CheckEqual(state, sc.Eval(QStringLiteral("count")).toString(), QString::number(n), QStringLiteral("the scripts compiled and run"));
}
BENCHMARK(ExecuteFreshTemplateScript)->Unit(benchmark::kMillisecond);

// The formula run of a bill with 100 elements: prologue lines, the formula, 100 read-backs.
void FormulaRun(benchmark::State& state)
{
  const bool changing = state.range(0) != 0;
  script::ScriptControl sc;
  QString formula = QStringLiteral("[合计]=0\n");
  for (int e = 1; e <= 99; ++e) formula += QStringLiteral("[合计]=[合计]+[金额%1]\n").arg(e);
  int run = 0;
  for (auto _ : state) {
    QString code;
    for (int e = 1; e <= 99; ++e) code += QStringLiteral("[金额%1]=%2\n").arg(e).arg(changing ? e + run : e);
    code += QStringLiteral("[合计]=0\n");
    code += formula;
    sc.AddCode(code);
    for (int e = 1; e <= 99; ++e) benchmark::DoNotOptimize(sc.Eval(QStringLiteral("[金额%1]").arg(e)).toString());
    benchmark::DoNotOptimize(sc.Eval(QStringLiteral("[合计]")).toString());
    ++run;
  }
  // The last run's total: 1 + … + 99 = 4950, each amount raised by the run's number when changing.
  const long total = 4950 + (changing ? 99L * (run - 1) : 0);
  bench_support::CheckEqual(state, sc.Eval(QStringLiteral("[合计]")).toString(), QString::number(total), QStringLiteral("合计"));
}
BENCHMARK(FormulaRun)->Arg(0)->Arg(1)->ArgNames({"changing"})->Unit(benchmark::kMicrosecond);

}  // namespace


