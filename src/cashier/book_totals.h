#pragma once
// The total rows of a book, added up in exact amounts from its lines as they are read: the
// day's total (本日合计), the period's (本期合计, dated the last day of the period's month) and
// the year to a period (本年累计, the periods of the same year up to it). Every line of the range
// counts, whether the book lists its lines or not.

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "cashier/amounts.h"

namespace cashier {

// An exact sum in ten-thousandths, past Currency's range if need be; nullopt where no amount was
// there to add (an empty cell, not 0.00).
using AmountSum = std::optional<__int128>;

struct BookTotalRow {
  int order = 0;       // within its date, after the lines: 2 the day, 3 the period, 4 the year
  double date = 0;     // an OLE date
  QString summary;     // 摘要
  AmountSum debit, credit;
};

class BookTotals {
 public:
  // A line of the range: its date (an OLE date), its 会计期间 (nullopt when it has none) and its
  // amounts (nullopt for Null).
  void Add(double date, std::optional<double> period, std::optional<Money> debit, std::optional<Money> credit);

  // The total rows of the kinds asked for, in the order a book shows them: by date, within a date
  // the day before the period before the year, and totals of one kind and date by their amounts.
  // A day's or period's sum of 0 shows empty; the year's shows 0.00 once it has any amount.
  std::vector<BookTotalRow> Rows(bool days, bool periods, bool years) const;

 private:
  struct Sums {
    AmountSum debit, credit;
    void Add(const AmountSum& d, const AmountSum& c);
  };
  // By date and by period number; lines come by date, so most go to the entry of the line before.
  std::map<double, Sums> days_, periods_;
  std::map<double, Sums>::iterator lastDay_ = days_.end(), lastPeriod_ = periods_.end();
  std::optional<double> lastNamed_;  // the 会计期间 of the line before, when it named a month
};

}  // namespace cashier
