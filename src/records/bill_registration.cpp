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

namespace {

constexpr long kMostForms = 999;

// The number after `number`, or nullopt when it has none: RunNo marks a number without room for
// the next one by asterisks in place of its digits, and a number without digits repeats itself.
std::optional<QString> NextNumber(const QString& number) {
  const QString next = entry::RunNo(number);
  if (next == number || next.count(QLatin1Char('*')) > number.count(QLatin1Char('*'))) return std::nullopt;
  return next;
}

}  // namespace

std::optional<long> RegistrationCountTo(const QString& start, const QString& end) {
  if (start.isEmpty() || end.isEmpty()) return std::nullopt;
  QString number = start;
  for (long count = 1; count <= kMostForms; ++count) {
    if (number == end) return count;
    const std::optional<QString> next = NextNumber(number);
    if (!next) break;
    number = *next;
  }
  return std::nullopt;
}

std::optional<QString> RegistrationEnd(const QString& start, long count) {
  if (start.isEmpty() || count < 1) return std::nullopt;
  const std::optional<QStringList> numbers = RegistrationNumbers(start, count);
  if (!numbers) return std::nullopt;
  return numbers->last();
}

RequestedNumbers RequestNumbers(const QString& start, const QString& end, const QString& countText) {
  const std::optional<long> count = RegistrationCount(countText);
  if (!count) return {{}, QStringLiteral("票据张数必须为0到999之间的整数！")};
  if (!end.isEmpty()) {
    const std::optional<long> reached = RegistrationCountTo(start, end);
    if (!reached)
      return {{}, QStringLiteral("截止号码“%1”与票据张数“%2”不一致：从起始号码“%3”起的%4张之内没有截止号码“%1”。"
                                 "请改正截止号码或票据张数！")
                      .arg(end, countText.trimmed(), start)
                      .arg(kMostForms)};
    if (*reached != *count)
      return {{}, QStringLiteral("截止号码“%1”与票据张数“%2”不一致：从起始号码“%3”到截止号码“%1”共%4张。"
                                 "请改正截止号码或票据张数！")
                      .arg(end, countText.trimmed(), start)
                      .arg(*reached)};
  }
  const std::optional<QStringList> numbers = RegistrationNumbers(start, *count);
  // Bill entry's word for a number without room for the next one.
  if (!numbers) return {{}, QStringLiteral("编号累加超过上限")};
  return {*numbers, {}};
}

}  // namespace records
