#pragma once
// The import run of the spreadsheet wizard, apart from its window: sheet rows into the caller's
// recordset. Each row of the range is read once and checked against the target fields (numbers,
// currency, dates, text length); a failing row is reported and skipped, a passing one added.
// Only when some row was added does overwrite delete the records that were there before; if the
// recordset refuses anything on the way, the rows added are taken out again and nothing was
// deleted.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/automation/typed_numbers.h"

namespace data {
class Recordset;
}
namespace ui {
class SheetModel;
}

namespace dialogs {

// What the calling window gives the wizard.
struct ImportTarget {
  QString ActForm;  // "资料表", "票据查询" or "数据录入"
  std::shared_ptr<data::Recordset> recordset;
  // "数据录入" only: the journal entry window's caption, the open account, the user.
  QString caption;
  QString MyAcc;
  QString user;
  // "票据查询" only: how a stored bill's column reads a cell's text (the message refusing it, naming
  // the column), and what is done to each row once its values are in (the template formula runs).
  std::function<std::optional<QString>(int field, const QString& text)> cellRefusal{};
  std::function<void(data::Recordset&)> finishRow{};
  // Whether the user may delete the records there now, which an overwrite does: false after the
  // window's rights warning. Unset: he may.
  std::function<bool()> mayDelete{};
  // Whether the user may import there now, asked as the import starts (the right may have been
  // taken away while the wizard was open): false after the window's rights warning. Unset: he may.
  std::function<bool()> mayImport{};
};

// The choice of a mapping row that takes no sheet column.
inline const QString kNoChoice = QStringLiteral("<无>");

struct ImportMapping {
  QString target;  // a field name of the recordset
  QString choice;  // a sheet column header; "" or kNoChoice takes no value
};

struct ImportRequest {
  const ui::SheetModel* sheet = nullptr;  // headers in row 0, data from row 1, columns from 1
  QList<ImportMapping> mappings;
  int firstRow = 1;  // below 1 reads as 1
  int lastRow = 0;   // beyond the sheet's last row reads as that row
  bool overwrite = false;
};

struct ImportOutcome {
  QStringList report;  // the lines for the report list, in order
  int imported = 0;
  int skipped = 0;
  bool changed = false;  // the recordset was changed (some row was added)
};

// Called with the progress value and maximum whenever the value crosses another 1 %.
using ImportProgress = std::function<void(int value, int maximum)>;

ImportOutcome RunImport(const ImportTarget& target, const ImportRequest& request, const ImportProgress& progress = {});

// A row of the range typed in its box (`box`: "起始行", "终止行"): a whole row number from 1 on, or the
// one message that refuses it, "导入的起始行必须是整数！" (naming the box) for a text that is no number.
automation::BoxNumber ReadImportRow(const QString& typed, const QString& box);

// The journal window's caption as the value of 所属窗体 of its rows.
QString JournalWindowName(const QString& caption);

}  // namespace dialogs
