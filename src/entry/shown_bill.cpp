#include "entry/shown_bill.h"

#include <optional>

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

SaveWay WayToSave(const ShownBill& shown, bool ledger, bool listMode, const QStringList& fingerprint,
                  const QHash<QString, QString>& numbers) {
  if (shown.IsNew()) return SaveWay::Add;
  if (shown.Unchanged(fingerprint)) return SaveWay::Unchanged;
  if (ledger) return SaveWay::Cover;
  return listMode || shown.ShowsItsNumbers(numbers) ? SaveWay::AddOrCover : SaveWay::Add;
}

PrintWay WayToPrint(const ShownBill& shown, bool autoSave, bool ledger, bool listMode, const QStringList& fingerprint,
                    const QHash<QString, QString>& numbers) {
  const SaveWay save = WayToSave(shown, ledger, listMode, fingerprint, numbers);
  if (save == SaveWay::Unchanged) return PrintWay::Reprint;
  if (autoSave) return PrintWay::Store;
  return save == SaveWay::Add ? PrintWay::PrintUnstored : PrintWay::Refuse;
}

namespace {

// Whether a stored bill of the template holds a number in the column; none when the stored bills
// have no such column.
class StoredNumbers {
 public:
  StoredNumbers(data::Connection& account, const QString& templateName, const QString& column)
      : account_(account), table_(data::SqlName(QStringLiteral("票据查询_") + templateName)), column_(column) {
    numbered_ = account.Execute(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(table_))->Fields().IndexOf(column) >= 0;
  }
  bool Numbered() const { return numbered_; }
  bool Taken(const QString& number) const {
    if (!numbered_) return false;
    const auto rows = account_.Execute(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=%3").arg(table_, data::SqlName(column_), data::SqlText(number)));
    return rows->Fields().Item(0).Value().toLong() > 0;
  }

 private:
  data::Connection& account_;
  QString table_, column_;
  bool numbered_ = false;
};

// Numbers of one column share their form: the longer is the greater, else they compare as text.
bool Lower(const QString& a, const QString& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; }

// The lower of a free number and the lowest number given back that no stored bill holds.
NumberFor LowestOf(FreeNumber next, const GivenBack& givenBack, const StoredNumbers& stored) {
  std::optional<QString> back;
  for (const QString& number : givenBack)
    if ((!back || Lower(number, *back)) && !stored.Taken(number)) back = number;
  if (back && (next.number.isEmpty() || Lower(*back, next.number))) return {*back, QString(), true};
  return {next.number, next.stuck, true};
}

}  // namespace

NumberFor NumberFreeFor(data::Connection& account, const QString& templateName, const QString& column, const QString& number,
                        const GivenBack& givenBack) {
  if (number.isEmpty()) return {number, QString(), false};
  const StoredNumbers stored(account, templateName, column);
  // A number the stored bills have no column for is held by none of them.
  if (!stored.Numbered() || !stored.Taken(number)) return {number, QString(), false};
  // From the greatest number stored, not from the one taken: a number between them may be free
  // only because its bill was deleted, and the next bill follows the last one; only a number this
  // window gave back, never printed, is taken again below it.
  const auto taken = [&](const QString& candidate) { return stored.Taken(candidate); };
  return LowestOf(FirstFreeAfter(template_model::GreatestStoredNumber(account, templateName, column).value_or(number), taken),
                  givenBack, stored);
}

NumberFor NextFreeNumber(data::Connection& account, const QString& templateName, const QString& column,
                         const QString& number, const GivenBack& givenBack) {
  const StoredNumbers stored(account, templateName, column);
  const auto taken = [&](const QString& candidate) { return stored.Taken(candidate); };
  return LowestOf(FirstFreeAfter(number, taken), givenBack, stored);
}

QString NumberForNewBill(data::Connection& account, const QString& templateName, const QString& column,
                         const QString& number, const GivenBack& givenBack) {
  if (givenBack.isEmpty()) return number;
  return LowestOf({number, QString()}, givenBack, StoredNumbers(account, templateName, column)).number;
}

}  // namespace entry
