#pragma once
// Every benchmark checks once that it did the work it names. A wrong result, or a message box no
// benchmark answered (a script error, a refusal), fails the benchmark (an error in its report, no
// time) and the program (its exit status), instead of timing a road that stopped short.

#include <benchmark/benchmark.h>

#include <QString>
#include <string>

namespace bench_support {

// A failure met outside a benchmark's own check (an unanswered message box): written out at once,
// and reported by the next Check and by the program's exit status.
void NoteFailure(const QString& what);
// Whether anything failed in this run (main() returns 1 then).
bool AnyFailure();

// Fails the benchmark with `what` (and the program's exit status).
void Fail(benchmark::State& state, const QString& what);
inline void Fail(benchmark::State& state, const std::string& what) { Fail(state, QString::fromStdString(what)); }
inline void Fail(benchmark::State& state, const char* what) { Fail(state, QString::fromUtf8(what)); }

// Fails the benchmark with `what` when `ok` is false, or with the failures noted since the last
// check; true when it passed.
bool Check(benchmark::State& state, bool ok, const QString& what);
// Fails the benchmark when `got` is not `expected`, naming both.
bool CheckEqual(benchmark::State& state, const QString& got, const QString& expected, const QString& what);
inline bool CheckEqual(benchmark::State& state, long long got, long long expected, const QString& what) {
  return CheckEqual(state, QString::number(got), QString::number(expected), what);
}

// The pages of a PDF file as pdfinfo (poppler-utils) counts them; -1 when it cannot tell.
int PdfPages(const QString& file);

}  // namespace bench_support
