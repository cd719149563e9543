#pragma once
// The rules one row of 出纳凭证 keeps, apart from any window: which book a journal entry window
// files its rows under, the date of a new opening outstanding item, the check of an entered row
// and the conversion of a typed cell text into the value its field stores.

#include <QDate>
#include <QString>
#include <optional>

#include "cashier/periods.h"
#include "platform/automation/variant.h"

namespace cashier {

// The fields of the entry window's batch, in its order; the grid's columns follow it.
enum VoucherField : int {
  kID, k所属窗体, k账户代码, k会计期间, k序号, k日期, k凭证字, k凭证号, k摘要, k结算方式, k结算号, k借方金额, k贷方金额, k备注, k制单人,
  kVoucherFieldCount
};
QString VoucherFieldName(int field);

// The captions of the entry window that enter opening outstanding items.
bool IsOpeningItemsCaption(const QString& caption);
// The book (所属窗体) a row entered under a window caption belongs to: the caption without its
// "录入", with the opening items filed under the book that has not seen them.
QString BookOfEntryCaption(const QString& caption);
// The date of a new opening outstanding item: the last day of the month before the account's
// start, where the opening-item views look for them.
QDate OpeningItemDate(const QDate& accountStart);

// The values of one row that the check reads.
struct VoucherLine {
  automation::Variant 日期, 借方金额, 贷方金额, 凭证字, 凭证号;
  bool openingItem = false;  // entered as an opening outstanding item, not as a line of a book
  // The account's code and 启用日期: its books and reports count its lines from that day on
  // (invalid when the account has no start).
  QString account = {};
  QDate accountStart = {};
};

// The first rule row `n` (counted from 1) breaks, as the warning shown to the user; empty when it
// keeps them all. A 0 amount counts as given for "neither amount" and as not entered for "both".
// Amounts are whole cents. A line of a book takes no date before the open month (a closed month,
// or before the book's start), nor before its account's start, where the reports would never
// count it. An opening item is judged by its account (closed_lines.h), not by its date's month.
QString CheckLine(int n, const VoucherLine& line, const BookPeriods& periods);

// The date a clerk typed in one of the usual forms: "2016-07-05", "2016-7-5", "2016/7/5",
// "2016.7.5" or "20160705" (blanks around are no part of it); nullopt for any other text.
std::optional<QDate> ReadTypedDate(const QString& text);

// What a cell text typed into the grid stores in its field: Null for an empty number or date,
// the amount of "1,234.50", a date of "2016-07-05"; nullopt when the text cannot be stored (the
// cell then keeps its value).
std::optional<automation::Variant> FieldValueOfText(int field, const QString& text);

// Why a typed text cannot be stored in its field, for the user: "第3行的借方金额“1.005”……".
QString RefusedTextWarning(int row, int field, const QString& text);

// How the grid shows a stored value: dates "yyyy-MM-dd", amounts "#,##0.00" with 0 and Null
// empty, periods "yyyy.MM", the rest as its text.
QString FieldDisplayText(int field, const automation::Variant& value);

}  // namespace cashier
