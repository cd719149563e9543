/*
 * Keeps the latest figures for each page count and kind in one function-local static, whose
 * destructor prints the ours-to-bare ratios at program exit. Peak memory comes from Linux's /proc,
 * CPU time from the process clock.
 */
#include "closing_note.h"

#include <QFile>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>

namespace bench_printing {
namespace {

struct Figures {
  double seconds = 0;
  double cpuSeconds = 0;
  double peakMb = 0;
};

// Printed when the program ends, after Google Benchmark's own table.
class Note {
 public:
  ~Note() {
    if (runs_.empty()) return;
    std::printf("\nThe whole job beside a bare QPdfWriter (same texts and symbols, same run):\n");
    for (const auto& [pages, kinds] : runs_) {
      const auto ours = kinds.find("ours"), bare = kinds.find("bare");
      // A page count with only one kind recorded, as when a filter leaves the other out, has no
      // ratio and is skipped.
      if (ours == kinds.end() || bare == kinds.end()) continue;
      const Figures& a = ours->second;
      const Figures& b = bare->second;
      std::printf("  %6d pages: %.3f s (CPU %.3f s), %.0f MB beside %.3f s (CPU %.3f s), %.0f MB: "
                  "time %.2fx, CPU %.2fx, memory %.2fx\n",
                  pages, a.seconds, a.cpuSeconds, a.peakMb, b.seconds, b.cpuSeconds, b.peakMb, a.seconds / b.seconds,
                  a.cpuSeconds / b.cpuSeconds, a.peakMb / b.peakMb);
    }
  }
  std::map<int, std::map<std::string, Figures>> runs_;
};

Note& TheNote() {
  static Note note;
  return note;
}

}  // namespace

void ResetPeakMemory() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  // Writing 5 resets VmHWM, which PeakMemoryMb reads; if the file can't be opened, the old peak
  // stays.
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

double PeakMemoryMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  // The value is in kB with its unit after a space: "VmHWM: 20480 kB" gives 20.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + now.tv_nsec / 1e9;
}

void RecordRun(const char* kind, int pages, double seconds, double cpuSeconds, double peakMb) {
  // Recording the same kind and page count again replaces the earlier figures.
  TheNote().runs_[pages][kind] = {seconds, cpuSeconds, peakMb};
}

}  // namespace bench_printing
