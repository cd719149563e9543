// Closing and reopening the open month on a real account set started in January 2016: across a
// year end and back, the refusals with their exact words, and a backup that must have been written
// before anything moves.

#include "cashier/cashier_fixture.h"
#include "cashier/period_closing.h"
#include "platform/data/connection.h"

namespace {

using cashier::MovePeriod;

// Drives MovePeriod against an account set and checks both what it returns and what the settings
// row then holds. Each test puts the open month in place with SetCurrentPeriod, adds voucher rows
// where it needs them, and calls Run, which makes one move on a connection of its own. Current
// then reads the open month back through a separate query, so a move that is reported but not
// stored, or a refusal that still changes the month, fails the test.
class PeriodClosing : public cashier_test::AccountSetTest {
 protected:
  QString Current() const { return Scalar(QStringLiteral("SELECT 当前期间 FROM 账套设置")).toString(); }
  // `close` picks the direction: true closes the open month, false reopens the one before. Both
  // callbacks default to an empty std::function, so a test passes only the one it is about.
  cashier::PeriodMove Run(bool close, std::function<bool()> backUp = {}, std::function<bool()> unsaved = {}) const {
    const auto connection = Connect();
    cashier::PeriodMove move = MovePeriod(*connection, close, backUp, unsaved);
    connection->Close();
    return move;
  }
  // A row of the given book in the month of `date`, with its period, posted or not.
  void Row(const QString& book, const QDate& date, bool posted, const QString& period = QString()) const {
    // AddVoucher is given no period or posted mark here, so the UPDATE sets them on the row with
    // the highest ID, which has to be the one just added. The period goes in unquoted as a number:
    // October's "2016.10" is stored as 2016.1.
    AddVoucher(book, QStringLiteral("1002"), date, QStringLiteral("10"), QString());
    Exec(QStringLiteral("UPDATE 出纳凭证 SET 会计期间=%1,过账='%2' WHERE ID=(SELECT MAX(ID) FROM 出纳凭证)")
             .arg(period.isEmpty() ? date.toString(QStringLiteral("yyyy.MM")) : period, posted ? QStringLiteral("√") : QString()));
  }
};

// December 2016 plus one month must carry into the year, giving 2017年01月, and reopening must
// borrow it back.
TEST_F(PeriodClosing, ForwardAcrossTheYearEndAndBack) {
  SetCurrentPeriod(QDate(2016, 12, 1));
  cashier::PeriodMove move = Run(true);
  EXPECT_TRUE(move.moved);
  EXPECT_EQ(move.message, QStringLiteral("结账成功！"));
  EXPECT_EQ(move.period, QStringLiteral("2017年01月"));
  EXPECT_EQ(Current(), QStringLiteral("2017年01月"));
  move = Run(false);
  EXPECT_TRUE(move.moved);
  EXPECT_EQ(move.message, QStringLiteral("反结账成功！"));
  EXPECT_EQ(Current(), QStringLiteral("2016年12月"));
}

TEST_F(PeriodClosing, ReopeningStopsAtTheStartOfTheBook) {
  SetCurrentPeriod(StartDay());
  cashier::PeriodMove move = Run(false);
  EXPECT_FALSE(move.moved);
  EXPECT_EQ(move.message, QStringLiteral("出纳管理当前期间不能小于启用期间！"));
  EXPECT_EQ(Current(), QStringLiteral("2016年01月"));
  // One month past the start, reopening is still allowed and lands on the starting month itself,
  // so the limit is inclusive.
  SetCurrentPeriod(QDate(2016, 2, 1));
  EXPECT_TRUE(Run(false).moved);
  EXPECT_EQ(Current(), QStringLiteral("2016年01月"));
}

TEST_F(PeriodClosing, UnpostedJournalRowsOfTheOpenMonthBlockClosing) {
  SetCurrentPeriod(QDate(2016, 10, 1));
  // An empty `period` lets Row derive it from `date`; `blocks` says whether closing October must
  // be refused.
  struct Case {
    const char* what;
    QString book;
    QDate date;
    bool posted;
    QString period;
    bool blocks;
  };
  // Each row differs from a blocking one in one respect: book, posted mark, month or stored
  // period. The last is dated 3 October but stored as 2016.11, and closing goes through.
  const Case cases[] = {
      {"an unposted bank journal row of October (stored as 2016.1)", QStringLiteral("银行日记账"), QDate(2016, 10, 31), false, {}, true},
      {"an unposted cash journal row", QStringLiteral("现金日记账"), QDate(2016, 10, 3), false, {}, true},
      {"an unposted statement line never blocks", QStringLiteral("银行对账单"), QDate(2016, 10, 3), false, {}, false},
      {"a posted row does not block", QStringLiteral("银行日记账"), QDate(2016, 10, 3), true, {}, false},
      {"an unposted row of September does not block", QStringLiteral("银行日记账"), QDate(2016, 9, 30), false, {}, false},
      {"the test goes by the stored period alone", QStringLiteral("银行日记账"), QDate(2016, 10, 3), false, QStringLiteral("2016.11"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows left by the case before could block this one, and a case that closed has moved the open
    // month to November, so both are reset.
    Exec(QStringLiteral("DELETE * FROM 出纳凭证"));
    SetCurrentPeriod(QDate(2016, 10, 1));
    Row(c.book, c.date, c.posted, c.period);
    const cashier::PeriodMove move = Run(true);
    EXPECT_EQ(move.moved, !c.blocks);
    EXPECT_EQ(move.message, c.blocks ? QStringLiteral("本期有未过账凭证，不能结账！") : QStringLiteral("结账成功！"));
    EXPECT_EQ(Current(), c.blocks ? QStringLiteral("2016年10月") : QStringLiteral("2016年11月"));
  }
}

TEST_F(PeriodClosing, AnEntryWindowWithUnsavedRowsBlocksClosingButNotReopening) {
  SetCurrentPeriod(QDate(2016, 3, 1));
  const cashier::PeriodMove move = Run(true, {}, [] { return true; });
  EXPECT_FALSE(move.moved);
  EXPECT_EQ(move.message, QStringLiteral("录入窗口中有未保存的凭证，请先保存，不能结账！"));
  EXPECT_EQ(Current(), QStringLiteral("2016年03月"));
  // The same callback still reports unsaved rows, yet the move back from March goes through.
  EXPECT_TRUE(Run(false, {}, [] { return true; }).moved);
}

TEST_F(PeriodClosing, TheBackupMustBeWrittenBeforeThePeriodMoves) {
  SetCurrentPeriod(QDate(2016, 3, 1));
  // Counts the calls across the whole test; the comma expression in each callback adds one and
  // then returns whether the backup was written.
  int backups = 0;
  // Not asked for: no backup.
  EXPECT_TRUE(Run(true, [&] { return ++backups, true; }).moved);
  EXPECT_EQ(backups, 0);

  Exec(QStringLiteral("UPDATE 账套设置 SET 结账前备份=True"));
  // Cancelled or failed: nothing moves, either way.
  for (const bool close : {true, false}) {
    const cashier::PeriodMove move = Run(close, [&] { return ++backups, false; });
    EXPECT_FALSE(move.moved);
    EXPECT_EQ(move.message, close ? QStringLiteral("结账前备份没有完成，不能结账！") : QStringLiteral("结账前备份没有完成，不能反结账！"));
    EXPECT_EQ(Current(), QStringLiteral("2016年04月"));
  }
  // One call for the refused closing and one for the refused reopening.
  EXPECT_EQ(backups, 2);
  // Written: the backup runs first even when the closing is then refused.
  Row(QStringLiteral("银行日记账"), QDate(2016, 4, 2), false);
  EXPECT_EQ(Run(true, [&] { return ++backups, true; }).message, QStringLiteral("本期有未过账凭证，不能结账！"));
  EXPECT_EQ(backups, 3);
  // The unposted April row is still there: it stops closing April but not reopening March.
  EXPECT_TRUE(Run(false, [&] { return ++backups, true; }).moved);
  EXPECT_EQ(Current(), QStringLiteral("2016年03月"));
}

}  // namespace
