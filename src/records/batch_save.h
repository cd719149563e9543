#pragma once
// SaveBatch: writes a grid's pending rows in one batch update. A row that another connection
// changed since it was read is a conflict, settled for the rows being saved (the last save
// wins): the conflicting rows are filtered, take the stored values as their underlying ones and
// are written again. The filter stays on until the window reloads. Any other failure (a
// constraint, a busy or read-only file, a row deleted elsewhere) is reported with what failed;
// the batch is rolled back, so every edit stays pending for another try.

#include <QString>
#include <exception>

namespace data {
class Recordset;
}

namespace records {

struct SaveOutcome {
  bool saved = true;
  QString failure;  // what failed, for the message
};

SaveOutcome SaveBatch(data::Recordset& records);

// Whether the rows hold anything to write: a new, changed or deleted row.
bool HasPendingRows(data::Recordset& records);

// "保存失败：" + what failed + "，修改的数据仍保留，请处理后重新保存！"
QString SaveFailureText(const SaveOutcome& outcome);
// The same for a failure around the batch (the account set busy, its COMMIT failed).
QString SaveFailureText(const std::exception& error);

}  // namespace records
