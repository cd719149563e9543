/*
 * Adds book lines into one pair of sums per day and one per period, then turns these into total
 * rows. Add does the summing as lines are read; Rows can be called afterwards for a choice of
 * kinds and leaves the sums as they are. The year's totals are not kept but built in Rows by
 * running through the periods in order. Empty amounts stay distinct from 0 throughout.
 */
#include "cashier/book_totals.h"

#include <algorithm>
#include <cmath>

#include "cashier/periods.h"
#include "platform/automation/vb_dates.h"

namespace cashier {

namespace {

AmountSum Plus(const AmountSum& a, const AmountSum& b) {
  // An empty side adds nothing, and two empty sides stay empty, so a column without amounts never
  // turns into 0.
  if (!a) return b;
  if (!b) return a;
  return *a + *b;
}

// A day's or period's total shows an empty cell where it comes to 0.
AmountSum BlankZero(const AmountSum& sum) { return sum && *sum != 0 ? sum : std::nullopt; }

// An empty amount sorts before every other.
int CompareAmounts(const AmountSum& a, const AmountSum& b) {
  if (!a || !b) return int(bool(a)) - int(bool(b));
  return *a < *b ? -1 : *a > *b ? 1 : 0;
}

bool BookOrder(const BookTotalRow& a, const BookTotalRow& b) {
  if (a.date != b.date) return a.date < b.date;
  if (a.order != b.order) return a.order < b.order;
  if (const int debit = CompareAmounts(a.debit, b.debit)) return debit < 0;
  return CompareAmounts(a.credit, b.credit) < 0;
}

double PeriodOfDay(double date) {
  const automation::DateParts day = automation::SplitDate(date);
  return PeriodOfDate(QDate(day.year, day.month, day.day));
}

double LastDayOfPeriod(double period) {
  const QDate last = LastDayOfMonth(FirstDayOfPeriod(period));
  return automation::ToOleDate(last.year(), last.month(), last.day());
}

}  // namespace

void BookTotals::Sums::Add(const AmountSum& d, const AmountSum& c) {
  debit = Plus(debit, d);
  credit = Plus(credit, c);
}

void BookTotals::Add(double date, std::optional<double> period, std::optional<Money> debit, std::optional<Money> credit) {
  // Widened before summing, so that many large amounts cannot overflow the type of a single one.
  const AmountSum d = debit ? AmountSum(*debit) : std::nullopt, c = credit ? AmountSum(*credit) : std::nullopt;
  // The entry of the line before is reused while the date stays the same; a map's iterators remain
  // valid when entries are inserted. For a date seen earlier, try_emplace returns the existing
  // entry, so lines out of order still add up correctly.
  if (lastDay_ == days_.end() || lastDay_->first != date) lastDay_ = days_.try_emplace(date).first;
  lastDay_->second.Add(d, c);
  // A line counts in its 会计期间 where that names a month, else in the month of its date.
  if (!period || !lastNamed_ || *period != *lastNamed_) {
    const bool named = period && FirstDayOfPeriod(*period).isValid();
    lastPeriod_ = periods_.try_emplace(named ? *period : PeriodOfDay(date)).first;
    // Emptied when the period came from the date, which makes the next line look up its own period
    // again.
    lastNamed_ = named ? period : std::nullopt;
  }
  lastPeriod_->second.Add(d, c);
}

std::vector<BookTotalRow> BookTotals::Rows(bool days, bool periods, bool years) const {
  std::vector<BookTotalRow> rows;
  if (days)
    for (const auto& [date, sums] : days_)
      rows.push_back({2, date, QStringLiteral("本日合计"), BlankZero(sums.debit), BlankZero(sums.credit)});
  if (periods)
    for (const auto& [period, sums] : periods_)
      rows.push_back({3, LastDayOfPeriod(period), QStringLiteral("本期合计"), BlankZero(sums.debit), BlankZero(sums.credit)});
  if (years) {
    // The periods come in order: the year's sum runs on until the year changes.
    Sums year;
    // NAN equals no number, so the first period always starts a new year.
    double yearOf = NAN;
    for (const auto& [period, sums] : periods_) {
      if (std::floor(period) != yearOf) year = Sums(), yearOf = std::floor(period);
      year.Add(sums.debit, sums.credit);
      // Not passed through BlankZero: amounts of 5 and -5 leave a year's total of 0, where the
      // period's cell is empty.
      rows.push_back({4, LastDayOfPeriod(period), QStringLiteral("本年累计"), year.debit, year.credit});
    }
  }
  // The rows were gathered kind by kind; sorting puts them in date order, so that on a month's
  // last day the day's total is followed by the period's and then the year's.
  std::stable_sort(rows.begin(), rows.end(), BookOrder);
  return rows;
}

}  // namespace cashier
