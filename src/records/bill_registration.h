#pragma once
// Number registration: a block of pre-printed forms becomes one stored-bill row per form, each
// carrying only its 票据号码, each number following the one before by bill entry's RunNo. The
// rows are written by one batch save (one transaction), into the template the caller names.

#include <QString>
#include <QStringList>
#include <optional>

#include "records/batch_save.h"

namespace data {
class Connection;
}

namespace records {

// The `count` numbers from `start`; nullopt when a number would need more digits than its run
// has (RunNo would write asterisks), so that no form gets a number that is not one. A start
// without digits repeats itself; a count below 1 gives none.
std::optional<QStringList> RegistrationNumbers(const QString& start, long count);

// Appends one row per number to the template's stored-bill table in one batch save.
SaveOutcome RegisterNumbers(data::Connection& account, const QString& templateName, const QStringList& numbers);

// The count typed into the dialog: a whole number from 0 to 999; nullopt for anything else.
std::optional<long> RegistrationCount(const QString& text);

// How many numbers run from `start` to `end`, both included; nullopt when `end` is not among the
// 999 numbers from `start` (another prefix, a number before the start, a run without room).
std::optional<long> RegistrationCountTo(const QString& start, const QString& end);

// The last of `count` numbers from `start`; nullopt without a start, for a count below 1 and when
// the run has no room for them.
std::optional<QString> RegistrationEnd(const QString& start, long count);

// What the dialog's three boxes ask for: the numbers from the start, as many as the count, ending
// at the end number when one is typed; or why they are refused (a count that is no count, an end
// number the count does not reach, a run without room). Nothing is written on a refusal.
struct RequestedNumbers {
  QStringList numbers;
  QString refusal;  // empty when the numbers may be registered
};
RequestedNumbers RequestNumbers(const QString& start, const QString& end, const QString& countText);

}  // namespace records
