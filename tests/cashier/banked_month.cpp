#include "cashier/banked_month.h"

#include <QStringList>
#include <algorithm>
#include <random>
#include <string_view>

namespace cashier_test {

namespace {

// Each group clears on its latest date.
void SetGroupDays(BankedMonth& month, int groups) {
  month.groupDays.assign(size_t(groups), QDate());
  for (const BankedLine& line : month.lines) {
    QDate& day = month.groupDays[size_t(line.group)];
    day = std::max(day, line.date);
  }
}

// The bank's own lines: its interest and its charges.
constexpr const char* kInterest = "利息";
constexpr const char* kCharge = "手续费";

// A fixed fee or a price list.
constexpr int kFees[] = {100, 200, 300, 500, 800, 1000, 1500, 2000};

class MonthMaker {
 public:
  MonthMaker(unsigned seed, int size, const QDate& first) : random_(seed), first_(first), days_(first.daysInMonth()) {
    twoTills_ = Pick(0, 3) == 0;
    roundShare_ = Pick(0, 2) == 0 ? 40 : 0;
    repeating_ = roundShare_ > 0 && Pick(0, 1) == 0;
    lateByAWeek_ = Pick(0, 2) == 0;
    perDay_ = std::max(1, size * 4 / 5 / days_);
  }

  BankedMonth Make() {
    for (int day = 1; day <= days_; ++day) {
      for (int k = Pick(0, 2 * perDay_); k > 0; --k) {
        (twoTills_ && Pick(0, 2) == 0 ? tillB_ : tillA_).push_back(month_.lines.size());
        Add(true, day, true, ReceiptCents(), -1, "收到货款");
      }
      BankTillA(day);
    }
    if (!tillB_.empty()) Deposit(tillB_, tillB_.size(), days_, false);
    for (int k = Pick(0, 1); k > 0; --k) SplitReceipt();
    for (int k = Pick(0, 1); k > 0; --k) OneAmountInTwoWeeks();
    for (int k = Pick(0, 1); k > 0; --k) TwoDepositsInOneReceipt();
    for (int k = Pick(0, 4); k > 0; --k) {  // credited one by one
      const int day = Pick(1, days_), group = NewGroup();
      const qint64 cents = Pick(5000, 299999);
      Add(true, day, true, cents, group, "汇入货款");
      Add(false, std::min(days_, day + Pick(0, 2)), false, cents, group, "汇入货款");
    }
    for (int k = Pick(0, 3); k > 0; --k) {  // the bank's charges, booked later
      const int day = Pick(1, days_), group = NewGroup();
      const qint64 cents = Pick(100, 4999);
      Add(false, day, true, cents, group, kCharge);
      Add(true, std::min(days_, day + Pick(0, 3)), false, cents, group, kCharge);
    }
    for (int k = std::max(1, int(month_.lines.size()) / 40); k > 0; --k) {  // cheques
      const int day = Pick(1, days_), group = NewGroup();
      const qint64 cents = Pick(0, 99) < roundShare_ ? qint64(Pick(500, 9999)) * 100 : Pick(50000, 999999);
      Add(true, day, false, cents, group, "支付货款");
      Add(false, std::min(days_, day + Pick(0, 10)), true, cents, group, "支付货款");
    }
    month_.twoTills = twoTills_;
    month_.roundYuan = roundShare_ > 0;
    SetGroupDays(month_, groups_);
    return month_;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  int NewGroup() { return groups_++; }
  qint64 ReceiptCents() {
    // A fixed fee or a price list: a few round amounts come back within the week.
    if (Pick(0, 99) >= roundShare_) return Pick(5000, 299999);
    return qint64(repeating_ ? kFees[Pick(0, 7)] : Pick(50, 3000)) * 100;
  }
  void Add(bool journal, int day, bool debit, qint64 cents, int group, const char* summary) {
    month_.lines.push_back({journal, first_.addDays(day - 1), debit, cents, group, summary});
  }

  // The first till's deposit of the day, if the office banks today: the receipts waiting from the
  // days before, or also today's when it banks in the afternoon; everything on the month's last day.
  void BankTillA(int day) {
    const bool afternoon = day == days_ || Pick(0, 1) == 0;
    size_t ready = 0;
    while (ready < tillA_.size() && month_.lines[tillA_[ready]].date.day() <= (afternoon ? day : day - 1)) ++ready;
    const bool due = ready >= size_t(depositSize_) || (day - lastDeposit_ >= 7 && ready >= 2) || (day == days_ && ready > 0);
    if (!due) return;
    // More than 30 go in on several slips of the day.
    for (size_t left = ready; left > 0;) {
      const size_t count = std::min<size_t>(left, 30);
      Deposit(tillA_, count, day, day < days_);
      left -= count;
    }
    lastDeposit_ = day;
    depositSize_ = Pick(2, 30);
  }

  // Banks the first `count` receipts of `till` on `day`: one slip, or now and then two; one of them
  // now and then entered a few days late.
  void Deposit(std::vector<size_t>& till, size_t count, int day, bool mayEnterLate) {
    const size_t firstSlip = count >= 4 && Pick(0, 6) == 0 ? count / 2 : count;
    for (const auto& [from, to] : {std::pair(size_t(0), firstSlip), std::pair(firstSlip, count)}) {
      if (from == to) continue;
      const int group = NewGroup();
      qint64 total = 0;
      for (size_t k = from; k < to; ++k) {
        month_.lines[till[k]].group = group;
        total += month_.lines[till[k]].cents;
      }
      Add(false, day, false, total, group, "存入现金");
    }
    if (mayEnterLate && Pick(0, 5) == 0) {
      BankedLine& late = month_.lines[till[size_t(Pick(0, int(count) - 1))]];
      const int after = lateByAWeek_ && Pick(0, 1) == 0 ? Pick(4, 7) : Pick(1, 3);  // a forgotten receipt, entered the next week
      late.date = first_.addDays(std::min(days_, day + after) - 1);
    }
    till.erase(till.begin(), till.begin() + long(count));
  }

  // A large receipt the bank credits in two parts over its day and the two after.
  void SplitReceipt() {
    const int day = Pick(1, days_), group = NewGroup();
    const qint64 cents = Pick(300000, 999999), part = Pick(int(cents / 5), int(cents * 4 / 5));
    Add(true, day, true, cents, group, "收到工程款");
    Add(false, std::min(days_, day + Pick(0, 1)), false, part, group, "收到工程款");
    Add(false, std::min(days_, day + Pick(0, 2)), false, cents - part, group, "收到工程款");
  }

  // Two receipts of one amount, in weeks apart, each credited by the bank one by one.
  void OneAmountInTwoWeeks() {
    const int day = Pick(1, days_ - 15);
    const qint64 cents = Pick(0, 1) == 0 ? qint64(Pick(50, 3000)) * 100 : Pick(5000, 299999);
    for (const int on : {day, day + Pick(7, 14)}) {
      const int group = NewGroup();
      Add(true, on, true, cents, group, "汇入货款");
      Add(false, std::min(days_, on + Pick(0, 2)), false, cents, group, "汇入货款");
    }
  }

  // A receipt credited one by one whose amount happens to be that of two deposits of the days before.
  void TwoDepositsInOneReceipt() {
    std::vector<size_t> deposits;
    for (size_t i = 0; i < month_.lines.size(); ++i)
      if (!month_.lines[i].journal && month_.lines[i].summary == std::string_view("存入现金")) deposits.push_back(i);
    if (deposits.size() < 2) return;
    const size_t k = size_t(Pick(0, int(deposits.size()) - 2));
    // Read before adding: the lines may move as the month grows.
    const qint64 cents = month_.lines[deposits[k]].cents + month_.lines[deposits[k + 1]].cents;
    const int day = std::min(days_, month_.lines[deposits[k + 1]].date.day() + Pick(0, 3)), group = NewGroup();
    Add(true, day, true, cents, group, "汇入货款");
    Add(false, std::min(days_, day + Pick(0, 1)), false, cents, group, "汇入货款");
  }

  std::mt19937 random_;
  QDate first_;
  int days_ = 0, perDay_ = 1, roundShare_ = 0, groups_ = 0, lastDeposit_ = 0, depositSize_ = 10;
  bool twoTills_ = false, repeating_ = false, lateByAWeek_ = false;
  std::vector<size_t> tillA_, tillB_;  // receipts waiting for the bank, earliest first
  BankedMonth month_;
};

// A month of one till of any kind but Banked: receipts day by day, banked every few days in the
// morning (those of the days before) or the afternoon (today's too), as the kind's office does it.
class OfficeMonthMaker {
 public:
  OfficeMonthMaker(unsigned seed, int size, const QDate& first, MonthKind kind)
      : random_(seed), first_(first), days_(first.daysInMonth()), kind_(kind), size_(size) {
    const bool office = kind == MonthKind::Office;
    roundShare_ = kind == MonthKind::RoundFees ? 70 : office ? 50 : kind == MonthKind::PairBeforeThree ? 30 : 0;
    if (kind == MonthKind::LateTwoWeeks) late_ = {25, 8, 14};
    if (kind == MonthKind::RoundFees || office) late_ = {20, 1, 14};
    partsShare_ = kind == MonthKind::DepositsInParts ? 50 : office ? 15 : 0;
    heldOverShare_ = office ? 10 : 0;
  }

  BankedMonth Make() {
    const int pairFrom = kind_ == MonthKind::PairBeforeThree ? Pick(3, days_ - 7) : 0;
    const int fees = size_ * 39 / 40;  // of a month of fixed fees
    for (int day = 1; day <= days_; ++day) {
      if (pairFrom && day >= pairFrom && day < pairFrom + 6) {
        if (day == pairFrom) PairBeforeThree(day);
        continue;
      }
      // Nine in ten lines are receipts.
      const int receipts = kind_ == MonthKind::FixedFees ? fees * day / days_ - fees * (day - 1) / days_ : Pick(0, 2 * size_ * 9 / 10) / days_;
      for (int k = receipts; k > 0; --k) {
        waiting_.push_back(month_.lines.size());
        Add(true, day, true, ReceiptCents(), -1, "收到货款");
      }
      // Nothing waits when the pair comes in.
      if (day >= nextDeposit_ || day == days_ || day == pairFrom - 1) Bank(day, day == days_ || day == pairFrom - 1);
    }
    if (kind_ == MonthKind::FixedFees) EnterFeesLate(std::max(1, size_ * 6 / 2000));
    if (kind_ == MonthKind::InterestCredit || kind_ == MonthKind::Office) {
      const int day = Pick(20, days_), group = NewGroup();
      const qint64 cents = Pick(100, 9999);
      Add(false, day, false, cents, group, kInterest);
      Add(true, day + Pick(1, 5), true, cents, group, "利息收入");
    }
    if (kind_ == MonthKind::Office)
      for (int k = Pick(0, 3); k > 0; --k) {  // the bank's charges, booked when the advice comes
        const int day = Pick(1, days_), group = NewGroup();
        const qint64 cents = Pick(100, 4999);
        Add(false, day, true, cents, group, kCharge);
        Add(true, day + Pick(0, 7), false, cents, group, kCharge);
      }
    if (kind_ != MonthKind::FixedFees)
      for (int k = std::max(1, int(month_.lines.size()) / 40); k > 0; --k) {  // cheques, some paid next month
        const int day = Pick(1, days_), group = NewGroup();
        const qint64 cents = Pick(0, 99) < roundShare_ ? qint64(Pick(500, 9999)) * 100 : Pick(50000, 999999);
        Add(true, day, false, cents, group, "支付货款");
        Add(false, day + Pick(0, 10), true, cents, group, "支付货款");
      }
    month_.roundYuan = roundShare_ > 0 || kind_ == MonthKind::FixedFees;
    month_.kind = kind_;
    SetGroupDays(month_, groups_);
    return month_;
  }

 private:
  struct Lateness {
    int share = 0, least = 0, most = 0;  // of the deposits, per cent; days after the deposit
  };

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  int NewGroup() { return groups_++; }
  qint64 ReceiptCents() {
    if (kind_ == MonthKind::FixedFees) return 10000;
    if (Pick(0, 99) >= roundShare_) return Pick(5000, 299999);
    return qint64(kFees[Pick(0, 7)]) * 100;
  }
  void Add(bool journal, int day, bool debit, qint64 cents, int group, const char* summary) {
    month_.lines.push_back({journal, first_.addDays(day - 1), debit, cents, group, summary});
  }
  void EnterLate(size_t receipt, int depositDay, int least, int most) { month_.lines[receipt].date = first_.addDays(depositDay + Pick(least, most) - 1); }

  // Banks the receipts waiting, up to the day before or today too (`everything`: today's too, none
  // held over). As the kind's office does it, one is now and then held over to the next deposit,
  // the takings go in on several slips (the last now and then the next day), one receipt is
  // entered late.
  void Bank(int day, bool everything) {
    const bool afternoon = everything || Pick(0, 1) == 0;
    std::vector<size_t> ready, held;
    for (const size_t r : waiting_) (month_.lines[r].date.day() <= (afternoon ? day : day - 1) ? ready : held).push_back(r);
    if (ready.empty()) {
      nextDeposit_ = day + 1;
      return;
    }
    if (!everything && ready.size() >= 3 && Pick(0, 99) < heldOverShare_) {
      const auto kept = ready.begin() + Pick(0, int(ready.size()) - 2);
      held.insert(held.begin(), *kept);
      ready.erase(kept);
    }
    const int slips = partsShare_ && ready.size() >= 2 && Pick(0, 99) < partsShare_ ? Pick(2, std::min<int>(3, int(ready.size()))) : 1;
    std::vector<size_t> cuts{0};
    for (int k = 1; k < slips; ++k) cuts.push_back(size_t(Pick(int(cuts.back()) + 1, int(ready.size()) - (slips - k))));
    cuts.push_back(ready.size());
    const bool lastSlipNextDay = slips > 1 && Pick(0, 2) == 0;
    for (int s = 0; s < slips; ++s) {
      const int group = NewGroup();
      qint64 total = 0;
      for (size_t k = cuts[size_t(s)]; k < cuts[size_t(s) + 1]; ++k) {
        month_.lines[ready[k]].group = group;
        total += month_.lines[ready[k]].cents;
      }
      Add(false, s == slips - 1 && lastSlipNextDay ? day + 1 : day, false, total, group, "存入现金");
    }
    const bool noneYet = !anyLate_ && day >= days_ / 2;  // a month of its kind has one
    if (late_.share && (Pick(0, 99) < late_.share || (kind_ == MonthKind::LateTwoWeeks && noneYet))) {
      EnterLate(ready[size_t(Pick(0, int(ready.size()) - 1))], day, late_.least, late_.most);
      anyLate_ = true;
    }
    for (const size_t r : ready) banked_.emplace_back(r, day);
    waiting_ = held;
    nextDeposit_ = day + (kind_ == MonthKind::FixedFees ? Pick(2, 3) : Pick(1, 4));
  }

  // Two round receipts banked together, then three, the first of them of the pair's sum: 300.00 +
  // 200.00 banked on the third day as 500.00, 500.00 + two more on the sixth; one now and then
  // entered late.
  void PairBeforeThree(int day) {
    const qint64 a = qint64(kFees[Pick(0, 7)]) * 100, b = qint64(kFees[Pick(0, 7)]) * 100;
    const std::vector<std::pair<int, qint64>> pair{{day, a}, {day + Pick(0, 1), b}};
    const std::vector<std::pair<int, qint64>> three{{day + 2, a + b}, {day + 3, ReceiptCents()}, {day + 4, ReceiptCents()}};
    std::vector<std::pair<size_t, int>> lines;  // receipt, its deposit's day
    for (const auto& [receipts, depositDay] : {std::pair(&pair, day + 2), std::pair(&three, day + 5)}) {
      const int group = NewGroup();
      qint64 total = 0;
      for (const auto& [on, cents] : *receipts) {
        lines.emplace_back(month_.lines.size(), depositDay);
        Add(true, on, true, cents, group, "收到货款");
        total += cents;
      }
      Add(false, depositDay, false, total, group, "存入现金");
    }
    if (Pick(0, 1) == 0) {
      const auto& [receipt, depositDay] = lines[size_t(Pick(0, 4))];
      EnterLate(receipt, depositDay, 1, 14);
    }
    nextDeposit_ = day + 6 + Pick(1, 4);
  }

  // `count` receipts of the month, each entered some days after the deposit that banked it.
  void EnterFeesLate(int count) {
    std::shuffle(banked_.begin(), banked_.end(), random_);
    for (int k = 0; k < count && k < int(banked_.size()); ++k) EnterLate(banked_[size_t(k)].first, banked_[size_t(k)].second, 1, 14);
  }

  std::mt19937 random_;
  QDate first_;
  int days_ = 0;
  MonthKind kind_;
  int size_ = 0, roundShare_ = 0, partsShare_ = 0, heldOverShare_ = 0, groups_ = 0, nextDeposit_ = 1;
  Lateness late_;
  bool anyLate_ = false;
  std::vector<size_t> waiting_;                   // receipts waiting for the bank, earliest first
  std::vector<std::pair<size_t, int>> banked_;    // receipts banked and their deposit's day
  BankedMonth month_;
};

}  // namespace

bool BankedLine::BanksOwn() const { return !journal && (qstrcmp(summary, kInterest) == 0 || qstrcmp(summary, kCharge) == 0); }

const char* KindName(MonthKind kind) {
  switch (kind) {
    case MonthKind::Banked: return "banked";
    case MonthKind::LateTwoWeeks: return "late-two-weeks";
    case MonthKind::PairBeforeThree: return "pair-before-three";
    case MonthKind::InterestCredit: return "interest-credit";
    case MonthKind::FixedFees: return "fixed-fees";
    case MonthKind::RoundFees: return "round-fees";
    case MonthKind::DepositsInParts: return "deposits-in-parts";
    case MonthKind::Office: return "office";
  }
  return "";
}

QString CentsText(qint64 cents) {
  QString whole = QString::number(cents / 100);
  for (int at = int(whole.size()) - 3; at > 0; at -= 3) whole.insert(at, QLatin1Char(','));
  return whole + QLatin1Char('.') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString BankedMonth::Text() const {
  QStringList out(QStringLiteral("%1 till(s), receipts %2").arg(twoTills ? 2 : 1).arg(roundYuan ? QStringLiteral("to the fen and in round yuan") : QStringLiteral("to the fen")));
  if (kind != MonthKind::Banked) out.front() += QStringLiteral(", a month of kind ") + QString::fromLatin1(KindName(kind));
  for (size_t i = 0; i < lines.size(); ++i) {
    const BankedLine& l = lines[i];
    out << QStringLiteral("%1 %2 %3 %4%5 %6 group %7 clears %8")
               .arg(i)
               .arg(l.date.toString(Qt::ISODate), l.journal ? QStringLiteral("日记账") : QStringLiteral("对账单"),
                    l.debit ? QStringLiteral("借") : QStringLiteral("贷"), CentsText(l.cents), QString::fromUtf8(l.summary))
               .arg(l.group)
               .arg(ClearsOn(l).toString(Qt::ISODate));
  }
  return out.join(QLatin1Char('\n'));
}

BankedMonth GenerateMonth(unsigned seed, int size, const QDate& first, MonthKind kind) {
  return kind == MonthKind::Banked ? MonthMaker(seed, size, first).Make() : OfficeMonthMaker(seed, size, first, kind).Make();
}

BankedMonth MonthOf(std::vector<BankedLine> lines) {
  BankedMonth month;
  month.lines = std::move(lines);
  int groups = 0;
  for (const BankedLine& line : month.lines) groups = std::max(groups, line.group + 1);
  SetGroupDays(month, groups);
  return month;
}

std::vector<long> WriteMonth(sqlite3* db, const char* account, const BankedMonth& month) {
  std::vector<long> ids;
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO 出纳凭证 (所属窗体,账户代码,日期,摘要,借方金额,贷方金额,制单人,过账)"
                     " VALUES (?1,?2,?3,?4,?5,?6,'出纳','√')",
                     -1, &insert, nullptr);
  for (const BankedLine& line : month.lines) {
    sqlite3_bind_text(insert, 1, line.journal ? "银行日记账" : "银行对账单", -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, account, -1, SQLITE_STATIC);
    const QByteArray day = line.date.toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(insert, 3, day.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, line.summary, -1, SQLITE_STATIC);
    const double amount = double(line.cents) / 100;
    line.debit ? sqlite3_bind_double(insert, 5, amount) : sqlite3_bind_null(insert, 5);
    line.debit ? sqlite3_bind_null(insert, 6) : sqlite3_bind_double(insert, 6, amount);
    sqlite3_step(insert);
    sqlite3_reset(insert);
    ids.push_back(long(sqlite3_last_insert_rowid(db)));
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  return ids;
}

}  // namespace cashier_test
