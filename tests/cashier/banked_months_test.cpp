// Months as offices bank them (banked_month.h), of 60 to 2,000 lines, marked all at once, week by
// week as the statement comes in, or after 自动, each marking ticked by one 手工: every day's statement
// lists what the office's banking left outstanding that day, the lines left unticked aside (which
// of two lines of one amount is listed the statement does not show), every bank
// line it leaves unticked is named in what it says, a month of one till is ticked whole, and the
// 银行存款余额调节表 of every day of the month lists exactly what was outstanding that day. A failing
// seed prints its month.

#include <QStringList>
#include <cstdio>
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <cstdlib>

#include "cashier/amounts.h"
#include "cashier/bank_matcher.h"
#include "cashier/banked_month.h"
#include "cashier/cashier_fixture.h"
#include "cashier/ledger_queries.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"

namespace {

using cashier_test::BankedLine;
using cashier_test::BankedMonth;
using cashier_test::MonthOf;

const QDate kFirst(2016, 3, 1);
constexpr const char* kAccount = "100201";
constexpr qint64 kOpening = 1000000;  // 10,000.00 in both books

enum class Marking { AtOnce, ByWeek, AfterAuto };

// A day's statement in cents: the two balances, each section's totals and the items it lists on
// each side, the adjusted balances.
struct Statement {
  qint64 journal = 0, bank = 0;
  qint64 totals[2][2] = {{0, 0}, {0, 0}};
  int items[2][2] = {{0, 0}, {0, 0}};
  std::multiset<qint64> listed[2][2];  // the amounts of the items listed
  qint64 adjustedJournal = 0, adjustedBank = 0;

  QString Text() const {
    const auto t = cashier_test::CentsText;
    QStringList amounts;
    for (const auto& section : listed)
      for (const std::multiset<qint64>& side : section) {
        QStringList one;
        for (const qint64 cents : side) one << t(cents);
        amounts << QLatin1Char('[') + one.join(QLatin1Char(' ')) + QLatin1Char(']');
      }
    return QStringLiteral("books %1 / %2; 银行已收企业未收 %3 (%4 items), 企业已收银行未收 %5 (%6); 银行已付企业未付 %7 (%8), "
                          "企业已付银行未付 %9 (%10); adjusted %11 / %12")
        .arg(t(journal), t(bank), t(totals[0][0]))
        .arg(items[0][0])
        .arg(t(totals[0][1]))
        .arg(items[0][1])
        .arg(t(totals[1][0]))
        .arg(items[1][0])
        .arg(t(totals[1][1]))
        .arg(items[1][1])
        .arg(t(adjustedJournal), t(adjustedBank)) +
           QStringLiteral("; listed ") + amounts.join(QLatin1Char(' '));
  }
};

class BankedMonths : public cashier_test::AccountSetTest {
 protected:
  void SetUp() override {
    AccountSetTest::SetUp();
    AddAccount(QStringLiteral("银行存款"), QString::fromLatin1(kAccount), QStringLiteral("工行"), QStringLiteral("10000"), QStringLiteral("10000"));
    // 自动 pairs lines of one amount and one summary, of any day.
    Exec(QStringLiteral("DELETE FROM 对账设置"));
    Exec(QStringLiteral("INSERT INTO 对账设置 (日期相同,摘要相同,结算方式相同,结算号相同) VALUES (0,-1,0,0)"));
  }

  // Ticks the month as `marking` marks it, then says what broke, or nothing; a failure names the
  // seed and prints the month.
  void Reconcile(const BankedMonth& month, Marking marking, const QString& name) {
    Exec(QStringLiteral("UPDATE 出纳凭证 SET 勾对=NULL,勾对日期=NULL"));
    Exec(QStringLiteral("DELETE FROM 出纳凭证"));
    const auto connection = Connect();
    ids_ = cashier_test::WriteMonth(connection->handle(), kAccount, month);
    notices_.clear();
    QString broken = Mark(*connection, month, marking);
    if (broken.isEmpty()) broken = WrongDays(*connection, month);
    if (broken.isEmpty()) broken = Unnamed(*connection, month);
    for (QDate day = kFirst; broken.isEmpty() && day <= kFirst.addMonths(1).addDays(-1); day = day.addDays(1)) {
      const QString got = Read(*connection, day).Text(), want = Expected(*connection, month, day).Text();
      if (got != want) broken = QStringLiteral("the statement of %1 reads\n  %2\nwhat was outstanding gives\n  %3").arg(day.toString(Qt::ISODate), got, want);
    }
    connection->Close();
    if (!broken.isEmpty())
      ADD_FAILURE() << name.toStdString() << ": " << broken.toStdString() << "\nsaid: " << notices_.join(QLatin1Char('\n')).toStdString()
                    << "\nthe month:\n"
                    << month.Text().toStdString();
  }

  // Runs `marking` over months of each size and seed: wrong ticks, counted apart from the lines
  // left (and named), must be none. Which lines the amounts cannot tell depends on the month: round
  // amounts that repeat, receipts entered a week late and a second till leave lines to the accountant.
  void Months(Marking marking, const std::vector<std::pair<int, std::vector<unsigned>>>& runs) {
    long lines = 0, left = 0;
    wrongDays_ = 0;
    for (const auto& [size, seeds] : runs)
      for (const unsigned seed : seeds) {
        const BankedMonth month = cashier_test::GenerateMonth(seed, size, kFirst);
        const QString name = QStringLiteral("seed %1, %2 lines").arg(seed).arg(size);
        Reconcile(month, marking, name);
        lines += long(month.lines.size());
        left += Unticked();
      }
    std::printf("%ld lines: %ld days off the banking, %ld left and named\n", lines, wrongDays_, left);
    EXPECT_EQ(wrongDays_, 0);
  }

  // Ticks the month at once and holds every day's statement to the one the days `clears` give (in the
  // month's order; an invalid day for a line that must be left unticked), and says what broke, or
  // nothing.
  QString TickedOn(const BankedMonth& month, const std::vector<QDate>& clears) {
    Exec(QStringLiteral("UPDATE 出纳凭证 SET 勾对=NULL,勾对日期=NULL"));
    Exec(QStringLiteral("DELETE FROM 出纳凭证"));
    const auto connection = Connect();
    ids_ = cashier_test::WriteMonth(connection->handle(), kAccount, month);
    notices_.clear();
    QString broken = Mark(*connection, month, Marking::AtOnce);
    const std::map<long, QDate> ticked = Ticked(*connection);
    // Of two lines of one book, day and amount either may be the one left.
    std::map<long, QDate> wanted;
    std::map<std::tuple<bool, QDate, bool, qint64>, int> leftOff;  // lines to be left less those left, of each kind
    for (size_t i = 0; i < month.lines.size(); ++i) {
      const BankedLine& line = month.lines[i];
      if (clears[i].isValid()) wanted[ids_[i]] = clears[i];
      leftOff[std::tuple(line.journal, line.date, line.debit, line.cents)] += int(!clears[i].isValid()) - int(!ticked.count(ids_[i]));
    }
    for (const auto& [kind, off] : leftOff)
      if (off != 0 && broken.isEmpty())
        broken = QStringLiteral("%1 %2 line(s) of %3, %4 left unticked")
                     .arg(std::abs(off))
                     .arg(off > 0 ? QStringLiteral("fewer") : QStringLiteral("more"), std::get<1>(kind).toString(Qt::ISODate),
                          cashier_test::CentsText(std::get<3>(kind)));
    for (QDate day = kFirst; broken.isEmpty() && day <= QDate(2016, 4, 5); day = day.addDays(1)) {
      const QString got = Read(*connection, day).Text(), want = Outstanding(month, wanted, day).Text();
      if (got != want) broken = QStringLiteral("the statement of %1 reads\n  %2\ninstead of\n  %3").arg(day.toString(Qt::ISODate), got, want);
    }
    if (broken.isEmpty()) broken = Unnamed(*connection, month);
    connection->Close();
    return broken;
  }

  // How many of the month's lines one 手工, or the last of several, left unticked.
  long Unticked() const { return Count(QStringLiteral("勾对 IS NULL")); }
  const QStringList& Notices() const { return notices_; }

 private:
  QString Manual(data::Connection& connection, std::vector<long> marked) {
    std::shuffle(marked.begin(), marked.end(), random_);  // the order of marking decides nothing
    QString notice;
    const QString refusal = cashier::SetTicks(connection, marked, true, &notice);
    if (!notice.isEmpty()) notices_ << notice;
    return refusal.isEmpty() ? QString() : QStringLiteral("手工 was refused: ") + refusal;
  }

  QString Mark(data::Connection& connection, const BankedMonth& month, Marking marking) {
    if (marking == Marking::AtOnce) return Manual(connection, ids_);
    if (marking == Marking::AfterAuto) {
      cashier::AutoMatch(connection, {QString::fromLatin1(kAccount), QStringLiteral("2016-03-01"), QStringLiteral("2016-03-31"), QStringLiteral("TRUE")});
      std::vector<long> left;
      for (const long id : ids_)
        if (!Ticked(connection).count(id)) left.push_back(id);
      return Manual(connection, left);
    }
    // Week by week: the bank's lines of the week and the journal's lines that go with them.
    std::map<int, QDate> lastBankDay;
    for (const BankedLine& line : month.lines)
      if (!line.journal) lastBankDay[line.group] = std::max(lastBankDay[line.group], line.date);
    std::set<int> marked;
    for (const int weekEnd : {7, 14, 21, 28, 31}) {
      std::vector<long> ids;
      for (size_t i = 0; i < month.lines.size(); ++i) {
        const int group = month.lines[i].group;
        if (!marked.count(group) && lastBankDay[group].day() <= weekEnd) ids.push_back(ids_[i]);
      }
      for (const auto& [group, day] : lastBankDay)
        if (day.day() <= weekEnd) marked.insert(group);
      if (const QString refused = Manual(connection, ids); !refused.isEmpty()) return refused;
    }
    return QString();
  }

  // The ticked lines and the day each clears on.
  std::map<long, QDate> Ticked(data::Connection& connection) const {
    std::map<long, QDate> ticked;
    const auto rs = connection.Execute(QStringLiteral("SELECT ID,勾对日期 FROM 出纳凭证 WHERE 勾对 IS NOT NULL"));
    for (; !rs->Eof(); rs->MoveNext())
      ticked[rs->Fields().Item(0).Value().toLong()] = automation::FromOleDate(rs->Fields().Item(1).Value().toDate()).date();
    rs->Close();
    return ticked;
  }

  // The days whose statement lists other amounts than the office's banking gives, the lines left
  // unticked aside: on each day from the month's first to 04-05, of each book, direction and amount,
  // the ticked lines the statement lists as outstanding are no more than the office's banking leaves
  // outstanding, and with the lines left unticked (listed too) no fewer. Which of two lines of one
  // amount is listed the statement does not show.
  QString WrongDays(data::Connection& connection, const BankedMonth& month) {
    const std::map<long, QDate> ticked = Ticked(connection);
    QString first;
    for (QDate day = kFirst; day <= QDate(2016, 4, 5); day = day.addDays(1)) {
      struct Count {
        int office = 0, ticked = 0, left = 0;
      };
      std::map<std::tuple<bool, bool, qint64>, Count> counts;
      for (size_t i = 0; i < month.lines.size(); ++i) {
        const BankedLine& line = month.lines[i];
        if (line.date > day) continue;
        Count& count = counts[std::tuple(line.journal, line.debit, line.cents)];
        count.office += month.ClearsOn(line) > day;
        const auto found = ticked.find(ids_[i]);
        if (found == ticked.end()) ++count.left;
        else count.ticked += found->second > day;
      }
      for (const auto& [kind, count] : counts) {
        if (count.ticked <= count.office && count.office <= count.ticked + count.left) continue;
        ++wrongDays_;
        if (first.isEmpty())
          first = QStringLiteral("on %1 the statement lists %2 ticked %3 %4 line(s) of %5 as outstanding (and %6 left unticked); the office's "
                                 "banking leaves %7")
                      .arg(day.toString(Qt::ISODate))
                      .arg(count.ticked)
                      .arg(std::get<0>(kind) ? QStringLiteral("journal") : QStringLiteral("statement"),
                           std::get<1>(kind) ? QStringLiteral("debit") : QStringLiteral("credit"), cashier_test::CentsText(std::get<2>(kind)))
                      .arg(count.left)
                      .arg(count.office);
        break;
      }
    }
    return first;
  }

  // A bank line left unticked that no notice names.
  QString Unnamed(data::Connection& connection, const BankedMonth& month) const {
    const std::map<long, QDate> ticked = Ticked(connection);
    const QString said = notices_.join(QLatin1Char('\n'));
    for (size_t i = 0; i < month.lines.size(); ++i) {
      const BankedLine& line = month.lines[i];
      if (line.journal || ticked.count(ids_[i])) continue;
      const QString name = QStringLiteral("%1的银行对账单凭证（%2%3）")
                               .arg(line.date.toString(Qt::ISODate), line.debit ? QStringLiteral("借方") : QStringLiteral("贷方"),
                                    cashier_test::CentsText(line.cents));
      if (!said.contains(name)) return name + QStringLiteral(" is left unticked, and nothing says so");
    }
    return QString();
  }

  // The statement of `day` as the program builds it.
  static Statement Read(data::Connection& connection, const QDate& day) {
    const cashier::ReportTable t = cashier::BuildReport(connection, cashier::ReportKind::银行存款余额调节表,
                                                        {QString::fromLatin1(kAccount), QString(), day.toString(Qt::ISODate), QString(), QStringLiteral("TRUE")}, 1);
    const int item = int(t.columns.indexOf(QStringLiteral("企业项目"))), left = int(t.columns.indexOf(QStringLiteral("企业金额")));
    const int right = int(t.columns.indexOf(QStringLiteral("银行金额")));
    const auto cents = [](const QString& text) { return text.isEmpty() ? 0 : cashier::ReadAmount(text).value_or(-1) / 100; };
    Statement s;
    if (t.rows.empty() || item < 0 || left < 0 || right < 0) return s;
    s.journal = cents(t.rows.front()[left]);
    s.bank = cents(t.rows.front()[right]);
    int section = 0;
    for (size_t r = 1; r < t.rows.size(); ++r) {
      const QStringList& row = t.rows[r];
      if (row[item] == QStringLiteral("加：银行已收企业未收") || row[item] == QStringLiteral("减：银行已付企业未付")) {
        if (section > 1) break;
        s.totals[section][0] = cents(row[left]);
        s.totals[section][1] = cents(row[right]);
        ++section;
      } else if (row[item] == QStringLiteral("日记账调整后余额")) {
        s.adjustedJournal = cents(row[left]);
        s.adjustedBank = cents(row[right]);
      } else if (section < 2) {
        for (const auto& [side, column] : {std::pair(0, left), std::pair(1, right)}) {
          if (row[column].isEmpty()) continue;
          ++s.items[section][side];
          s.listed[section][side].insert(cents(row[column]));
        }
      }
    }
    return s;
  }

  // The statement of `day` as what was outstanding that day gives it: a line dated by then that is
  // not ticked, or whose tick clears it later.
  Statement Expected(data::Connection& connection, const BankedMonth& month, const QDate& day) const {
    return Outstanding(month, Ticked(connection), day);
  }

  // The statement of `day` when the lines `ticked` (IDs) clear on the days given.
  Statement Outstanding(const BankedMonth& month, const std::map<long, QDate>& ticked, const QDate& day) const {
    Statement s;
    s.journal = s.bank = kOpening;
    for (size_t i = 0; i < month.lines.size(); ++i) {
      const BankedLine& line = month.lines[i];
      if (line.date > day) continue;
      const bool in = line.journal == line.debit;  // money in: a journal debit, a statement credit
      (line.journal ? s.journal : s.bank) += in ? line.cents : -line.cents;
      const auto found = ticked.find(ids_[i]);
      if (found != ticked.end() && found->second <= day) continue;
      const int section = in ? 0 : 1, side = line.journal ? 1 : 0;
      s.totals[section][side] += line.cents;
      ++s.items[section][side];
      s.listed[section][side].insert(line.cents);
    }
    s.adjustedJournal = s.journal + s.totals[0][0] - s.totals[1][0];
    s.adjustedBank = s.bank + s.totals[0][1] - s.totals[1][1];
    return s;
  }

  std::vector<long> ids_;
  QStringList notices_;
  long wrongDays_ = 0;  // days off the banking, by book, direction and amount
  std::mt19937 random_{7};
};

// Forty receipts to the fen from 03-01 to 03-27 banked in four weekly deposits (03-07, 03-14, 03-21,
// 03-28) of the days before; one receipt of the first deposit entered on 03-08.
BankedMonth FourWeeks(bool enteredLate) {
  std::vector<BankedLine> lines;
  const int depositDays[] = {7, 14, 21, 28};
  qint64 totals[4] = {0, 0, 0, 0};
  for (int k = 0; k < 40; ++k) {
    const int day = 1 + k * 27 / 40, week = day / 7;  // 03-07 banks the receipts of 03-01 to 03-06, and so on
    const qint64 cents = 10001 + (k * 7919) % 190000;
    totals[week] += cents;
    const bool late = enteredLate && k == 8;  // received 03-06
    lines.push_back({true, kFirst.addDays(late ? 7 : day - 1), true, cents, week, "收到货款"});
  }
  for (int week = 0; week < 4; ++week) lines.push_back({false, kFirst.addDays(depositDays[week] - 1), false, totals[week], week, "存入现金"});
  return MonthOf(lines);
}

TEST_F(BankedMonths, AMonthOfWeeklyDepositsWithAReceiptEnteredLateClearsEveryLineOnItsBankingDay) {
  for (const bool late : {false, true}) {
    const BankedMonth month = FourWeeks(late);
    ASSERT_EQ(month.lines[8].date, late ? QDate(2016, 3, 8) : QDate(2016, 3, 6));
    ASSERT_EQ(month.lines[8].group, 0);
    Reconcile(month, Marking::AtOnce, late ? QStringLiteral("a receipt entered late") : QStringLiteral("every receipt on its day"));
    EXPECT_EQ(Unticked(), 0);
    EXPECT_EQ(Notices(), QStringList());
  }
}

// Receipts 200.00 and 300.00 banked on 03-04 as 500.00, 500.00 and 100.00 banked on 03-22 as 600.00;
// the bank's 500.00 of 03-04 and the journal's of 03-20 are no pair.
TEST_F(BankedMonths, AReceiptOfALaterWeekIsNoPartnerOfAnEarlierDepositOfItsAmount) {
  const auto at = [](int day) { return kFirst.addDays(day - 1); };
  Reconcile(MonthOf({{true, at(2), true, 20000, 0, "收到货款"}, {true, at(3), true, 30000, 0, "收到货款"}, {false, at(4), false, 50000, 0, "存入现金"},
                     {true, at(20), true, 50000, 1, "收到货款"}, {true, at(21), true, 10000, 1, "收到货款"}, {false, at(22), false, 60000, 1, "存入现金"}}),
            Marking::AtOnce, QStringLiteral("two deposits"));
  EXPECT_EQ(Unticked(), 0);
}

// Where the amounts allow several groupings that clear on other days, the lines stay unticked and
// the notice names the bank's lines, each with the receipts that could make it up: 30.00 and 20.00
// (03-01, 03-02) or 50.00 (03-03) may be either deposit of 50.00 (03-04, 03-10); the cheque beside
// them is ticked.
TEST_F(BankedMonths, WhatTheAmountsCannotTellIsLeftAndNamed) {
  const auto at = [](int day) { return kFirst.addDays(day - 1); };
  Reconcile(MonthOf({{true, at(1), true, 3000, 0, "收到货款"}, {true, at(2), true, 2000, 0, "收到货款"}, {false, at(4), false, 5000, 0, "存入现金"},
                     {true, at(3), true, 5000, 1, "收到货款"}, {false, at(10), false, 5000, 1, "存入现金"}, {true, at(5), false, 123456, 2, "支付货款"},
                     {false, at(9), true, 123456, 2, "支付货款"}}),
            Marking::AtOnce, QStringLiteral("two deposits of 50.00"));
  EXPECT_EQ(Unticked(), 5);
  const QString receipts = QStringLiteral(
      "　　2016-03-01的银行日记账凭证（借方30.00）\n"
      "　　2016-03-02的银行日记账凭证（借方20.00）\n"
      "　　2016-03-03的银行日记账凭证（借方50.00）\n");
  EXPECT_EQ(Notices(), QStringList(QStringLiteral("下列银行对账单记录不能确定对应哪些银行日记账记录：金额相符的对应方式不止一种，勾对日期各不相同。\n"
                                                  "2016-03-04的银行对账单凭证（贷方50.00），可能与之对应的银行日记账记录：\n") +
                                   receipts + QStringLiteral("2016-03-10的银行对账单凭证（贷方50.00），可能与之对应的银行日记账记录：\n") + receipts +
                                   QStringLiteral("这些记录和可能与之对应的3条银行日记账记录未勾对。\n"
                                                  "请选中其中一笔银行对账单记录及可能与之对应的银行日记账记录，再手工对账。")));
}

// Offices whose amounts repeat and whose clerks enter a receipt late: a line is ticked on the day the
// office banked it, or left and named when another reading of the marked lines balances with other
// clearing days; the regular reading (each deposit banks the receipts waiting) is the office's.
TEST_F(BankedMonths, ALineIsTickedOnlyWhenNoOtherReadingBalancesWithOtherDays) {
  const auto at = [](int day) { return kFirst.addDays(day - 1); };
  const auto receipt = [&](int day, qint64 cents) { return BankedLine{true, at(day), true, cents, 0, "收到货款"}; };
  const auto deposit = [&](int day, qint64 cents) { return BankedLine{false, at(day), false, cents, 0, "存入现金"}; };
  const QDate left;
  struct Case {
    const char* what;
    std::vector<BankedLine> lines;
    std::vector<QDate> clears;  // of each line; `left` when it stays unticked
    const char* said = nullptr;  // what the notice says of the lines left
  };
  std::vector<BankedLine> fees;
  std::vector<QDate> feeDays;
  for (int day = 2; day <= 31; ++day) {
    fees.push_back(receipt(day, 10000));
    feeDays.push_back(at(day >= 27 ? 34 : day + 5 - (day - 2) % 5));  // 03-02 to 03-06 banked 03-07, and so on
  }
  for (const int day : {7, 12, 17, 22, 27, 34}) {
    fees.push_back(deposit(day, 50000));
    feeDays.push_back(at(day));
  }
  std::vector<Case> cases = {
      {"500.00 and 300.00 banked 03-04 as 800.00, 200.00 and 300.00 banked 03-22 as 500.00: the 500.00 of 03-02 is no pair of the later deposit",
       {receipt(2, 50000), receipt(3, 30000), deposit(4, 80000), receipt(20, 20000), receipt(21, 30000), deposit(22, 50000)},
       {at(4), at(4), at(4), at(22), at(22), at(22)}},
      {"the same to the fen: 1,234.56 + 765.44 banked 03-04, 1,000.00 + 234.56 banked 03-22 as 1,234.56",
       {receipt(2, 123456), receipt(3, 76544), deposit(4, 200000), receipt(20, 100000), receipt(21, 23456), deposit(22, 123456)},
       {at(4), at(4), at(4), at(22), at(22), at(22)}},
      {"within the grace: 200.00 + 300.00 of 03-07 banked 03-08, 500.00 + 250.55 banked 03-12; the regular reading",
       {receipt(7, 20000), receipt(7, 30000), deposit(8, 50000), receipt(10, 50000), receipt(11, 25055), deposit(12, 75055)},
       {at(8), at(8), at(8), at(12), at(12), at(12)}},
      {"200.00 + 300.00 or 500.00 banked 03-04, the others 03-07: both readings balance, neither is taken",
       {receipt(1, 50000), receipt(2, 20000), receipt(3, 30000), deposit(4, 50000), receipt(5, 30000), deposit(7, 80000)},
       {left, left, left, left, left, left},
       "金额相符的对应方式不止一种"},
      {"a receipt of 5,000.00 that two deposits of the days before add up to is weighed beside the deposits' own receipts",
       {receipt(1, 120000), receipt(1, 80000), deposit(2, 200000), receipt(2, 100000), receipt(2, 200000), deposit(3, 300000), receipt(2, 500000),
        receipt(3, 70000), deposit(6, 570000)},
       {left, left, left, left, left, left, left, left, left},
       "金额相符的对应方式不止一种"},
      {"B entered 03-09 for 03-04, or C of 03-05 banked then and B on 03-06: both balance; F and G banked 03-10 are certain",
       {receipt(1, 12345), receipt(9, 20000), deposit(4, 32345), receipt(5, 20000), receipt(5, 45678), deposit(6, 65678), receipt(9, 9999),
        receipt(9, 30000), deposit(10, 39999)},
       {left, left, left, left, left, left, at(10), at(10), at(10)},
       "金额相符的对应方式不止一种"},
      {"100.00 received every day, each five banked the day after as 500.00: the regular month is ticked whole", fees, feeDays},
      {"921.90 (03-27) + 500.00 entered 04-01 banked 03-28, 200.00 + 100.00 + 200.00 of 03-30/31 banked 04-01 as 500.00: each deposit "
       "with its own receipts, the 500.00 receipt entered late no pair of the deposit of its amount",
       {receipt(27, 92190), receipt(32, 50000), deposit(28, 142190), receipt(30, 20000), receipt(30, 10000), receipt(31, 20000), deposit(32, 50000)},
       {at(32), at(32), at(32), at(32), at(32), at(32), at(32)}},
      {"300.00 + 100.00 + 100.00 banked 03-03 as 500.00, 500.00 + 1,000.00 banked 03-06, and a lone 436.80 entered 04-07 for the 04-01 "
       "deposit: the regular stretch of March is ticked as banked",
       {receipt(1, 30000), receipt(2, 10000), receipt(2, 10000), deposit(3, 50000), receipt(3, 50000), receipt(5, 100000), deposit(6, 150000),
        deposit(32, 43680), receipt(38, 43680)},
       {at(3), at(3), at(3), at(3), at(6), at(6), at(6), at(38), at(38)}},
      {"a 300.00 fee of 03-02 banked 03-04 with 50.00, and one of 03-03 banked 03-06 with 70.00: the two fees changing places list the "
       "same amounts every day, one reading for the statements",
       {receipt(2, 30000), receipt(3, 30000), receipt(3, 5000), deposit(4, 35000), receipt(5, 7000), deposit(6, 37000)},
       {at(4), at(6), at(4), at(4), at(6), at(6)}},
      {"300.00 + 50.00 banked 03-02 the day they came in, 300.00 of 03-04 + 70.00 + 45.60 entered 03-09 banked 03-06: the 300.00 of "
       "03-04 banked 03-02 would come late where the grouping has both fees in place, one reading for the statements",
       {receipt(2, 30000), receipt(2, 5000), deposit(2, 35000), receipt(4, 30000), receipt(5, 7000), receipt(9, 4560), deposit(6, 41560)},
       {at(2), at(2), at(2), at(9), at(9), at(9), at(9)}},
      {"1,500.00 banked 03-23 as 2,000.00 with a 500.00 entered 03-31, the 500.00 of 03-28 banked 03-31 past the bank's interest of "
       "03-29: the interest credit banks no receipt, so either 500.00 may be the late one and both deposits are left",
       {receipt(22, 150000), deposit(23, 200000), receipt(28, 50000), deposit(29, 1747), receipt(29, 30000), receipt(29, 30000),
        receipt(31, 10000), receipt(31, 50000), deposit(31, 120000), receipt(35, 1747)},
       {left, left, left, at(35), left, left, left, left, left, at(35)},
       "金额相符的对应方式不止一种"},
      {"2,000.00 + 800.00 banked 03-17 as 3,100.00 with a 300.00 entered 03-25, the 300.00 of 03-17 banked 03-18 with a 2,000.00 entered "
       "03-28: without the 300.00 of 03-17 the deposit of 03-18 banks a line entered late whichever it takes, so either 300.00 may be the late "
       "one and the deposits are left",
       {receipt(1, 150000), receipt(1, 200000), receipt(3, 200000), deposit(1, 550000), receipt(18, 200000), deposit(5, 200000), receipt(15, 200000),
        receipt(25, 30000), receipt(16, 80000), receipt(17, 30000), deposit(17, 310000), receipt(28, 200000), deposit(18, 230000), receipt(21, 30000),
        receipt(21, 150000), receipt(22, 200000), receipt(22, 100000), deposit(23, 480000), receipt(31, 20000), receipt(31, 150000), deposit(31, 170000)},
       std::vector<QDate>(21, left),
       "金额相符的对应方式不止一种"},
      {"1,719.91 of 03-24 banked 03-25 with the 500.00 + 300.00 received that day, the 800.00 of 03-24 held over to 03-29: the regular "
       "reading, with the 800.00 banked 03-25 and the day's receipts 03-29, balances too, so both deposits are left; 03-21's is ticked",
       {receipt(20, 12345), receipt(22, 23456), deposit(21, 35801), receipt(24, 171991), receipt(24, 80000), receipt(25, 50000), receipt(25, 30000),
        deposit(25, 251991), receipt(26, 277890), deposit(29, 357890)},
       {at(22), at(22), at(22), left, left, left, left, left, left, left},
       "金额相符的对应方式不止一种"},
      {"a second till's eight receipts of 03-03 to 03-11 banked 03-31 as 12,483.73, four of them adding up to the deposit of 03-14 (3,203.70) that "
       "the office made of a 2,285.19 and a 918.51 entered 03-18: both deposits are left, the first till's deposit of 03-07 and a transfer ticked",
       {receipt(1, 292603), receipt(3, 290841), receipt(3, 27723), receipt(4, 200730), receipt(4, 57785), receipt(5, 70164), receipt(6, 121614),
        receipt(6, 72618), receipt(7, 275944), deposit(7, 835461), receipt(9, 95024), receipt(10, 127459), receipt(10, 284624), receipt(11, 166705),
        receipt(18, 91851), receipt(13, 228519), deposit(14, 320370), deposit(31, 1248373), {true, at(27), true, 281341, 0, "汇入货款"},
        {false, at(27), false, 281341, 0, "汇入货款"}},
       {at(7), at(7), left, left, at(7), left, at(7), at(7), left, at(7), left, left, left, left, left, left, left, left, at(27), at(27)},
       "金额相符的对应方式不止一种"},
      {"a second till's receipts of 03-01 to 03-28 banked 03-31 as 13,544.39, five of them (8,677.00) adding up to six of the first "
       "till's receipts of 03-15 to 03-21 banked with its deposit of 03-21: which lines that deposit banks the amounts cannot tell, and "
       "all three deposits of the month are left",
       {receipt(1, 237900), receipt(4, 203100), receipt(7, 18545), receipt(11, 89500), receipt(14, 99923), receipt(15, 210354), receipt(15, 146262),
        receipt(16, 153322), receipt(16, 40657), receipt(17, 279027), receipt(17, 202848), receipt(18, 257385), receipt(18, 121400),
        receipt(19, 152600), receipt(20, 215800), receipt(21, 92800), receipt(21, 98600), deposit(21, 1480533), receipt(24, 150202),
        receipt(28, 64747), receipt(29, 94200), receipt(29, 204736), receipt(30, 115100), receipt(31, 51700), receipt(31, 188512),
        deposit(31, 654248), deposit(31, 1354439)},
       std::vector<QDate>(27, left),
       "金额相符的对应方式不止一种"},
      {"1,500.00 + 500.00 of 03-19 and three receipts of 03-20 banked 03-21 as 7,098.88 with a 1,000.00 entered 04-03, the 1,500.00 held "
       "over to 03-23: read with the 1,500.00, the deposit of 03-21 is in place, but the 1,000.00 then comes late to the deposit of 03-23, "
       "left, whatever else it banks, beside the 500.00 held over: as many out of place as the office's reading, so both are left",
       {receipt(19, 240801), deposit(12, 240801), receipt(34, 100000), receipt(19, 150000), receipt(19, 50000), receipt(20, 256955),
        receipt(20, 174666), receipt(20, 128267), receipt(21, 32990), deposit(21, 709888), receipt(23, 15270), deposit(23, 198260),
        receipt(26, 100000), receipt(29, 12014), receipt(29, 20000), receipt(30, 150000), deposit(30, 100000), deposit(31, 182014),
        receipt(31, 50000), receipt(31, 50000), deposit(31, 100000)},
       {at(19), at(19), left, left, left, left, left, left, left, left, left, left, left, left, left, left, left, left, left, left, left},
       "金额相符的对应方式不止一种"},
      {"419.11 of 03-21 banked 03-22 as 719.11 with a 300.00 entered 04-01, the 100.00 and 200.00 of 03-21 entered late for the deposits "
       "of 03-08 and 03-20, which bank a line out of place whatever else they take: read with those two, the deposit of 03-22 is in place, "
       "but as many lines come out of place either way, so it is left with the two deposits; 03-23's and 03-26's are ticked",
       {receipt(6, 150000), receipt(21, 10000), receipt(8, 150000), receipt(8, 80000), deposit(8, 390000), receipt(18, 20000), receipt(18, 20000),
        receipt(19, 200000), receipt(21, 20000), receipt(20, 200000), deposit(20, 460000), receipt(21, 41911), receipt(32, 30000),
        receipt(22, 10000), receipt(22, 80000), deposit(22, 71911), receipt(23, 80000), deposit(23, 170000), receipt(24, 150000),
        receipt(25, 20000), receipt(26, 20000), deposit(26, 190000)},
       {left, left, left, left, left, left, left, left, left, left, left, left, left, at(23), at(23), left, at(23), at(23), at(26), at(26),
        at(26), at(26)},
       "金额相符的对应方式不止一种"},
      {"a slip of 500.00 on 03-15 that banked a 500.00 entered 03-28, the 500.00 received 03-15 banked 03-16: read as a pair with the "
       "slip, the 500.00 of 03-15 leaves the late one to the deposit of 03-16, one line late either way, so the slip and that deposit are "
       "left; 03-13's and 03-20's are ticked, and so is the 100.00 slip of 03-21 with the 100.00 of 03-18, the last slip of 03-20's "
       "takings a day late: a reading giving that slip a 100.00 of 03-12 or 03-13 instead puts two lines out of place",
       {receipt(10, 298294), receipt(11, 200000), receipt(11, 150000), receipt(12, 10000), receipt(13, 10059), receipt(13, 10000),
        deposit(13, 678353), receipt(28, 50000), receipt(15, 50000), receipt(15, 30000), deposit(15, 50000), receipt(16, 224557),
        receipt(16, 90066), deposit(16, 394623), receipt(18, 232997), receipt(18, 10000), receipt(20, 150000), receipt(20, 100000),
        deposit(20, 482997), deposit(21, 10000), receipt(24, 80000), receipt(24, 150000), receipt(26, 30000), receipt(26, 124890),
        receipt(27, 30000), deposit(28, 414890)},
       {at(13), at(13), at(13), at(13), at(13), at(13), at(13), left, left, left, left, left, left, left, at(20), at(21), at(20), at(20), at(20),
        at(21), left, left, left, left, left, left},
       "金额相符的对应方式不止一种"},
      {"a second till's 2,709.63 of 03-20 banked 03-31, three of the first till's receipts of 03-19 and 03-21 adding up to it, banked "
       "03-21: read with the three, the second till's deposit banks them held over, in place of its own 2,709.63; the deposit of 03-21, "
       "left, would bank that one in place, so the deposits are left",
       {receipt(10, 188350), receipt(14, 128856), receipt(16, 275714), receipt(17, 81331), receipt(18, 23820), receipt(18, 48808),
        receipt(19, 7440), receipt(20, 270963), receipt(20, 262524), receipt(21, 223547), receipt(21, 39976), deposit(21, 651828),
        receipt(22, 233380), receipt(22, 152517), receipt(24, 194329), receipt(26, 60133), receipt(26, 117059), receipt(27, 269518),
        deposit(28, 757418), receipt(30, 151935), deposit(31, 1320954), {true, at(31), true, 1409246, 0, "汇入货款"},
        {false, at(31), false, 1409246, 0, "汇入货款"}},
       std::vector<QDate>(23, left),
       "金额相符的对应方式不止一种"},
      {"a deposit of 6,070.95 on 03-21 banked seven receipts of 03-14 to 03-20 and a 489.42 entered a day late; two of a second till's "
       "receipts waiting for its deposits of 03-31, 2,411.17 and 2,924.86, with two of the seven add up to it too: read with its own, the "
       "second till's two are held over to 03-31; read with those, four of the first till's, left to the later deposits, are; so every "
       "deposit is left",
       {receipt(5, 143768), receipt(7, 148457), receipt(8, 280646), receipt(10, 85757), receipt(13, 241117), receipt(14, 115791),
        receipt(14, 69956), receipt(15, 24108), receipt(16, 151169), receipt(17, 113787), receipt(17, 292486), receipt(18, 31878),
        receipt(18, 55102), receipt(22, 48942), receipt(19, 49384), receipt(20, 245816), receipt(21, 19262), receipt(21, 6298),
        deposit(21, 607095), receipt(22, 259826), receipt(22, 228829), receipt(23, 201193), receipt(24, 101592), receipt(25, 78862),
        receipt(25, 144971), receipt(26, 166892), receipt(27, 97111), receipt(27, 204133), deposit(28, 1288514), deposit(31, 899745),
        deposit(31, 811779)},
       std::vector<QDate>(31, left),
       "金额相符的对应方式不止一种"},
      {"a first till's deposit of 6,518.28 on 03-21 banked its six receipts of 03-16 to 03-21, a second till's of 13,209.54 on 03-31 "
       "its seven of 03-10 to 03-30, a 2,709.63 of 03-20 among them, with no other line of the month: the deposit of 03-21 read with "
       "that 2,709.63 in place of three of its own, 74.40 + 399.76 + 2,235.47, balances too, so both deposits are left",
       {receipt(10, 188350), receipt(14, 128856), receipt(16, 275714), receipt(17, 81331), receipt(18, 23820), receipt(18, 48808),
        receipt(19, 7440), receipt(20, 270963), receipt(20, 262524), receipt(21, 223547), receipt(21, 39976), deposit(21, 651828),
        receipt(27, 269518), receipt(30, 151935), deposit(31, 1320954)},
       std::vector<QDate>(15, left),
       "金额相符的对应方式不止一种"},
      {"a fee of 100.00 twice a day, banked every two or three days up to the day before or that day, one of 03-19 entered 03-23: the "
       "deposits around the late fee are left, and that of 03-31 with the six fees since 03-29 ticked; fees left beside it are no chance sum "
       "of its own",
       {receipt(17, 10000), receipt(17, 10000), receipt(18, 10000), receipt(18, 10000), receipt(23, 10000), receipt(19, 10000),
        deposit(19, 60000), receipt(20, 10000), receipt(20, 10000), receipt(21, 10000), receipt(21, 10000), receipt(22, 10000),
        receipt(22, 10000), deposit(22, 60000), receipt(23, 10000), receipt(23, 10000), receipt(24, 10000), deposit(24, 20000),
        receipt(25, 10000), receipt(25, 10000), receipt(26, 10000), receipt(26, 10000), deposit(26, 30000), receipt(27, 10000),
        receipt(27, 10000), receipt(28, 10000), receipt(28, 10000), receipt(29, 10000), receipt(29, 10000), deposit(29, 60000),
        receipt(30, 10000), receipt(30, 10000), receipt(31, 10000), receipt(31, 10000), deposit(31, 60000)},
       {left, left, left, left, left, left, left, left, left, left, left, left, left, left, left, left, left, left, left, left,
        left, left, left, left, left, left, left, at(31), at(31), left, at(31), at(31), at(31), at(31), at(31)},
       "金额相符的对应方式不止一种"},
      {"2,000.00 + 800.00 of 03-06 and 2,164.81 of 03-07 banked 03-08 on two slips, the takings' last slip, the 1,234.00 of 03-07, the "
       "next day; 1,000.00 + 234.00 of 03-08 banked 03-10 with 2,328.83 + 100.00 of 03-09: the slip of 03-09 reads as well the 1,000.00 + "
       "234.00 of 03-08, and the 1,234.00 of 03-07 then goes 03-10; the office's reading holds no line over more than a day, so both "
       "are left",
       {receipt(6, 200000), receipt(6, 80000), receipt(7, 216481), receipt(7, 123400), deposit(8, 280000), deposit(8, 216481),
        deposit(9, 123400), receipt(8, 100000), receipt(8, 23400), receipt(9, 232883), receipt(9, 10000), deposit(10, 366283)},
       {at(8), at(8), at(8), left, at(8), at(8), left, left, left, left, left, left},
       "金额相符的对应方式不止一种"},
  };
  // B of the month before entered 8, 9 or 10 days after its deposit: A + C banked 03-04 and E + B
  // 03-06 balances too, and every day from 03-04 to B's reads otherwise; F and G banked 03-10 are
  // certain.
  for (const int late : {12, 13, 14})
    cases.push_back({"B entered more than a week after its deposit is weighed as any late line",
                     {receipt(1, 12345), receipt(late, 20000), deposit(4, 32345), receipt(5, 20000), receipt(5, 45678), deposit(6, 65678),
                      receipt(9, 9999), receipt(9, 30000), deposit(10, 39999)},
                     {left, left, left, left, left, left, at(10), at(10), at(10)},
                     "金额相符的对应方式不止一种"});
  // 100.00 received every day and banked as 500.00 every five days, and the bank's interest of
  // 12.34 credited 03-21, booked 03-24: every line as banked.
  {
    Case interest{"a regular month but for an interest credit booked three days after the bank's", fees, feeDays};
    interest.lines.push_back(deposit(21, 1234));
    interest.clears.push_back(at(24));
    interest.lines.push_back(receipt(24, 1234));
    interest.clears.push_back(at(24));
    cases.push_back(interest);
  }
  // 100.00 received twice a day and banked every three days (03-04 banks 03-01 to 03-03, and so on),
  // one fee of 03-20 entered 03-29, a week after its deposit: the deposits a week and more before
  // the late fee's are ticked, the days after read again and, with the fee late, left.
  {
    Case late{"a regular stretch a week before a fee entered late past two deposits", {}, {}, "金额相符的对应方式不止一种"};
    for (int day = 1; day <= 30; ++day)
      for (int k = 0; k < 2; ++k) {
        late.lines.push_back(receipt(day == 20 && k == 0 ? 29 : day, 10000));
        late.clears.push_back(day <= 9 ? at(day + 3 - (day - 1) % 3) : left);
      }
    for (int day = 4; day <= 31; day += 3) {
      late.lines.push_back(deposit(day, 60000));
      late.clears.push_back(day <= 10 ? at(day) : left);
    }
    cases.push_back(late);
  }
  // 100.00 credited one by one every day from 03-01 to 03-31, each receipt entered that day but the
  // one of 03-10, entered 03-12. The late receipt could as well be the one of a credit of the five
  // days before (its own receipt waiting a day or more for the 03-10 credit) or of the five after
  // 03-12 (its own receipt entered up to a week late for 03-10), one line out of place either way:
  // those credits are left, the regular days around them ticked. The credit of 03-12 is read
  // regularly with one of its two receipts set aside; that receipt's credit is left, so 03-12 and
  // the credit of 03-11, which could trade slips with it, are left too.
  {
    Case credits{"one to one credits of 100.00 with a receipt entered two days late", {}, {}, "金额相符的对应方式不止一种"};
    for (int day = 1; day <= 31; ++day) {
      const bool moved = day >= 5 && day <= 17;
      credits.lines.push_back(deposit(day, 10000));
      credits.clears.push_back(moved ? left : at(day));
      credits.lines.push_back(receipt(day == 10 ? 12 : day, 10000));
      credits.clears.push_back(moved ? left : at(day));
    }
    cases.push_back(credits);
  }
  // A busy office banks the takings of 03-08 to 03-11 on the morning of 03-12 on two slips, the
  // first of them the 653.34 received 03-08, the other, 29,384.55, the next day; the receipts of
  // 03-12 and 03-13 go in 03-14. Too many receipts wait for one search to find the 29,384.55 among
  // them: the slip of 03-13 is read as the last of the deposit of 03-12, each slip clearing on its day.
  {
    Case lastSlip{"a deposit's last slip the next day, amid a busy week's takings", {}, {}};
    const auto add = [&](int day, std::initializer_list<qint64> amounts, int banked) {
      for (const qint64 cents : amounts) {
        lastSlip.lines.push_back(receipt(day, cents));
        lastSlip.clears.push_back(at(banked));
      }
    };
    add(8, {65334}, 12);
    add(8, {149658, 15799, 98044, 259593, 169747, 166278, 113508, 249306, 86523, 42069, 171020}, 13);
    add(9, {30694, 260989, 245347}, 13);
    add(11, {12568, 229063, 193442, 171506, 273301}, 13);
    add(12, {17606, 245975, 9019, 167262, 172205, 38310, 23518, 174543}, 14);
    add(13, {41679, 8423, 86616, 93955, 58193, 24758, 234874, 123220, 77515, 159512, 80220}, 14);
    for (const auto& [day, cents] : {std::pair(12, qint64(65334)), std::pair(13, qint64(2938455)), std::pair(14, qint64(1837403))}) {
      lastSlip.lines.push_back(deposit(day, cents));
      lastSlip.clears.push_back(at(day));
    }
    cases.push_back(lastSlip);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BankedMonth month = MonthOf(c.lines);
    EXPECT_EQ(TickedOn(month, c.clears).toStdString(), "") << "said: " << Notices().join(QLatin1Char('\n')).toStdString() << "\nthe month:\n"
                                                    << month.Text().toStdString();
    if (c.said) EXPECT_TRUE(Notices().join(QString()).contains(QString::fromUtf8(c.said))) << Notices().join(QString()).toStdString();
    else EXPECT_EQ(Notices(), QStringList());
  }
}

// Seeds 5 and 9 are months of two tills; in months 32, 172 and 202 of 60 lines and 54 of 300, a
// reading taken without weighing the others ticks lines on days the office did not bank them.
TEST_F(BankedMonths, MarkedAtOnce) {
  Months(Marking::AtOnce, {{60, {1, 2, 3, 4, 5, 6, 7, 8, 9, 32, 172, 202}}, {300, {1, 2, 3, 4, 5, 9, 54}}, {800, {1, 2, 9}}, {2000, {1, 2, 5}}});
}

TEST_F(BankedMonths, MarkedWeekByWeek) { Months(Marking::ByWeek, {{300, {11, 12, 13}}, {2000, {14}}}); }

TEST_F(BankedMonths, MarkedAfterTheAutomaticMatch) { Months(Marking::AfterAuto, {{300, {21, 22, 23}}, {2000, {24}}}); }

}  // namespace
