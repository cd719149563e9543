#pragma once
// The PDFs that cups-pdf writes for the jobs of the private cupsd that cups_end_to_end.sh starts:
// the daemon numbers its jobs from VD_CUPS_JOB on, and cups-pdf names each file after its job.

#include <QString>

namespace cups_test {

// The next job's PDF once cups-pdf has written it whole, waited for at most 60 s; empty when
// none came.
QString NextJobPdf();

}  // namespace cups_test
