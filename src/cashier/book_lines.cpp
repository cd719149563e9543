/*
 * Orders book lines by the first field in which their keys differ, with the ID settling what is
 * otherwise equal, and builds the voucher text from its word and number.
 */
#include "cashier/book_lines.h"

#include "platform/automation/conversions.h"
#include "platform/data/jet_functions.h"

namespace cashier {

namespace {

template <typename T>
int CompareOptional(const std::optional<T>& a, const std::optional<T>& b) {
  // A missing value counts 0 and a present one 1: missing against 5 gives -1, both missing 0,
  // which passes the decision to the next field.
  if (!a || !b) return int(bool(a)) - int(bool(b));
  return *a < *b ? -1 : *b < *a ? 1 : 0;
}

}  // namespace

bool BookLineBefore(const BookLineKey& a, const BookLineKey& b) {
  if (a.date != b.date) return a.date < b.date;
  if (!a.voucher || !b.voucher) {
    // With just one voucher present, the line without it comes first; with neither, the amounts
    // decide.
    if (a.voucher || b.voucher) return !a.voucher;
  } else if (const int order = data::CompareJetText(*a.voucher, *b.voucher)) {
    return order < 0;
  }
  if (const int order = CompareOptional(a.debit, b.debit)) return order < 0;
  if (const int order = CompareOptional(a.credit, b.credit)) return order < 0;
  return a.id < b.id;
}

std::optional<QString> VoucherText(ReportKind kind, const std::optional<QString>& word, const automation::Variant& number) {
  const bool missing = !word || number.isNull();
  if (kind == ReportKind::银行对账单) {
    if (missing) return std::nullopt;
  } else if (missing || (kind == ReportKind::银行日记账 && word->isEmpty())) {
    return QString();
  }
  QString text;
  text.reserve(word->size() + 16);
  text.append(*word).append(QLatin1StringView(" - "));
  automation::AppendStr(text, number);
  return text;
}

}  // namespace cashier
