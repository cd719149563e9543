// Seeded sequences of what a cashier does over a few months: entering, correcting and deleting
// lines of both books, 自动, 手工 over whatever lines are marked (ticked ones too), 取消, 全消, 结账
// and 反结账. After every step the reconciliation statement of every day keeps its identity (each
// side is its book balance plus and less the lines it lists, and the two agree), and no closed
// month's statement has moved. A failing seed prints its steps.

#include <QDate>
#include <QStringList>
#include <map>
#include <random>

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
    for (const auto& [month, text] : closed_)
      if (cashier_test::StatementsText(*connection_, kAccount, month, month.addMonths(1).addDays(-1)) != text)
        return QStringLiteral("the statements of the closed month %1 moved").arg(MonthText(month));
    return QString();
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
};

class ReconciliationSequences : public ReconciliationSequence, public ::testing::WithParamInterface<unsigned> {};

TEST_P(ReconciliationSequences, KeepEveryDaysStatementBalancedAndClosedMonthsAsClosed) {
  Start(GetParam());
  QStringList steps;
  for (int n = 0; n < 45; ++n) {
    steps << Step();
    const QString broken = Broken();
    if (!broken.isEmpty()) {
      ADD_FAILURE() << "seed " << GetParam() << ", after step " << n + 1 << ": " << broken.toStdString() << "\nsteps:\n"
                    << steps.join(QLatin1Char('\n')).toStdString();
      return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cashier, ReconciliationSequences, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
