#include "printing/cups/cups_jobs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QThread>

#include "support/load_factor.h"

namespace cups_test {

namespace {

// cups-pdf names each file after its job; the daemon numbers jobs from VD_CUPS_JOB on.
int TakeJobNumber() {
  static int next = qEnvironmentVariableIntValue("VD_CUPS_JOB");
  return next++;
}

// A PDF that cups-pdf has finished writing ends with its end-of-file mark.
bool Complete(const QString& file) {
  QFile pdf(file);
  if (!pdf.open(QIODevice::ReadOnly) || pdf.size() < 16) return false;
  pdf.seek(pdf.size() - 16);
  return pdf.readAll().contains("%%EOF");
}

// The PDF of that job, once cups-pdf has written it whole, in the places its configuration names.
QString JobPdf(int job) {
  const QStringList folders = {QDir::homePath() + QStringLiteral("/PDF"), QStringLiteral("/root/PDF"),
                               QStringLiteral("/var/spool/cups-pdf")};
  for (const QString& folder : folders) {
    QDirIterator it(folder, {QStringLiteral("*job_%1.pdf").arg(job)}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      if (Complete(file)) return file;
    }
  }
  return QString();
}

}  // namespace

QString NextJobPdf() {
  const int job = TakeJobNumber();
  test_support::HangBound bound(60000);  // against a job that never comes out
  QString pdf = JobPdf(job);
  while (pdf.isEmpty() && bound.Holds()) {
    QThread::msleep(250);
    pdf = JobPdf(job);
  }
  return pdf;
}

}  // namespace cups_test
