#include "cashier/book_lines.h"

#include "platform/automation/conversions.h"
#include "platform/data/jet_functions.h"

namespace cashier {

namespace {

template <typename T>
int CompareOptional(const std::optional<T>& a, const std::optional<T>& b) {
  if (!a || !b) return int(bool(a)) - int(bool(b));
  return *a < *b ? -1 : *b < *a ? 1 : 0;
}

// Str(number): a leading space for a number not below zero.
QString StrOf(const automation::Variant& number) {
  const automation::VarType type = number.rawType();
  const QString digits = type == automation::vbLong || type == automation::vbInteger || type == automation::vbByte
                             ? QString::number(number.toLong())
                             : automation::NumberToString(number.toDouble());
  return digits.startsWith(QLatin1Char('-')) ? digits : QLatin1Char(' ') + digits;
}

}  // namespace

bool BookLineBefore(const BookLineKey& a, const BookLineKey& b) {
  if (a.date != b.date) return a.date < b.date;
  if (a.voucher != b.voucher) {
    if (!a.voucher || !b.voucher) return !a.voucher;
    if (const int order = data::CompareJetText(*a.voucher, *b.voucher)) return order < 0;
  }
  if (const int order = CompareOptional(a.debit, b.debit)) return order < 0;
  if (const int order = CompareOptional(a.credit, b.credit)) return order < 0;
  return a.id < b.id;
}

std::optional<QString> VoucherText(ReportKind kind, const automation::Variant& word, const automation::Variant& number) {
  const bool missing = word.isNull() || number.isNull();
  if (kind == ReportKind::银行对账单) {
    if (missing) return std::nullopt;
  } else if (missing || (kind == ReportKind::银行日记账 && word.toString().isEmpty())) {
    return QString();
  }
  return word.toString() + QStringLiteral(" - ") + StrOf(number);
}

}  // namespace cashier
