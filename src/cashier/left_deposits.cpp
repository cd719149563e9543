#include "cashier/left_deposits.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace cashier {

namespace {

// Beyond these the sets are not worked out and every line in reach is named: a target of more than
// ten million steps of the amounts' common divisor (100,000.00 in fen), or lines whose sums would
// take more than 2^26 bits (8 MB, a few milliseconds to work through) to keep; a notice naming a
// hundred deposits stays well under a second.
constexpr long long kMostSteps = 10'000'000;
constexpr long long kMostBits = 1LL << 26;

// A line of one direction with its amount in ten-thousandths and its day.
struct Sided {
  const MatchLine* line = nullptr;
  bool moneyIn = false;
  long long amount = 0;
  long long day = 0;  // Julian day; 0 when the line has no date
};

// The line's direction and amount; false for a line with both sides or none (it balances nothing).
bool SidedOf(const MatchLine& line, Sided& out) {
  const bool debit = !line.debit.IsNull() && line.debit.real != 0, credit = !line.credit.IsNull() && line.credit.real != 0;
  if (debit == credit) return false;
  const QDate date = QDate::fromString(QString::fromLatin1(line.day.left(10)), Qt::ISODate);
  out = {&line, debit == line.journal, std::llround((debit ? line.debit.real : line.credit.real) * 10000),
         date.isValid() ? date.toJulianDay() : 0};
  return true;
}

bool EarlierLine(const Sided& a, const Sided& b) {
  return std::pair(a.line->day.left(10), a.line->id) < std::pair(b.line->day.left(10), b.line->id);
}

// A row of bits 0..size-1: the sums a set of amounts can reach.
class Bits {
 public:
  explicit Bits(size_t size) : size_(size), words_((size + 63) / 64) {}
  void Set(size_t i) { words_[i / 64] |= uint64_t(1) << (i % 64); }

  // Adds `shift` to every sum reached, keeping those reached already (sums past the size drop).
  void OrUp(size_t shift) {
    const size_t q = shift / 64, r = shift % 64, n = words_.size();
    for (size_t k = n; k-- > q;) {
      uint64_t moved = words_[k - q] << r;
      if (r && k > q) moved |= words_[k - q - 1] >> (64 - r);
      words_[k] |= moved;
    }
    TrimTop();
  }
  // Takes `shift` from every sum reached, keeping those reached already (below 0 they drop).
  void OrDown(size_t shift) {
    const size_t q = shift / 64, r = shift % 64, n = words_.size();
    for (size_t k = 0; k + q < n; ++k) {
      uint64_t moved = words_[k + q] >> r;
      if (r && k + q + 1 < n) moved |= words_[k + q + 1] << (64 - r);
      words_[k] |= moved;
    }
  }
  // Whether some s has bit s here and bit s + shift in `other`.
  bool Meets(const Bits& other, size_t shift) const {
    const size_t q = shift / 64, r = shift % 64, n = other.words_.size();
    for (size_t k = 0; k < words_.size() && k + q < n; ++k) {
      uint64_t there = other.words_[k + q] >> r;
      if (r && k + q + 1 < n) there |= other.words_[k + q + 1] << (64 - r);
      if (words_[k] & there) return true;
    }
    return false;
  }

 private:
  void TrimTop() {
    if (size_ % 64) words_.back() &= (uint64_t(1) << (size_ % 64)) - 1;
  }
  size_t size_;
  std::vector<uint64_t> words_;
};

// Which of `amounts` (each at least 1) some set of them adding up to `target` takes. Amount i is in
// such a set when a sum s of the amounts before it and a sum of those after it make target - a_i
// together: the sums before come one by one as i moves on, those after are kept from a pass from the
// end, each as the part of the target still to make.
std::vector<bool> InSomeSum(const std::vector<long long>& amounts, long long target) {
  const size_t n = amounts.size(), size = size_t(target) + 1;
  std::vector<Bits> after(n + 1, Bits(0));  // after[i]: target less the sums of amounts i.. reached
  after[n] = Bits(size);
  after[n].Set(size_t(target));
  for (size_t i = n; i-- > 0;) {
    after[i] = after[i + 1];
    after[i].OrDown(size_t(amounts[i]));
  }
  std::vector<bool> taken(n, false);
  Bits before(size);  // the sums of the amounts before i reached
  before.Set(0);
  for (size_t i = 0; i < n; ++i) {
    taken[i] = before.Meets(after[i + 1], size_t(amounts[i]));
    before.OrUp(size_t(amounts[i]));
  }
  return taken;
}

// The book lines of `window` (the lines left of the bank line's direction and dated in reach of it)
// that could make up `bank`; `unsifted` says when that could not be worked out and all are named.
std::vector<long> MakingUp(const Sided& bank, const std::vector<Sided>& window, bool& unsifted) {
  unsifted = false;
  std::vector<long> all;
  for (const Sided& s : window) all.push_back(s.line->id);
  // A negative amount (a line reversed) would make sums the bits below cannot hold.
  if (bank.amount <= 0 || std::any_of(window.begin(), window.end(), [](const Sided& s) { return s.amount <= 0; })) {
    unsifted = true;
    return all;
  }
  std::vector<const Sided*> fitting;  // a line above the target is in no set that makes it
  long long divisor = bank.amount;
  for (const Sided& s : window) {
    if (s.amount > bank.amount) continue;
    fitting.push_back(&s);
    divisor = std::gcd(divisor, s.amount);
  }
  const long long target = bank.amount / divisor;
  if (target > kMostSteps || (long long)(fitting.size() + 1) * (target + 1) > kMostBits) {
    unsifted = true;
    return all;
  }
  std::vector<long long> amounts;
  for (const Sided* s : fitting) amounts.push_back(s->amount / divisor);
  const std::vector<bool> taken = InSomeSum(amounts, target);
  std::vector<long> named;
  for (size_t i = 0; i < fitting.size(); ++i)
    if (taken[i]) named.push_back(fitting[i]->line->id);
  return named;
}

}  // namespace

std::vector<LeftDeposit> LeftDeposits(const std::vector<MatchLine>& lines, const LineGroups& groups) {
  std::vector<Sided> banks, books;
  for (const MatchLine& line : lines) {
    Sided sided;
    if (!std::binary_search(groups.unplaced.begin(), groups.unplaced.end(), line.id) || !SidedOf(line, sided)) continue;
    (line.journal ? books : banks).push_back(sided);
  }
  std::sort(banks.begin(), banks.end(), EarlierLine);
  std::sort(books.begin(), books.end(), EarlierLine);
  std::vector<LeftDeposit> out;
  for (const Sided& bank : banks) {
    std::vector<Sided> window;
    for (const Sided& book : books) {
      const bool inReach = bank.day == 0 || book.day <= bank.day + kLeftDepositLateDays;
      if (book.moneyIn == bank.moneyIn && inReach) window.push_back(book);
    }
    LeftDeposit deposit;
    deposit.id = bank.line->id;
    deposit.receipts = MakingUp(bank, window, deposit.unsifted);
    out.push_back(std::move(deposit));
  }
  return out;
}

}  // namespace cashier
