// 确定 in the login window to the main window shown, with the library's one template carrying the
// background offices scan (an A4 page at 300 dpi as JPEG, an A5 page as BMP, an A4 page at 600 dpi
// as JPEG, an A4 page at 300 dpi as BMP) beside no picture at all: the login's time (the main window
// laid out and drawn, as the user sees it) and its peak memory, the time until the thumbnail,
// decoded by a worker, is drawn in, and how long the window takes to answer meanwhile. Then a
// library of 1, 6 and 20 templates each with an A4 page scanned at 300 dpi kept as BMP (26 MB)
// beside as many without a picture: the goal is a login within 1.2 times the one without
// pictures, and a peak within that one's and twice the picture. Last, the same two libraries
// logged into in turn, so that on a shared machine each pair meets the same load: their ratio.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "frame/account_path.h"
#include "frame/account_schema.h"
#include "frame/login_window.h"
#include "frame/mdi_frame.h"
#include "library/main_frm.h"
#include "library/thumbnail_surface.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/graphics/picture_cache.h"
#include "platform/system/program_folder.h"
#include "../support/bench_checks.h"
#include "../support/peak_memory.h"
#include "scanned_library.h"
#include "support/scanned_forms.h"

namespace {

using test_support::ScannedForm;

const ScannedForm kForms[] = {ScannedForm::None, ScannedForm::A4Jpeg300, ScannedForm::A5Bmp300, ScannedForm::A4Jpeg600,
                              ScannedForm::A4Bmp300};

// A program folder whose first account set holds the sample cheque with `form` as its background,
// and `count` - 1 more templates like it.
struct ProgramFolder {
  QTemporaryDir dir;

  explicit ProgramFolder(ScannedForm form, int count = 1) {
    system_layer::SetProgramFolder(dir.path());
    const QString path = QDir(dir.path()).filePath(QString::fromUtf16(frame::kFirstAccountSetName));
    frame::CreateFirstAccountSet(path);
    frame::WriteLoginIni(QString::fromUtf16(frame::kFirstAccountSetName));
    const auto account = data::OpenConnection(data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword)));
    bench_support::AddScannedTemplates(account, form, count, dir.path());
    account->Close();
    // On the disk, as an office's set is: its first login does not wait for the writes above.
    for (const QFileInfo& file : QDir(dir.path()).entryInfoList(QDir::Files)) {
      QFile written(file.absoluteFilePath());
      if (written.open(QIODevice::ReadOnly)) fdatasync(written.handle());
    }
  }
};

library::ThumbnailSurface* Thumbnails() {
  auto* main = dynamic_cast<library::MainFrm*>(frame::MDIFrm::Instance().MainWindow());
  return main ? main->DrawPic : nullptr;
}

// The interface thread's own processor time so far, in milliseconds.
double InterfaceCpuMs() {
  rusage used{};
  getrusage(RUSAGE_THREAD, &used);
  return double(used.ru_utime.tv_sec + used.ru_stime.tv_sec) * 1e3 + double(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e3;
}

// Waits until every thumbnail is drawn in, asking the event loop every 10 ms whether it answers:
// the longest time a call posted to it waited to run, in milliseconds.
double WaitForThumbnails() {
  double longest = 0;
  while (Thumbnails() && Thumbnails()->PendingPictures() > 0) {
    QEventLoop loop;
    QElapsedTimer posted;
    posted.start();
    QMetaObject::invokeMethod(
        &loop,
        [&] {
          longest = std::max(longest, double(posted.nsecsElapsed()) / 1e6);
          QTimer::singleShot(10, &loop, &QEventLoop::quit);
        },
        Qt::QueuedConnection);
    loop.exec();
  }
  return longest;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

struct Login {
  double ms = 0;           // 确定 to the main window drawn
  double interfaceMs = 0;  // of that, the interface thread's processor time (the rest it waited)
  int readsDuring = 0;     // pictures handed to the worker before the window was drawn
  double thumbnailMs = 0;  // 确定 to every thumbnail drawn in
  double answerMs = 0;     // while the thumbnails were drawn in, the longest the window took to answer
  int templates = -1;      // the templates the main window listed (-1: no main window came)
};

// One login as a program just started makes it: no picture or thumbnail kept from before.
Login LogIn() {
  graphics::PictureCache::Instance().Clear();
  library::ForgetStoredThumbnails();
  frame::FrmLogin::ResetRunState();
  Login login;
  QElapsedTimer clock;
  {
    frame::FrmLogin window;
    window.show();
    QApplication::processEvents();
    const double cpuBefore = InterfaceCpuMs();
    clock.start();
    window.OkClicked();
    // Laid out and drawn: what the user sees once 确定 is done.
    QApplication::processEvents();
    frame::MDIFrm::Instance().repaint();
    login.ms = double(clock.nsecsElapsed()) / 1e6;
    login.interfaceMs = InterfaceCpuMs() - cpuBefore;
  }
  if (Thumbnails()) login.readsDuring = Thumbnails()->ReadsStarted();
  login.answerMs = WaitForThumbnails();
  login.thumbnailMs = double(clock.nsecsElapsed()) / 1e6;
  if (auto* main = dynamic_cast<library::MainFrm*>(frame::MDIFrm::Instance().MainWindow())) login.templates = main->TemplateCount;
  frame::MDIFrm::Destroy();
  return login;
}

// Whether the login reached the main window listing the library's `templates` templates.
bool CheckLogin(benchmark::State& state, const Login& login, int templates) {
  return bench_support::CheckEqual(state, login.templates, templates, QStringLiteral("templates the main window lists after login"));
}

// Logs in again and again: each iteration's time from 确定 to the main window drawn. One login
// first, unmeasured: the first opening of a set just made, and the program's own first steps.
void MeasureLogins(benchmark::State& state, int templates) {
  library::MainFrm::Install();
  const qint64 before = bench_support::StartPeak();
  if (!CheckLogin(state, LogIn(), templates)) return;
  double thumbnailMs = 0, interfaceMs = 0, answerMs = 0, readsDuring = 0;
  std::vector<double> logins;
  for (auto _ : state) {
    const Login login = LogIn();
    state.SetIterationTime(login.ms / 1e3);
    logins.push_back(login.ms);
    interfaceMs += login.interfaceMs;
    readsDuring += login.readsDuring;
    thumbnailMs += login.thumbnailMs;
    answerMs = std::max(answerMs, login.answerMs);
  }
  bench_support::ReportPeak(state, before);
  using benchmark::Counter;
  state.counters["thumbnail_ms"] = Counter(thumbnailMs, Counter::kAvgIterations);
  state.counters["ui_cpu_ms"] = Counter(interfaceMs, Counter::kAvgIterations);
  state.counters["reads_during"] = Counter(readsDuring, Counter::kAvgIterations);
  state.counters["answer_ms"] = answerMs;
  // On a shared machine a login now and then waits for the processor: the middle login says more.
  state.counters["median_ms"] = Median(logins);
}

void BM_LoginToMainWindow(benchmark::State& state) {
  const ScannedForm form = kForms[state.range(0)];
  state.SetLabel(test_support::ShapeOf(form).what);
  ProgramFolder folder(form);
  MeasureLogins(state, 1);
}
BENCHMARK(BM_LoginToMainWindow)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// range(0) templates, each with the 26 MB scan when range(1) is 1, without a picture when 0.
void BM_LoginToScannedLibrary(benchmark::State& state) {
  const int count = int(state.range(0));
  const bool scanned = state.range(1) != 0;
  state.SetLabel(QStringLiteral("%1 templates %2").arg(count).arg(scanned ? "scanned A4 BMP 26 MB" : "without a picture").toStdString());
  ProgramFolder folder(scanned ? ScannedForm::A4Bmp300 : ScannedForm::None, count);
  MeasureLogins(state, count);
}
// Each library with scans right after the same one without, so both meet the machine alike.
BENCHMARK(BM_LoginToScannedLibrary)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({6, 0})
    ->Args({6, 1})
    ->Args({20, 0})
    ->Args({20, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);

// The same two libraries logged into in turn, with pictures and without, so that each pair meets
// the shared machine's load of the moment alike: the median login of each and the median of the
// pairs' ratios (the time reported is the login with pictures).
void BM_LoginToScannedLibraryInTurn(benchmark::State& state) {
  const int count = int(state.range(0));
  state.SetLabel(QStringLiteral("%1 templates, scanned A4 BMP 26 MB in turn with none").arg(count).toStdString());
  ProgramFolder without(ScannedForm::None, count);
  ProgramFolder with(ScannedForm::A4Bmp300, count);
  library::MainFrm::Install();
  const auto logIn = [](ProgramFolder& folder) {
    system_layer::SetProgramFolder(folder.dir.path());
    return LogIn();
  };
  if (!CheckLogin(state, logIn(without), count) || !CheckLogin(state, logIn(with), count)) return;
  std::vector<double> plain, scanned, ratios;
  bool scannedFirst = false;
  for (auto _ : state) {
    // Each goes first in every other pair: neither gains from its place.
    const double firstMs = logIn(scannedFirst ? with : without).ms;
    const double secondMs = logIn(scannedFirst ? without : with).ms;
    const double plainMs = scannedFirst ? secondMs : firstMs, scannedMs = scannedFirst ? firstMs : secondMs;
    scannedFirst = !scannedFirst;
    state.SetIterationTime(scannedMs / 1e3);
    plain.push_back(plainMs);
    scanned.push_back(scannedMs);
    ratios.push_back(scannedMs / plainMs);
  }
  state.counters["median_ms"] = Median(scanned);
  state.counters["none_median_ms"] = Median(plain);
  state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_LoginToScannedLibraryInTurn)->Arg(1)->Arg(6)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
