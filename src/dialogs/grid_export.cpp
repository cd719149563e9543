#include "dialogs/grid_export.h"

#include <QDir>
#include <QFileInfo>

#include "platform/ui/common_dialog.h"
#include "platform/ui/message_box.h"

namespace dialogs {

std::optional<QString> ExportNameRefusal(const QString& path) {
  // The file written is an Excel 97-2003 workbook: a name of the newer formats would promise a
  // file that programs reading that format cannot open.
  static const QStringList kNewerFormats{QStringLiteral("xlsx"), QStringLiteral("xlsm"), QStringLiteral("xlsb"),
                                         QStringLiteral("xltx"), QStringLiteral("xltm")};
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (!kNewerFormats.contains(suffix)) return std::nullopt;
  return QStringLiteral("导出的文件是 Excel 97-2003 工作簿（.xls），不能以“.%1”为扩展名保存。\n请把文件名改为以 .xls 结尾。")
      .arg(QFileInfo(path).suffix());
}

bool ExportWorkbook(const QString& caption, const ui::SheetRows& rows, const std::vector<int>& widths) {
  ui::CommonDialog dialog;
  dialog.FileName = caption;
  dialog.DialogTitle = QStringLiteral("保存");
  dialog.Filter = QStringLiteral("Excel 97-2003 文件(*.xls)|*.xls");
  dialog.DefaultExt = QStringLiteral("xls");
  dialog.Flags = ui::cdlOFNOverwritePrompt | ui::cdlOFNNoChangeDir;
  // A refused name is said once and the dialog comes back with the name made right, until the
  // clerk saves under a name the file can bear or cancels.
  for (;;) {
    if (!dialog.ShowSave() || dialog.FileName.isEmpty()) return false;
    const std::optional<QString> refusal = ExportNameRefusal(dialog.FileName);
    if (!refusal) break;
    ui::MsgBox(*refusal, ui::vbExclamation);
    const QFileInfo chosen(dialog.FileName);
    dialog.FileName = chosen.dir().filePath(chosen.completeBaseName() + QStringLiteral(".xls"));
  }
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
