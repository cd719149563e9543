// A clerk's day in seeded random steps, with power cuts: each receipt is printed by a program of its
// own (bill entry's 打印 or the preview's, one copy or two), and many of them are killed at a state of
// their claim picked at random (the preview showing, stored before the page, printed in the preview,
// a copy's answer held by the print service), now and then while another counter starts on the set;
// the print service sometimes loses a page it took. After each kill the set is opened again by a
// clerk who answers from what lies at the printer. After every step every paper's number is its
// row's, no number is on the papers of two receipts, and no receipt is stored without its paper.
#include <QFile>
#include <random>

#include "claim_fixture.h"

namespace entry_test {
namespace {

struct DaySeed {
  unsigned seed;
};
void PrintTo(const DaySeed& d, std::ostream* os) { *os << "seed " << d.seed; }

class ClaimsDayTest : public ClaimTest, public ::testing::WithParamInterface<DaySeed> {};

TEST_P(ClaimsDayTest, EveryPaperMatchesItsRowWhereverTheProgramIsKilled) {
  std::mt19937 random(GetParam().seed);
  const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  // Amounts as a counter takes them: round sums that come back, and odd ones.
  const QStringList amounts = {QStringLiteral("300"), QStringLiteral("120.5"), QStringLiteral("300"), QStringLiteral("45.8"),
                               QStringLiteral("1250"), QStringLiteral("99.99")};
  QStringList steps;
  int payees = 0;
  for (int step = 0; step < 16; ++step) {
    ChildRun run;
    run.road = pick(2) == 0 ? QStringLiteral("打印") : QStringLiteral("预览");
    run.copies = 1 + pick(2);
    QStringList stops = {QString(), AnswerHeld(1 + pick(run.copies))};
    if (run.road == QStringLiteral("预览")) stops << kPreviewShown << kPrintedInPreview;
    else stops << kStoredNotComposed;
    run.stop = stops[pick(int(stops.size()))];
    const QString payee = QStringLiteral("P%1").arg(++payees, 3, 10, QLatin1Char('0'));
    steps << QStringLiteral("%1: %2, %3 copies, %4").arg(payee, run.road).arg(run.copies).arg(run.stop.isEmpty() ? QStringLiteral("to its end")
                                                                                                                  : QStringLiteral("killed at ") + run.stop);
    const bool otherCounterStarts = !run.stop.isEmpty() && pick(3) == 0;
    RunChild(run, payee, amounts[pick(int(amounts.size()))], {}, [&] {
      if (!otherCounterStarts) return;
      // A program that still runs keeps its claim: nothing is withdrawn or asked.
      steps << QStringLiteral("  another counter starts while it is held");
      const QStringList said = Restart();
      EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
      EXPECT_TRUE(Stored().contains(payee));
    });
    if (run.stop.startsWith(kAnswerHeld) && pick(3) == 0) {
      steps << QStringLiteral("  the print service loses the page it held");
      const QStringList pdfs = PdfFilesUnder(ChildFolder());
      if (!pdfs.isEmpty()) QFile::remove(pdfs.last());
    }
    if (!run.stop.isEmpty()) {
      for (const QString& said : Restart()) steps << QStringLiteral("  next start: ") + said.simplified();
    } else if (pick(2) == 0) {
      const QString next = QStringLiteral("P%1").arg(++payees, 3, 10, QLatin1Char('0'));
      steps << QStringLiteral("%1: printed by this counter").arg(next);
      PrintNext(next);
    }
    const QStringList faults = Faults();
    ASSERT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString() << "\nsteps:\n" << steps.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(Rows(QStringLiteral("SELECT * FROM 打印认领表")).isEmpty()) << steps.join(QLatin1Char('\n')).toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClaimsDayTest, ::testing::Values(DaySeed{7}, DaySeed{130}, DaySeed{2026}));

}  // namespace
}  // namespace entry_test
