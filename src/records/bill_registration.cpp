#include "records/bill_registration.h"

#include "entry/run_no.h"
#include "library/library_sql.h"
#include "platform/automation/typed_numbers.h"
#include "platform/automation/variant.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"

namespace records {

std::optional<QStringList> RegistrationNumbers(const QString& start, long count) {
  QStringList numbers;
  QString number = start;
  for (long i = 0; i < count; ++i) {
    numbers << number;
    if (i + 1 == count) break;
    const QString next = entry::RunNo(number);
    // RunNo marks a number without room for the next one by asterisks in place of its digits.
    if (next.count(QLatin1Char('*')) > number.count(QLatin1Char('*'))) return std::nullopt;
    number = next;
  }
  return numbers;
}

SaveOutcome RegisterNumbers(data::Connection& account, const QString& templateName, const QStringList& numbers) {
  auto rows = data::Recordset::Create();
  // Only new rows are written: the stored ones need not be read.
  rows->Open(QStringLiteral("SELECT * FROM %1 WHERE ID IS NULL").arg(library::RecordTable(templateName)),
             account.shared_from_this(), data::adOpenStatic, data::adLockBatchOptimistic);
  const int field = rows->Fields().IndexOf(QStringLiteral("票据号码"));
  if (field < 0) return {false, QStringLiteral("模板\"%1\"没有票据号码列").arg(templateName)};
  for (const QString& number : numbers) {
    rows->AddNew();
    rows->Fields().Item(field).SetValue(automation::Variant(number));
    rows->Update();
  }
  return SaveBatch(*rows);
}

std::optional<long> RegistrationCount(const QString& text) {
  // Read as every box reads a number ("1,000" is a thousand, not 1).
  const automation::BoxNumber count = automation::ReadBoxNumber(text, automation::WholeNumbers(0, 999), QStringLiteral("票据张数"));
  if (!count) return std::nullopt;
  return long(count.toWhole());
}

}  // namespace records
