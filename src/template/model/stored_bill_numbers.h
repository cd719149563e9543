#pragma once
// Bill numbers in a template's stored bills ([票据查询_ + template]): the numbered columns (text
// boxes formatted as numbers), the greatest number stored, and the one check that every road
// writing stored bills passes before it writes: no two stored bills ever carry one number.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace data {
class Connection;
}

namespace template_model {

// The template's numbered columns: its 编辑框 elements formatted as bill numbers (MT1 10), in the
// order of their element rows.
QStringList NumberedColumns(data::Connection& account, const QString& templateName);

// The greatest number stored in a numbered column. Values of digits alone are numbers and compare
// as numbers (10 after 9); a stored text without digits (作废, say) is no number and plays no part.
// With no value of digits alone, the greatest by text of the values holding a digit ("NO0012").
// None when no stored value holds a digit.
std::optional<QString> GreatestStoredNumber(data::Connection& account, const QString& templateName, const QString& column);

// One bill about to be written to the stored bills, with its numbers as they will be stored.
struct NumberedBill {
  int64_t id = 0;  // its ID; 0 for a bill not stored yet
  QString name;    // how a message names a bill not stored yet ("新票据" when empty)
  QHash<QString, QString> numbers;  // numbered column → number
  bool removed = false;             // deleted by the same write: its numbers are free again
};

// The first number of `bills` that another bill holds, as the one message naming the column, the
// number and both bills; none when every number is free. Another bill is a stored bill not among
// `bills`, or another of `bills`. A number a stored bill holds already is not taken again by
// writing that bill, so a bill keeps the number it was stored with. Run it inside the write's
// transaction, so that no other program stores the number between the check and the write.
std::optional<QString> NumberClash(data::Connection& account, const QString& templateName,
                                   const std::vector<NumberedBill>& bills);

}  // namespace template_model
