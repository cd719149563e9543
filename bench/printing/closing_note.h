#pragma once
// Each benchmark's own peak memory, and the closing note of a run: every composed run beside the
// bare QPdfWriter of the same page count, time and peak memory, with their ratio. Peak memory is
// the process's high-water mark since the benchmark started (Linux resets it on request).

#include <QString>

namespace bench_printing {

// Resets the process's high-water mark of resident memory to what is resident now; call when a
// benchmark starts. The heap keeps what earlier benchmarks freed (handing it back would make the
// next one fault it in again and slow it down), so a benchmark run alone shows its own peak.
void ResetPeakMemory();
// The high-water mark since the last reset, in MB.
double PeakMemoryMb();

// The CPU time the process has used so far, in seconds: beside the wall time it shows what a
// busy machine did to a run.
double CpuSeconds();

// Keeps a run's figures (a job's wall and CPU time) for the closing note: `kind` "ours" or
// "bare", per page count.
void RecordRun(const char* kind, int pages, double seconds, double cpuSeconds, double peakMb);

}  // namespace bench_printing
