// main() of the benchmark programs that need a Qt application: widgets, fonts and pictures
// work under the offscreen platform unless the caller chose another. The heap grows as the
// program's does, for our code and the anchors beside it alike. A message box or dialog that no
// benchmark answers is a failure (bench_checks.h), never a wait; the exit status says whether
// every benchmark passed its check.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench_checks.h"
#include "platform/system/heap_growth.h"
#include "platform/ui/dialog_responder.h"
#include "platform/ui/scripted_replies.h"

namespace {

class UnansweredDialogs : public ui::DialogResponder {
 public:
  ui::DialogReply Answer(const ui::DialogRequest& request) override {
    bench_support::NoteFailure(QStringLiteral("a dialog came up: ") + request.Describe());
    return ui::DialogReply::Cancel();
  }
};

}  // namespace

int main(int argc, char** argv) {
  system_layer::KeepHeapHeadroom();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  UnansweredDialogs unanswered;
  ui::InstallDialogResponder(&unanswered);
  ui::ScriptedReplies::SetFailureHandler([](const QString& message) { bench_support::NoteFailure(message); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ui::InstallDialogResponder(nullptr);
  return bench_support::AnyFailure() ? 1 : 0;
}
