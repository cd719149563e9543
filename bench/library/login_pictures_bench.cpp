// 确定 in the login window to the main window shown, with the library's one template carrying the
// background offices scan (an A4 page at 300 dpi as JPEG, an A5 page as BMP, an A4 page at 600 dpi
// as JPEG, an A4 page at 300 dpi as BMP) beside no picture at all: the login's time (the main window
// laid out and drawn, as the user sees it) and its peak memory, and the time until the thumbnail,
// decoded by a worker, is drawn in. Then a library of 1, 6 and 20 templates each with an A4 page
// scanned at 300 dpi kept as BMP (26 MB) beside as many without a picture: the goal is a login
// within 1.2 times the one without pictures, and a peak within that one's and twice the picture.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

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
  }
};

library::ThumbnailSurface* Thumbnails() {
  auto* main = dynamic_cast<library::MainFrm*>(frame::MDIFrm::Instance().MainWindow());
  return main ? main->DrawPic : nullptr;
}

// Logs in again and again: each iteration's time from 确定 to the main window drawn.
void MeasureLogins(benchmark::State& state) {
  library::MainFrm::Install();
  const qint64 before = bench_support::StartPeak();
  double thumbnailMs = 0;
  for (auto _ : state) {
    graphics::PictureCache::Instance().Clear();
    frame::FrmLogin::ResetRunState();
    QElapsedTimer clock;
    {
      frame::FrmLogin login;
      login.show();
      QApplication::processEvents();
      clock.start();
      login.OkClicked();
      // Laid out and drawn: what the user sees once 确定 is done.
      QApplication::processEvents();
      frame::MDIFrm::Instance().repaint();
    }
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    while (Thumbnails() && Thumbnails()->PendingPictures() > 0) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    thumbnailMs += double(clock.nsecsElapsed()) / 1e6;
    frame::MDIFrm::Destroy();
  }
  bench_support::ReportPeak(state, before);
  state.counters["thumbnail_ms"] = benchmark::Counter(thumbnailMs, benchmark::Counter::kAvgIterations);
}

void BM_LoginToMainWindow(benchmark::State& state) {
  const ScannedForm form = kForms[state.range(0)];
  state.SetLabel(test_support::ShapeOf(form).what);
  ProgramFolder folder(form);
  MeasureLogins(state);
}
BENCHMARK(BM_LoginToMainWindow)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// range(0) templates, each with the 26 MB scan when range(1) is 1, without a picture when 0.
void BM_LoginToScannedLibrary(benchmark::State& state) {
  const int count = int(state.range(0));
  const bool scanned = state.range(1) != 0;
  state.SetLabel(QStringLiteral("%1 templates %2").arg(count).arg(scanned ? "scanned A4 BMP 26 MB" : "without a picture").toStdString());
  ProgramFolder folder(scanned ? ScannedForm::A4Bmp300 : ScannedForm::None, count);
  MeasureLogins(state);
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
    ->Iterations(5);

}  // namespace
