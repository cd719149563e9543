// A tick made later never changes a closed month's reconciliation. One bank account with pairs
// that clear in the same month, the next month and two months on, on either side first, and an
// opening item the bank credits in March. Each road of the reconciliation (自动, 手工, 取消, 全消)
// is taken after a close, some after ticks made before it; each row expects its refusal or none,
// every statement, 长期未达账 and daily report of the closed days exactly as before, and every
// figure of every day, open ones too, as the independent reckoning finds it, which works out the
// day each tick cleared its line from the commands that ran and checks the stored one.

#include <QDate>
#include <functional>

#include "cashier/bank_matcher.h"
#include "cashier/cashier_fixture.h"
#include "cashier/ledger_queries.h"
#include "platform/data/connection.h"
#include "platform/data/sql_quote.h"

namespace {

using namespace cashier;

const QString kJournal = QStringLiteral("银行日记账"), kStatement = QStringLiteral("银行对账单");
const QString kAccount = QStringLiteral("100201");

// The days the reports are read on, January to March 2016.
const char* const kDays[] = {"2016-01-15", "2016-01-25", "2016-01-31", "2016-02-03", "2016-02-05", "2016-02-10", "2016-02-16",
                             "2016-02-22", "2016-02-29", "2016-03-03", "2016-03-05", "2016-03-10"};

// Lines some rows add to the account: book, date, debit, credit.
struct MoreLine {
  QString book;
  QDate date;
  QString debit, credit;
};
using MoreLines = std::vector<MoreLine>;

class ClosedTicks : public cashier_test::AccountSetTest {
 public:
  using AccountSetTest::Exec;
  // 100201 opens with 5,300.00 in its journal and 5,000.00 on the bank's statement: the enterprise
  // banked 300.00 on 2015-12-28 that the bank credits on 2016-03-03. Then 200.00 received on 01-15
  // (both books that day), a 50.00 bank charge on 01-20 the enterprise books on 02-05, a cheque of
  // 1,000.00 written 01-25 the bank pays 02-03, and one of 400.00 written 01-28 paid 03-10.
  void Build() {
    AddAccount(QStringLiteral("银行存款"), kAccount, QStringLiteral("工行"), QStringLiteral("5300"), QStringLiteral("5000"));
    Line(kJournal, QDate(2015, 12, 28), QStringLiteral("300"), QString());
    Line(kStatement, QDate(2016, 1, 15), QString(), QStringLiteral("200"));
    Line(kJournal, QDate(2016, 1, 15), QStringLiteral("200"), QString());
    Line(kStatement, QDate(2016, 1, 20), QStringLiteral("50"), QString());
    Line(kJournal, QDate(2016, 1, 25), QString(), QStringLiteral("1000"));
    Line(kJournal, QDate(2016, 1, 28), QString(), QStringLiteral("400"));
    Line(kStatement, QDate(2016, 2, 3), QStringLiteral("1000"), QString());
    Line(kJournal, QDate(2016, 2, 5), QString(), QStringLiteral("50"));
    Line(kStatement, QDate(2016, 3, 3), QString(), QStringLiteral("300"));
    Line(kStatement, QDate(2016, 3, 10), QStringLiteral("400"), QString());
  }

  void Line(const QString& book, const QDate& date, const QString& debit, const QString& credit) {
    AddVoucher(book, kAccount, date, debit, credit);
    Exec(QStringLiteral("UPDATE 出纳凭证 SET 会计期间=%1 WHERE ID=(SELECT MAX(ID) FROM 出纳凭证)").arg(date.toString(QStringLiteral("yyyy.MM"))));
  }

  long Id(const QString& book, const QDate& date) const {
    return Scalar(QStringLiteral("SELECT ID FROM 出纳凭证 WHERE 所属窗体=%1 AND 日期=#%2#").arg(data::SqlText(book), date.toString(Qt::ISODate))).toLong();
  }

  // The window's scope over `from` to `to`, ticked lines shown.
  static ReconciliationScope Scope(const char* from, const char* to, const char* c1 = "TRUE") {
    return {kAccount, QString::fromUtf8(from), QString::fromUtf8(to), QString::fromUtf8(c1)};
  }

  void Add(const MoreLines& lines) {
    for (const MoreLine& line : lines) Line(line.book, line.date, line.debit, line.credit);
  }
  std::vector<long> Ids(const MoreLines& lines) const {
    std::vector<long> ids;
    for (const MoreLine& line : lines) ids.push_back(Id(line.book, line.date));
    return ids;
  }

  // Runs one command of the reconciliation, noted for the reckoning: its refusal, or "done".
  QString Run(cashier_test::TickCommand noted, const std::function<QString(data::Connection&)>& command) {
    noted.open = Scalar(QStringLiteral("SELECT 当前期间 FROM 账套设置")).toString();
    commands_.push_back(noted);
    const auto connection = Connect();
    const QString refusal = command(*connection);
    connection->Close();
    return refusal.isEmpty() ? QStringLiteral("done") : refusal;
  }
  QString Auto(const ReconciliationScope& scope) {
    return Run({QStringLiteral("自动"), {}, {}, scope}, [&](data::Connection& c) {
      AutoMatch(c, scope);
      return QString();
    });
  }
  QString Tick(const std::vector<long>& ids) {
    return Run({QStringLiteral("手工"), {}, ids, {}}, [&](data::Connection& c) { return SetTicks(c, ids, true); });
  }
  QString Untick(const std::vector<long>& ids) {
    return Run({QStringLiteral("取消"), {}, ids, {}}, [&](data::Connection& c) { return SetTicks(c, ids, false); });
  }
  QString UntickEvery(const ReconciliationScope& scope) {
    return Run({QStringLiteral("全消"), {}, {}, scope}, [&](data::Connection& c) { return UntickAll(c, scope); });
  }
  // Ticks the lines of `date` as an older program ticked, keeping no day.
  void TickAsOlderProgram(const QDate& date) {
    Run({QStringLiteral("旧勾对"), {}, {Id(kJournal, date), Id(kStatement, date)}, {}}, [&](data::Connection& c) {
      c.Execute(QStringLiteral("UPDATE 出纳凭证 SET 勾对='√' WHERE 日期=#%1#").arg(date.toString(Qt::ISODate)));
      return QString();
    });
  }
  // The independent reckoning's differences from the reports of every day and the stored ticks.
  QString ReferenceDifferences() const { return cashier_test::ReferenceDifferences(Path(), Reports(), commands_); }

  // The reports that read ticks, and the daily reports, of the days before `open`.
  std::vector<cashier_test::ReferenceCase> Reports(const QDate& open = QDate(2100, 1, 1)) const {
    std::vector<cashier_test::ReferenceCase> cases;
    for (const char* text : kDays) {
      const QString day = QString::fromUtf8(text);
      if (QDate::fromString(day, Qt::ISODate) >= open) continue;
      cases.push_back({ReportKind::银行存款余额调节表, {kAccount, QString(), day, QString(), QStringLiteral("TRUE")}});
      for (const char* side : {"True", "False"})
        for (const char* days : {"0", "10"})
          cases.push_back({ReportKind::长期未达账, {kAccount, QString(), day, QString::fromUtf8(days), QString::fromUtf8(side)}, 1, true});
      cases.push_back({ReportKind::银行存款日报表, {QString(), QString(), day}});
      cases.push_back({ReportKind::银行对账日报表, {QString(), QString(), day}});
    }
    return cases;
  }

  QString Text(const std::vector<cashier_test::ReferenceCase>& cases) const {
    const auto connection = Connect();
    QStringList out;
    for (const cashier_test::ReferenceCase& c : cases) {
      out << CaptionOfKind(c.kind) + QLatin1Char(' ') + c.filter.BeginDate + QLatin1Char(' ') + c.filter.EndDate + QLatin1Char(' ') + c.filter.c1;
      for (const QStringList& row : BuildReport(*connection, c.kind, c.filter, 1).rows) out << row.join(QLatin1Char('|'));
      out << QString();
    }
    connection->Close();
    return out.join(QLatin1Char('\n'));
  }

 private:
  std::vector<cashier_test::TickCommand> commands_;
};

struct TickRoad {
  const char* why;
  QDate tickedIn;                                    // the open month of `before` (invalid: nothing before)
  std::function<void(ClosedTicks&)> before;          // ticks made before the close
  QDate open;                                        // the open month the attempt is made in
  std::function<QString(ClosedTicks&)> attempt;
  const char* result;                                // "done" or the refusal
  MoreLines lines = {};                              // lines the row adds to the account
};

const QDate kFebruary(2016, 2, 1), kMarch(2016, 3, 1);

// February's month end as a bookkeeper marks it, every line in one 手工: 80.00 received on 02-08
// that the bank credits 02-09, 120.00 paid on 02-15 that it debits 02-16, and a cheque of 600.00
// written 02-24 that it pays 03-07. Each pair clears on its own later day, the cheque on 03-07.
const MoreLines kTwoPairsAndACheque = {
    {kJournal, QDate(2016, 2, 8), "80", ""},       {kStatement, QDate(2016, 2, 9), "", "80"},
    {kJournal, QDate(2016, 2, 15), "", "120"},     {kStatement, QDate(2016, 2, 16), "120", ""},
    {kJournal, QDate(2016, 2, 24), "", "600"},     {kStatement, QDate(2016, 3, 7), "600", ""},
};
// Three receipts of 90.00 (02-08, 02-12, 02-20) the bank credits 02-09, 02-13 and 03-02, its lines
// entered latest first: they pair by date, the first receipt with the first credit.
const MoreLines kThreeEqualPairs = {
    {kJournal, QDate(2016, 2, 8), "90", ""},       {kJournal, QDate(2016, 2, 12), "90", ""},
    {kJournal, QDate(2016, 2, 20), "90", ""},      {kStatement, QDate(2016, 3, 2), "", "90"},
    {kStatement, QDate(2016, 2, 13), "", "90"},    {kStatement, QDate(2016, 2, 9), "", "90"},
};
// 70.00 received on 02-10 that the bank credits as 40.00 on 02-11 and 30.00 on 02-18; two receipts
// of 25.00 (02-22, 02-23) it credits as one 50.00 on 03-04; and a pair of 120.00 paid on 02-15,
// debited 02-16. The pair clears on 02-16; the lines that pair no other way on 03-04.
const MoreLines kNotOneToOne = {
    {kJournal, QDate(2016, 2, 10), "70", ""},      {kStatement, QDate(2016, 2, 11), "", "40"},
    {kStatement, QDate(2016, 2, 18), "", "30"},    {kJournal, QDate(2016, 2, 15), "", "120"},
    {kStatement, QDate(2016, 2, 16), "120", ""},   {kJournal, QDate(2016, 2, 22), "25", ""},
    {kJournal, QDate(2016, 2, 23), "25", ""},      {kStatement, QDate(2016, 3, 4), "", "50"},
};
// One 手工 over every line of `lines` (made before a close, or the attempt after one).
auto ManualOver(const MoreLines& lines) {
  return [&lines](ClosedTicks& t) { return t.Tick(t.Ids(lines)); };
}
// 取消 of the lines of `lines` numbered `which`.
auto UntickOf(const MoreLines& lines, std::vector<size_t> which) {
  return [&lines, which](ClosedTicks& t) {
    const std::vector<long> all = t.Ids(lines);
    std::vector<long> ids;
    for (const size_t i : which) ids.push_back(all[i]);
    return t.Untick(ids);
  };
}
const auto kNothing = [](ClosedTicks&) {};
// In February, with January closed, 自动对账 of January and February: the 200.00 pair clears on
// 02-01, the cheque on 02-03, the bank charge on 02-05.
const auto kFebruaryMatch = [](ClosedTicks& t) { t.Auto(ClosedTicks::Scope("2016-01-01", "2016-02-29")); };

const std::vector<TickRoad>& Roads() {
  static const std::vector<TickRoad> roads = {
      {"自动对账 of December to March in March ticks every pair, the opening item's too", QDate(), kNothing, kMarch,
       [](ClosedTicks& t) { return t.Auto(ClosedTicks::Scope("2015-12-01", "2016-03-31")); }, "done"},
      {"自动对账 of January alone in March ticks the pair of the same month", QDate(), kNothing, kMarch,
       [](ClosedTicks& t) { return t.Auto(ClosedTicks::Scope("2016-01-01", "2016-01-31")); }, "done"},
      {"手工, journal side first: the January cheque with the bank's February line", QDate(), kNothing, kMarch,
       [](ClosedTicks& t) { return t.Tick({t.Id(kJournal, QDate(2016, 1, 25)), t.Id(kStatement, QDate(2016, 2, 3))}); }, "done"},
      {"手工, statement side first: the January bank charge with the February journal line", QDate(), kNothing, kMarch,
       [](ClosedTicks& t) { return t.Tick({t.Id(kStatement, QDate(2016, 1, 20)), t.Id(kJournal, QDate(2016, 2, 5))}); }, "done"},
      {"手工, the opening item with the bank's March line", QDate(), kNothing, kMarch,
       [](ClosedTicks& t) { return t.Tick({t.Id(kJournal, QDate(2015, 12, 28)), t.Id(kStatement, QDate(2016, 3, 3))}); }, "done"},
      {"手工, a pair of the same closed month, ticked late", QDate(), kNothing, kMarch,
       [](ClosedTicks& t) { return t.Tick({t.Id(kJournal, QDate(2016, 1, 15)), t.Id(kStatement, QDate(2016, 1, 15))}); }, "done"},
      {"手工, a cheque cleared two months after it was written", QDate(), kNothing, kMarch,
       [](ClosedTicks& t) { return t.Tick({t.Id(kJournal, QDate(2016, 1, 28)), t.Id(kStatement, QDate(2016, 3, 10))}); }, "done"},
      {"with January closed, 自动对账 in February, then February closed: 自动对账 again keeps each tick's day", kFebruary, kFebruaryMatch,
       kMarch, [](ClosedTicks& t) { return t.Auto(ClosedTicks::Scope("2016-01-01", "2016-03-31")); }, "done"},
      {"a cheque ticked in February, February then closed: 取消 of its journal line is refused naming February", kFebruary,
       kFebruaryMatch, kMarch, [](ClosedTicks& t) { return t.Untick({t.Id(kJournal, QDate(2016, 1, 25))}); },
       "期间2016年02月已结账，2016-01-25的银行日记账凭证的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！"},
      {"the same pair, its statement line marked with an open line that has no tick", kFebruary, kFebruaryMatch, kMarch,
       [](ClosedTicks& t) { return t.Untick({t.Id(kStatement, QDate(2016, 3, 10)), t.Id(kStatement, QDate(2016, 2, 3))}); },
       "期间2016年02月已结账，2016-02-03的银行对账单凭证的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！"},
      {"全消 of January to March after February's ticks is refused naming the first line cleared in February", kFebruary,
       kFebruaryMatch, kMarch, [](ClosedTicks& t) { return t.UntickEvery(ClosedTicks::Scope("2016-01-01", "2016-03-31")); },
       "期间2016年02月已结账，2016-01-15的银行对账单凭证等6条记录的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！"},
      {"全消 in the view of unticked lines takes nothing off and is not refused", kFebruary, kFebruaryMatch, kMarch,
       [](ClosedTicks& t) { return t.UntickEvery(ClosedTicks::Scope("2016-01-01", "2016-03-31", "FALSE")); }, "done"},
      {"a cheque ticked in March, January and February closed, is unticked again in March", kMarch,
       [](ClosedTicks& t) { t.Tick({t.Id(kJournal, QDate(2016, 1, 28)), t.Id(kStatement, QDate(2016, 3, 10))}); }, kMarch,
       [](ClosedTicks& t) { return t.Untick({t.Id(kJournal, QDate(2016, 1, 28)), t.Id(kStatement, QDate(2016, 3, 10))}); }, "done"},
      {"全消 of March alone takes off the ticks cleared in March", kMarch,
       [](ClosedTicks& t) { t.Auto(ClosedTicks::Scope("2016-03-01", "2016-03-31")); }, kMarch,
       [](ClosedTicks& t) { return t.UntickEvery(ClosedTicks::Scope("2016-03-01", "2016-03-31")); }, "done"},
      {"a January pair ticked by an older program, which kept no day, is not unticked", QDate(),
       [](ClosedTicks& t) { t.TickAsOlderProgram(QDate(2016, 1, 15)); }, kMarch,
       [](ClosedTicks& t) { return t.Untick({t.Id(kJournal, QDate(2016, 1, 15))}); },
       "期间2016年01月至2016年02月已结账，2016-01-15的银行日记账凭证的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！"},
      {"one 手工 in February over two pairs and a later cheque, then February closed: the 80.00 pair cleared in February and "
       "its tick stays",
       kFebruary, ManualOver(kTwoPairsAndACheque), kMarch, UntickOf(kTwoPairsAndACheque, {0, 1}),
       "期间2016年02月已结账，2016-02-08的银行日记账凭证等2条记录的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！",
       kTwoPairsAndACheque},
      {"one 手工 in March, February closed, over February's two pairs and the cheque paid in March: the pairs clear on 03-01",
       QDate(), kNothing, kMarch, ManualOver(kTwoPairsAndACheque), "done", kTwoPairsAndACheque},
      {"one 手工 in February over three pairs of 90.00, then February closed: the pair cleared in March comes off again",
       kFebruary, ManualOver(kThreeEqualPairs), kMarch, UntickOf(kThreeEqualPairs, {2, 3}), "done", kThreeEqualPairs},
      {"one 手工 in March over the three pairs of 90.00: two clear on 03-01, the third on 03-02", QDate(), kNothing, kMarch,
       ManualOver(kThreeEqualPairs), "done", kThreeEqualPairs},
      {"one 手工 in February over lines that do not pair one to one and a pair, then February closed: the pair's tick stays",
       kFebruary, ManualOver(kNotOneToOne), kMarch, UntickOf(kNotOneToOne, {4}),
       "期间2016年02月已结账，2016-02-16的银行对账单凭证的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！",
       kNotOneToOne},
      {"one 手工 in March over the lines that do not pair one to one and the pair", QDate(), kNothing, kMarch,
       ManualOver(kNotOneToOne), "done", kNotOneToOne},
  };
  return roads;
}

class TickRoads : public ClosedTicks, public ::testing::WithParamInterface<size_t> {};

TEST_P(TickRoads, LeaveEveryClosedReportAsItWas) {
  const TickRoad& road = Roads()[GetParam()];
  Build();
  Add(road.lines);
  if (road.tickedIn.isValid()) SetCurrentPeriod(road.tickedIn);
  road.before(*this);
  SetCurrentPeriod(road.open);
  const QString closed = Text(Reports(road.open));
  EXPECT_EQ(road.attempt(*this).toStdString(), road.result) << road.why;
  // The first line that differs, under the report it belongs to.
  const QStringList was = closed.split(QLatin1Char('\n')), now = Text(Reports(road.open)).split(QLatin1Char('\n'));
  QString report;
  for (qsizetype i = 0; i < std::max(was.size(), now.size()); ++i) {
    if (i == 0 || was.value(i - 1).isEmpty()) report = was.value(i);
    if (was.value(i) != now.value(i)) {
      ADD_FAILURE() << road.why << "\n" << report.toStdString() << ": " << was.value(i).toStdString() << " became " << now.value(i).toStdString();
      break;
    }
  }
  // Every day, open ones too, shows what stood open on it, and both sides agree.
  EXPECT_EQ(ReferenceDifferences().toStdString(), "") << road.why;
}

INSTANTIATE_TEST_SUITE_P(Cashier, TickRoads, ::testing::Range(size_t(0), Roads().size()));

// The accountant's own figures: 01-31 holds 4,100.00 in the journal and 5,150.00 at the bank, with
// 200.00 received and 50.00 charged by the bank unbooked, and 500.00 banked and 1,400.00 of
// cheques unpaid by the bank, so both sides adjust to 4,250.00, before and after March's match.
// On 02-29 nothing has cleared yet either: 4,050.00 and 4,150.00 adjust to 3,200.00.
TEST_F(ClosedTicks, JanuarysStatementReadsTheSameAfterMarchsMatch) {
  Build();
  SetCurrentPeriod(kMarch);
  const auto adjusted = [&](const char* day) {
    const auto connection = Connect();
    const ReportTable t = BuildReport(*connection, ReportKind::银行存款余额调节表, {kAccount, QString(), QString::fromUtf8(day), QString(), QStringLiteral("FALSE")});
    connection->Close();
    QStringList cells;
    for (const QStringList& row : t.rows) cells << row[5] + QLatin1Char('/') + row[11];
    return cells.join(QLatin1Char('|')).toStdString();
  };
  const std::string january = "4,100.00/5,150.00|200.00/500.00|50.00/1,400.00|4,250.00/4,250.00";
  const std::string february = "4,050.00/4,150.00|200.00/500.00|1,050.00/1,450.00|3,200.00/3,200.00";
  EXPECT_EQ(adjusted("2016-01-31"), january);
  EXPECT_EQ(adjusted("2016-02-29"), february);
  Auto(Scope("2015-12-01", "2016-03-31"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证 WHERE 勾对='√'")).toLong(), 10);
  EXPECT_EQ(adjusted("2016-01-31"), january);
  EXPECT_EQ(adjusted("2016-02-29"), february);
  // On 03-31 everything has cleared but the bank's 300.00 is booked: the balances themselves agree.
  EXPECT_EQ(adjusted("2016-03-31"), "4,050.00/4,050.00|0.00/0.00|0.00/0.00|4,050.00/4,050.00");
}

// With January closed, the cheque ticked in February against the bank's line of 02-03 is outstanding
// on January's statement and cleared on February's, as the two statements were printed.
TEST_F(ClosedTicks, AChequeClearedInFebruaryStaysOutstandingOnJanuarysStatement) {
  Build();
  SetCurrentPeriod(kFebruary);
  const auto connection = Connect();
  ASSERT_EQ(SetTicks(*connection, {Id(kJournal, QDate(2016, 1, 25)), Id(kStatement, QDate(2016, 2, 3))}, true), QString());
  const auto lines = [&](const char* day) {
    const ReportTable t = BuildReport(*connection, ReportKind::长期未达账, {kAccount, QString(), QString::fromUtf8(day), QStringLiteral("0"), QStringLiteral("True")});
    QStringList cells;
    for (const QStringList& row : t.rows) cells << row[1] + QLatin1Char(' ') + row[6];
    return cells.join(QLatin1Char('|')).toStdString();
  };
  EXPECT_EQ(lines("2016-02-01"), "2015-12-28 |2016-01-15 |2016-01-25 1,000.00|2016-01-28 400.00");
  EXPECT_EQ(lines("2016-02-04"), "2015-12-28 |2016-01-15 |2016-01-28 400.00");
  connection->Close();
}

}  // namespace
