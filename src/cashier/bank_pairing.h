#pragma once
// The bank match's pairing, apart from the account set: lines of the bank journal and of the bank
// statement, read once, paired by amount through hash tables, so the match grows with the number
// of lines and not with its square; the automatic match ticks the lines with one counterpart (the
// manual match groups its lines in clearing_groups.h).
// Values keep SQLite's meaning: NULL equals nothing, an integer equals the real of the same value,
// texts of the text columns compare under the program's collation.

#include <QByteArray>
#include <array>
#include <sqlite3.h>
#include <vector>

namespace cashier {

// One column's value of a line as SQLite holds it.
struct LineValue {
  int type = SQLITE_NULL;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
  long double number = 0;  // an integer or a real, exactly
  QByteArray bytes;        // a text or a blob
  double real = 0;         // the value as SQL's ABS() reads it (a text by its leading number)

  static LineValue Of(sqlite3_stmt* stmt, int column);
  bool IsNull() const { return type == SQLITE_NULL; }
  bool IsNumber() const { return type == SQLITE_INTEGER || type == SQLITE_FLOAT; }
  // SQL's `value <> 0` on a column of numbers: a text or blob is never the number 0.
  bool NonZero() const { return IsNumber() ? number != 0 : !IsNull(); }
};

// What SQL's `a = b` says of two values of one column (false when either is NULL); `jetText` for
// the text columns, which compare under the program's collation.
bool SqlEqual(const LineValue& a, const LineValue& b, bool jetText);

// The switches of 对账设置 in the order 日期, 摘要, 结算方式, 结算号; with a switch on, the two
// lines of a pair must hold equal values of that column, neither missing.
constexpr int kMatchSwitches = 4;

struct MatchLine {
  long id = 0;
  bool journal = false;  // 银行日记账; otherwise 银行对账单
  LineValue debit, credit;
  std::array<LineValue, kMatchSwitches> values;  // 日期, 摘要, 结算方式, 结算号
  QByteArray day;                                // 日期 as stored, the day a tick clears from
};

// A line the match ticks and the one counterpart it was paired with.
struct MatchedPair {
  long id = 0, partner = 0;
  bool operator==(const MatchedPair&) const = default;
};

// The lines, by ascending ID, that have exactly one counterpart among `lines` (a line of the other
// book in the opposite direction with the same non-zero amount), whose counterpart has exactly
// them as its one counterpart, and whose pair passes every switch that is on, each with that
// counterpart: both lines of a pair, or neither.
std::vector<MatchedPair> MatchedPairs(const std::vector<MatchLine>& lines, const std::array<bool, kMatchSwitches>& switches);

// The IDs alone, in ascending order.
std::vector<long> MatchedLines(const std::vector<MatchLine>& lines, const std::array<bool, kMatchSwitches>& switches);

}  // namespace cashier
