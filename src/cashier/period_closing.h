#pragma once
// Closing and reopening the cashier book's open month (账套设置.当前期间), apart from the dialog.
// Closing moves it one month forward and is refused while a journal row of the open month is not
// posted or the entry window holds rows not yet saved; reopening moves it one month back, never
// before 启用期间. The open month that is tested is the one that moves (the stored one), and the
// test and the move are one transaction. When the account set asks for a backup before closing,
// the backup runs first, for either choice, and must have been written before anything moves.

#include <QString>
#include <functional>

namespace data {
class Connection;
}

namespace cashier {

struct PeriodMove {
  bool moved = false;
  QString message;  // what to tell the user (information icon), success or refusal
  QString period;   // the open month afterwards, "yyyy年MM月"
};

// Whether the account set asks for a backup before closing (账套设置.结账前备份).
bool BackupBeforeClosing(data::Connection& connection);

// 结账 (`close`) or 反结账. `backUp` runs first when the account set asks for it and says whether a
// backup was written; `unsavedEntry` says whether the entry window holds unsaved rows (closing
// only). Nothing changes unless `moved`; a failing statement raises data::DataError after the
// transaction was rolled back.
PeriodMove MovePeriod(data::Connection& connection, bool close, const std::function<bool()>& backUp,
                      const std::function<bool()>& unsavedEntry = {});

}  // namespace cashier
