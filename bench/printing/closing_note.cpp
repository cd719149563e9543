#include "closing_note.h"

#include <QFile>

#include <malloc.h>

#include <cstdio>
#include <map>
#include <string>

namespace bench_printing {
namespace {

struct Figures {
  double seconds = 0;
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
      if (ours == kinds.end() || bare == kinds.end()) continue;
      std::printf("  %6d pages: %.3f s, %.0f MB beside %.3f s, %.0f MB: time %.2fx, memory %.2fx\n", pages,
                  ours->second.seconds, ours->second.peakMb, bare->second.seconds, bare->second.peakMb,
                  ours->second.seconds / bare->second.seconds, ours->second.peakMb / bare->second.peakMb);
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
  malloc_trim(0);  // what an earlier benchmark freed leaves the count first
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

double PeakMemoryMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

void RecordRun(const char* kind, int pages, double seconds, double peakMb) {
  TheNote().runs_[pages][kind] = {seconds, peakMb};
}

}  // namespace bench_printing
