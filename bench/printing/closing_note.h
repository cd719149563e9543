#pragma once
// Each benchmark's own peak memory, and the closing note of a run: every composed run beside the
// bare QPdfWriter of the same page count, time and peak memory, with their ratio. Peak memory is
// the process's high-water mark since the benchmark started (Linux resets it on request).

#include <QString>

namespace bench_printing {

// Returns freed memory to the system and resets the process's high-water mark of resident
// memory; call when a benchmark starts.
void ResetPeakMemory();
// The high-water mark since the last reset, in MB.
double PeakMemoryMb();

// Keeps a run's figures for the closing note: `kind` "ours" or "bare", per page count.
void RecordRun(const char* kind, int pages, double seconds, double peakMb);

}  // namespace bench_printing
