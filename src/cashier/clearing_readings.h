#pragma once
// The other readings of a grouping of one direction's lines (money in, or money out): before a
// group is ticked, the readings an office could have banked the same lines in are weighed against
// it, however late a book line was entered and however long a receipt waited for the bank. A
// reading counts when it balances, puts at most one line more out of place (entered after its bank
// line, or held over past another that could have banked it, not a credit of the bank's own, by more
// than the day the last slip of a deposit now and then comes after the others, or at all into a
// deposit of the office's regular reading) than
// the grouping, and changes what some day's statement lists: readings that differ only by lines
// of one amount changing places are one reading for the statements: where each is listed on the
// same days either way, or where the grouping has both in place, both their groups standing, and
// the change would put one out of place (the grouping's is the one taken). Where another reading
// counts, the group, and the groups it takes lines from, are left to the accountant.
//
// The readings weighed, each from the grouping: two groups trading one to three book lines for
// lines of the same sum (a group of three, all three for one or two), or a slip for a slip of its
// amount; two groups of up to twelve book lines, banked within two weeks of each other, trading
// any of them for lines of the same sum (a chance sum of several receipts), or of up to 24 lines
// however far apart, one of them holding two lines out of place already, trading up to four; a book line and a bank
// line of its amount paired, the rest of their two groups banked together; a book line banked in
// two parts by two bank lines of the two weeks around it, the rest of the groups they came from
// banked together. A trade, pair or split with a line left unticked, whose own reading is open,
// counts too (a line of a group for one or two lines left, or for three left from the two weeks
// around its bank line, or a slip for one of its amount left): a line left may clear on any day
// from its own, so a trade putting a ticked line among those left counts where some day would list
// fewer lines of its amount than the grouping ticks. A ticked line traded for one of its amount left
// puts one line fewer out of place where it lets a bank line left bank in place: without it, no
// lines left in place for that bank line add up to its amount, so it banks a line out of place
// however the lines left are read.

#include <cstddef>
#include <tuple>
#include <utility>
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

// The days a receipt waiting for the bank could have been banked, ascending: the day of every bank
// line of `groups` but the bank's own, alone in a group with one book line entered after it (an
// interest credit or a charge, booked on the bank's notice), which banks nothing waiting.
std::vector<long long> DepositDays(const std::vector<Weighed>& book, const std::vector<Weighed>& bank, const std::vector<Reading>& groups);

// Whether a book line of `bookDay` banked by a bank line of `day` is out of place: entered after it,
// or held over past another bank line (`bankDays`: DepositDays) by more than a day (the last slip
// of a deposit may reach the bank the next day).
bool OutOfPlace(const std::vector<long long>& bankDays, long long bookDay, long long day);

// Whether it is out of place by more than a week: entered more than a week after `day`, or held
// over more than a week past the first bank line after it.
bool FarOutOfPlace(const std::vector<long long>& bankDays, long long bookDay, long long day);

// What the day's statements list of lines: each line is listed, by its book and amount, from its own
// day until the day its group clears. Two readings read alike when on every day each book lists as
// many lines of each amount; which of two alike lines is listed the statement does not show.
class Listed {
 public:
  // A line of `book` of `amount` and `day`, in a group clearing on `clears` in the reading counted
  // with `sign` (+1 the one, -1 the other).
  void Add(bool book, long long amount, long long day, long long clears, int sign);
  bool Alike();
  // Whether on some day the reading counted +1 lists more lines of some book and amount than the
  // one counted -1.
  bool ListsMore();

 private:
  std::vector<std::pair<std::tuple<bool, long long, long long>, int>> events_;
};

// Of `groups` (over `book` and `bank`, each by date; the lines in no group are those left unticked;
// `regular` marks those of the office's regular reading), those another reading moves to other
// clearing days. With `againstLeft` the groups are weighed again beside the lines of groups left:
// a reading counts there only where it puts no more lines out of place than the grouping, a line
// going among those left being in place only where a bank line left could bank it. With `only`
// (of each group), only the readings taking lines of the groups marked are weighed.
std::vector<bool> UncertainGroups(const std::vector<Weighed>& book, const std::vector<Weighed>& bank, const std::vector<Reading>& groups,
                                  const std::vector<bool>& regular, bool againstLeft = false, const std::vector<bool>& only = {});

}  // namespace cashier
