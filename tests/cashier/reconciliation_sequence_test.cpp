// Seeded sequences of what a cashier does over a few months: entering, correcting and deleting
// lines of both books, 自动, 手工 over whatever lines are marked (ticked ones too), 取消, 全消, 结账
// and 反结账; and month ends marked all at once, up to 200 lines in one 手工: receipts banked in
// deposits of 2 to 20, several deposits a batch, receipts the bank credits one by one, cheques it
// pays later and charges booked after the bank's line. After every step the reconciliation
// statement of every day keeps its identity (each side is its book balance plus and less the lines
// it lists, and the two agree), every line of a month end clears on the day the test's own pairing
// of it gives (the day of the deposit that banked a receipt, the later day of a pair), every tick
// can be taken off with the lines cleared on its day (or, in a closed month, is refused naming the
// month), and no closed month's statement has moved. A failing seed prints its steps.

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "cashier/amounts.h"
#include "cashier/bank_matcher.h"
#include "cashier/cashier_fixture.h"
#include "cashier/closed_lines.h"
#include "cashier/opening_balances.h"
#include "cashier/period_closing.h"
#include "cashier/periods.h"
#include "cashier/statement_identity.h"
#include "cashier/voucher_batch.h"
#include "cashier/voucher_rows.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace {

using namespace cashier;

const QString kAccount = QStringLiteral("100201");
const QString kJournal = QStringLiteral("银行日记账"), kStatement = QStringLiteral("银行对账单");
const QDate kFirst(2016, 1, 1), kLast(2016, 5, 31);  // the probe: lines are dated up to May

struct Line {
  long id = 0;
  bool journal = false;
  QDate date;
  bool ticked = false;
};

class ReconciliationSequence : public cashier_test::AccountSetTest {
 protected:
  void Start(unsigned seed) {
    random_.seed(seed);
    AddAccount(QStringLiteral("银行存款"), kAccount, QStringLiteral("工行"), QStringLiteral("10000"), QStringLiteral("10000"));
    connection_ = Connect();
  }
  void TearDown() override {
    if (connection_) connection_->Close();
  }

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  template <typename T>
  const T& PickOf(const std::vector<T>& items) { return items[size_t(Pick(0, int(items.size()) - 1))]; }

  QDate Open() { return ReadBookPeriods(*connection_).current; }
  // A day of the open month or the next (never past the probe).
  QDate OpenDay() {
    const QDate open = Open();
    const QDate last = std::min(open.addMonths(2).addDays(-1), kLast);
    return open.addDays(Pick(0, int(open.daysTo(last))));
  }

  std::vector<Line> Lines() {
    std::vector<Line> lines;
    const auto rs = connection_->Execute(QStringLiteral("SELECT ID,所属窗体,日期,勾对 FROM 出纳凭证 WHERE 账户代码=%1 ORDER BY ID").arg(data::SqlText(kAccount)));
    for (; !rs->Eof(); rs->MoveNext()) {
      const auto value = [&](int i) { return rs->Fields().Item(i).Value(); };
      lines.push_back({value(0).toLong(), value(1).toString() == kJournal, automation::FromOleDate(value(2).toDate()).date(),
                       !value(3).isNull() && !value(3).isEmpty()});
    }
    rs->Close();
    return lines;
  }
  QString Stored(long id) {
    const auto rs = connection_->Execute(QStringLiteral("SELECT 日期,借方金额,贷方金额,勾对,勾对日期 FROM 出纳凭证 WHERE ID=%1").arg(id));
    QStringList cells;
    if (!rs->Eof())
      for (int i = 0; i < 5; ++i) {
        const automation::Variant value = rs->Fields().Item(i).Value();
        cells << (value.isNull() || value.isEmpty() ? QStringLiteral("NULL") : value.toString());
      }
    rs->Close();
    return cells.join(QLatin1Char('|'));
  }

  QString Amount() { return PickOf(std::vector<QString>{"25", "40", "50", "60", "100", "200"}); }

  // One step of the cashier; its description.
  QString Step() {
    const std::vector<Line> lines = Lines();
    switch (Pick(0, 9)) {
      case 0:
      case 1: return Enter();
      case 2: return lines.empty() ? Enter() : Correct(PickOf(lines));
      case 3: return lines.empty() ? Enter() : Delete(PickOf(lines));
      case 4: {
        const ReconciliationScope scope{kAccount, QStringLiteral("2016-01-01"), kLast.toString(Qt::ISODate), Pick(0, 1) ? "TRUE" : "FALSE"};
        AutoMatch(*connection_, scope);
        return QStringLiteral("自动 (%1)").arg(scope.c1);
      }
      case 5:
      case 6: return Manual(lines);
      case 7: {
        std::vector<long> ids;
        for (const Line& line : lines)
          if (line.ticked && Pick(0, 2) == 0) ids.push_back(line.id);
        const QString refusal = SetTicks(*connection_, ids, false);
        return QStringLiteral("取消 %1: %2").arg(Ids(ids), refusal.isEmpty() ? QStringLiteral("done") : refusal);
      }
      case 8: {
        const QDate from = kFirst.addMonths(Pick(0, 4));
        const ReconciliationScope scope{kAccount, from.toString(Qt::ISODate), from.addMonths(Pick(1, 2)).addDays(-1).toString(Qt::ISODate),
                                        QStringLiteral("TRUE")};
        const QString refusal = UntickAll(*connection_, scope);
        return QStringLiteral("全消 %1..%2: %3").arg(scope.BeginDate, scope.EndDate, refusal.isEmpty() ? QStringLiteral("done") : refusal);
      }
      default: return Pick(0, 2) ? Close() : Reopen();
    }
  }

  // A line entered in the entry window: either book, a day of the open months, either way.
  QString Enter() {
    const bool journal = Pick(0, 1);
    const QDate day = OpenDay();
    const QString amount = Amount();
    const bool debit = Pick(0, 1);
    Exec(QStringLiteral("INSERT INTO 出纳凭证 (所属窗体,账户代码,日期,借方金额,贷方金额,制单人,过账) VALUES (%1,%2,#%3#,%4,%5,'测试','√')")
             .arg(data::SqlText(journal ? kJournal : kStatement), data::SqlText(kAccount), day.toString(Qt::ISODate),
                  debit ? amount : QStringLiteral("NULL"), debit ? QStringLiteral("NULL") : amount));
    return QStringLiteral("新增 %1 %2 %3%4").arg(journal ? kJournal : kStatement, day.toString(Qt::ISODate), debit ? "借" : "贷", amount);
  }

  // The entry window corrects a line: its date, its amount or its direction. A ticked line or a
  // line of a closed month is refused and stays as it was.
  QString Correct(const Line& line) {
    const QString before = Stored(line.id);
    const int what = Pick(0, 2);
    const QString day = OpenDay().toString(Qt::ISODate), amount = Amount();
    // The ledger opens no line of a closed month for correction.
    QString refusal = ClosedLineRefusal(*connection_, line.id, QStringLiteral("修改"));
    if (refusal.isEmpty()) {
      VoucherBatch batch(connection_, line.journal ? QStringLiteral("银行日记账录入") : QStringLiteral("银行对账单录入"));
      batch.Open(QString::number(line.id));
      if (what == 0) {
        batch.SetText(1, k日期, day);
      } else if (what == 1) {
        batch.SetText(1, k借方金额, QString());
        batch.SetText(1, k贷方金额, amount);
      } else {
        batch.SetText(1, k贷方金额, QString());
        batch.SetText(1, k借方金额, amount);
      }
      const VoucherBatch::Check check = batch.CheckRows(ReadBookPeriods(*connection_));
      if (check.passed) batch.Write();
      refusal = check.warning;
    }
    const QString done = what == 0 ? QStringLiteral("日期→") + day : (what == 1 ? QStringLiteral("贷") : QStringLiteral("借")) + amount;
    if (line.ticked && Stored(line.id) != before) failure_ = QStringLiteral("a ticked line was corrected");
    if (!refusal.isEmpty() && Stored(line.id) != before) failure_ = QStringLiteral("a refused correction changed the line");
    return QStringLiteral("修改 %1 %2: %3").arg(line.id).arg(done, refusal.isEmpty() ? QStringLiteral("done") : refusal);
  }

  // The ledger's 删除: refused for a line of a closed month and for a ticked line.
  QString Delete(const Line& line) {
    QString refusal = ClosedLineRefusal(*connection_, line.id, QStringLiteral("删除"));
    if (refusal.isEmpty()) refusal = TickedLineRefusal(*connection_, line.id, QStringLiteral("删除"));
    if (refusal.isEmpty()) connection_->Execute(QStringLiteral("DELETE * FROM 出纳凭证 WHERE ID=%1").arg(line.id));
    if (line.ticked && refusal.isEmpty()) failure_ = QStringLiteral("a ticked line was deleted");
    return QStringLiteral("删除 %1: %2").arg(line.id).arg(refusal.isEmpty() ? QStringLiteral("done") : refusal);
  }

  // 手工 over a marked set: lines of both books, some ticked already, as the window lets it run
  // (the marked totals balance).
  QString Manual(const std::vector<Line>& lines) {
    std::vector<long> ids;
    MarkedTotals totals;
    for (const Line& line : lines) {
      if (Pick(0, line.ticked ? 5 : 2) != 0) continue;
      ids.push_back(line.id);
      const auto rs = connection_->Execute(QStringLiteral("SELECT 借方金额,贷方金额 FROM 出纳凭证 WHERE ID=%1").arg(line.id));
      const Money debit = MoneyOf(rs->Fields().Item(0).Value()), credit = MoneyOf(rs->Fields().Item(1).Value());
      rs->Close();
      (line.journal ? totals.journalDebit : totals.statementDebit) += debit;
      (line.journal ? totals.journalCredit : totals.statementCredit) += credit;
    }
    if (!ManualMatchRefusal(totals).isEmpty()) return QStringLiteral("手工 %1: the marked totals differ").arg(Ids(ids));
    const QString refusal = SetTicks(*connection_, ids, true);
    return QStringLiteral("手工 %1: %2").arg(Ids(ids), refusal.isEmpty() ? QStringLiteral("done") : refusal);
  }

  QString Close() {
    const QDate open = Open();
    if (open >= QDate(2016, 5, 1)) return QStringLiteral("结账 (not past May)");
    const PeriodMove move = MovePeriod(*connection_, true, [] { return true; });
    if (move.moved) closed_[open] = cashier_test::StatementsText(*connection_, kAccount, open, open.addMonths(1).addDays(-1));
    return QStringLiteral("结账: ") + move.message;
  }
  QString Reopen() {
    const PeriodMove move = MovePeriod(*connection_, false, [] { return true; });
    if (move.moved) closed_.erase(Open());
    return QStringLiteral("反结账: ") + move.message;
  }

  // What broke after the last step, or empty.
  QString Broken() {
    if (!failure_.isEmpty()) return failure_;
    const QString identity = cashier_test::StatementIdentityBreaks(*connection_, kAccount, kFirst, kLast);
    if (!identity.isEmpty()) return identity;
    if (const QString days = WrongClearingDays(); !days.isEmpty()) return days;
    if (const QString stuck = StuckTicks(); !stuck.isEmpty()) return stuck;
    for (const auto& [month, text] : closed_)
      if (cashier_test::StatementsText(*connection_, kAccount, month, month.addMonths(1).addDays(-1)) != text)
        return QStringLiteral("the statements of the closed month %1 moved").arg(MonthText(month));
    return QString();
  }

  // The lines of month ends still ticked whose tick clears them on another day than the test's
  // own pairing gives; lines unticked or deleted since are no longer held to it.
  QString WrongClearingDays() {
    std::map<long, QDate> cleared;
    const auto rs = connection_->Execute(QStringLiteral("SELECT ID,勾对日期 FROM 出纳凭证 WHERE 勾对 IS NOT NULL AND 勾对日期 IS NOT NULL"));
    for (; !rs->Eof(); rs->MoveNext())
      cleared[rs->Fields().Item(0).Value().toLong()] = automation::FromOleDate(rs->Fields().Item(1).Value().toDate()).date();
    rs->Close();
    for (auto it = expected_.begin(); it != expected_.end();) {
      const auto found = cleared.find(it->first);
      if (found == cleared.end()) {
        it = expected_.erase(it);
        continue;
      }
      if (found->second != it->second)
        return QStringLiteral("line %1 clears on %2, the accountant's pairing gives %3")
            .arg(it->first)
            .arg(found->second.toString(Qt::ISODate), it->second.toString(Qt::ISODate));
      ++it;
    }
    return QString();
  }

  // The ticks that no road takes off: 取消 of all the lines cleared on one day is refused while that
  // day lies in an open month, or refused for another reason than the closed month it lies in.
  QString StuckTicks() {
    const QDate open = Open();
    for (const auto& [day, ids] : TickedDays()) {
      const QString refusal = UntickRefusal(*connection_, ids);
      const bool closed = day < open && open > kFirst;
      if (closed ? !refusal.startsWith(QStringLiteral("期间")) : !refusal.isEmpty())
        return QStringLiteral("取消 of the %1 lines cleared on %2 %3").arg(ids.size()).arg(day.toString(Qt::ISODate), refusal.isEmpty() ? QStringLiteral("is allowed in a closed month") : QStringLiteral("is refused: ") + refusal);
    }
    return QString();
  }

  // A line of a month end: its book, date, amount (a debit or a credit) and the day the accountant's
  // own pairing clears it on.
  struct Planned {
    bool journal = false;
    QDate date;
    bool debit = false;
    qint64 cents = 0;
    QDate clears;
  };

  // A fresh amount in cents between `low` and `high`, whole yuan left out (the steps above use them).
  qint64 FreshCents(qint64 low, qint64 high) {
    for (;;) {
      const qint64 cents = low + Pick(0, int(high - low));
      if (cents % 100 != 0 && used_.insert(cents).second) return cents;
    }
  }

  // A month end of the open months as the accountant marks it: receipts of 100.01 to 199.99, each
  // amount once, banked in deposits of 2 to 20 receipts, the earliest unbanked receipts first, each
  // deposit on or after the day of its last receipt (several a batch, so a later deposit's receipts
  // may come in before an earlier deposit is banked); receipts the bank credits one by one up to
  // three days later; cheques it pays up to ten days later; charges it debits that are booked up to
  // three days after. A deposit's receipts clear on the deposit's day, a pair on its later day.
  std::vector<Planned> MonthEnd() {
    const QDate open = Open(), last = std::min(open.addMonths(2).addDays(-1), kLast);
    const auto within = [&](QDate day) { return std::min(day, last); };
    std::vector<Planned> lines;
    QDate day = within(open.addDays(Pick(0, 5))), banked = day;
    const int deposits = Pick(1, 6);
    int receipts = 0;
    for (int d = 0; d < deposits && receipts < 140; ++d) {
      const int count = std::min(Pick(2, 20), 160 - receipts);
      std::vector<size_t> chunk;
      qint64 total = 0;
      for (int k = 0; k < count; ++k, ++receipts) {
        if (Pick(0, 2) == 0 && day.addDays(4) <= last) day = day.addDays(1);
        const qint64 cents = FreshCents(10001, 19999);
        total += cents;
        chunk.push_back(lines.size());
        lines.push_back({true, day, true, cents, {}});
      }
      banked = std::max(banked, within(day.addDays(Pick(0, 3))));
      for (const size_t i : chunk) lines[i].clears = banked;
      lines.push_back({false, banked, false, total, banked});
    }
    const auto pair = [&](bool journalDebit, qint64 cents, QDate journalDay, QDate bankDay) {
      const QDate clears = std::max(journalDay, bankDay);
      lines.push_back({true, journalDay, journalDebit, cents, clears});
      lines.push_back({false, bankDay, !journalDebit, cents, clears});
    };
    for (int k = Pick(0, 6); k > 0; --k) {  // receipts credited one by one
      const QDate received = within(open.addDays(Pick(0, 50)));
      pair(true, FreshCents(10001, 19999), received, within(received.addDays(Pick(0, 3))));
    }
    for (int k = Pick(0, 6); k > 0; --k) {  // cheques
      const QDate written = within(open.addDays(Pick(0, 50)));
      pair(false, FreshCents(100001, 499999), written, within(written.addDays(Pick(0, 10))));
    }
    for (int k = Pick(0, 3); k > 0; --k) {  // bank charges, booked after the bank's line
      const QDate charged = within(open.addDays(Pick(0, 50)));
      pair(false, FreshCents(101, 4999), within(charged.addDays(Pick(0, 3))), charged);
    }
    return lines;
  }

  // Enters a month end's lines and marks them all for one 手工 (the marked totals balance).
  QString MarkMonthEnd() {
    const std::vector<Planned> planned = MonthEnd();
    std::vector<long> ids;
    connection_->BeginTrans();
    for (const Planned& line : planned) {
      const QString amount = QString::number(line.cents / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(line.cents % 100, 2, 10, QLatin1Char('0'));
      connection_->Execute(QStringLiteral("INSERT INTO 出纳凭证 (所属窗体,账户代码,日期,借方金额,贷方金额,制单人,过账) VALUES (%1,%2,#%3#,%4,%5,'测试','√')")
                               .arg(data::SqlText(line.journal ? kJournal : kStatement), data::SqlText(kAccount), line.date.toString(Qt::ISODate),
                                    line.debit ? amount : QStringLiteral("NULL"), line.debit ? QStringLiteral("NULL") : amount));
      const auto rs = connection_->Execute(QStringLiteral("SELECT MAX(ID) FROM 出纳凭证"));
      ids.push_back(rs->Fields().Item(0).Value().toLong());
      rs->Close();
    }
    connection_->CommitTrans();
    std::vector<long> marked = ids;
    std::shuffle(marked.begin(), marked.end(), random_);  // the order of marking decides nothing
    const QString refusal = SetTicks(*connection_, marked, true);
    if (!refusal.isEmpty()) failure_ = QStringLiteral("the month end's 手工 was refused: ") + refusal;
    for (size_t i = 0; i < planned.size(); ++i) expected_[ids[i]] = planned[i].clears;
    int deposits = 0;
    for (const Planned& line : planned) deposits += !line.journal && !line.debit && line.cents >= 20002;
    return QStringLiteral("月末手工 %1 lines, %2 deposits, %3..%4")
        .arg(planned.size())
        .arg(deposits)
        .arg(planned.front().date.toString(Qt::ISODate), planned.back().date.toString(Qt::ISODate));
  }

  // 取消 of every line cleared on one day, or of one ticked line alone.
  QString UntickOneDay(bool wholeDay) {
    const std::map<QDate, std::vector<long>> days = TickedDays();
    if (days.empty()) return QStringLiteral("取消: nothing ticked");
    auto chosen = days.begin();
    std::advance(chosen, Pick(0, int(days.size()) - 1));
    std::vector<long> ids = chosen->second;
    if (!wholeDay) ids = {PickOf(ids)};
    const QString refusal = SetTicks(*connection_, ids, false);
    return QStringLiteral("取消 %1 of %2: %3").arg(Ids(ids), chosen->first.toString(Qt::ISODate), refusal.isEmpty() ? QStringLiteral("done") : refusal);
  }

  // A step of the month ends' sequence.
  QString BatchStep() {
    switch (Pick(0, 9)) {
      case 0:
      case 1:
      case 2:
      case 3: return MarkMonthEnd();
      case 4: return UntickOneDay(true);
      case 5: return UntickOneDay(false);
      case 6: {
        const QDate from = Open();
        const ReconciliationScope scope{kAccount, from.toString(Qt::ISODate), from.addMonths(1).addDays(-1).toString(Qt::ISODate), QStringLiteral("TRUE")};
        const QString refusal = UntickAll(*connection_, scope);
        return QStringLiteral("全消 %1..%2: %3").arg(scope.BeginDate, scope.EndDate, refusal.isEmpty() ? QStringLiteral("done") : refusal);
      }
      case 7: return Close();
      case 8: return Reopen();
      default: return Step();
    }
  }

  // `count` steps of `step` from seed `seed`, what broke checked after each; a failure names the seed
  // and lists the steps.
  void Run(unsigned seed, int count, const std::function<QString()>& step) {
    Start(seed);
    QStringList steps;
    for (int n = 0; n < count; ++n) {
      steps << step();
      const QString broken = Broken();
      if (!broken.isEmpty()) {
        ADD_FAILURE() << "seed " << seed << ", after step " << n + 1 << ": " << broken.toStdString() << "\nsteps:\n"
                      << steps.join(QLatin1Char('\n')).toStdString();
        return;
      }
    }
  }

  // The ticked lines of the account by the day their ticks cleared them.
  std::map<QDate, std::vector<long>> TickedDays() {
    std::map<QDate, std::vector<long>> days;
    const auto rs = connection_->Execute(
        QStringLiteral("SELECT ID,勾对日期 FROM 出纳凭证 WHERE 勾对 IS NOT NULL AND 勾对日期 IS NOT NULL AND 账户代码=%1 ORDER BY ID").arg(data::SqlText(kAccount)));
    for (; !rs->Eof(); rs->MoveNext())
      days[automation::FromOleDate(rs->Fields().Item(1).Value().toDate()).date()].push_back(rs->Fields().Item(0).Value().toLong());
    rs->Close();
    return days;
  }

  static QString Ids(const std::vector<long>& ids) {
    QStringList list;
    for (const long id : ids) list << QString::number(id);
    return QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']');
  }

  std::shared_ptr<data::Connection> connection_;
  std::mt19937 random_;
  std::map<QDate, QString> closed_;  // the statements of each closed month as it was closed
  QString failure_;
  std::map<long, QDate> expected_;  // the day each line of a month end clears on, while it stays ticked
  std::set<qint64> used_;           // the month ends' amounts, in cents, each used once
};

class ReconciliationSequences : public ReconciliationSequence, public ::testing::WithParamInterface<unsigned> {};

TEST_P(ReconciliationSequences, KeepEveryDaysStatementBalancedAndClosedMonthsAsClosed) {
  Run(GetParam(), 45, [this] { return Step(); });
}

INSTANTIATE_TEST_SUITE_P(Cashier, ReconciliationSequences, ::testing::Values(1u, 2u, 3u, 4u));

class ReconciliationMonthEnds : public ReconciliationSequence, public ::testing::WithParamInterface<unsigned> {};

TEST_P(ReconciliationMonthEnds, ClearEveryLineOnTheDayTheAccountantPairsItOn) {
  Run(GetParam(), 14, [this] { return BatchStep(); });
}

INSTANTIATE_TEST_SUITE_P(Cashier, ReconciliationMonthEnds, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
