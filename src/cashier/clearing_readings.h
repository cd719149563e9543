#pragma once
// The other readings of a grouping of one direction's lines (money in, or money out): before a
// group is ticked, the readings an office could have banked the same lines in, over a wider window
// than the grouping itself takes (a book line entered up to a week after the bank's line, a
// receipt held over to any later deposit), are weighed against it. A group is certain when none of
// them balances with other clearing days; otherwise it, and the groups the other reading takes
// lines from, are left to the accountant.
//
// The readings weighed, each from the grouping: two groups trading one or two book lines for one or
// two of the same sum (a receipt entered late for one of its amount, two receipts for one), or a
// slip for a slip of its amount, putting at most one line more out of place (entered after its
// bank line, or held over past another) than the grouping has; a book line and a bank line of its amount paired, the
// rest of their two groups banked together; a book line banked in two parts by two bank lines of
// the week around it, the rest of the groups they came from banked together. A pair or a split
// with a line left unticked, whose own reading is open, counts as another reading.

#include <cstddef>
#include <vector>

namespace cashier {

// A line of one direction as the groups weigh it: its amount in ten-thousandths of a unit and its day.
struct Weighed {
  int line = 0;
  long long amount = 0;
  long long day = 0;  // the day number of its date
  bool done = false;  // in a group, or left to the accountant
};

// A group of a grouping: positions in the book's and the bank's lines.
struct Reading {
  std::vector<std::size_t> book, bank;
};

// A book line is entered up to this many days after the bank line that banked it, in the readings
// weighed.
constexpr int kWeighedLateDays = 7;

// Of `groups` (over `book` and `bank`, each by date; the lines in no group are those left unticked),
// those another reading moves to other clearing days.
std::vector<bool> UncertainGroups(const std::vector<Weighed>& book, const std::vector<Weighed>& bank, const std::vector<Reading>& groups);

}  // namespace cashier
