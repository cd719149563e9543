#pragma once
// The lines of the books that period closing has shut. A line dated before the open month
// (当前期间) lies in a closed month or before the book's start: its figures are final, so no
// command changes, deletes or marks it. Opening outstanding items are not lines of a book and are
// not asked about here.

#include <QString>

namespace data {
class Connection;
}

namespace cashier {

// The refusal of `action` ("修改", "删除", "审核" …) on line `id` of 出纳凭证, or empty when the line
// may still change (an open month, or no such line).
QString ClosedLineRefusal(data::Connection& connection, qint64 id, const QString& action);

}  // namespace cashier
