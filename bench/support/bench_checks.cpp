#include "bench_checks.h"

#include <QProcess>
#include <QRegularExpression>
#include <cstdio>

namespace bench_support {
namespace {

bool failed = false;
QString pending;  // noted since the last check

}  // namespace

void NoteFailure(const QString& what) {
  std::fprintf(stderr, "benchmark failure: %s\n", what.toUtf8().constData());
  failed = true;
  if (!pending.isEmpty()) pending += QStringLiteral("; ");
  pending += what;
}

bool AnyFailure() { return failed; }

bool Check(benchmark::State& state, bool ok, const QString& what) {
  QString why = ok ? QString() : what;
  if (!pending.isEmpty()) {
    why = why.isEmpty() ? pending : why + QStringLiteral("; ") + pending;
    pending.clear();
  }
  if (why.isEmpty()) return true;
  failed = true;
  const QByteArray message = why.toUtf8();
  state.SkipWithError(message.constData());
  return false;
}

void Fail(benchmark::State& state, const QString& what) { Check(state, false, what); }

bool CheckEqual(benchmark::State& state, const QString& got, const QString& expected, const QString& what) {
  return Check(state, got == expected, QStringLiteral("%1: %2, not %3").arg(what, got, expected));
}

int PdfPages(const QString& file) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {file});
  if (!info.waitForFinished(120000) || info.exitCode() != 0) return -1;
  const QRegularExpressionMatch pages =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(QString::fromUtf8(info.readAllStandardOutput()));
  return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

}  // namespace bench_support
