#pragma once
// What the workbook tests share: the files a Python script makes, and, for the tables of files
// made to hurt the reader, each file read in a child process that must end by itself within the
// time allowed and 300 MB (its address space capped at twice that, so that a runaway allocation
// fails at once), showing what the table expects or refused with the table's message.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/ui/workbook.h"
#include "support/in_child.h"
#include "support/memory_cap.h"
#include "support/process_wait.h"

namespace workbook_fixtures {

// Runs tests/platform/ui/`script` under Debian's Python to write its files into `folder`.
inline void MakeWithPython(const QString& script, const QString& folder) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VD_SOURCE_DIR "/tests/platform/ui/") + script, folder});
  ASSERT_TRUE(test_support::Finished(python, 120000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

// The seconds a hostile file may take: ten, or forty times what `reference` (an ordinary workbook
// of the same format holding 200,000 cells) takes to read now, whichever is more. A loaded machine
// passes; a road that grows with what a file claims rather than with what a workbook may hold
// (tens of millions of cells, gigabytes of text) does not.
inline int SecondsAllowed(const QString& reference) {
  const test_support::ChildOutcome outcome = test_support::InChild(
      [&] { return QString::number(ui::ReadWorkbook(reference).sheets.size()); }, 120);
  EXPECT_TRUE(outcome.finished) << "the reference did not read";
  return std::max(10, int(std::ceil(40 * double(outcome.milliseconds) / 1000)));
}

// `summary` says what a read workbook shows; `expected` is that, or the reason of the refusal.
inline void ExpectReadOrRefusedInBounds(const QString& path, const std::function<QString(const ui::Workbook&)>& summary,
                                        const QString& expected, int secondsAllowed) {
  constexpr long kMemoryLimitKb = 300L * 1024;
  const test_support::ChildOutcome outcome = test_support::InChild(
      [&] {
        test_support::CapAddressSpace(rlim_t(kMemoryLimitKb) * 2 * 1024);
        try {
          return summary(ui::ReadWorkbook(path));
        } catch (const ui::WorkbookError& e) {
          return e.Reason();
        }
      },
      secondsAllowed);
  EXPECT_TRUE(outcome.finished) << "did not end by itself within " << secondsAllowed << " s";
  EXPECT_EQ(outcome.message, expected);
  if (test_support::kMemoryGrowthIsMeasured) {
    EXPECT_LT(outcome.extraKb, kMemoryLimitKb);
  }
}

}  // namespace workbook_fixtures
