#pragma once
// What a new line of a book may not do to its account apart from its own row: a bank line never
// lies before its account's 启用日期 (the bank books count an account from that day, so an earlier
// line would be counted nowhere), and no line carries the balance of its account's book past what
// the books hold. A running balance is kept as a Currency amount and shown rounded to the cent, so
// its bound is Currency's largest amount less the half cent that rounding may add.

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <utility>

#include "cashier/amounts.h"

namespace data {
class Connection;
}

namespace cashier {

inline constexpr Money kMaxBookBalance = 9'223'372'036'854'775'700;  // 922,337,203,685,477.57

// The 启用日期 of the account of `code`; invalid when no account has the code or it has no date.
QDate AccountStartDate(data::Connection& connection, const QString& code);

// The refusal of opening item `row` (from 1) of account `code` dated `date`, when it lies on or after
// the day its bank books count from (the later of the book's first day and the account's start
// `accountStart`), where it would be a line of the books rather than an opening item; empty when it
// lies before.
QString OpeningItemRefusal(int row, const QString& code, const QDate& date, const QDate& bookStart, const QDate& accountStart);

// The refusal of line `row` (from 1) of account `code` whose amount would carry its book past the
// bound: "第1行的借方金额9,999,999,999,999.99会使账户1001的余额超出……".
QString BeyondBooksWarning(int row, const QString& code, Money debit, Money credit);

// One day's lines of a book, summed exactly.
struct DayMoves {
  __int128 debit = 0, credit = 0;
};
// A book's lines by day: the whole days of their OLE dates, which order as the dates do.
using BookDays = std::map<qint64, DayMoves>;
// Whether a book's running balance from `opening` stays within ±kMaxBookBalance over its days (by
// date), whatever the order of one day's lines.
bool BalanceStaysWithin(__int128 opening, const BookDays& days);

// The balances of the books the lines of one batch go into: each book is read once, when a line
// of it is first added, without the stored row `replaced` (the row a correction rewrites).
class BookBalanceBound {
 public:
  BookBalanceBound(data::Connection& connection, std::optional<long> replaced);
  // Adds a line of `book` (所属窗体) for account `code`; false when it carries the book's balance
  // past ±kMaxBookBalance (a book already past the bound before it blames no line). The line
  // stays added either way.
  bool Add(const QString& book, const QString& code, const QDate& date, Money debit, Money credit);

 private:
  struct Book {
    __int128 opening = 0;
    BookDays days;
    bool within = true;
  };
  Book Read(const QString& book, const QString& code) const;

  data::Connection& connection_;
  std::optional<long> replaced_;
  std::map<std::pair<QString, QString>, Book> books_;
};

// The opening outstanding items the lines of one batch add to, under the same bound: the items of
// one side of an account, their debits and their credits each, and the adjusted balance they make
// of the opening balance on the other side, stay within ±kMaxBookBalance, so the account list
// shows them and the account dialog stores the adjusted balances. Each side is read once, without
// the stored row `replaced`.
class OpeningItemsBound {
 public:
  OpeningItemsBound(data::Connection& connection, std::optional<long> replaced);
  // Adds an item of `book` (所属窗体) for account `code`; false when it carries a sum past the bound
  // (sums already past it before blame no item). The item stays added either way.
  bool Add(const QString& book, const QString& code, Money debit, Money credit);

 private:
  struct Side {
    __int128 opening = 0;  // the adjusted balance before any item, signed as the items move it
    DayMoves items;
    bool within = true;
  };
  Side Read(const QString& book, const QString& code) const;
  static bool Within(const Side& side);

  data::Connection& connection_;
  std::optional<long> replaced_;
  std::map<std::pair<QString, QString>, Side> sides_;
};

}  // namespace cashier
