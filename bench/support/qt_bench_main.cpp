// main() of the benchmark programs that need a Qt application: widgets, fonts and pictures
// work under the offscreen platform unless the caller chose another. The heap grows as the
// program's does, for our code and the anchors beside it alike.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "platform/system/heap_growth.h"

int main(int argc, char** argv) {
  system_layer::KeepHeapHeadroom();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
