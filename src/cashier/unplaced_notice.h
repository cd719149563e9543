#pragma once
// What the reconciliation's messages say of its lines: a line by its date, book and amount, and the
// notice of a manual match that left lines unticked, naming under each bank line left the book lines
// that could make it up (left_deposits.h).

#include <QString>
#include <vector>

#include "cashier/bank_pairing.h"
#include "cashier/clearing_groups.h"

namespace cashier {

// A line as the messages name it: "2016-03-05的银行日记账凭证（借方100.00）".
QString LineText(const MatchLine& line);

// The notice of a manual match that left `groups.unplaced` (among `lines`) unticked: the bank's lines,
// each on a line of its own with the book lines that could make it up beneath it (the 12 dated
// nearest to it, and how many there are, where there are more); whether two
// readings of them balance or a search for them ran out of its bound (`groups.unsearched`); how many
// of the journal's lines went with them; and what to do: mark one bank line with its book lines.
// Where no bank line is left, the journal's lines left (they cancel each other out in more than one
// way), named by date, and to mark those that cancel each other.
QString UnplacedNotice(const std::vector<MatchLine>& lines, const LineGroups& groups);

}  // namespace cashier
