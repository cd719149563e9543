#pragma once
// How a message names a stored bill to the clerk, so that she can find its paper or enter the sale
// again: its template, its numbers, its customer and its amount, each element by its own name
// ("“收据”的票据，编号 0079，收款人 张三，金额 120.00").
//
// The customer is the element whose name names the other party of the bill (收款人, 付款人, 交款人,
// 缴款人, 收款单位, 付款单位, 购货单位, 购买方, or a name holding 客户); a template without one names
// its first text box or drop-down list in tab order that is neither a bill number nor an amount in
// words. The amount is the first amount boxes (金额明细, or 间隔框 of an amount) in tab order. An
// element whose stored value is empty is left out.

#include <QString>
#include <cstdint>

namespace data {
class Connection;
}

namespace entry {

// The bill of row `id` of the stored-bill table `table` (as bracketed in SQL); "" when the row is
// gone.
QString DescribeStoredBill(data::Connection& account, const QString& templateName, const QString& table, int64_t id);

}  // namespace entry
