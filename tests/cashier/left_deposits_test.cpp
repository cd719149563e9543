// The bank lines a manual match leaves and the book lines named under each as able to make it up,
// and the notice that names them: what an accountant needs to mark one deposit with its receipts.

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <algorithm>
#include <random>
#include <sqlite3.h>

#include "cashier/left_deposits.h"
#include "cashier/unplaced_notice.h"

namespace {

using cashier::MatchLine;
using Ids = std::vector<long>;

// A line of the journal (`journal`) or of the statement dated `day` with its debit or credit as
// typed ("" for none).
MatchLine Line(long id, bool journal, const char* day, const char* debit, const char* credit) {
  MatchLine line;
  line.id = id;
  line.journal = journal;
  line.day = day;
  for (auto [text, side] : {std::pair(debit, &line.debit), std::pair(credit, &line.credit)}) {
    if (!*text) continue;
    side->type = SQLITE_FLOAT;
    side->real = QString::fromLatin1(text).toDouble();
    side->number = side->real;
  }
  return line;
}
MatchLine Receipt(long id, const char* day, const char* amount) { return Line(id, true, day, amount, ""); }
MatchLine Deposit(long id, const char* day, const char* amount) { return Line(id, false, day, "", amount); }
MatchLine Paid(long id, const char* day, const char* amount) { return Line(id, true, day, "", amount); }
MatchLine Debited(long id, const char* day, const char* amount) { return Line(id, false, day, amount, ""); }

// Groups with every line of `lines` left unplaced but those of `ticked`.
cashier::LineGroups AllLeft(const std::vector<MatchLine>& lines, const Ids& ticked = {}) {
  cashier::LineGroups groups;
  for (const MatchLine& line : lines)
    if (std::find(ticked.begin(), ticked.end(), line.id) == ticked.end()) groups.unplaced.push_back(line.id);
  std::sort(groups.unplaced.begin(), groups.unplaced.end());
  return groups;
}

struct Named {
  long deposit;
  Ids receipts;
  bool unsifted = false;
  bool operator==(const Named&) const = default;
};

std::vector<Named> NamedOf(const std::vector<cashier::LeftDeposit>& left) {
  std::vector<Named> named;
  for (const cashier::LeftDeposit& d : left) named.push_back({d.id, d.receipts, d.unsifted});
  return named;
}

std::ostream& operator<<(std::ostream& out, const Named& n) {
  out << "{" << n.deposit << ":";
  for (const long id : n.receipts) out << " " << id;
  return out << (n.unsifted ? " unsifted}" : "}");
}

QByteArray Day(int ofMarch) { return QDate(2016, 3, ofMarch).toString(Qt::ISODate).toLatin1(); }

// A week of 18 receipts and three deposits whose readings are many: 300.00 + 200.00, 250.00 + 250.00,
// 412.35 + 87.65 or the 500.00 itself may be the deposit of 500.00, and so on. 999.99 and 12.34
// fit none (999.99 + 12.34 is 1,012.33; 12.34 + 87.65 is 99.99).
std::vector<MatchLine> Week() {
  return {Receipt(1, "2016-03-01", "300"),    Receipt(2, "2016-03-01", "200"),    Receipt(3, "2016-03-01", "150"),
          Receipt(4, "2016-03-02", "300"),    Receipt(5, "2016-03-02", "200"),    Receipt(6, "2016-03-02", "87.65"),
          Receipt(7, "2016-03-03", "100"),    Receipt(8, "2016-03-03", "100"),    Receipt(9, "2016-03-03", "412.35"),
          Receipt(10, "2016-03-04", "250"),   Receipt(11, "2016-03-04", "250"),   Receipt(12, "2016-03-04", "33.33"),
          Receipt(13, "2016-03-05", "500"),   Receipt(14, "2016-03-05", "66.67"), Receipt(15, "2016-03-05", "100"),
          Receipt(16, "2016-03-06", "999.99"), Receipt(17, "2016-03-06", "12.34"), Receipt(18, "2016-03-06", "200"),
          Deposit(19, "2016-03-02", "500"),   Deposit(20, "2016-03-04", "1000"),  Deposit(21, "2016-03-07", "100")};
}

// Twenty receipts of 100.00, one a day from 03-01, and two deposits of 500.00.
std::vector<MatchLine> Fees() {
  std::vector<MatchLine> lines;
  for (int k = 0; k < 20; ++k) lines.push_back(Receipt(k + 1, Day(1 + k).constData(), "100"));
  lines.push_back(Deposit(21, "2016-03-03", "500"));
  lines.push_back(Deposit(22, "2016-03-11", "500"));
  return lines;
}

Ids Range(long from, long to) {
  Ids ids;
  for (long id = from; id <= to; ++id) ids.push_back(id);
  return ids;
}

TEST(LeftDeposits, EachBankLineLeftNamesTheBookLinesThatCouldMakeItUp) {
  struct Case {
    const char* what;
    std::vector<MatchLine> lines;
    Ids ticked;
    std::vector<Named> named;
  };
  const std::vector<Case> cases = {
      {"a week of three deposits and 18 receipts: every receipt that some set adding up to a deposit takes is named under it; "
       "999.99 and 12.34, which fit no deposit, are named nowhere",
       Week(),
       {},
       {{19, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18}},
        {20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18}},
        {21, {7, 8, 12, 14, 15}}}},
      {"amounts repeating: twenty receipts of 100.00, each may be in either deposit of 500.00, up to 14 days after it",
       Fees(),
       {},
       {{21, Range(1, 17)}, {22, Range(1, 20)}}},
      {"a receipt of any day before the deposit is named, one entered 14 days after it too, one 15 days after it not; a "
       "deposit that nothing within reach adds up to names nothing",
       {Receipt(1, "2016-02-01", "100"), Receipt(2, "2016-03-24", "150"), Receipt(3, "2016-03-25", "150"), Deposit(4, "2016-03-10", "250"),
        Deposit(5, "2016-01-05", "50"), Receipt(6, "2016-01-20", "50")},
       {},
       {{5, {}}, {4, {1, 2}}}},
      {"money out: the bank's debit of 1,500.00 names the journal's credits, the deposit of 500.00 the journal's debit of its amount",
       {Paid(1, "2016-03-08", "1000"), Paid(2, "2016-03-09", "500"), Receipt(3, "2016-03-09", "500"), Deposit(4, "2016-03-09", "500"),
        Debited(5, "2016-03-10", "1500")},
       {},
       {{4, {3}}, {5, {1, 2}}}},
      {"lines ticked by the match are no candidates: the receipt of 50.00 went with its own deposit",
       {Receipt(1, "2016-03-01", "30"), Receipt(2, "2016-03-02", "20"), Receipt(3, "2016-03-03", "50"), Deposit(4, "2016-03-04", "50"),
        Deposit(5, "2016-03-03", "50"), Deposit(6, "2016-03-10", "50")},
       {3, 5},
       {{4, {1, 2}}, {6, {1, 2}}}},
      {"to the fen: 0.01 short of the deposit is no set",
       {Receipt(1, "2016-03-01", "0.01"), Receipt(2, "2016-03-01", "99.98"), Receipt(3, "2016-03-02", "99.99"), Deposit(4, "2016-03-03", "100")},
       {},
       {{4, {1, 3}}}},
      {"123,456.78 is too large to work out to the fen: every receipt in reach is named, and said to be so",
       {Receipt(1, "2016-03-01", "100000.01"), Receipt(2, "2016-03-02", "23456.77"), Receipt(3, "2016-03-02", "1.11"),
        Receipt(4, "2016-04-01", "1.11"), Deposit(5, "2016-03-03", "123456.78")},
       {},
       {{5, {1, 2, 3}, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NamedOf(cashier::LeftDeposits(c.lines, AllLeft(c.lines, c.ticked))), c.named);
  }
}

// Small months of repeating amounts, the receipts dated around the deposits: a receipt is named under
// a deposit exactly when some set of the receipts in reach (of any day before it, up to 14 days
// after it) that takes it adds up to the deposit, found here by trying every set.
TEST(LeftDeposits, NamesWhatTryingEverySetFinds) {
  const long long amounts[] = {1234, 5000, 8766, 10000, 15000, 25000, 33333, 66667, 99, 7};  // in fen
  std::mt19937 draw(128);
  const auto fen = [](long long f) { return QStringLiteral("%1.%2").arg(f / 100).arg(f % 100, 2, 10, QLatin1Char('0')).toLatin1(); };
  for (int month = 0; month < 300; ++month) {
    std::vector<MatchLine> lines;
    std::vector<std::pair<long long, int>> receipts;  // fen, day of March
    const int count = 3 + int(draw() % 10);
    for (int k = 0; k < count; ++k) {
      receipts.push_back({amounts[draw() % 10], 1 + int(draw() % 31)});
      lines.push_back(Receipt(k + 1, Day(receipts.back().second).constData(), fen(receipts.back().first).constData()));
    }
    struct Bank {
      long id;
      long long fen;
      int day;
    };
    std::vector<Bank> banks;
    const int deposits = 1 + int(draw() % 3);
    for (int d = 0; d < deposits; ++d) {
      long long target = 0;
      for (const auto& r : receipts)
        if (draw() % 3 == 0) target += r.first;
      if (target == 0) target = amounts[draw() % 10];
      banks.push_back({long(100 + d), target, 1 + int(draw() % 20)});
      lines.push_back(Deposit(banks.back().id, Day(banks.back().day).constData(), fen(target).constData()));
    }
    std::sort(banks.begin(), banks.end(), [](const Bank& a, const Bank& b) { return std::pair(a.day, a.id) < std::pair(b.day, b.id); });
    std::vector<Named> expected;
    for (const Bank& bank : banks) {
      Ids inReach;
      for (size_t k = 0; k < receipts.size(); ++k)
        if (receipts[k].second <= bank.day + 14) inReach.push_back(long(k));
      std::vector<bool> taken(receipts.size(), false);
      for (unsigned set = 1; set < (1u << inReach.size()); ++set) {
        long long sum = 0;
        for (size_t i = 0; i < inReach.size(); ++i)
          if (set >> i & 1) sum += receipts[size_t(inReach[i])].first;
        if (sum != bank.fen) continue;
        for (size_t i = 0; i < inReach.size(); ++i)
          if (set >> i & 1) taken[size_t(inReach[i])] = true;
      }
      Named named{bank.id, {}};
      for (size_t k = 0; k < receipts.size(); ++k)
        if (taken[k]) named.receipts.push_back(long(k + 1));
      expected.push_back(named);
    }
    std::vector<Named> got = NamedOf(cashier::LeftDeposits(lines, AllLeft(lines)));
    for (Named& n : got) std::sort(n.receipts.begin(), n.receipts.end());  // the order is the table's concern
    ASSERT_EQ(got, expected) << "month " << month;
  }
}

// The notice of two deposits of 50.00 that 30.00 + 20.00 or 50.00 may make up, as the accountant
// reads it: whether a search ran out is said only when one did; either way the advice is to mark one
// deposit with the receipts named under it. Of more than 12 receipts, those dated nearest to the
// deposit are named and all are counted.
TEST(UnplacedNotice, NamesEachDepositWithItsReceiptsAndTheBoundOnlyWhereASearchRanOut) {
  const std::vector<MatchLine> lines = {Receipt(1, "2016-03-01", "30"), Receipt(2, "2016-03-02", "20"), Receipt(3, "2016-03-03", "50"),
                                        Deposit(4, "2016-03-04", "50"), Deposit(5, "2016-03-10", "50")};
  const QString receipts = QStringLiteral(
      "　　2016-03-01的银行日记账凭证（借方30.00）\n"
      "　　2016-03-02的银行日记账凭证（借方20.00）\n"
      "　　2016-03-03的银行日记账凭证（借方50.00）\n");
  const QString advice = QStringLiteral(
      "这些记录和可能与之对应的3条银行日记账记录未勾对。\n请选中其中一笔银行对账单记录及可能与之对应的银行日记账记录，再手工对账。");
  cashier::LineGroups twoReadings = AllLeft(lines);
  EXPECT_EQ(cashier::UnplacedNotice(lines, twoReadings),
            QStringLiteral("下列银行对账单记录不能确定对应哪些银行日记账记录：金额相符的对应方式不止一种，勾对日期各不相同。\n"
                           "2016-03-04的银行对账单凭证（贷方50.00），可能与之对应的银行日记账记录：\n") +
                receipts + QStringLiteral("2016-03-10的银行对账单凭证（贷方50.00），可能与之对应的银行日记账记录：\n") + receipts + advice);

  cashier::LineGroups ranOut = twoReadings;
  ranOut.unsearched = {3, 5};
  EXPECT_EQ(cashier::UnplacedNotice(lines, ranOut),
            QStringLiteral("下列银行对账单记录不能确定对应哪些银行日记账记录：金额相符的对应方式不止一种，勾对日期各不相同。\n"
                           "2016-03-04的银行对账单凭证（贷方50.00），可能与之对应的银行日记账记录：\n") +
                receipts +
                QStringLiteral("下列银行对账单记录不能确定对应哪些银行日记账记录：可能的组合太多，查找已到限度仍未查完。\n"
                               "2016-03-10的银行对账单凭证（贷方50.00），可能与之对应的银行日记账记录：\n") +
                receipts + advice);

  const std::vector<MatchLine> fees = Fees();
  cashier::LineGroups feesLeft = AllLeft(fees);
  feesLeft.unsearched = {22};
  // The twelve dated nearest to each deposit, the earlier of two as near.
  const auto named = [](int from, int to) {
    QString text;
    for (int day = from; day <= to; ++day) text += QStringLiteral("　　2016-03-%1的银行日记账凭证（借方100.00）\n").arg(day, 2, 10, QLatin1Char('0'));
    return text;
  };
  EXPECT_EQ(cashier::UnplacedNotice(fees, feesLeft),
            QStringLiteral("下列银行对账单记录不能确定对应哪些银行日记账记录：金额相符的对应方式不止一种，勾对日期各不相同。\n"
                           "2016-03-03的银行对账单凭证（贷方500.00），可能与之对应的银行日记账记录：\n") +
                named(1, 12) +
                QStringLiteral("　　……等17条\n"
                               "下列银行对账单记录不能确定对应哪些银行日记账记录：可能的组合太多，查找已到限度仍未查完。\n"
                               "2016-03-11的银行对账单凭证（贷方500.00），可能与之对应的银行日记账记录：\n") +
                named(5, 16) +
                QStringLiteral("　　……等20条\n"
                               "这些记录和可能与之对应的20条银行日记账记录未勾对。\n请选中其中一笔银行对账单记录及可能与之对应的银行日记账记录，再手工对账。"));
}

// What the notice says under a deposit nothing in reach makes up (the receipt of 50.00 came 15 days
// after it), and under one too large to work out (every receipt in reach, of any day before it).
TEST(UnplacedNotice, SaysWhereItFoundNoSetOrCouldNotWorkOneOut) {
  const std::vector<MatchLine> lines = {Deposit(1, "2016-01-05", "50"), Receipt(2, "2016-01-20", "50"),
                                        Receipt(3, "2016-03-01", "100000.01"), Receipt(4, "2016-03-02", "23456.77"),
                                        Deposit(5, "2016-03-03", "123456.78")};
  EXPECT_EQ(cashier::UnplacedNotice(lines, AllLeft(lines)),
            QStringLiteral("下列银行对账单记录不能确定对应哪些银行日记账记录：金额相符的对应方式不止一种，勾对日期各不相同。\n"
                           "2016-01-05的银行对账单凭证（贷方50.00）：其后14天内及以前的所选银行日记账记录中，没有金额合计与之相等的组合。\n"
                           "2016-03-03的银行对账单凭证（贷方123,456.78），未能逐一核算金额，可能与之对应的记录在以下记录之中：\n"
                           "　　2016-01-20的银行日记账凭证（借方50.00）\n"
                           "　　2016-03-01的银行日记账凭证（借方100,000.01）\n"
                           "　　2016-03-02的银行日记账凭证（借方23,456.77）\n"
                           "这些记录和可能与之对应的3条银行日记账记录未勾对。\n请选中其中一笔银行对账单记录及可能与之对应的银行日记账记录，再手工对账。"));
}

// A 手工 over journal lines alone: an entry of 100.00 and its reversal, twice. Either entry may go
// with either reversal, so none is ticked, and the notice names the four with what to do, where it
// would otherwise speak of bank lines it does not name.
TEST(UnplacedNotice, NamesTheJournalLinesLeftWhereNoBankLineIs) {
  const std::vector<MatchLine> lines = {Receipt(1, "2016-03-01", "100"), Receipt(2, "2016-03-02", "-100"), Receipt(3, "2016-03-05", "100"),
                                        Receipt(4, "2016-03-06", "-100")};
  const cashier::LineGroups groups = cashier::ClearingGroups(lines);
  ASSERT_EQ(groups.unplaced, Ids({1, 2, 3, 4}));
  EXPECT_EQ(cashier::UnplacedNotice(lines, groups),
            QStringLiteral("下列银行日记账记录没有对应的银行对账单记录，相互抵销的方式不止一种，不能确定哪些记录相互对应：\n"
                           "　　2016-03-01的银行日记账凭证（借方100.00）\n"
                           "　　2016-03-02的银行日记账凭证（借方-100.00）\n"
                           "　　2016-03-05的银行日记账凭证（借方100.00）\n"
                           "　　2016-03-06的银行日记账凭证（借方-100.00）\n"
                           "请选中其中相互抵销的银行日记账记录，再手工对账。"));
}

}  // namespace
