#pragma once
// The lines of a book in the order the book lists them: by date, then voucher, debit, credit and
// ID, so that the lines of one day read the same every time. Voucher texts ("记 -  12") order as
// the program sorts texts; an amount of 0 orders as no amount, and no amount (or no voucher)
// before every other.

#include <QString>
#include <optional>

#include "cashier/amounts.h"
#include "cashier/report_kinds.h"
#include "platform/automation/variant.h"

namespace cashier {

struct BookLineKey {
  double date = 0;                     // an OLE date
  std::optional<QString> voucher;      // nullopt: none
  std::optional<Money> debit, credit;  // nullopt: Null or 0
  qint64 id = 0;
};

bool BookLineBefore(const BookLineKey& a, const BookLineKey& b);

// The voucher of a line, "字 - 号" with the number as Str writes it (" 12", "-3"). Without a word
// or a number the journals show an empty text (the bank journal also for an empty word); the
// bank's statement, which lists no voucher, has none.
// `word` is nullopt for Null.
std::optional<QString> VoucherText(ReportKind kind, const std::optional<QString>& word, const automation::Variant& number);

}  // namespace cashier
