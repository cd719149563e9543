// main() of the benchmark programs without a Qt application: the exit status says whether every
// benchmark passed its check.
#include <benchmark/benchmark.h>

#include "bench_checks.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return bench_support::AnyFailure() ? 1 : 0;
}
