#include "entry/shown_bill.h"

#include "entry/run_no.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "template/model/stored_bill_numbers.h"

namespace entry {

ShownBill ShownBill::Stored(QString table, int64_t id, QHash<QString, QString> numbers, QStringList fingerprint,
                            bool added) {
  ShownBill bill;
  bill.stored_ = StoredRow{std::move(table), id, std::move(numbers), std::move(fingerprint), {}, {}, added};
  return bill;
}

ShownBill ShownBill::Blank() {
  ShownBill bill;
  bill.asGiven_ = true;
  return bill;
}

SaveWay WayToSave(const ShownBill& shown, bool ledger, bool listMode, const QStringList& fingerprint) {
  if (shown.IsNew()) return SaveWay::Add;
  if (shown.Unchanged(fingerprint)) return SaveWay::Unchanged;
  if (ledger) return SaveWay::Cover;
  return listMode ? SaveWay::AddOrCover : SaveWay::Add;
}

PrintWay WayToPrint(const ShownBill& shown, bool autoSave, bool ledger, bool listMode, const QStringList& fingerprint) {
  const SaveWay save = WayToSave(shown, ledger, listMode, fingerprint);
  if (save == SaveWay::Unchanged) return PrintWay::Reprint;
  if (autoSave) return PrintWay::Store;
  return save == SaveWay::Add ? PrintWay::PrintUnstored : PrintWay::Refuse;
}

NumberFor NumberFreeFor(data::Connection& account, const QString& templateName, const QString& column, const QString& number) {
  if (number.isEmpty()) return {number, QString(), false};
  const QString table = data::SqlName(QStringLiteral("票据查询_") + templateName);
  // A number the stored bills have no column for is held by none of them.
  if (account.Execute(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(table))->Fields().IndexOf(column) < 0)
    return {number, QString(), false};
  const auto taken = [&](const QString& candidate) {
    const auto rows = account.Execute(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=%3").arg(table, data::SqlName(column), data::SqlText(candidate)));
    return rows->Fields().Item(0).Value().toLong() > 0;
  };
  if (!taken(number)) return {number, QString(), false};
  // From the greatest number stored, not from the one taken: a number between them may be free
  // only because its bill was deleted, and the next bill follows the last one.
  const FreeNumber next =
      FirstFreeAfter(template_model::GreatestStoredNumber(account, templateName, column).value_or(number), taken);
  return {next.number, next.stuck, true};
}

}  // namespace entry
