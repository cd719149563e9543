#pragma once
// The bill-management overview: for each template under bill management, how many of its
// stored bills carry each mark, how many none, how many in all, and how many issued bills are due.

#include <QString>
#include <optional>
#include <vector>

namespace data {
class Connection;
}

namespace library {

struct BillOverviewRow {
  QString templateName;
  long blank = 0, issued = 0, reimbursed = 0, writtenOff = 0, voided = 0, total = 0;
  std::optional<long> due;  // none when the template has no linked date element
  QString failure;          // why the counts could not be made (a missing table or column)
};

// One row per 票据账户 row, in the order stored. A template whose stored-bill table cannot be
// counted keeps its name and the reason; the other rows are counted all the same.
std::vector<BillOverviewRow> BillOverview(data::Connection& connection);

}  // namespace library
