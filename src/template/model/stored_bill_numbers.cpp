/*
 * Looks after the numbers that a template's stored bills carry in its numbered columns: finds
 * those columns, picks the greatest number stored in one, and reports the first clash that writing
 * a set of bills would cause. The clash check judges the bills as they will stand after the write,
 * first against each other, then against stored bills outside the set. It only reads the tables;
 * the result is a finished message or no value.
 */
#include "template/model/stored_bill_numbers.h"

#include <QSet>
#include <algorithm>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "template/model/element_kinds.h"

namespace template_model {

using automation::Variant;

namespace {

// The prefix is joined before quoting, so that prefix and template name are quoted as one name.
QString TableOf(const QString& templateName) { return data::SqlName(QStringLiteral("票据查询_") + templateName); }

QString TextOf(const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

// Only ASCII digits count, unlike QChar::isDigit, which accepts those of other scripts as well.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The empty check is needed because all_of is true for an empty range.
bool AllDigits(const QString& text) { return !text.isEmpty() && std::all_of(text.begin(), text.end(), IsDigit); }

// Numeric order of digit texts of any length.
bool DigitsLess(const QString& a, const QString& b) {
  // Leading zeros go but the last character stays, so "000" becomes "0". Of the stripped texts the
  // longer is the greater: "0099" is less than "100".
  const auto stripped = [](const QString& s) {
    qsizetype i = 0;
    while (i < s.size() - 1 && s[i] == u'0') ++i;
    return s.mid(i);
  };
  const QString x = stripped(a), y = stripped(b);
  return x.size() != y.size() ? x.size() < y.size() : x < y;
}

QString BillName(const NumberedBill& bill) {
  if (bill.id > 0) return QStringLiteral("ID为%1的票据").arg(bill.id);
  return bill.name.isEmpty() ? QStringLiteral("新票据") : bill.name;
}

QString ClashText(const QString& column, const QString& number, const QString& holder, const QString& writer) {
  return QStringLiteral("[%1]中的编号“%2”已被%3使用，%4不能再用这个编号。请输入另一个编号，没有保存。")
      .arg(column, number, holder, writer);
}

}  // namespace

QStringList NumberedColumns(data::Connection& account, const QString& templateName) {
  QStringList columns;
  const auto rows = account.Execute(QStringLiteral("SELECT 控件名称, MT1 FROM 模板明细表 WHERE 票据模板名称=%1 AND M控件类型=%2 "
                                                   "ORDER BY 模板明细ID")
                                        .arg(data::SqlText(templateName), data::SqlText(k编辑框)));
  for (; !rows->Eof(); rows->MoveNext()) {
    bool number = false;
    // MT1 is compared as a number; Null or text that is no number leaves the column out.
    const double format = TextOf(rows->Fields().Item(1).Value()).toDouble(&number);
    if (number && format == 10) columns << TextOf(rows->Fields().Item(0).Value());
  }
  return columns;
}

// A text of digits alone wins over one that mixes digits with other characters: "0099", "100" and
// "A200" give "100". Mixed texts are ranked by plain string order, texts without a digit are
// skipped, and no value comes back when none is left.
std::optional<QString> GreatestStoredNumber(data::Connection& account, const QString& templateName, const QString& column) {
  const auto values = account.Execute(QStringLiteral("SELECT %1 FROM %2").arg(data::SqlName(column), TableOf(templateName)));
  std::optional<QString> digitsOnly, withDigits;
  for (; !values->Eof(); values->MoveNext()) {
    const QString text = TextOf(values->Fields().Item(0).Value());
    if (AllDigits(text)) {
      if (!digitsOnly || DigitsLess(*digitsOnly, text)) digitsOnly = text;
    } else if (std::any_of(text.begin(), text.end(), IsDigit)) {
      if (!withDigits || *withDigits < text) withDigits = text;
    }
  }
  return digitsOnly ? digitsOnly : withDigits;
}

std::optional<QString> NumberClash(data::Connection& account, const QString& templateName,
                                   const std::vector<NumberedBill>& bills) {
  const QStringList columns = NumberedColumns(account, templateName);
  if (columns.isEmpty() || bills.empty()) return std::nullopt;
  const QString table = TableOf(templateName);
  // A stored bill among those written holds what it is written with, not what it stores now.
  QSet<int64_t> written;
  // Removed bills go in too, so the numbers they store are free for the others.
  for (const NumberedBill& bill : bills)
    if (bill.id > 0) written.insert(bill.id);
  for (const QString& column : columns) {
    // The column's stored numbers, read once: by bill, and the bills holding each number.
    QHash<int64_t, QString> storedOf;
    QHash<QString, QList<int64_t>> holdersOf;
    const auto stored = account.Execute(QStringLiteral("SELECT ID, %1 FROM %2").arg(data::SqlName(column), table));
    for (; !stored->Eof(); stored->MoveNext()) {
      const auto id = int64_t(stored->Fields().Item(0).Value().toDouble());
      const QString number = TextOf(stored->Fields().Item(1).Value());
      storedOf.insert(id, number);
      // Blank numbers are not recorded, so they never clash.
      if (!number.isEmpty()) holdersOf[number].append(id);
    }
    // Whether each bill takes its number now (a new bill, or a number its row does not hold yet).
    std::vector<bool> taking(bills.size(), false);
    for (size_t i = 0; i < bills.size(); ++i) {
      const QString number = bills[i].numbers.value(column);
      // A stored bill that keeps its number is not taking it, so a duplicate already in the table
      // does not block saving other changes.
      taking[i] = !bills[i].removed && !number.isEmpty() &&
                  (bills[i].id <= 0 || !storedOf.contains(bills[i].id) || storedOf.value(bills[i].id) != number);
    }
    QHash<QString, size_t> holders;  // each number of the bills written, by its first bill
    for (size_t i = 0; i < bills.size(); ++i) {
      const QString number = bills[i].numbers.value(column);
      if (bills[i].removed || number.isEmpty()) continue;
      const auto held = holders.constFind(number);
      if (held == holders.cend()) {
        holders.insert(number, i);
      } else if (taking[i] || taking[*held]) {
        // The taker is named as the writer; when both take the number, the later bill is.
        // Comparing with the first bill is enough, because a pair passes only if neither takes the
        // number.
        const size_t writer = taking[i] ? i : *held, holder = taking[i] ? *held : i;
        return ClashText(column, number, BillName(bills[holder]), BillName(bills[writer]));
      }
    }
    for (size_t i = 0; i < bills.size(); ++i) {
      if (!taking[i]) continue;
      // Stored holders that are being written were already compared by their new numbers above.
      // This lets bills 1 and 2 swap numbers 5 and 6 in one save, while a bill outside the set
      // still clashes.
      for (const int64_t id : holdersOf.value(bills[i].numbers.value(column)))
        if (!written.contains(id)) return ClashText(column, bills[i].numbers.value(column), BillName({id, {}, {}, false}), BillName(bills[i]));
    }
  }
  return std::nullopt;
}

}  // namespace template_model
