#include "dialogs/grid_export.h"

#include <QDir>

#include "platform/ui/common_dialog.h"
#include "platform/ui/message_box.h"

namespace dialogs {

bool ExportWorkbook(const QString& caption, const ui::SheetRows& rows, const std::vector<int>& widths) {
  ui::CommonDialog dialog;
  dialog.FileName = caption;
  dialog.DialogTitle = QStringLiteral("保存");
  dialog.Filter = QStringLiteral("Excel 97-2003 文件(*.xls)|*.xls");
  dialog.DefaultExt = QStringLiteral("xls");
  dialog.Flags = ui::cdlOFNOverwritePrompt | ui::cdlOFNNoChangeDir;
  if (!dialog.ShowSave() || dialog.FileName.isEmpty()) return false;
  const QString shownName = QDir::toNativeSeparators(dialog.FileName);
  try {
    ui::WriteXlsWorkbook(dialog.FileName, rows, widths);
  } catch (const ui::WorkbookError& error) {
    ui::MsgBox(QStringLiteral("导出\"%1\"失败！\n%2").arg(shownName, error.Reason()), ui::vbExclamation);
    return false;
  }
  ui::MsgBox(QStringLiteral("导出\"%1\"成功！").arg(shownName), ui::vbInformation);
  return true;
}

}  // namespace dialogs
